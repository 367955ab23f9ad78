/*
 * Supplies the parts of a two-stage HLSL program that depend on its profile texts and its device
 * program. The profile held in a stage record decides the macro value chosen for that stage, so a
 * change made through setProfile shows the next time chooseMacroValue runs. Storing checks the
 * version, codes the shared parts, then branches to the grouped stage form or to the flat fields
 * of version 1. Both branches work on the same mStages records.
 */
#include "HLSLShaderProgramImpl.h"

#include <cstring>

#include "DevicePrograms.h"

namespace ZRender {

HLSLShaderProgramImpl::HLSLShaderProgramImpl(ZUtils::Unknown* outer) : HLSLProgramFamily(outer)
{
    mStages[kVertexStage].profile = "vs_2_0";
    mStages[kPixelStage].profile = "ps_2_0";
}

ZUtils::Result HLSLShaderProgramImpl::setProfile(uint32_t stage, const char* profile)
{
    // A null profile is stored as an empty text, and a stage past the last returns an error
    // without marking the program modified.
    return setStageText(mStages, stage, &HLSLStage::profile, profile);
}

const char* HLSLShaderProgramImpl::getProfile(uint32_t stage)
{
    return getStageText(mStages, stage, &HLSLStage::profile, "");
}

const ZUtils::UUID& HLSLShaderProgramImpl::deviceProgramId() const
{
    return ZDraw::HLSLProgram::kIID;
}

ZUtils::Result HLSLShaderProgramImpl::handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code)
{
    // The cast is unchecked, so the program must be of the interface that deviceProgramId names.
    return static_cast<ZDraw::HLSLProgram*>(program)->setCompiledShader(stage, code);
}

// Shader model 2 or 3 by the stage's profile; a profile of another family keeps the
// value chosen before.
void HLSLShaderProgramImpl::chooseMacroValue(uint32_t stage, std::string& value)
{
    const std::string& profile = mStages[stage].profile;
    const std::string prefix = stage == kVertexStage ? "vs_" : "ps_";
    // rfind with position 0 tests only the start of the text. At the pixel stage "ps_3_0" fails
    // "ps_2", matches "ps_3" and gives "3"; at the vertex stage the same text matches neither.
    if (profile.rfind(prefix + "2", 0) == 0)
        value = "2";
    else if (profile.rfind(prefix + "3", 0) == 0)
        value = "3";
}

ZUtils::Result HLSLShaderProgramImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Version 0 must be refused before version - 1 is taken, since the unsigned value would wrap.
    if (version != 1 && version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = persistPhase(codec, version - 1);
    if (ZUtils::succeeded(result))
        result = persistMacrosAndSamplers(codec);
    if (ZUtils::failed(result))
        return result;
    return version == kVersion ? persistStageGroups(codec, true) : persistVersion1(codec);
}

// A media object per stage with a flag telling whether it is compiled code, then the
// entry points and the profiles.
ZUtils::Result HLSLShaderProgramImpl::persistVersion1(ZIO::Codec* codec)
{
    constexpr const char* kMedia[2] = {"vsMedia", "psMedia"};
    constexpr const char* kPrecompiled[2] = {"vsPrecompiled", "psPrecompiled"};
    constexpr const char* kEntries[2] = {"vsHlslEntry", "psHlslEntry"};
    constexpr const char* kProfiles[2] = {"vsHlslProfile", "psHlslProfile"};
    ZUtils::Result result = ZUtils::kSuccess;
    for (uint32_t stage = 0; stage < 2 && ZUtils::succeeded(result); ++stage) {
        HLSLStage& record = mStages[stage];
        bool precompiled = static_cast<bool>(record.compiled);
        // The flag is coded after the media object, so the object waits in a local until a read
        // has told which field it belongs to. When both are held, the compiled code is the one
        // taken.
        ZUtils::Ptr<ZIO::MediaObject> media = precompiled ? record.compiled : record.source;
        result = codeObjectField(codec, kMedia[stage], media, 1);
        if (ZUtils::succeeded(result))
            result = codec->codeBool(kPrecompiled[stage], &precompiled);
        if (ZUtils::succeeded(result) && codec->isReading())
            (precompiled ? record.compiled : record.source) = media;
    }
    for (uint32_t stage = 0; stage < 2 && ZUtils::succeeded(result); ++stage)
        result = codeTextField(codec, kEntries[stage], mStages[stage].entryPoint);
    for (uint32_t stage = 0; stage < 2 && ZUtils::succeeded(result); ++stage)
        result = codeTextField(codec, kProfiles[stage], mStages[stage].profile);
    return result;
}

} // namespace ZRender
