// The attract show's shots (a title shown as the developer caption, a plan, the class of
// clickables it is shot at and up to three places that must be in daylight) and the
// selector that chooses them, one after another, beside the fixed starting and benchmark
// shots and the showcase shots that content gives it.
#pragma once

#include <stdint.h>

#include "navigator/Clickables.h"
#include "zmath/Vector.h"
#include "zutils/Unknown.h"

namespace ZShowPlan {
class ShowPlan;
}

namespace HV {

class AttractShot : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttractShot, ZUtils::Unknown, "{758C2AF7-C661-11DB-8C00-000CF1FF8D88}");

    // The title.
    virtual const char* getName() = 0;
    // The plan the shot plays, with a reference.
    virtual ZUtils::Result getPlan(ZUtils::Unknown** out) = 0;

    // The setters mark a stored shot modified.
    virtual ZUtils::Result setTitle(const char*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setShowPlan(ZShowPlan::ShowPlan*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setClickableClass(uint32_t) { return ZUtils::kNotImplemented; }
    virtual uint32_t getClickableClass() { return 0; }
    // The class by its symbol's text (interned when new).
    virtual ZUtils::Result setClickableClassName(const char*) { return ZUtils::kNotImplemented; }
    virtual const char* getClickableClassName() { return ""; }
    // How many of the three locations are in use; kFailure above 3.
    virtual ZUtils::Result setActiveLocationCount(uint32_t) { return ZUtils::kNotImplemented; }
    virtual uint32_t getActiveLocationCount() { return 0; }
    // Longitude (x) and latitude (y) in degrees.
    virtual ZUtils::Result setLocation1(const ZMath::Vec2<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getLocation1(ZMath::Vec2<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setLocation2(const ZMath::Vec2<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getLocation2(ZMath::Vec2<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setLocation3(const ZMath::Vec2<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getLocation3(ZMath::Vec2<float>&) { return ZUtils::kNotImplemented; }
};

// The clickable class that Earth shots are shot at.
inline constexpr uint32_t kEarthShotClass = 0x1000058;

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

    // With showcase mode on, every fourth shot is the next showcase shot; setting it
    // either way starts the count again.
    virtual ZUtils::Result setShowcaseMode(bool) { return ZUtils::kNotImplemented; }
    virtual bool getShowcaseMode() { return false; }
    virtual bool getRandomOrder() { return true; }
    // The shares of Earth shots and of solar-system shots in random order (the rest is
    // what is left of 1); kInvalidData unless all three lie in [0, 1]. They are kept
    // in the settings.
    virtual ZUtils::Result setProportions(float, float) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getProportions(float&, float&) { return ZUtils::kNotImplemented; }
};

inline constexpr ZUtils::UUID kAttractShotSelectorClass =
    ZUtils::UUID::literal("{2483587A-4918-11DD-98B3-00FFF469CF58}");

} // namespace HV
