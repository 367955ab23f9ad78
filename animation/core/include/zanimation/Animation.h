// The contracts of the animation library: animations, their playouts and the animator
// that plays one animation on the attributes of one object.
//
//     ZAnimation::CAnimator animator;                 // ticks with the engine
//     animator->setAnimating(target);                 // a ZShell::AttributeProvider
//     animator->play(walk, 1.0f);                     // bound on the next tick
//     ...
//     target->getAttribute(kPosition, 0, attribute.put());
//     attribute->update();                            // pulls the playout's value
//
// An animation never writes attribute values itself: the animator makes one playout per
// driven attribute and binds it as the attribute's value generator; the playout
// evaluates itself, when read, at the time of its time source (the animator's time
// attribute). Listeners hear of starts, ends and chains.
#pragma once

#include <stdint.h>

#include "zmessage/TickBroadcaster.h"
#include "zshell/Attribute.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZAnimation {

// The read-only float attribute (slot 0) that exposes a time: the animator's own, and
// the inner time a tween or a blend feeds to the playouts it wraps.
inline constexpr uint32_t kAttrTime = 0x30035;

// Animator events (symbol ids).
inline constexpr uint32_t kAnimationStart = 0x40000;
inline constexpr uint32_t kAnimationEnd = 0x40001;
inline constexpr uint32_t kAnimationChained = 0x40002;

// getAnimation of an animator that plays nothing.
inline constexpr ZUtils::Result kNoAnimation = ZUtils::resultCode(0x80041103);

class Playout;

// Something with a duration that drives attributes.
class Animation : public ZUtils::Unknown {
public:
    Z_INTERFACE(Animation, ZUtils::Unknown, "{00278532-C0C5-11DA-8CCC-000A3A67CB55}");

    // Seconds.
    virtual float getDuration() = 0;
    // A new collector of the (symbol, slot) pairs driven, each once.
    virtual ZUtils::Result getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out) = 0;
    // A new playout for one driven pair; a pair not driven fails.
    virtual ZUtils::Result createPlayout(uint32_t id, uint32_t slot, Playout** out) = 0;
};

// A value generator following the float value of its time source.
class Playout : public ZShell::ValueGenerator {
public:
    Z_INTERFACE(Playout, ZShell::ValueGenerator, "{00278539-C0C5-11DA-8CCC-000A3A67CB55}");

    // The time source's float value (a time source must be set).
    virtual float getTime() = 0;
    // Holds the generator (counted; null allowed). 0.
    virtual ZUtils::Result setTimeSource(ZShell::ValueGenerator* source) = 0;
    // The time source with a reference, or null. 0.
    virtual ZUtils::Result getTimeSource(ZShell::ValueGenerator** out) = 0;
};

// A playout that starts from the value its attribute had when bound.
class DeltaPlayout : public Playout {
public:
    Z_INTERFACE(DeltaPlayout, Playout, "{653A342C-F0BA-11DA-8CCC-000A3A67CB55}");

    // Reads the generator's getVec4f as the start value. 0.
    virtual ZUtils::Result setStartValue(ZShell::ValueGenerator* start) = 0;
};

class AnimationHolder : public ZUtils::Unknown {
public:
    Z_INTERFACE(AnimationHolder, ZUtils::Unknown, "{80F64B6C-F225-11DA-8CCC-000A3A67CB55}");

    // The held animation with a reference, or null. 0.
    virtual ZUtils::Result getAnimation(Animation** out) = 0;
    virtual ZUtils::Result setAnimation(Animation* animation) = 0;
};

class Animator;

class AnimatorListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(AnimatorListener, ZUtils::Unknown, "{BA6CC552-D398-11DA-8CCC-000A3A67CB55}");

    // kAnimationStart, kAnimationEnd or kAnimationChained.
    virtual void animatorStateChanged(Animator* animator, uint32_t event) = 0;
};

class Animator : public ZMessage::TickListener {
public:
    Z_INTERFACE(Animator, ZMessage::TickListener, "{00278537-C0C5-11DA-8CCC-000A3A67CB55}");

    // Starts at time 0 (speed >= 0) or at the end (speed < 0); a new animation is
    // bound on the next tick.
    virtual ZUtils::Result play(Animation* animation, float speed) = 0;
    // Unbinds and forgets the animation; no event.
    virtual ZUtils::Result stop() = 0;
    // kNoAnimation when nothing is played.
    virtual ZUtils::Result getAnimation(Animation** out) = 0;
    // kFailure while an animation is set.
    virtual ZUtils::Result setAnimating(ZShell::AttributeProvider* target) = 0;
    // kFailure when no target is set.
    virtual ZUtils::Result getAnimating(ZShell::AttributeProvider** out) = 0;
    virtual float getTimeScale() = 0;
    virtual ZUtils::Result setTimeScale(float scale) = 0;
    // Time as a fraction of the duration.
    virtual float getPosition() = 0;
    virtual ZUtils::Result setPosition(float fraction) = 0;
    // Not counted; kFailure for a listener already (not) registered.
    virtual ZUtils::Result addListener(AnimatorListener* listener) = 0;
    virtual ZUtils::Result removeListener(AnimatorListener* listener) = 0;
    virtual bool isTicking() = 0;
    // Adds the animator to (removes it from) the engine's tick broadcaster.
    virtual ZUtils::Result setTicking(bool ticking) = 0;
};

// A new animator, ticking with the engine ("ZAnimation::CAnimator").
class CAnimator : public ZUtils::Ptr<Animator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0027853F-C0C5-11DA-8CCC-000A3A67CB55}");
    CAnimator() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
