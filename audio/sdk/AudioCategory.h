// The log category of the audio library, and its clock.
#pragma once

#include "zutils/LogSite.h"

namespace ZAudio {

inline ZUtils::LogCategory gAudioCategory("audio");

// The current time in seconds, by which fades advance: the system library's clock.
double audioNow();
// Tests set a clock of their own (null: the system library's again).
void setAudioClockForTesting(double (*clock)());

} // namespace ZAudio
