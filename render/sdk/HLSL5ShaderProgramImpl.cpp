/*
 * Supplies the Direct3D 11 side of the shared HLSL program, with stage 3, compute, added to
 * vertex, pixel and geometry, and codes its single stored layout.
 */
#include "HLSL5ShaderProgramImpl.h"

#include "zdraw/DX11Program.h"

namespace ZRender {

const ZUtils::UUID& HLSL5ShaderProgramImpl::deviceProgramId() const
{
    return ZDraw::DX11Program::kIID;
}

const char* HLSL5ShaderProgramImpl::stageProfile(uint32_t stage)
{
    // The order is that of the stage numbers, and stage must be below 4.
    constexpr const char* kProfiles[4] = {"vs_5_0", "ps_5_0", "gs_5_0", "cs_5_0"};
    return kProfiles[stage];
}

ZUtils::Result HLSL5ShaderProgramImpl::handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code)
{
    // Unlike bindTextures, which queries for the interface, this cast relies on program already
    // being a DX11Program.
    return static_cast<ZDraw::DX11Program*>(program)->setCompiledProgramStream(stage, code);
}

void HLSL5ShaderProgramImpl::bindTextures(ZDraw::Program* program)
{
    ZUtils::Ptr<ZDraw::DX11Program> dx11;
    if (ZUtils::failed(dx11.query(program)))
        return;
    for (const HLSLTextureBinding& texture : mTextures)
        dx11->setTextureEntry(texture.name.c_str(), texture.index, texture.sampler, 0);
}

ZUtils::Result HLSL5ShaderProgramImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CHLSL5ShaderProgram::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result HLSL5ShaderProgramImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    // Always passes 0, as version can only be 1 here.
    ZUtils::Result result = persistPhase(codec, version - 1);
    if (ZUtils::succeeded(result))
        result = persistMacrosAndSamplers(codec);
    if (ZUtils::succeeded(result))
        result = persistTextures(codec);
    // The stage groups come last and are coded only if everything before them succeeded.
    return ZUtils::succeeded(result) ? persistStageGroups(codec, false) : result;
}

} // namespace ZRender
