// Positional voices and the listener: 3D values are kept until the update sends them
// deferred and commits them together.
#include <algorithm>

#include "DX8Device.h"
#include "DX8Errors.h"
#include "zutils/LogSite.h"

namespace ZAudio {

ZUtils::Result DX8Device::create3DVoice(uint32_t context, float volume, uint32_t* id)
{
    return newVoice(context, volume, true, id);
}

// Builds the same record as create3DVoice; a voice becomes a stream voice only when playStreamFrom
// attaches a stream to it.
ZUtils::Result DX8Device::createStream3DVoice(uint32_t context, float volume, uint32_t* id)
{
    return newVoice(context, volume, true, id);
}

// Stores the position and raises its flag; applyVoice3D sends it when the voice starts or at an
// update while it plays. A voice that is not positional ignores the values but still reports
// success.
ZUtils::Result DX8Device::setVoicePosition(uint32_t id, const float position[3])
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    if (voice->positional) {
        std::copy(position, position + 3, voice->position);
        voice->pendingFlags |= kPendingPosition;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::setVoiceVelocity(uint32_t id, const float velocity[3])
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    if (voice->positional) {
        std::copy(velocity, velocity + 3, voice->velocity);
        voice->pendingFlags |= kPendingVelocity;
    }
    return ZUtils::kSuccess;
}

// One flag covers both distances, so they are stored and later sent as a pair.
ZUtils::Result DX8Device::setVoiceDistances(uint32_t id, float minDistance, float maxDistance)
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    if (voice->positional) {
        voice->minDistance = minDistance;
        voice->maxDistance = maxDistance;
        voice->pendingFlags |= kPendingDistances;
    }
    return ZUtils::kSuccess;
}

// Replaces the whole listener state; commitListener sends it at the end of the next update,
// however often it was set before that.
ZUtils::Result DX8Device::setListener(const float position[3], const float velocity[3],
                                      const ZMath::Quat4f& orientation)
{
    std::copy(position, position + 3, mListenerPosition);
    std::copy(velocity, velocity + 3, mListenerVelocity);
    mListenerOrientation = orientation;
    mListenerDirty = true;
    return ZUtils::kSuccess;
}

// Used by playFrom before it queues a positional voice. A buffer with 2 channels is refused and
// logged; one whose format is absent or cannot tell its channels is let through.
bool DX8Device::monoRuleRefuses(const DX8Voice& voice, DX8SoundBuffer& buffer)
{
    if (voice.stream)
        return false;
    uint32_t channels = 0;
    if (!buffer.format || ZUtils::failed(buffer.format->getChannels(&channels)) || channels <= 1)
        return false;
    Z_LOG_ERROR("audio", "Can only play mono positional sounds");
    return true;
}

// Sends the flagged 3D values as deferred settings, which are heard only once
// CommitDeferredSettings runs. If the 3D interface cannot be had, the flags stay raised and a
// later call tries again.
void DX8Device::applyVoice3D(DX8Voice& voice, DSound::IDirectSoundBuffer8* buffer)
{
    DSound::IDirectSound3DBuffer* buffer3D = nullptr;
    if (DSound::FAILED(buffer->Query3DBuffer(&buffer3D))) {
        Z_LOG_ERROR("audio", "Could not get 3DBuffer");
        return;
    }
    DSound::HRESULT hr = buffer3D->SetMode(DSound::DS3DMODE_NORMAL, DSound::DS3D_DEFERRED);
    if (DSound::FAILED(hr))
        Z_LOG_ERROR("audio", "Couldn't set 3D buffer mode : %s", errorText(hr));
    if (voice.pendingFlags & kPendingPosition) {
        // The flag drops before the call, so a refused position is logged once and not resent
        // until it is set again or the voice is played again.
        voice.pendingFlags &= ~kPendingPosition;
        hr = buffer3D->SetPosition(voice.position[0], voice.position[1], voice.position[2], DSound::DS3D_DEFERRED);
        if (DSound::FAILED(hr))
            Z_LOG_ERROR("audio", "Couldn't set 3D buffer position : %s", errorText(hr));
    }
    if (voice.pendingFlags & kPendingVelocity) {
        voice.pendingFlags &= ~kPendingVelocity;
        hr = buffer3D->SetVelocity(voice.velocity[0], voice.velocity[1], voice.velocity[2], DSound::DS3D_DEFERRED);
        if (DSound::FAILED(hr))
            Z_LOG_ERROR("audio", "Couldn't set 3D buffer velocity : %s", errorText(hr));
    }
    if (voice.pendingFlags & kPendingDistances) {
        voice.pendingFlags &= ~kPendingDistances;
        hr = buffer3D->SetMinDistance(voice.minDistance, DSound::DS3D_DEFERRED);
        if (DSound::FAILED(hr))
            Z_LOG_ERROR("audio", "Couldn't set 3D buffer mindistance : %s", errorText(hr));
        hr = buffer3D->SetMaxDistance(voice.maxDistance, DSound::DS3D_DEFERRED);
        if (DSound::FAILED(hr))
            Z_LOG_ERROR("audio", "Couldn't set 3D buffer maxdistance : %s", errorText(hr));
    }
    // Gives back the reference that Query3DBuffer handed out; the early return above has none to
    // give back.
    buffer3D->Release();
}

// Runs last in update. A changed listener is sent and committed; an unchanged one is committed
// only when a voice sent 3D values in this pass, so an idle frame costs no commit.
void DX8Device::commitListener(bool voicesSent3D)
{
    // Without a primary buffer there is no listener to send to or commit through.
    if (!mListener)
        return;
    if (mListenerDirty) {
        const ZMath::Quat4f& q = mListenerOrientation;
        DSound::DS3DLISTENER block{};
        // DirectSound structures carry their own size, which must be set before the call.
        block.dwSize = sizeof(DSound::DS3DLISTENER);
        block.vPosition = {mListenerPosition[0], mListenerPosition[1], mListenerPosition[2]};
        block.vVelocity = {mListenerVelocity[0], mListenerVelocity[1], mListenerVelocity[2]};
        // The rotated z axis (front) and y axis (top).
        block.vOrientFront = {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
                              1 - 2 * (q.x * q.x + q.y * q.y)};
        // Both axes have unit length only if the quaternion does. The identity (0, 0, 0, 1) gives
        // front (0, 0, 1) and top (0, 1, 0); a quarter turn about y, with y and w about 0.7071,
        // gives front (1, 0, 0) and the same top.
        block.vOrientTop = {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.z * q.z + q.x * q.x), 2 * (q.x * q.w + q.y * q.z)};
        // The block starts zeroed and is sent whole, so the factors must be filled in: a rolloff
        // factor of 0 would stop distance from lowering the volume.
        block.flDistanceFactor = 1.0f;
        block.flRolloffFactor = 1.0f;
        block.flDopplerFactor = 1.0f;
        mListener->SetAllParameters(&block, DSound::DS3D_DEFERRED);
        mListenerDirty = false;
    } else if (!voicesSent3D) {
        return;
    }
    DSound::HRESULT hr = mListener->CommitDeferredSettings();
    if (DSound::FAILED(hr))
        Z_LOG_ERROR("audio", "Could not commit deferred settings : %s", errorText(hr));
}

} // namespace ZAudio
