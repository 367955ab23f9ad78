// The attract show's shots (a name shown as the developer caption and a plan) and the
// selector that chooses them, one after another, beside the fixed starting and benchmark
// shots and the showcase shots that content gives it.
#pragma once

#include <stdint.h>

#include "navigator/Clickables.h"
#include "zutils/Unknown.h"

namespace HV {

class AttractShot : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttractShot, ZUtils::Unknown, "{758C2AF7-C661-11DB-8C00-000CF1FF8D88}");

    virtual const char* getName() = 0;
    // The plan the shot plays, with a reference.
    virtual ZUtils::Result getPlan(ZUtils::Unknown** out) = 0;
};

// The shot class that admits every shot.
inline constexpr uint32_t kShotClassAny = 0x1000001;

class AttractShotSelector : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttractShotSelector, ZUtils::Unknown, "{A05B8EFA-4917-11DD-98B3-00FFF469CF58}");

    virtual ZUtils::Result setRandomOrder(bool random) = 0;
    // 1 forward, 0 backward.
    virtual ZUtils::Result setDirection(int32_t direction) = 0;
    virtual ZUtils::Result setShotClass(uint32_t shotClass) = 0;
    // The next shot and its target, and the lead-in shot to play first with its target
    // (both null when there is none); a failure code when there is no shot.
    virtual ZUtils::Result nextShot(AttractShot** shot, Clickable** target, AttractShot** leadIn,
                                    Clickable** leadInTarget) = 0;
    // The configured shot and its target, each null when not configured.
    virtual ZUtils::Result getStartingShot(AttractShot** shot, Clickable** target) = 0;
    virtual ZUtils::Result getBenchmarkShot(AttractShot** shot, Clickable** target) = 0;
    // Replace the shot with its clickable (none, none clears them); 0.
    virtual ZUtils::Result setBenchmarkShot(AttractShot* shot, Clickable* clickable) = 0;
    virtual ZUtils::Result setStartingShot(AttractShot* shot, Clickable* clickable) = 0;
    // kFailure for no shot or one listed already.
    virtual ZUtils::Result addShowcaseShot(AttractShot* shot) = 0;
    // kFailure when the shot is not listed.
    virtual ZUtils::Result removeShowcaseShot(AttractShot* shot) = 0;
};

inline constexpr ZUtils::UUID kAttractShotSelectorClass =
    ZUtils::UUID::literal("{2483587A-4918-11DD-98B3-00FFF469CF58}");

} // namespace HV
