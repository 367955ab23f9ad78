// The state and behaviour shared by non-positional and positional sounds. The sound
// kinds (SoundKinds.h) add their own interface and settings.
#pragma once

#include <stdint.h>

#include <atomic>
#include <memory>
#include <optional>

#include "AudioManagerImpl.h"
#include "zaudio/Sound.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZAudio {

class BufferImpl;
class Device;

struct PositionalRecord {
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 1000.0f;
};

class SoundImpl : public Sound, public ZUtils::ComponentMemory {
public:
    SoundImpl(const SoundImpl&) = delete;
    SoundImpl& operator=(const SoundImpl&) = delete;

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    uint32_t addRef() override;
    uint32_t release() override;

    uint32_t getState() override;
    ZUtils::Result setBuffer(Buffer* buffer) override;
    float getDuration() override;
    float getTimePosition() override;
    ZUtils::Result setTimePosition(float position) override;
    ZUtils::Result play() override;
    ZUtils::Result stop() override;
    ZUtils::Result pause() override;
    ZUtils::Result resume() override;
    ZUtils::Result getFade(FadeParams* fade) override;
    ZUtils::Result fadeTo(const FadeParams* fade) override;
    ZUtils::Result getContext(Context** context) override { return ZUtils::handOut(mContext, context); }
    float getVolume() override { return mVolume; }
    bool getLoop() override { return mLoop; }
    ZUtils::Result setContext(Context* context) override;
    ZUtils::Result setVolume(float volume) override;
    ZUtils::Result setLoop(bool loop) override;
    ZUtils::Result getBuffer(Buffer** buffer) override { return ZUtils::handOut(mBuffer, buffer); }
    ZUtils::Result clone(Sound** sound) override;

    // The manager's per-frame watch: notices the end of playback and advances the fade.
    // Whether the sound is still to be watched.
    bool updateSound();
    // This sound's device handle of its buffer (0 when none).
    uint32_t bufferHandle() const { return mBufferHandle; }
    void setBufferHandle(uint32_t handle);

protected:
    explicit SoundImpl(bool positional);
    virtual ~SoundImpl();

    // The interface of the sound's kind for the id, or null.
    virtual void* interfaceFor(const ZUtils::UUID& id) = 0;
    // A new stopped sound of the same kind (no buffer yet), or null.
    virtual SoundImpl* makeSibling() = 0;
    // Copies the settings that clone carries.
    void copySettingsTo(SoundImpl* other) const;

    float mPan = 0.0f;
    std::unique_ptr<PositionalRecord> mPositional;
    uint32_t mVoice = 0;
    uint32_t mState = kSoundStopped;

private:
    // After the device that made the voice and the buffer copy went, forgets both (a
    // playing or paused sound is stopped) and leaves the manager's watch, which ended
    // with that device.
    void forgetOldDevice();
    // Loads the buffer when needed and activates the context.
    ZUtils::Result prepare();
    ZUtils::Result startAt(float position);
    ZUtils::Result start(std::optional<float> position);
    // Releases the voice (if any) without telling the manager.
    void dropVoice(Device* device);
    void watch();

    std::atomic<uint32_t> mRefs{1};
    DeviceHandles mHandles;
    ZUtils::Ptr<Context> mContext;
    ZUtils::Ptr<Buffer> mBuffer;
    // The buffer as this library's class, null for a buffer of another library.
    BufferImpl* mBufferImpl = nullptr;
    uint32_t mBufferHandle = 0;
    float mVolume = 0.0f;
    bool mLoop = false;
    bool mRegistered = false;
    float mPausedPosition = 0.0f;
    bool mFading = false;
    float mFadeStartVolume = 0.0f;
    float mFadeTargetVolume = 0.0f;
    float mFadeDuration = 0.0f;
    double mFadeStartTime = 0.0;
    bool mStopWhenDone = false;
};

} // namespace ZAudio
