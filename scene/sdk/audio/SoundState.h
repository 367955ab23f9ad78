// One playback of one sample by a 3D sound, and the records the sound keeps per
// microphone that hears it.
#pragma once

#include <stdint.h>

#include <vector>

#include "AudioCache.h"
#include "zaudio/Context.h"
#include "zaudio/Sound.h"
#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zutils/Implement.h"
#include "zutils/Time.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

class Microphone;

// The effect kind of the audio contexts that carry a pitch ratio (float parameter 0, 0).
inline constexpr uint32_t kPitchEffect = 1;

// Gives `context` the pitch ratio, making the context first when the pitch is not 1.
void refreshPitchContext(ZUtils::Ptr<ZAudio::Context>& context, float pitch);

// The stream size, in bytes, of a sample that names none.
inline constexpr uint32_t kDefaultStreamSize = 8192;

// Fades the voice to `target` decibels (0 at most) over `seconds`; with `stopAtEnd` the
// voice stops once the fade ends.
void fadeVoice(ZAudio::Sound* voice, float target, float seconds, bool stopAtEnd);

// The voice of one playback for one microphone: none, one to create at the next
// audio pass, or a voice.
struct VoiceSlot {
    ZUtils::Ptr<ZAudio::Sound3D> voice;
    bool toCreate = false;
};

// A playback. Loaded in the background: `process` turns the pending media into a
// buffer through the audio cache.
class SoundState final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    static constexpr uint32_t kLoop = 1;
    static constexpr uint32_t kRestart = 4;

    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

    // Keeps the buffer and its duration (truncated to whole 1/65536 s).
    void takeBuffer(ZAudio::Buffer* loaded);
    bool loops() const { return (flags & kLoop) != 0; }

    AudioCacheKey key;
    // Set while the buffer still has to be loaded.
    ZUtils::Ptr<ZIO::MediaObject> pendingMedia;
    ZUtils::Time start = ZUtils::Time(0);
    ZUtils::Ptr<ZAudio::Buffer> buffer;
    float duration = 0.0f;
    uint32_t flags = 0;
    // Indexed like the sound's microphone links.
    std::vector<VoiceSlot> voices;
    uint32_t streamSize = 0;
};

// A microphone that hears the sound; the vector index is the voice index of every state.
struct MicrophoneLink {
    static constexpr uint32_t kDying = 1;
    static constexpr uint32_t kSend = 2;
    static constexpr uint32_t kRecompute = 4;

    Microphone* microphone = nullptr;
    const ZMath::Matrix4f* matrix = nullptr;
    // Sound position minus microphone position, world axes.
    ZMath::Vec3<float> relative{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> velocity{0.0f, 0.0f, 0.0f};
    ZUtils::Time lastTime = ZUtils::Time(0);
    uint32_t flags = 0;
    uint32_t liveVoices = 0;
};

// The text naming a sample id in log lines ("<unknown>" without a name).
const char* sampleName(uint32_t id);

} // namespace ZScene
