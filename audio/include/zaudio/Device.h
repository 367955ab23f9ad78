// The contract between the audio library and an audio output driver.
//
// The driver works with small numeric handles: the audio library creates buffers,
// streamed buffers, contexts and voices on it, gets a handle for each (never 0; the
// library uses 0 for "none") and passes the handles back. Volumes are float decibels
// (0 full level, negative attenuates), times float seconds from the start of the sample,
// pan -1 (left) to 1 (right), vectors three floats in the scene's units.
//
// Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zmath/Quat.h"
#include "zutils/Unknown.h"

namespace ZAudio {

class Sample;

// A sized, driver-specific parameter block: size_ is the byte size of what param_ points
// to; the driver checks it against the block it expects.
struct SoundDriverParam {
    uint32_t size_;
    void* param_;
};

// The block of getCaps (a SoundDriverParam whose size_ is kCapsBlockSize): the driver
// writes the names of its output devices into text, each followed by a NUL, and one more
// NUL after the last; with too small a capacity it writes the needed size into capacity
// and copies nothing.
struct SoundDriverCaps {
    uint32_t capacity;
    char* text;
};
inline constexpr uint32_t kCapsBlockSize = 8;

// Buffer modes.
enum BufferMode : uint32_t {
    kBufferAutomatic = 0, // a mono sample plays positioned, any other not
    kBufferNonPositional = 1,
    kBufferPositional = 2,
};

// Statistic kinds every driver answers.
enum StatisticKind : uint32_t {
    kStatisticVoices = 0,     // voices playing
    kStatisticTotalBytes = 2, // bytes of sample data held by all voices
};

class Device : public ZUtils::Unknown {
public:
    Z_INTERFACE(Device, ZUtils::Unknown, "{A6322670-8251-11D8-8853-000A3A50670E}");

    // param null: the driver's defaults. window: the native window object (its first
    // word is the window handle), or null.
    virtual ZUtils::Result init(SoundDriverParam* param, void* window) = 0;
    virtual ZUtils::Result getCaps(SoundDriverParam* caps) = 0;
    virtual bool isInitialized() = 0;
    virtual void reservedOperation() = 0;
    virtual bool hasUnlimitedMemory() = 0;
    virtual uint32_t getMemorySize() = 0;
    // -1: no limit.
    virtual int32_t getVoiceLimit() = 0;
    // An unknown kind fails with kInvalidData.
    virtual ZUtils::Result getStatistic(uint32_t kind, uint32_t* value) = 0;
    virtual ZUtils::Result resetStatistics() = 0;

    virtual ZUtils::Result createBuffer(uint32_t mode, uint32_t* id) = 0;
    virtual ZUtils::Result releaseBuffer(uint32_t id) = 0;
    // A new buffer sharing the sample data of the buffer.
    virtual ZUtils::Result duplicateBuffer(uint32_t id, uint32_t* newId) = 0;
    virtual ZUtils::Result duplicateBufferInto(uint32_t destination, uint32_t source) = 0;
    virtual ZUtils::Result loadBuffer(Sample* sample, uint32_t size, uint32_t id) = 0;
    virtual ZUtils::Result createStreamBuffer(Sample* sample, uint32_t size, uint32_t* id) = 0;
    virtual ZUtils::Result releaseStreamBuffer(uint32_t id) = 0;
    virtual ZUtils::Result duplicateStreamBuffer(uint32_t id, uint32_t* newId) = 0;

    // The three further numbers are passed as 0.
    virtual ZUtils::Result createContext(float volume, uint32_t effect, uint32_t reserved1, uint32_t reserved2,
                                         uint32_t reserved3, uint32_t* id) = 0;
    virtual ZUtils::Result releaseContext(uint32_t id) = 0;
    virtual ZUtils::Result setContextVolume(uint32_t id, float volume) = 0;
    virtual ZUtils::Result setContextEffect(uint32_t id, uint32_t effect) = 0;
    virtual ZUtils::Result clearContextEffect(uint32_t id) = 0;
    virtual ZUtils::Result setContextFloatParameter(uint32_t id, uint32_t key1, uint32_t key2, float value) = 0;
    virtual ZUtils::Result setContextIntParameter(uint32_t id, uint32_t key1, uint32_t key2, uint32_t value) = 0;

    virtual ZUtils::Result createVoice(uint32_t context, float volume, uint32_t* id) = 0;
    virtual ZUtils::Result createStreamVoice(uint32_t context, float volume, uint32_t* id) = 0;
    virtual ZUtils::Result create3DVoice(uint32_t context, float volume, uint32_t* id) = 0;
    virtual ZUtils::Result createStream3DVoice(uint32_t context, float volume, uint32_t* id) = 0;
    virtual ZUtils::Result releaseVoice(uint32_t id) = 0;
    virtual ZUtils::Result setVoiceVolume(uint32_t id, float volume) = 0;
    // Ignored for non-positional voices.
    virtual ZUtils::Result setVoicePosition(uint32_t id, const float position[3]) = 0;
    virtual ZUtils::Result setVoiceVelocity(uint32_t id, const float velocity[3]) = 0;
    virtual ZUtils::Result setVoiceDistances(uint32_t id, float minDistance, float maxDistance) = 0;
    virtual ZUtils::Result setVoicePan(uint32_t id, float pan) = 0;
    virtual ZUtils::Result play(uint32_t voice, uint32_t buffer, bool loop) = 0;
    virtual ZUtils::Result playStream(uint32_t voice, uint32_t stream, bool loop) = 0;
    virtual ZUtils::Result playFrom(uint32_t voice, uint32_t buffer, bool loop, float position) = 0;
    virtual ZUtils::Result playStreamFrom(uint32_t voice, uint32_t stream, bool loop, float position) = 0;
    virtual ZUtils::Result isPlaying(uint32_t id, bool* playing) = 0;
    virtual ZUtils::Result stop(uint32_t id) = 0;
    virtual float getPosition(uint32_t id) = 0;

    // Once per frame, before any voice is asked whether it plays.
    virtual ZUtils::Result update() = 0;
    virtual ZUtils::Result setMasterVolume(float volume) = 0;
    virtual ZUtils::Result setListener(const float position[3], const float velocity[3],
                                       const ZMath::Quat4f& orientation) = 0;
    // The lowest useful volume.
    virtual float getMinimumVolume() = 0;
};

// Results of the audio library.
inline constexpr ZUtils::Result kValueNotSet = ZUtils::resultCode(0x80040C01);
inline constexpr ZUtils::Result kNoAudioDevice = ZUtils::resultCode(0x80040C02);
inline constexpr ZUtils::Result kNoSuchCodec = ZUtils::resultCode(0x80040C05);

} // namespace ZAudio
