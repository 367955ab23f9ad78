/*
 * Collects typed states, TEV stages and samplers, and copies them into a device program on
 * request. The setters only record a value and call changed(); nothing reaches the device until
 * prepare, which makes a new device program and fills it from the lists. Attribute providers take
 * another path: beginPhase updates them after the base class has begun the phase. The stage count
 * has to be set before any stage can be placed. persist codes the same lists and slots, choosing
 * the groups by stored version.
 */
#include "WiiShaderProgramImpl.h"

#include "RenderLog.h"
#include "WiiStateCoding.h"
#include "zrender/RenderStateProvider.h"

namespace ZRender {

namespace {

// A device that is not a console device: raised without a message.
ZUtils::Result notAConsole()
{
    return ZUtils::raiseError(ZUtils::kFailure, nullptr, renderCategory().id());
}

} // namespace

// The shared path of all setState overloads. A second set of the same id and index replaces the
// first: 1.0f and then 2.0f for one key leaves a single entry of 2.0f. changed() is called even
// when the new value equals the old one.
template <class T>
ZUtils::Result WiiShaderProgramImpl::setValue(WiiStateList<T>& list, uint32_t id, uint32_t index, const T& value)
{
    list.set(id, index, value);
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiShaderProgramImpl::setState(uint32_t id, uint32_t index, ZShell::AttributeProvider* provider)
{
    // The pointer is wrapped first because setValue deduces T from both the list and the value,
    // and the two must agree. The list then holds its own reference.
    return setValue(mProviders, id, index, ZUtils::Ptr<ZShell::AttributeProvider>(provider));
}
ZUtils::Result WiiShaderProgramImpl::setState(uint32_t id, uint32_t index, const ZDraw::Matrix4f& value)
{
    return setValue(mMatrices, id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::setState(uint32_t id, uint32_t index, const ZDraw::Vec4b& value)
{
    return setValue(mBytes, id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::setState(uint32_t id, uint32_t index, float value)
{
    return setValue(mFloats, id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::setState(uint32_t id, uint32_t index, int32_t value)
{
    return setValue(mIntegers, id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::setState(uint32_t id, uint32_t index, bool value)
{
    return setValue(mBools, id, index, value);
}

// An absent key gives kFailure and leaves *provider unwritten, where the other getters give
// ZDraw::kStateInvalid. A key stored with a null provider counts as found and yields null with
// success. Otherwise the caller receives its own reference.
ZUtils::Result WiiShaderProgramImpl::getState(uint32_t id, uint32_t index, ZShell::AttributeProvider** provider)
{
    const ZUtils::Ptr<ZShell::AttributeProvider>* found = mProviders.find(id, index);
    if (!found)
        return ZUtils::kFailure;
    *provider = ZUtils::Ptr<ZShell::AttributeProvider>(*found).detach();
    return ZUtils::kSuccess;
}
// This getter and those below search only the list of their own type, so a value set as an integer
// is not found as a bool. An absent key leaves the output value as it was.
ZUtils::Result WiiShaderProgramImpl::getState(uint32_t id, uint32_t index, ZDraw::Matrix4f& value)
{
    return mMatrices.get(id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::getState(uint32_t id, uint32_t index, ZDraw::Vec4b& value)
{
    return mBytes.get(id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::getState(uint32_t id, uint32_t index, float& value)
{
    return mFloats.get(id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::getState(uint32_t id, uint32_t index, int32_t& value)
{
    return mIntegers.get(id, index, value);
}
ZUtils::Result WiiShaderProgramImpl::getState(uint32_t id, uint32_t index, bool& value)
{
    return mBools.get(id, index, value);
}

ZUtils::Result WiiShaderProgramImpl::setTevStageCount(uint32_t count)
{
    // The count can be set once, as existing slots block a second call. A count of 0 leaves the
    // vector empty, so a later call still passes. New slots start null.
    if (!mStages.empty())
        return ZUtils::raiseError(ZUtils::kFailure, "Failed to set tev count, already set", renderCategory().id());
    mStages.resize(count);
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiShaderProgramImpl::setTevStage(uint32_t index, WiiShaderTevStage* stage)
{
    // With a count of 4, indexes 0 to 3 are accepted and 4 gives kInvalidData; before the count is
    // set, every index is refused. A null stage is accepted and empties the slot.
    if (index >= mStages.size())
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                                   "Failed to set tev stage to index %d max stages %d", static_cast<int>(index),
                                   static_cast<int>(mStages.size()));
    mStages[index] = stage;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiShaderProgramImpl::getTevStage(uint32_t index, WiiShaderTevStage** stage)
{
    *stage = nullptr;
    if (index >= mStages.size())
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                                   "Failed to get tev stage to index %d max stages %d", static_cast<int>(index),
                                   static_cast<int>(mStages.size()));
    // An empty slot gives kFailure, which lets a caller tell it from an index out of range.
    if (!mStages[index]) {
        Z_LOG_ERROR("render", "Tev stage %d isn't valid", static_cast<int>(index));
        return ZUtils::kFailure;
    }
    *stage = ZUtils::Ptr<WiiShaderTevStage>(mStages[index]).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiShaderProgramImpl::prepare(ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZDraw::WiiRenderer> console;
    // A null device and a device of another kind end in the same error.
    if (!device || ZUtils::failed(console.query(device)))
        return notAConsole();
    // Dropped before the new one is made, so a failure below leaves no device program rather than
    // an outdated one.
    mDeviceProgram = nullptr;
    ZUtils::Ptr<ZDraw::WiiProgram> program;
    if (ZUtils::failed(console->createResource(ZDraw::WiiProgram::kIID, program.putVoid())) || !program)
        return notAConsole();
    mDeviceProgram = program.get();
    // A stage that is empty or can't be made is logged and skipped, and prepare still succeeds.
    // With slot 1 of three empty, stages 0 and 2 are set and keep their indexes.
    for (uint32_t i = 0; i < mStages.size(); ++i) {
        ZUtils::Ptr<ZDraw::WiiTevStage> stage;
        if (!mStages[i] || mStages[i]->getRenderable(device, stage.put()) != ZUtils::kSuccess || !stage) {
            Z_LOG_ERROR("render", "tev stage %d didn't have a renderable", static_cast<int>(i));
            continue;
        }
        program->setTevStage(i, stage.get());
    }
    // Each list is sorted by id and then index, so the states of a list go out in the same order
    // whatever order they were set in.
    for (const auto& entry : mBools.entries())
        program->setState(entry.id, entry.index, entry.value);
    for (const auto& entry : mIntegers.entries())
        program->setState(entry.id, entry.index, entry.value);
    for (const auto& entry : mFloats.entries())
        console->setState(entry.id, entry.index, entry.value);
    for (const auto& entry : mBytes.entries())
        program->setState(entry.id, entry.index, entry.value);
    for (const auto& entry : mMatrices.entries())
        program->setState(entry.id, entry.index, entry.value);
    bindSamplers();
    return ZUtils::kSuccess;
}

ZUtils::Result WiiShaderProgramImpl::beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                                uint32_t phase, ZDraw::Shader** drawShader, ZUtils::Unknown** state,
                                                bool& rebuilt)
{
    const ZUtils::Result result =
        ShaderProgramBase::beginPhase(context, device, extra, phase, drawShader, state, rebuilt);
    // Anything but plain kSuccess, even another non-failing code, is passed on without updating
    // the providers.
    if (result != ZUtils::kSuccess)
        return result;
    // Null entries and providers that are no RenderStateProvider are skipped. The result of an
    // update is not looked at, so one failing provider doesn't stop the phase.
    for (const auto& entry : mProviders.entries()) {
        ZUtils::Ptr<RenderStateProvider> provider;
        if (entry.value && ZUtils::succeeded(provider.query(entry.value.get())))
            provider->update(context);
    }
    return ZUtils::kSuccess;
}

// Version 3 left the float states out; version 4 stores them again.
ZUtils::Result WiiShaderProgramImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    // The order of the groups is part of the stored form, and the first failure skips all that
    // follow. Versions 0 and 1 hold bools, integers, floats, bytes and stages; version 2 adds
    // matrices; version 3 adds providers and samplers.
    ZUtils::Result result = codeWiiStateList(codec, "boolWiiShaderStates", mBools);
    if (ZUtils::succeeded(result))
        result = codeWiiStateList(codec, "integerWiiShaderStates", mIntegers);
    if (ZUtils::succeeded(result) && version != 3)
        result = codeWiiStateList(codec, "floatWiiShaderStates", mFloats);
    if (ZUtils::succeeded(result))
        result = codeWiiStateList(codec, "vec4bWiiShaderStates", mBytes);
    if (ZUtils::succeeded(result) && version >= 2)
        result = codeWiiStateList(codec, "matrixWiiShaderStates", mMatrices);
    if (ZUtils::succeeded(result) && version >= 3)
        result = codeWiiStateList(codec, "attributeProviderWiiStates", mProviders);
    if (ZUtils::succeeded(result) && version >= 3)
        result = persistSamplers(codec);
    // Stages come last in every version. The vector is coded directly, so the set-once check of
    // setTevStageCount plays no part here.
    if (ZUtils::succeeded(result))
        result =
            ZIO::codeListGroup(codec, "wiiTevStages", mStages, [](ZIO::Codec* c, ZUtils::Ptr<WiiShaderTevStage>& s) {
                return codeObjectField(c, "element", s, 4);
            });
    return result;
}

} // namespace ZRender
