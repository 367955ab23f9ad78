// The HLSL 4 program (class "ZRender::CHLSL4ShaderProgram"): vertex, pixel and
// geometry stages compiled for shader model 4.0, with texture bindings, handed to the
// Direct3D 10 driver's program when prepared. Stored as version 2; version 1 (stage
// sources and entry points as separate fields) is read.
#pragma once

#include "HLSLProgramFamily.h"

namespace ZRender {

class HLSL4ShaderProgramImpl final : public HLSLProgramFamily<HLSL4ShaderProgram, 3> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit HLSL4ShaderProgramImpl(ZUtils::Unknown* outer) : HLSLProgramFamily(outer) {}

    ZUtils::Result addTexture(const char* name, uint32_t index, uint32_t samplerEntry) override
    {
        return addTextureBinding(name, index, samplerEntry);
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    const ZUtils::UUID& deviceProgramId() const override;
    const char* languageName() const override { return "HLSL4"; }
    ZUtils::Result handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code) override;
    void bindTextures(ZDraw::Program* program) override;
    const char* stageProfile(uint32_t stage) override;
    void chooseMacroValue(uint32_t, std::string& value) override { value = "4"; }
};

} // namespace ZRender
