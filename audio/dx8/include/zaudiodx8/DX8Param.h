// The start block of the DirectSound audio driver: what SoundDriverParam::param_ points
// to in ZAudio::Device::init (size_ = sizeof(DX8Param)).
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZAudio {

struct DX8Param {
    // The window of the cooperative level; null: the window handed to init, else the
    // desktop.
    void* window_;
    // The description of the output device to open (as getCaps lists them); null: the
    // default device.
    const char* deviceName_;
    // 1: priority level and the primary format below; else the normal level.
    uint32_t priority_;
    // Primary format; 0 gives 44100 Hz, 16 bits, 2 channels.
    uint32_t sampleRate_;
    uint32_t bitsPerSample_;
    uint32_t channels_;
};

// The driver's class.
inline constexpr ZUtils::UUID kCLSIDDX8Device = ZUtils::UUID::literal("{E6586281-8251-11D8-8853-000A3A50670E}");

// Effect kinds of the driver's contexts and their parameter ids.
enum DX8Effect : uint32_t {
    kEffectNone = 0,
    kEffectPitch = 1,
    kEffectReverb = 3,
    kEffectChorus = 100,
    kEffectCompressor = 101,
    kEffectDistortion = 102,
    kEffectEcho = 103,
    kEffectFlanger = 104,
    kEffectGargle = 105,
    kEffectI3DL2Reverb = 106,
    kEffectParamEq = 107,
    kEffectWavesReverb = 108,
};

} // namespace ZAudio
