// The HLSL 5 program (class "ZRender::CHLSL5ShaderProgram"): vertex, pixel, geometry
// and compute stages compiled for shader model 5.0, with texture bindings, handed to
// the Direct3D 11 driver's program when prepared; a program with only a compute stage
// is built as a compute program. Stored as version 1.
#pragma once

#include "HLSLProgramFamily.h"

namespace ZRender {

class HLSL5ShaderProgramImpl final : public HLSLProgramFamily<HLSL5ShaderProgram, 4> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit HLSL5ShaderProgramImpl(ZUtils::Unknown* outer) : HLSLProgramFamily(outer) {}

    ZUtils::Result addTexture(const char* name, uint32_t index, uint32_t samplerEntry) override
    {
        return addTextureBinding(name, index, samplerEntry);
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    const ZUtils::UUID& deviceProgramId() const override;
    const char* languageName() const override { return "HLSL5"; }
    ZUtils::Result handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code) override;
    void bindTextures(ZDraw::Program* program) override;
    const char* stageProfile(uint32_t stage) override;
    void chooseMacroValue(uint32_t, std::string& value) override { value = "5"; }
};

} // namespace ZRender
