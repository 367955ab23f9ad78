// The plan of the play-animation and puppet tests, written into an XML database
// through the store: the microphone "mic"; the track animations "rise" (its volume
// from -10 at 0 s through -20 at 2 s to -30 at 4 s, and the symbol "pan" in slot 0 with
// keys at 0 s and 1 s) and "fall" (volume 0 to -40 over 2 s), in the set "moves" that
// the link "binding" binds to mic; the puppet "puppet" whose machine "brain" has two
// layers with the modes walk, idle and walk. The plan "show" holds the play-animation
// element "walker" (bound, playing rise, a tag "beat" 1 s in), "idle" (no binding), the
// puppet-mode element "mode" (puppet set, no mode) and the puppet-stop element "halt".
#pragma once

#include <stdint.h>

#include <string>

#include "zscene/Audio.h"

namespace PlanTest {

void writeAnimationPlan(const std::string& path);

uint32_t symbolOf(const char* text);

// The microphone's volume as its attribute reads it now (pulled from what drives it).
float volumeOf(const char* mic);

} // namespace PlanTest
