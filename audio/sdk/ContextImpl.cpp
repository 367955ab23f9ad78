/*
 * Keeps a volume, an effect and its parameters in memory and mirrors them into a device context
 * that exists while the context is active. Setters store the value first and send it on only when
 * active; setActive(true) makes a device context and replays the effect and the kept parameters
 * into it. Methods that use the device context call forgetOldDevice() first, so an id from a
 * device that went is not given to the current one.
 */
#include "ContextImpl.h"

#include "AudioManagerImpl.h"

namespace ZAudio {

ContextImpl::~ContextImpl()
{
    // Runs before the release: it clears mActive when the device went, so the old id is not
    // released on another device.
    forgetOldDevice();
    if (mActive)
        if (Device* d = audioDevice())
            d->releaseContext(mDeviceContext);
}

void ContextImpl::forgetOldDevice()
{
    if (!mHandles.stale())
        return;
    mHandles.made();
    mActive = false;
    mDeviceContext = 0;
}

bool ContextImpl::isActive()
{
    forgetOldDevice();
    return mActive;
}

uint32_t ContextImpl::deviceContext()
{
    forgetOldDevice();
    return mDeviceContext;
}

template <class T>
ZUtils::Result ContextImpl::keptParameter(const std::map<Key, T>& parameters, uint32_t key1, uint32_t key2, T* value)
{
    if (!value)
        return ZUtils::kInvalidData;
    // The pair is ordered: a value kept under {1, 2} is not found under {2, 1}. When nothing is
    // found, *value stays untouched.
    auto found = parameters.find({key1, key2});
    if (found == parameters.end())
        return kValueNotSet;
    *value = found->second;
    return ZUtils::kSuccess;
}

template <class T>
ZUtils::Result ContextImpl::keepParameter(std::map<Key, T>& parameters,
                                          ZUtils::Result (Device::*send)(uint32_t, uint32_t, uint32_t, T),
                                          uint32_t key1, uint32_t key2, T value)
{
    // Kept even while inactive or when the send fails, since setActive() replays the map into the
    // next device context.
    parameters[{key1, key2}] = value;
    forgetOldDevice();
    if (mActive)
        if (Device* d = audioDevice())
            return (d->*send)(mDeviceContext, key1, key2, value);
    return ZUtils::kSuccess;
}

ZUtils::Result ContextImpl::getIntParameter(uint32_t key1, uint32_t key2, uint32_t* value)
{
    return keptParameter(mIntParameters, key1, key2, value);
}

ZUtils::Result ContextImpl::getFloatParameter(uint32_t key1, uint32_t key2, float* value)
{
    return keptParameter(mFloatParameters, key1, key2, value);
}

ZUtils::Result ContextImpl::setVolume(float volume)
{
    // Caps the volume at 0: 3.0 becomes 0.0, while -6.0 stays as it is.
    mVolume = volume > 0.0f ? 0.0f : volume;
    forgetOldDevice();
    if (mActive)
        if (Device* d = audioDevice())
            d->setContextVolume(mDeviceContext, mVolume);
    return ZUtils::kSuccess;
}

ZUtils::Result ContextImpl::setActive(bool active)
{
    forgetOldDevice();
    if (active == mActive)
        return ZUtils::kSuccess;
    Device* d = audioDevice();
    // Without a device the context stays inactive, yet the call succeeds; isActive() tells the
    // difference.
    if (!d)
        return ZUtils::kSuccess;
    if (!active) {
        d->releaseContext(mDeviceContext);
        mActive = false;
        return ZUtils::kSuccess;
    }
    uint32_t id = 0;
    ZUtils::Result result = d->createContext(mVolume, mEffect, 0, 0, 0, &id);
    if (ZUtils::failed(result)) {
        mDeviceContext = 0;
        return result;
    }
    mDeviceContext = id;
    mHandles.made();
    if (mEffect != 0) {
        result = d->setContextEffect(mDeviceContext, mEffect);
        if (ZUtils::failed(result)) {
            // The device context is not kept while the context stays inactive.
            d->releaseContext(mDeviceContext);
            mDeviceContext = 0;
            return result;
        }
    }
    for (const auto& [key, value] : mIntParameters)
        d->setContextIntParameter(mDeviceContext, key.first, key.second, value);
    for (const auto& [key, value] : mFloatParameters)
        d->setContextFloatParameter(mDeviceContext, key.first, key.second, value);
    // Set last, so a failed creation or a refused effect leaves the context inactive.
    mActive = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ContextImpl::setEffect(uint32_t effect)
{
    if (effect == mEffect)
        return ZUtils::kSuccess;
    mEffect = effect;
    ZUtils::Result result = ZUtils::kSuccess;
    forgetOldDevice();
    if (mActive)
        if (Device* d = audioDevice())
            result = effect ? d->setContextEffect(mDeviceContext, effect) : d->clearContextEffect(mDeviceContext);
    // Parameters are kept for one effect only, so a new effect starts with none and they must be
    // set after this call.
    mIntParameters.clear();
    mFloatParameters.clear();
    return result;
}

ZUtils::Result ContextImpl::setIntParameter(uint32_t key1, uint32_t key2, uint32_t value)
{
    return keepParameter(mIntParameters, &Device::setContextIntParameter, key1, key2, value);
}

ZUtils::Result ContextImpl::setFloatParameter(uint32_t key1, uint32_t key2, float value)
{
    return keepParameter(mFloatParameters, &Device::setContextFloatParameter, key1, key2, value);
}

} // namespace ZAudio
