/*
 * Looks up constant foot-contact tables, tells from one whether a foot stands at a phase, and
 * computes by matrix inversion the placement that keeps a planted foot still. The functions share
 * no state.
 */
#include "Gait.h"

#include "dinosaurs/Dinosaurs.h"

namespace HV {

namespace {

constexpr Gait kGastoniaWalk{{false, true, true, false},
                             {{0.28f, 0.87f}, {0.36f, 0.76f}, {0.08f, 0.51f}, {0.021f, 0.56f}}};
constexpr Gait kGastoniaRun{{true, false, false, false},
                            {{0.16f, 0.84f}, {0.34f, 0.70f}, {0.55f, 0.91f}, {0.05f, 0.41f}}};
// The last two feet start lifted and flip twice at 0.0, so from phase 0 on they never count as
// down.
constexpr Gait kAcrocanthGait{{true, false, false, false},
                              {{0.13f, 0.53f}, {0.03f, 0.61f}, {0.0f, 0.0f}, {0.0f, 0.0f}}};

} // namespace

bool Gait::forEntry(uint32_t dinoType, uint32_t entry, Gait& out)
{
    if (dinoType == kGastonia) {
        if (entry == 0 || entry == 3) {
            out = kGastoniaWalk;
            return true;
        }
        if (entry == 1) {
            out = kGastoniaRun;
            return true;
        }
        return false;
    }
    if (dinoType == kAcrocanth) {
        out = kAcrocanthGait;
        return true;
    }
    return false;
}

bool Gait::isDown(uint32_t foot, float phase) const
{
    // Walk foot 0 starts lifted with changes at 0.28 and 0.87: at 0.5 one flip makes it down, at
    // 0.9 the second lifts it again.
    bool down = start[foot];
    for (float change : windows[foot])
        if (change <= phase)
            down = !down;
    return down;
}

ZMath::Matrix4f anchoredPlacement(const ZMath::Matrix4f& previousFoot, const ZMath::Matrix4f& currentFoot,
                                  const ZMath::Matrix4f& world, const ZMath::Matrix4f& parent)
{
    ZMath::Matrix4f inverse;
    inverse.invert(parent);
    ZMath::Matrix4f previous;
    previous.product(previousFoot, inverse);
    // The scratch `inverse` is reused, so `previous` must be computed before this overwrites the
    // parent's inverse.
    inverse.invert(world);
    ZMath::Matrix4f relative;
    relative.product(currentFoot, inverse);
    inverse.invert(relative);
    ZMath::Matrix4f placement;
    // Solves relative * placement * parent = previousFoot for the placement.
    placement.product(inverse, previous);
    return placement;
}

} // namespace HV
