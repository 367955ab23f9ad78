// The audio manager: the process-wide owner of the one audio output device. It picks
// and starts the driver, relays the master volume and the listener, runs the per-frame
// audio update, keeps the codec table and the audio cache size, and tells the I/O layer
// the audio file types and sample handlers.
//
//     ZAudio::CAudioManager audio;
//     audio->createDevice(nullptr);           // "ZAudio"/"Driver", else the first driver
//     audio->initDevice(nullptr, renderer);   // the driver sees the renderer's window
//     ...
//     audio->update();                        // once per frame
#pragma once

#include <stdint.h>

#include "zaudio/Device.h"
#include "zdraw/Renderer.h"
#include "zmath/Quat.h"
#include "zutils/ClassFactory.h"
#include "zutils/Ptr.h"

namespace ZAudio {

class AudioManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(AudioManager, ZUtils::Unknown, "{6620A9E6-7D96-11D8-8853-000A3A50670E}");

    // Binds the driver the factory makes; without one, the class named by the
    // configuration, else the first driver class that can be created.
    virtual ZUtils::Result createDevice(ZUtils::ClassFactory* driverFactory) = 0;
    virtual ZUtils::Result getCaps(SoundDriverParam* caps) = 0;
    virtual int32_t getVoiceLimit() = 0;
    // Starts the device, through the renderer's window when one is given.
    virtual ZUtils::Result initDevice(SoundDriverParam* param, ZDraw::Renderer* renderer) = 0;
    virtual bool isInitialized() = 0;
    virtual ZUtils::Result shutdown() = 0;
    virtual ZUtils::Result setOutputMode(uint32_t mode) = 0;
    // Once per frame: the device's update, then every sound that needs watching.
    virtual ZUtils::Result update() = 0;
    virtual uint32_t getMaxCacheSize() = 0;
    virtual uint32_t getCacheSize() = 0;
    virtual uint32_t getFreeCacheSize() = 0;
    virtual ZUtils::Result setCacheSize(uint32_t size) = 0;
    virtual float getMasterVolume() = 0;
    virtual float getMinimumVolume() = 0;
    virtual uint32_t getOutputMode() = 0;
    virtual ZUtils::Result getStatistic(uint32_t kind, uint32_t* value) = 0;
    virtual ZUtils::Result resetStatistics() = 0;
    // A positive volume is stored as 0.
    virtual ZUtils::Result setMasterVolume(float volume) = 0;
    // Each output may be null.
    virtual ZUtils::Result getListener(float position[3], float velocity[3], ZMath::Quat4f* orientation) = 0;
    virtual ZUtils::Result setListener(const float position[3], const float velocity[3],
                                       const ZMath::Quat4f& orientation) = 0;
    virtual ZUtils::Result registerCodec(const char* name, uint32_t* id) = 0;
    virtual uint32_t getCodecCount() = 0;
    // name may be null; the text belongs to the manager.
    virtual ZUtils::Result getCodec(uint32_t index, const char** name, uint32_t* id) = 0;
    // Null when no codec has the id.
    virtual const char* getCodecName(uint32_t id) = 0;
    virtual ZUtils::Result unregisterCodec(uint32_t id) = 0;
};

class CAudioManager : public ZUtils::Ptr<AudioManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F75DD024-7D96-11D8-8853-000A3A50670E}");
    CAudioManager() : Ptr(kCLSID) {}
};

} // namespace ZAudio
