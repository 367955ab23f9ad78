// The standard shader: models drawn by the fixed-function pipeline from the device
// states, with a diffuse map that modulates the vertex colour and a specular map that
// modulates the separate specular colour. With GLSL fragment shaders it writes its own
// fragment program from the kinds of its two textures and the fog state (built on the
// first draw and again after a sampler, the texture a held sampler carries, or the fog
// state changed); a program that fails
// to build turns it into its fixed-function form for good.
#pragma once

#include <stdint.h>

#include <string>

#include "OGLSampler.h"
#include "OGLStateBlock.h"

namespace ZDraw {

class OGLStandardShader : public OGLShaderCommon<StandardShader> {
public:
    explicit OGLStandardShader(OGLDevice* device);

    // Entries diffuseMap (or 0) and specularMap (or 1), slot 0 only.
    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) override;
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result renderModel(Model* model, uint32_t word) override;

    // The fragment program text for the samplers held and the fog flag.
    std::string programText(bool fog) const;
    bool usesGLSL() const { return mGLSL; }
    GLhandleARB glProgram() const { return mProgram; }

private:
    void buildProgram();
    // Whether the held samplers' textures are of other kinds than the program was built
    // for (a sampler may get or lose its texture after the build).
    bool texturesChanged() const;

    ZUtils::Ptr<OGLSampler> mDiffuse;
    ZUtils::Ptr<OGLSampler> mSpecular;
    bool mGLSL;
    bool mFog = false;
    GLhandleARB mProgram = 0;
    // The sampler types of the textures the program was built for (null: none).
    const char* mBuiltDiffuse = nullptr;
    const char* mBuiltSpecular = nullptr;
};

} // namespace ZDraw
