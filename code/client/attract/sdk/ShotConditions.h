// The conditions a shot-and-clickable pair must pass for the selector to choose it.
// They are plain objects owned by the selector's condition lists.
#pragma once

#include <stdint.h>

#include "ShotList.h"
#include "navigator/AttractShots.h"
#include "navigator/Clickables.h"

namespace HV {

class AttractFilterCondition {
public:
    virtual ~AttractFilterCondition() = default;
    // Judges a pair again beside a second pair (a lead-in shot's): every condition
    // here judges (shot, clickable), the last two, alone.
    virtual bool testPair(AttractShot* secondShot, Clickable* secondClickable, AttractShot* shot, Clickable* clickable);
    virtual bool test(AttractShot* shot, Clickable* clickable) = 0;
};

// The shot's plan lasts no longer than the maximum; a shot without a timed plan fails.
class ShotDurationCondition final : public AttractFilterCondition {
public:
    explicit ShotDurationCondition(float maximumSeconds) : mMaximumSeconds(maximumSeconds) {}
    bool test(AttractShot* shot, Clickable* clickable) override;

private:
    float mMaximumSeconds;
};

// The shot's clickable class is the given class (equal) or any other (not equal).
class ShotClassCondition final : public AttractFilterCondition {
public:
    ShotClassCondition(uint32_t clickableClass, bool equal) : mClass(clickableClass), mEqual(equal) {}
    bool test(AttractShot* shot, Clickable* clickable) override;

private:
    uint32_t mClass;
    bool mEqual;
};

// The clickable's node lies in the scene of the zone "UniverseInvertibleZone": the
// outermost container above it is that zone (no zone and no container count as the
// same).
class ClickableInMainZoneCondition final : public AttractFilterCondition {
public:
    bool test(AttractShot* shot, Clickable* clickable) override;
};

// Every active location of the shot faces the sun ("SunInvertibleTransform") on the
// clickable's body, whose node gives the frame the longitudes and latitudes turn from.
class LocationsLitCondition final : public AttractFilterCondition {
public:
    bool test(AttractShot* shot, Clickable* clickable) override;
};

// The shot is not one of the listed shots.
class ExcludeShotsCondition final : public AttractFilterCondition {
public:
    bool test(AttractShot* shot, Clickable* clickable) override;
    // Appends unless listed.
    void addShot(AttractShot* shot) { mShots.add(shot); }
    // Removes, keeping the order.
    void removeShot(AttractShot* shot) { mShots.remove(shot); }

private:
    ShotList mShots;
};

} // namespace HV
