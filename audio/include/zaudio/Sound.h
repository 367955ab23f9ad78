// Sounds: a non-positional sound (Sound2D, with a pan) or a positional one (Sound3D,
// with a position, a velocity and a distance range) plays one buffer through the device,
// with a volume, a loop flag, an optional context, timed fades, pause and resume.
#pragma once

#include <stdint.h>

#include "zaudio/Buffer.h"
#include "zaudio/Context.h"
#include "zutils/Ptr.h"

namespace ZAudio {

enum SoundState : uint32_t {
    kSoundStopped = 0,
    kSoundPlaying = 1,
    kSoundPaused = 2,
    // The last play or resume failed, or the device reported an error for the voice.
    kSoundFailed = 3,
};

struct FadeParams {
    float targetVolume; // decibels, at most 0
    float duration;     // seconds
    bool stopWhenDone;
};

class Sound : public ZUtils::Unknown {
public:
    Z_INTERFACE(Sound, ZUtils::Unknown, "{6620A9E2-7D96-11D8-8853-000A3A50670E}");

    virtual uint32_t getState() = 0;
    virtual ZUtils::Result setBuffer(Buffer* buffer) = 0;
    virtual float getDuration() = 0;
    virtual float getTimePosition() = 0;
    virtual ZUtils::Result setTimePosition(float position) = 0;
    virtual ZUtils::Result play() = 0;
    virtual ZUtils::Result stop() = 0;
    virtual ZUtils::Result pause() = 0;
    virtual ZUtils::Result resume() = 0;
    // Remaining time in duration.
    virtual ZUtils::Result getFade(FadeParams* fade) = 0;
    virtual ZUtils::Result fadeTo(const FadeParams* fade) = 0;
    virtual ZUtils::Result getContext(Context** context) = 0;
    virtual float getVolume() = 0;
    virtual bool getLoop() = 0;
    virtual ZUtils::Result setContext(Context* context) = 0;
    // Volumes above 0 dB are refused.
    virtual ZUtils::Result setVolume(float volume) = 0;
    virtual ZUtils::Result setLoop(bool loop) = 0;
    virtual ZUtils::Result getBuffer(Buffer** buffer) = 0;
    // A stopped sound of the same kind and settings on the same buffer.
    virtual ZUtils::Result clone(Sound** sound) = 0;
};

class Sound2D : public Sound {
public:
    Z_INTERFACE(Sound2D, Sound, "{6620A9E3-7D96-11D8-8853-000A3A50670E}");

    virtual float getPan() = 0;
    // Clamped to [-1, 1].
    virtual ZUtils::Result setPan(float pan) = 0;
};

class Sound3D : public Sound {
public:
    Z_INTERFACE(Sound3D, Sound, "{6620A9E4-7D96-11D8-8853-000A3A50670E}");

    virtual ZUtils::Result getPosition(float position[3]) = 0;
    virtual ZUtils::Result getVelocity(float velocity[3]) = 0;
    virtual float getMinDistance() = 0;
    virtual float getMaxDistance() = 0;
    virtual ZUtils::Result setPosition(const float position[3]) = 0;
    virtual ZUtils::Result setVelocity(const float velocity[3]) = 0;
    virtual ZUtils::Result setMinDistance(float distance) = 0;
    virtual ZUtils::Result setMaxDistance(float distance) = 0;
};

class CSound2D : public ZUtils::Ptr<Sound2D> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F75DD021-7D96-11D8-8853-000A3A50670E}");
    CSound2D() : Ptr(kCLSID) {}
};

class CSound3D : public ZUtils::Ptr<Sound3D> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F75DD022-7D96-11D8-8853-000A3A50670E}");
    CSound3D() : Ptr(kCLSID) {}
};

} // namespace ZAudio
