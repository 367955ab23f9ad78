// Blending: animations placed at coordinates along named dimensions (blend points in a
// blend space), and a blender whose float attributes are the dimensions' parameters.
// A blended animation made by the blender plays the weighted mix of the point
// animations that the current parameters select (linear over a Delaunay
// simplexification of the points, extrapolated beyond them).
//
//     ZAnimation::CAnimationBlendPoint walk;
//     uint32_t speed = kSpeedSymbol;
//     float at = 0.0f;
//     walk->setCoordinates(1, &speed, &at);
//     walk->setAnimation(walkCycle);
//     space->addPoint(walk.get()); ...
//     ZUtils::Ptr<ZAnimation::Animation> gait;
//     blender->createBlendedAnimation(space.get(), gait.put());
//     blender->getAttribute(kSpeedSymbol, 0, speedAttribute.put());
//     speedAttribute->setFloat(1.0f);                 // the mix follows on the next read
#pragma once

#include <stdint.h>

#include "zanimation/Animation.h"
#include "zstoreshell/ObjectSet.h"

namespace ZAnimation {

class AnimationBlendPoint : public ZUtils::Unknown {
public:
    Z_INTERFACE(AnimationBlendPoint, ZUtils::Unknown, "{00278533-C0C5-11DA-8CCC-000A3A67CB55}");

    // The coordinates become the pairs (dimensions[i], values[i]).
    virtual ZUtils::Result setCoordinates(uint32_t count, const uint32_t dimensions[], const float values[]) = 0;
    // *count 0 on entry: *count becomes the number of coordinates. Otherwise copies at
    // most *count pairs into the arrays given (kInvalidData when neither is) and sets
    // *count to the number of coordinates.
    virtual ZUtils::Result getCoordinates(uint32_t* count, uint32_t dimensions[], float values[]) = 0;
    virtual ZUtils::Result setAnimation(Animation* animation) = 0;
    virtual ZUtils::Result getAnimation(Animation** out) = 0;
};

class AnimationBlendSpace : public ZUtils::Unknown {
public:
    Z_INTERFACE(AnimationBlendSpace, ZUtils::Unknown, "{00278535-C0C5-11DA-8CCC-000A3A67CB55}");

    // kFailure when the point is in the space already.
    virtual ZUtils::Result addPoint(AnimationBlendPoint* point) = 0;
    // A new collector of the points in order.
    virtual ZUtils::Result getPoints(ZUtils::UnknownCollector** out) = 0;
    // kFailure when the point is not in the space.
    virtual ZUtils::Result removePoint(AnimationBlendPoint* point) = 0;
};

class AnimationBlender : public ZShell::AttributeProvider {
public:
    Z_INTERFACE(AnimationBlender, ZShell::AttributeProvider, "{6E3E0658-D5ED-11DA-8CCC-000A3A67CB55}");

    virtual ZUtils::Result createBlendedAnimation(AnimationBlendSpace* space, Animation** out) = 0;
    // For each key of `spaces`, a blended animation of its space filed under the same
    // key in `animations` (a key present there keeps its object).
    virtual ZUtils::Result createBlendedAnimations(ZShell::ObjectSet* spaces, ZShell::ObjectSet* animations) = 0;
};

class CAnimationBlendPoint : public ZUtils::Ptr<AnimationBlendPoint> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{95003006-C0CB-11DA-8CCC-000A3A67CB55}");
    CAnimationBlendPoint() : Ptr(kCLSID) {}
};

class CAnimationBlendSpace : public ZUtils::Ptr<AnimationBlendSpace> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{95003007-C0CB-11DA-8CCC-000A3A67CB55}");
    CAnimationBlendSpace() : Ptr(kCLSID) {}
};

class CAnimationBlender : public ZUtils::Ptr<AnimationBlender> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{95003008-C0CB-11DA-8CCC-000A3A67CB55}");
    CAnimationBlender() : Ptr(kCLSID) {}
};

// The class of the blended animations (made by blenders, or read from a stream).
inline constexpr ZUtils::UUID kBlendedAnimationClass = ZUtils::UUID::literal("{167EE450-D60B-11DA-8CCC-000A3A67CB55}");

} // namespace ZAnimation
