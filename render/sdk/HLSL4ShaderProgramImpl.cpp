/*
 * Supplies the Direct3D 10 side of the shared HLSL program: the device program to ask for, the
 * compiler profile of each stage, and how code and texture bindings reach that device program. The
 * stage numbers are the same throughout, 0 vertex, 1 pixel and 2 geometry. Both stored layouts
 * begin alike and part only after the textures.
 */
#include "HLSL4ShaderProgramImpl.h"

#include "zdraw/DX10Program.h"

namespace ZRender {

const ZUtils::UUID& HLSL4ShaderProgramImpl::deviceProgramId() const
{
    return ZDraw::DX10Program::kIID;
}

const char* HLSL4ShaderProgramImpl::stageProfile(uint32_t stage)
{
    // Indexed without a range check, so stage must be below 3.
    constexpr const char* kProfiles[3] = {"vs_4_0", "ps_4_0", "gs_4_0"};
    return kProfiles[stage];
}

ZUtils::Result HLSL4ShaderProgramImpl::handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code)
{
    // The cast is unchecked: program must be the interface that deviceProgramId names.
    return static_cast<ZDraw::DX10Program*>(program)->setSourceClip(stage, code);
}

void HLSL4ShaderProgramImpl::bindTextures(ZDraw::Program* program)
{
    ZUtils::Ptr<ZDraw::DX10Program> dx10;
    if (ZUtils::failed(dx10.query(program)))
        return;
    for (const HLSLTextureBinding& texture : mTextures)
        dx10->setGroupValues(texture.name.c_str(), texture.index, texture.sampler, 0);
}

ZUtils::Result HLSL4ShaderProgramImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CHLSL4ShaderProgram::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result HLSL4ShaderProgramImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Refusing version 0 here also keeps version - 1 below from wrapping.
    if (version != 1 && version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = persistPhase(codec, version - 1);
    if (ZUtils::succeeded(result))
        result = persistMacrosAndSamplers(codec);
    if (ZUtils::succeeded(result))
        result = persistTextures(codec);
    // Failures and version 2 both leave here, so only a version 1 read without error goes on.
    if (ZUtils::failed(result) || version == kVersion)
        return ZUtils::succeeded(result) ? persistStageGroups(codec, false) : result;
    // Version 1: the sources, then the entry points.
    constexpr const char* kSources[3] = {"vsHlsl", "psHlsl", "gsHlsl"};
    constexpr const char* kEntries[3] = {"vsHlslEntry", "psHlslEntry", "gsHlslEntry"};
    for (uint32_t stage = 0; stage < 3 && ZUtils::succeeded(result); ++stage)
        result = codeObjectField(codec, kSources[stage], mStages[stage].source, 1);
    for (uint32_t stage = 0; stage < 3 && ZUtils::succeeded(result); ++stage)
        result = codeTextField(codec, kEntries[stage], mStages[stage].entryPoint);
    return result;
}

} // namespace ZRender
