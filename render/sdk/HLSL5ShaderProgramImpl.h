// The HLSL 5 program (class "ZRender::CHLSL5ShaderProgram"): per stage (vertex, pixel,
// geometry, compute) a source, an entry point and compiled code, with texture
// bindings, handed to the Direct3D 11 driver's program when prepared. Code that is
// missing or older than its source is compiled on demand. Stored as version 1.
#pragma once

#include <string>
#include <vector>

#include "ShaderProgramBase.h"
#include "zio/Media.h"

namespace ZRender {

class HLSL5ShaderProgramImpl final : public ShaderProgramBase<HLSL5ShaderProgram> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit HLSL5ShaderProgramImpl(ZUtils::Unknown* outer) : ShaderProgramBase(outer) {}

    ZUtils::Result prepare(ZDraw::Renderer* device) override;
    bool isSupported(ZDraw::Renderer* device) override;
    ZUtils::Result compile(uint32_t flags) override;

    ZUtils::Result setSource(uint32_t stage, ZIO::MediaObject* source) override;
    ZUtils::Result getSource(uint32_t stage, ZIO::MediaObject** out) override;
    ZUtils::Result setEntryPoint(uint32_t stage, const char* name) override;
    const char* getEntryPoint(uint32_t stage) override;
    ZUtils::Result setCompiled(uint32_t stage, ZIO::MediaObject* code) override;
    ZUtils::Result getCompiled(uint32_t stage, ZIO::MediaObject** out) override;
    ZUtils::Result addTexture(const char* name, uint32_t index, uint32_t samplerEntry) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    struct TextureBinding {
        std::string name;
        uint32_t index = 0;
        uint32_t sampler = 0;
    };

private:
    struct Stage {
        ZUtils::Ptr<ZIO::MediaObject> source;
        std::string entryPoint = "main";
        ZUtils::Ptr<ZIO::MediaObject> compiled;
        bool filled() const { return source || compiled; }
    };
    // Makes the device program from the compiled code, compiling what is missing.
    ZUtils::Result build(ZDraw::Renderer* device, bool compute);

    Stage mStages[4];
    std::vector<TextureBinding> mTextures;
};

} // namespace ZRender
