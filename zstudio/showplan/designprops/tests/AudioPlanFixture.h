// The plan of the play-2D-audio tests, written into an XML database through the store:
// the 16-bit WAV clips "stereo" (12 s at 1000 Hz; left a 1 Hz sine at half of full
// scale, right a 2 Hz sine at a quarter) and "mono" (4 s, silent), and the text clip
// "notes"; the plan "show" holds the play-2D-audio element "voice" (stereo, start
// offset 2 s: it plays 10 s from 5 s; tags "cut" at 8 s and "beat" at 10 s), "quiet"
// (mono) and "empty" (no sample), and the junctions "after", "cue" and "hit", which
// follow voice's end, cut and beat through the time connections "tail", "cue link" and
// "hit link".
#pragma once

#include <string>

namespace PlanTest {

inline constexpr int kStereoRate = 1000;
inline constexpr float kStereoSeconds = 12.0f;

void writeAudioPlan(const std::string& path);

// The stereo clip's sample of the channel at the frame (what the fixture wrote).
int stereoSample(int channel, int frame);

} // namespace PlanTest
