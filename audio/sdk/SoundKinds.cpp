/*
 * Adds the settings of each sound kind: pan for non-positional sounds, position, velocity and
 * distances for positional ones. A setter stores the value in the sound and sends it to the voice
 * only while playing; otherwise start() sends the kept value when it makes the next voice. The
 * setters ask getState() rather than read mState, because it first forgets a voice whose device
 * went.
 */
#include "SoundKinds.h"

#include <algorithm>

#include "AudioManagerImpl.h"
#include "zaudio/Device.h"
#include "zutils/Allocator.h"

namespace ZAudio {

ZUtils::Result Sound2DImpl::setPan(float pan)
{
    // Out-of-range pans are limited, not refused: 1.5 is kept as 1.0.
    mPan = std::clamp(pan, -1.0f, 1.0f);
    Device* device = audioDevice();
    if (getState() == kSoundPlaying && device)
        return device->setVoicePan(mVoice, mPan);
    return ZUtils::kSuccess;
}

SoundImpl* Sound2DImpl::makeSibling()
{
    return new (ZUtils::CAllocator::theAllocator()) Sound2DImpl();
}

ZUtils::Result Sound3DImpl::getPosition(float position[3])
{
    std::copy(mPositional->position, mPositional->position + 3, position);
    return ZUtils::kSuccess;
}

ZUtils::Result Sound3DImpl::getVelocity(float velocity[3])
{
    std::copy(mPositional->velocity, mPositional->velocity + 3, velocity);
    return ZUtils::kSuccess;
}

ZUtils::Result Sound3DImpl::setPosition(const float position[3])
{
    // An exact compare, so repeating the same position costs no device call.
    if (std::equal(position, position + 3, mPositional->position))
        return ZUtils::kSuccess;
    std::copy(position, position + 3, mPositional->position);
    Device* device = audioDevice();
    if (getState() == kSoundPlaying && device)
        device->setVoicePosition(mVoice, mPositional->position);
    return ZUtils::kSuccess;
}

ZUtils::Result Sound3DImpl::setVelocity(const float velocity[3])
{
    if (std::equal(velocity, velocity + 3, mPositional->velocity))
        return ZUtils::kSuccess;
    std::copy(velocity, velocity + 3, mPositional->velocity);
    Device* device = audioDevice();
    if (getState() == kSoundPlaying && device)
        device->setVoiceVelocity(mVoice, mPositional->velocity);
    return ZUtils::kSuccess;
}

// The device takes both distances in one call, so a change of either sends the pair.
void Sound3DImpl::sendDistances()
{
    Device* device = audioDevice();
    if (getState() == kSoundPlaying && device)
        device->setVoiceDistances(mVoice, mPositional->minDistance, mPositional->maxDistance);
}

ZUtils::Result Sound3DImpl::setMinDistance(float distance)
{
    if (distance != mPositional->minDistance) {
        mPositional->minDistance = distance;
        sendDistances();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result Sound3DImpl::setMaxDistance(float distance)
{
    if (distance != mPositional->maxDistance) {
        mPositional->maxDistance = distance;
        sendDistances();
    }
    return ZUtils::kSuccess;
}

SoundImpl* Sound3DImpl::makeSibling()
{
    // The new sound starts with one reference, which clone() passes on to its caller.
    return new (ZUtils::CAllocator::theAllocator()) Sound3DImpl();
}

} // namespace ZAudio
