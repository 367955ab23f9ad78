// The records of the DirectSound driver: output devices, sound buffers, ring streams,
// contexts and voices.
#pragma once

#include <stdint.h>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "zaudio/Sample.h"
#include "zdsound/DSound.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZAudio {

class DX8Device;
struct DX8Voice;

// A field of a format, or 0 when the format cannot give it.
inline uint32_t formatValue(Format* format, ZUtils::Result (Format::*getter)(uint32_t*))
{
    uint32_t value = 0;
    if (!format || ZUtils::failed((format->*getter)(&value)))
        return 0;
    return value;
}

struct DX8OutputDevice {
    ZUtils::String description;
    ZUtils::String module;
    // None for the default device.
    std::optional<DSound::DeviceGuid> guid;
};

struct DX8SoundBuffer {
    ~DX8SoundBuffer();
    // Releases the DirectSound buffer.
    void releaseBuffer();

    uint32_t size = 0;
    uint32_t mode = 0;
    uint32_t effectKind = 0;
    uint32_t sampleRate = 0;
    DSound::IDirectSoundBuffer8* buffer = nullptr;
    ZUtils::Ptr<Format> format;
};

struct DX8StreamBuffer {
    ZUtils::Ptr<Sample> sample;
    DX8SoundBuffer ring;
    DX8Device* device = nullptr;
    uint32_t writeOffset = 0;
    bool decoded = false;
    bool endReached = false;
    bool loop = false;
    DX8Voice* voice = nullptr;
    uint32_t startPosition = 0;
    uint32_t readPosition = 0;
    uint32_t endPosition = 0;
};

struct DX8Context {
    float volume = 0.0f;
    std::vector<DX8Voice*> voices;
    uint32_t effectKind = 0;
    std::map<uint32_t, std::array<uint8_t, 4>> effectParameters;
};

// Pending settings of a voice, sent by the update.
enum PendingFlag : uint32_t {
    kPendingPan = 1,
    kPendingPosition = 2,
    kPendingVelocity = 4,
    kPendingDistances = 8,
    kPendingStart = 16,
};

struct DX8Voice {
    // Null once the context was released.
    DX8Context* context = nullptr;
    DX8SoundBuffer* soundBuffer = nullptr;
    DX8StreamBuffer* stream = nullptr;
    float volume = 0.0f;
    bool loop = false;
    float startTime = 0.0f;
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 1000000000.0f;
    float pan = 0.0f;
    bool valid = true;
    bool playing = false;
    bool positional = false;
    uint32_t pendingFlags = kPendingPan | kPendingPosition | kPendingVelocity | kPendingDistances;
};

} // namespace ZAudio
