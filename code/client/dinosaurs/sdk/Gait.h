// The feet of a gait: whether each foot stands at phase 0 of the animation cycle and
// the two phases at which it lifts or plants, by species and animation entry; and
// the root motion that places the dinosaur so that a planted foot stays where it was.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"

namespace HV {

// Foot order: front right, front left, back right, back left.
inline constexpr uint32_t kMaxFeet = 4;

struct Gait {
    bool start[kMaxFeet] = {false, false, false, false};
    float windows[kMaxFeet][2] = {};

    // The table of a species (0 gastonia: entries 0 and 3 walk, 1 runs; 1 acrocanth:
    // one table for every entry). False, leaving `out`, for any other pair.
    static bool forEntry(uint32_t dinoType, uint32_t entry, Gait& out);
    // Whether the foot stands at the phase: its start flipped once for each of its
    // two phases that is <= phase.
    bool isDown(uint32_t foot, float phase) const;
};

// The placement of the dinosaur in its parent's space that puts a foot, which the
// animation now poses at `currentFoot` under the world matrix `world`, back at
// `previousFoot` (both world matrices), the parent's world matrix being `parent`.
ZMath::Matrix4f anchoredPlacement(const ZMath::Matrix4f& previousFoot, const ZMath::Matrix4f& currentFoot,
                                  const ZMath::Matrix4f& world, const ZMath::Matrix4f& parent);

} // namespace HV
