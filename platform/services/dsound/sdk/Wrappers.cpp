/*
 * Carries calls on the 3D, listener and effect objects over to the settings behind them. A 3D call
 * copies the buffer's deferred settings, alters one field and passes the whole set to set3D, so
 * deferred changes add up until a commit. The listener keeps its own block, and its commit goes on
 * to the output's buffers. An effect object looks its effect up anew whenever it reads or writes
 * it, changes the buffer's stored copy and then tells the buffer, which updates OpenAL.
 */
#include "Wrappers.h"

#include <string.h>

namespace DSound {

HRESULT Buffer3DImpl::SetMode(DWORD mode, DWORD apply)
{
    if (mode > DS3DMODE_DISABLE)
        return DSERR_INVALIDPARAM;
    return change3D(apply, [&](Settings3D& settings) { settings.mode = mode; });
}

HRESULT Buffer3DImpl::GetMode(DWORD* mode)
{
    *mode = mBuffer->deferred3D().mode;
    return DS_OK;
}

HRESULT Buffer3DImpl::SetPosition(float x, float y, float z, DWORD apply)
{
    return change3D(apply, [&](Settings3D& settings) { settings.position = {x, y, z}; });
}

HRESULT Buffer3DImpl::SetVelocity(float x, float y, float z, DWORD apply)
{
    return change3D(apply, [&](Settings3D& settings) { settings.velocity = {x, y, z}; });
}

HRESULT Buffer3DImpl::SetMinDistance(float distance, DWORD apply)
{
    // Negated so that NaN is refused together with zero and negative distances.
    if (!(distance > 0.0f))
        return DSERR_INVALIDPARAM;
    return change3D(apply, [&](Settings3D& settings) { settings.minDistance = distance; });
}

HRESULT Buffer3DImpl::SetMaxDistance(float distance, DWORD apply)
{
    if (!(distance > 0.0f))
        return DSERR_INVALIDPARAM;
    return change3D(apply, [&](Settings3D& settings) { settings.maxDistance = distance; });
}

HRESULT ListenerImpl::SetAllParameters(const DS3DLISTENER* listener, DWORD apply)
{
    if (!listener || listener->dwSize != sizeof(DS3DLISTENER))
        return DSERR_INVALIDPARAM;
    // Kept even when deferred, so GetAllParameters returns values that may not be heard yet.
    mDeferred = *listener;
    mPending = true;
    if (apply == DS3D_IMMEDIATE)
        this->apply();
    return DS_OK;
}

HRESULT ListenerImpl::GetAllParameters(DS3DLISTENER* listener)
{
    if (!listener)
        return DSERR_INVALIDPARAM;
    *listener = mDeferred;
    return DS_OK;
}

void ListenerImpl::apply()
{
    mOutput->makeCurrent();
    const DS3DLISTENER& l = mDeferred;
    // DirectSound's axes are left-handed, OpenAL's right-handed.
    alListener3f(AL_POSITION, l.vPosition.x, l.vPosition.y, -l.vPosition.z);
    alListener3f(AL_VELOCITY, l.vVelocity.x, l.vVelocity.y, -l.vVelocity.z);
    ALfloat orientation[6] = {l.vOrientFront.x, l.vOrientFront.y, -l.vOrientFront.z,
                              l.vOrientTop.x,   l.vOrientTop.y,   -l.vOrientTop.z};
    alListenerfv(AL_ORIENTATION, orientation);
    // OpenAL rejects a negative factor, so the earlier one stays in force.
    if (l.flDopplerFactor >= 0.0f)
        alDopplerFactor(l.flDopplerFactor);
    mPending = false;
}

HRESULT ListenerImpl::CommitDeferredSettings()
{
    if (mPending)
        apply();
    // Runs even when the listener itself has nothing pending, as buffers may have deferred
    // settings of their own.
    for (SoundBufferImpl* buffer : mOutput->buffers())
        buffer->commit3D();
    return DS_OK;
}

FXParamsImpl::FXParamsImpl(SoundBufferImpl* buffer, size_t index)
    : mBuffer(buffer), mIndex(index), mEffect(buffer->effects()[index].effect)
{
    // Keeps the buffer alive for as long as this object exists; the destructor releases it.
    mBuffer->AddRef();
}

// The result points into the buffer's vector, so it must not be kept across a SetFX, which
// replaces the list.
PlacedEffect* FXParamsImpl::placed()
{
    std::vector<PlacedEffect>& effects = mBuffer->effects();
    if (mIndex >= effects.size() || effects[mIndex].effect != mEffect)
        return nullptr;
    return &effects[mIndex];
}

HRESULT FXParamsImpl::GetAllParameters(void* block, DWORD size)
{
    PlacedEffect* effect = placed();
    if (!effect)
        return DSERR_OBJECTNOTFOUND;
    // The size must match exactly, which also bounds the copy below.
    if (!block || size != effect->parameters.size())
        return DSERR_INVALIDPARAM;
    memcpy(block, effect->parameters.data(), size);
    return DS_OK;
}

HRESULT FXParamsImpl::SetAllParameters(const void* block, DWORD size)
{
    PlacedEffect* effect = placed();
    if (!effect)
        return DSERR_OBJECTNOTFOUND;
    if (!block || size != effect->parameters.size())
        return DSERR_INVALIDPARAM;
    memcpy(effect->parameters.data(), block, size);
    mBuffer->effectChanged(mIndex);
    return DS_OK;
}

HRESULT FXParamsImpl::SetPreset(DWORD preset)
{
    PlacedEffect* effect = placed();
    if (!effect)
        return DSERR_OBJECTNOTFOUND;
    if (mEffect != EffectClass::I3DL2Reverb)
        return DSERR_INVALIDCALL;
    if (preset > DSFX_I3DL2_ENVIRONMENT_PRESET_UNDERWATER)
        return DSERR_INVALIDPARAM;
    // Stored beside the parameters, which stay unchanged; effectChanged passes both on.
    effect->preset = preset;
    mBuffer->effectChanged(mIndex);
    return DS_OK;
}

HRESULT FXParamsImpl::GetPreset(DWORD* preset)
{
    PlacedEffect* effect = placed();
    if (!effect)
        return DSERR_OBJECTNOTFOUND;
    *preset = effect->preset;
    return DS_OK;
}

} // namespace DSound
