// The scene audio manager ("ZScene::CAudioManager"): owns the audio library's manager,
// starts and stops the audio device, forwards master volume and cache sizes, and runs
// the per-frame pass over the sounds that play.
#pragma once

#include <vector>

#include "zaudio/AudioManager.h"
#include "zscene/Audio.h"
#include "zutils/Implement.h"

namespace ZScene {

class AudioManagerImpl final : public ZUtils::Implement<AudioManager> {
public:
    AudioManagerImpl();
    ~AudioManagerImpl() override;

    int32_t getOutputMode() override { return mOutputMode; }
    ZUtils::Result setOutputMode(int32_t mode) override;
    uint32_t getMaxCacheSize() override { return mDevice ? mDevice->getMaxCacheSize() : 0; }
    uint32_t getCacheSize() override { return mDevice ? mDevice->getCacheSize() : 0; }
    ZUtils::Result setCacheSize(uint32_t bytes) override;
    float getMasterVolume() override { return mDevice ? mDevice->getMasterVolume() : 0.0f; }
    ZUtils::Result setMasterVolume(float decibels) override;
    float getMinimumVolume() override { return mDevice ? mDevice->getMinimumVolume() : 0.0f; }
    ZUtils::Result addRenderable(AudioRenderable* renderable) override;
    ZUtils::Result removeRenderable(AudioRenderable* renderable) override;
    ZUtils::Result shutdown() override;
    ZUtils::Result init(ZUtils::ClassFactory* driver, ZDraw::Renderer* host, uint32_t paramSize, void* param) override;
    ZUtils::Result update(ZUtils::Time now) override;

    // The audio library's manager, or null.
    ZAudio::AudioManager* device() const { return mDevice.get(); }
    size_t renderableCount() const { return mRenderables.size(); }

private:
    ZUtils::Ptr<ZAudio::AudioManager> mDevice;
    int32_t mOutputMode = 2;
    std::vector<ZUtils::Ptr<AudioRenderable>> mRenderables;
};

// The scene audio manager of the Screen, or null.
ZUtils::Ptr<AudioManager> screenAudioManager();
// The audio library's silence level in decibels, asked again while not yet known.
float silenceLevel();
// Counts the shutdowns of the scene's audio: the voices, buffers and contexts a sound
// made before one belong to a device that is gone, and the sound lets them go.
uint32_t audioShutdowns();

} // namespace ZScene
