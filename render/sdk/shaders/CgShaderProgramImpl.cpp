/*
 * Keeps a source, an entry point and a profile text for each shader stage, plus a list of named
 * fields, and codes them for storage. The stage setters and getters pass mStages to shared
 * helpers, while addField() appends to its list and calls changed() itself.
 */
#include "CgShaderProgramImpl.h"

#include "ShaderSupport.h"

namespace ZRender {

ZUtils::Result CgShaderProgramImpl::setSource(uint32_t stage, ZIO::MediaObject* source)
{
    return setStageSource(mStages, stage, source);
}

ZUtils::Result CgShaderProgramImpl::getSource(uint32_t stage, ZIO::MediaObject** out)
{
    return getStageSource(mStages, stage, out);
}

ZUtils::Result CgShaderProgramImpl::setEntryPoint(uint32_t stage, const char* name)
{
    return setStageEntryPoint(mStages, stage, name);
}

const char* CgShaderProgramImpl::getEntryPoint(uint32_t stage)
{
    return getStageEntryPoint(mStages, stage);
}

ZUtils::Result CgShaderProgramImpl::setProfile(uint32_t stage, const char* profile)
{
    // The member pointer tells the shared helper which text of the stage to work on; getProfile()
    // must name the same one.
    return setStageText(mStages, stage, &Stage::profile, profile);
}

const char* CgShaderProgramImpl::getProfile(uint32_t stage)
{
    return getStageText(mStages, stage, &Stage::profile, "");
}

ZUtils::Result CgShaderProgramImpl::addField(const char* name, uint32_t usage, uint32_t usageIndex)
{
    // A null name is kept as an empty one. Duplicates are not looked for, so adding the same field
    // twice gives two entries, in call order.
    mFields.push_back({name ? name : "", usage, usageIndex});
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result CgShaderProgramImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Older versions are let through. Only persistPhase() is told the version; the steps after it
    // are the same for each accepted version.
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = persistPhase(codec, version);
    if (ZUtils::succeeded(result))
        result = persistMacrosAndSamplers(codec);
    if (ZUtils::succeeded(result))
        result = ZIO::codeListGroup(codec, "fields", mFields, [](ZIO::Codec* c, Field& field) {
            ZUtils::Result r = codeTextField(c, "name", field.name);
            if (ZUtils::succeeded(r))
                r = c->codeUInt32("usage", &field.usage);
            return ZUtils::succeeded(r) ? c->codeUInt32("usageIndex", &field.usageIndex) : r;
        });
    // The order of these steps is part of the stored form: both sources, both entry points, then
    // both profiles, vertex before pixel. Moving one would put reading out of step with data
    // already written.
    if (ZUtils::succeeded(result))
        result = codeObjectField(codec, "vsSource", mStages[kVertexStage].source, 1);
    if (ZUtils::succeeded(result))
        result = codeObjectField(codec, "fsSource", mStages[kPixelStage].source, 1);
    if (ZUtils::succeeded(result))
        result = codeTextField(codec, "vsEntry", mStages[kVertexStage].entryPoint);
    if (ZUtils::succeeded(result))
        result = codeTextField(codec, "fsEntry", mStages[kPixelStage].entryPoint);
    if (ZUtils::succeeded(result))
        result = codeTextField(codec, "vsProfile", mStages[kVertexStage].profile);
    if (ZUtils::succeeded(result))
        result = codeTextField(codec, "fsProfile", mStages[kPixelStage].profile);
    // Holds the first failure, since each step runs only if the one before succeeded. What was
    // read before it stays in the object.
    return result;
}

} // namespace ZRender
