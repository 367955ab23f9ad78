// The 2D sound ("ZScene::CSound2D"): one sample played without a position, through at
// most one audio voice. Its buffer loads through the audio cache on the background work
// queue; then the voice starts and the sound joins the audio manager's per-frame pass,
// which applies attribute changes to the voice and fades the end out.
#pragma once

#include <stdint.h>

#include "AudioCache.h"
#include "SceneAudioManager.h"
#include "zattributes/PersistentAttributeProviderBase.h"
#include "zaudio/Context.h"
#include "zaudio/Sound.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Audio.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

class Sound2DLoader;

class Sound2DImpl final
    : public ZShell::PersistentAttributeProviderBase<
          ZUtils::ImplementAggregatable<ZShell::AttributeProvider, ZShell::AttributeOwner, Sound2D, Cloneable,
                                        ZIO::Persistent, AudioRenderable, ZUtils::WorkQueueListener>> {
public:
    explicit Sound2DImpl(ZUtils::Unknown* outer);
    ~Sound2DImpl() override;

    ZUtils::Result getSample(ZIO::MediaObject** out) override { return ZUtils::handOut(mSample, out); }
    ZUtils::Result setSample(ZIO::MediaObject* media) override { return setSample(media, false, 0); }
    ZUtils::Result setSample(ZIO::MediaObject* media, bool hasStreamSize, uint32_t streamSize) override;
    uint32_t getStreamSize() override { return mStreamSize; }
    float getFadeIn() override { return mFadeIn; }
    float getFadeOut() override { return mFadeOut; }
    float getVolume() override { return mVolume; }
    float getPan() override { return mPan; }
    ZUtils::Result setFadeIn(float seconds) override { return store(&mFadeIn, seconds, kAttrFadeIn); }
    ZUtils::Result setFadeOut(float seconds) override { return store(&mFadeOut, seconds, kAttrFadeOut); }
    ZUtils::Result setVolume(float decibels) override { return store(&mVolume, decibels, kAttrVolume); }
    ZUtils::Result setPan(float pan) override { return store(&mPan, pan, kAttrPan); }
    ZUtils::Result play(bool loop, float startTime) override;
    ZUtils::Result stop() override;
    bool isPlaying() override;
    float getTime() override;
    float getDuration() override;
    float getPitch() override { return mPitch; }
    ZUtils::Result setPitch(float ratio) override { return store(&mPitch, ratio, pitchSymbol()); }

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;
    static constexpr uint32_t kVersion = 3;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSound2D::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    ZUtils::Result updateAudio(ZUtils::Time now, bool* keep) override;
    ZUtils::Result addMicrophone(Microphone*, const ZMath::Matrix4f*) override { return ZUtils::kSuccess; }
    ZUtils::Result removeMicrophone(Microphone*, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result microphoneMoved(Microphone*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result microphoneVolumeChanged(Microphone*) override;

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    // The loader's step, on the background work queue.
    ZUtils::Result load(bool loop, float startTime);
    // The voice, for tests.
    ZAudio::Sound2D* voice() const { return mVoice.get(); }
    bool isLoading() const { return static_cast<bool>(mPendingLoad); }

    // The symbol of the pitch attribute ("ZScene::AttrPitch").
    static uint32_t pitchSymbol();

protected:
    void declareAttributes() override;

private:
    static constexpr uint32_t kDirtyVolume = 1;
    static constexpr uint32_t kDirtyFadeOut = 2;
    static constexpr uint32_t kDirtyPitch = 4;

    ZUtils::Result store(float* member, float value, uint32_t attribute);
    // After a shutdown of the scene's audio, lets go of the voice and the pitch context
    // of the device that is gone (the sound no longer plays).
    void forgetOldDevice();
    // Its Sound2D face and sample 0.
    AudioCacheKey cacheKey() { return AudioCacheKey{static_cast<Sound2D*>(this), 0}; }
    ZUtils::Result startWithBuffer(ZAudio::Buffer* buffer, bool loop, float startTime);
    ZUtils::Result restart(bool loop);

    ZUtils::Ptr<ZIO::MediaObject> mSample;
    uint32_t mStreamSize = 0;
    float mFadeIn = 0.0f;
    float mFadeOut = 0.0f;
    float mVolume = 0.0f;
    float mPan = 0.0f;
    float mPitch = 1.0f;
    ZUtils::Ptr<ZAudio::Sound2D> mVoice;
    ZUtils::Ptr<ZAudio::Context> mPitchContext;
    float mDuration = 0.0f;
    bool mFadingOut = false;
    uint32_t mDirty = 0;
    float mStartTime = 0.0f;
    ZUtils::Ptr<ZUtils::WorkHandle> mPendingLoad;
    ZUtils::Ptr<Sound2DLoader> mLoader;
    uint32_t mShutdowns = audioShutdowns();
};

} // namespace ZScene
