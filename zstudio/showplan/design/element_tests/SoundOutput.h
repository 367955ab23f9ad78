// Sound for the tests: OpenAL Soft's wave-file output (set up for the whole program
// before OpenAL starts), the Screen's audio manager started on it, and WAV samples
// made in memory.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Media.h"
#include "zscene/Audio.h"
#include "zutils/Ptr.h"

namespace PlanElementsTest {

// A 16-bit mono WAV sample of a steady 440 Hz tone of the amplitude (of 32767) at
// 22050 Hz.
ZUtils::Ptr<ZIO::MediaObject> toneSample(float seconds, float amplitude = 0.5f);

// The Screen's audio manager started on the wave-file output; shutting it down closes
// the file.
class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();

    // One audio pass now.
    void pass();
    // Shuts the output down and gives the written 16-bit stereo frames (left, right
    // interleaved) and their rate.
    std::vector<int16_t> close(uint32_t* rate);

    ZUtils::Ptr<ZScene::AudioManager> audio;
};

} // namespace PlanElementsTest
