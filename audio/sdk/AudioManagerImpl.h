// The audio manager singleton and the operations that only the audio library uses.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zaudio/AudioManager.h"
#include "zio/Media.h"
#include "zutils/SetMember.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"

namespace ZAudio {

class SoundImpl;

class AudioManagerInternals : public AudioManager {
public:
    // The bound device (no reference added), or null.
    virtual Device* getDevice() = 0;
    // Watches the sound in every update (with a reference).
    virtual ZUtils::Result addUpdatedSound(SoundImpl* sound) = 0;
    // Drops the first entry of the sound; the next update removes the empty entry.
    virtual ZUtils::Result removeUpdatedSound(SoundImpl* sound) = 0;
};

class AudioManagerImpl : public ZUtils::StatsProviderBase,
                         public AudioManagerInternals,
                         public ZIO::FileMimeProvider,
                         public ZIO::MediaHandlerRegistrar {
public:
    AudioManagerImpl();
    ~AudioManagerImpl() override;

    // The one reference point of the library: the manager constructed first.
    static AudioManagerImpl* theManager();
    // Makes `manager` the reference point (null: none, so that the next manager made
    // takes it), for tests that give each case a manager of its own.
    static void setManagerForTesting(AudioManagerImpl* manager);

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    uint32_t addRef() override { return StatsProviderBase::addRef(); }
    uint32_t release() override { return StatsProviderBase::release(); }
    static void _getIds(ZUtils::IIDAccumulator* accumulator);

    ZUtils::Result createDevice(ZUtils::ClassFactory* driverFactory) override;
    ZUtils::Result getCaps(SoundDriverParam* caps) override;
    int32_t getVoiceLimit() override;
    ZUtils::Result initDevice(SoundDriverParam* param, ZDraw::Renderer* renderer) override;
    bool isInitialized() override { return mInitialised; }
    ZUtils::Result shutdown() override;
    ZUtils::Result setOutputMode(uint32_t mode) override { return ZUtils::setMember(mOutputMode, mode); }
    ZUtils::Result update() override;
    uint32_t getMaxCacheSize() override { return mMaxCacheSize; }
    uint32_t getCacheSize() override { return mCacheSize; }
    uint32_t getFreeCacheSize() override { return mCacheSize - mUsedCacheSize; }
    ZUtils::Result setCacheSize(uint32_t size) override;
    float getMasterVolume() override { return mMasterVolume; }
    float getMinimumVolume() override;
    uint32_t getOutputMode() override { return mOutputMode; }
    ZUtils::Result getStatistic(uint32_t kind, uint32_t* value) override;
    ZUtils::Result resetStatistics() override;
    ZUtils::Result setMasterVolume(float volume) override;
    ZUtils::Result getListener(float position[3], float velocity[3], ZMath::Quat4f* orientation) override;
    ZUtils::Result setListener(const float position[3], const float velocity[3],
                               const ZMath::Quat4f& orientation) override;
    ZUtils::Result registerCodec(const char* name, uint32_t* id) override;
    uint32_t getCodecCount() override { return static_cast<uint32_t>(mCodecs.size()); }
    ZUtils::Result getCodec(uint32_t index, const char** name, uint32_t* id) override;
    const char* getCodecName(uint32_t id) override;
    ZUtils::Result unregisterCodec(uint32_t id) override;

    Device* getDevice() override { return mDevice.get(); }
    ZUtils::Result addUpdatedSound(SoundImpl* sound) override;
    ZUtils::Result removeUpdatedSound(SoundImpl* sound) override;

    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;

    ZUtils::Result updateStatistics(uint32_t frames, float seconds) override;

    // The device context of sounds without a context of their own, made on the bound
    // device when first asked for.
    ZUtils::Result defaultContext(uint32_t* handle);

private:
    struct Codec {
        uint32_t id;
        std::string name;
    };

    void bindDevice(Device* device);
    // The device named by "ZAudio"/"Driver", or null.
    ZUtils::Ptr<Device> configuredDevice();
    // The first driver class that can be created, or null.
    ZUtils::Ptr<Device> firstDevice();

    ZUtils::Ptr<Device> mDevice;
    bool mInitialised = false;
    float mMasterVolume = 0.0f;
    uint32_t mOutputMode = 0;
    float mListenerPosition[3] = {0, 0, 0};
    float mListenerVelocity[3] = {0, 0, 0};
    ZMath::Quat4f mListenerOrientation{0, 0, 0, 1};
    uint32_t mMaxCacheSize = 0;
    uint32_t mCacheSize = 0;
    uint32_t mUsedCacheSize = 0;
    std::vector<ZUtils::Ptr<SoundImpl>> mUpdatedSounds;
    std::vector<Codec> mCodecs;
    ZUtils::String mStatisticText;
    uint32_t mDefaultContext = 0;
};

// The device of the library's manager, or null.
Device* audioDevice();
// Counts the devices the library has bound and let go: the handles one device made
// mean nothing to the next. Objects that keep device handles note the count when they
// make them and forget the handles once it has moved on (DeviceHandles).
uint32_t deviceGeneration();

// The note an object keeps of the device its handles belong to.
class DeviceHandles {
public:
    // From now on the object's handles belong to the bound device.
    void made() { mGeneration = deviceGeneration(); }
    // Whether the handles belong to a device that is gone (the object must forget
    // them without handing them to any device).
    bool stale() const { return mGeneration != deviceGeneration(); }

private:
    uint32_t mGeneration = deviceGeneration();
};

} // namespace ZAudio
