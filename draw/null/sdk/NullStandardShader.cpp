/*
 * Keeps the parameter states and the two samplers of the null device's shader, and runs the state
 * traffic of a draw. The parameters live in a storage apart from the block's own states, and
 * renderModel uses them as its save area: device values are captured into them and written back at
 * the end. The sampler calls share one lookup from entry to slot.
 */
#include "NullStandardShader.h"

#include "zutils/LogSite.h"

namespace ZDraw {

// A parameter starts with a neutral value of its type.
ZUtils::Result NullStandardShader::addShaderState(uint32_t id, uint32_t index)
{
    if (!isStandardState(id)) {
        return ZUtils::raiseError(kStateInvalid, nullptr, drawLogCategory());
    }
    // Set once an accepted id arrives and not cleared afterwards; it decides whether
    // getShaderStates lists the parameters and whether renderModel saves and restores them.
    mHasParameters = true;
    switch (standardStateType(id)) {
    case kStateBool:
        return mParameters.set(id, index, false);
    case kStateInt:
        return mParameters.set(id, index, int32_t{0});
    case kStateFloat:
        return mParameters.set(id, index, 0.0f);
    case kStateVec4f:
        return mParameters.set(id, index, Vec4f(0.0f));
    // A type not listed above starts as the identity matrix.
    default:
        return mParameters.set(id, index, Matrix4f::identity);
    }
}

ZUtils::Result NullStandardShader::getShaderStates(ZUtils::SymbolPlusSlotCollector** out)
{
    return collectStateKeys(mHasParameters ? &mParameters : nullptr, out);
}

// Symbol and number name the same slot: a sampler set at entry 1 is read back at
// kSpecularMapEntry. Another entry gives null, which the callers turn into kInvalidData.
ZUtils::Ptr<NullSampler>* NullStandardShader::samplerSlot(uint32_t entry)
{
    if (entry == kDiffuseMapEntry || entry == 0) {
        return &mDiffuse;
    }
    if (entry == kSpecularMapEntry || entry == 1) {
        return &mSpecular;
    }
    return nullptr;
}

ZUtils::Result NullStandardShader::setSampler(uint32_t entry, uint32_t slot, Sampler* sampler)
{
    ZUtils::Ptr<NullSampler>* held = samplerSlot(entry);
    if (held == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler called with invalid sampler entry",
                                  drawLogCategory());
    }
    if (slot != 0) {
        Z_LOG_ERROR("draw", "Shader::setSampler: only slot 0 is supported for this shader.");
        return ZUtils::kInvalidData;
    }
    *held = ownObject<NullSampler, NullSamplerIdentity>(sampler);
    // A null or foreign sampler empties the slot and still counts as success, unlike
    // NullRenderTarget::attach, which refuses such a buffer.
    return ZUtils::kSuccess;
}

ZUtils::Result NullStandardShader::getSampler(uint32_t entry, uint32_t slot, Sampler** sampler)
{
    *sampler = nullptr;
    ZUtils::Ptr<NullSampler>* held = samplerSlot(entry);
    if (held == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler called with invalid sampler entry",
                                  drawLogCategory());
    }
    if (slot != 0) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::getSampler: only slot 0 is supported for this shader.",
                                  drawLogCategory());
    }
    if (!*held) {
        return ZUtils::kFailure;
    }
    *sampler = ZUtils::Ptr<Sampler>(held->get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result NullStandardShader::getSamplerEntries(ZUtils::SymbolPlusSlotCollector** out)
{
    return collectStandardSamplerEntries(out);
}

// Nothing is drawn and the model is not read: the parameters are saved, the shader's
// states applied, its samplers bound to the device, and the parameters restored.
ZUtils::Result NullStandardShader::renderModel(Model*, uint32_t)
{
    ZUtils::Ptr<Renderer> device;
    mDevice.give(device.put());
    if (!device) {
        return ZUtils::kFailure;
    }
    if (mHasParameters) {
        // Overwrites whatever the parameters held, their neutral starting values included, with
        // the device's present values.
        captureStates(mParameters, *device);
    }
    // The result is kept and returned last, so the samplers are bound and the parameters written
    // back even when a state fails.
    const ZUtils::Result applied = applyStates(states(), *device);
    // The samplers stay bound after the call; only the parameter states are put back.
    device->setSampler(kDiffuseMapEntry, 0, mDiffuse.get());
    device->setSampler(kSpecularMapEntry, 0, mSpecular.get());
    if (mHasParameters) {
        applyStates(mParameters, *device);
    }
    return applied;
}

} // namespace ZDraw
