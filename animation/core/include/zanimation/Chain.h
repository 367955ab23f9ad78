// Chains, tweeners and set links: animations that name the animation that follows them,
// tweens from the bound pose into a next animation, and stored links between a set of
// animations and the object they animate.
//
//     ZAnimation::CAnimationChain walk;              // plays like its held animation
//     ZUtils::Ptr<ZAnimation::AnimationHolder>(...)->setAnimation(walkTracks);
//     walk->setNext(tween, 1.0f, 0.0f);               // then the tweener
//     tween->setNext(run, 1.0f, 0.0f);                // which blends into `run`
#pragma once

#include <stdint.h>

#include "zanimation/Animation.h"
#include "zstoreshell/ObjectSet.h"

namespace ZAnimation {

class AnimationChain : public Animation {
public:
    Z_INTERFACE(AnimationChain, Animation, "{EE46B748-EFEF-11DA-8CCC-000A3A67CB55}");

    // The next animation (counted, may be null), its speed and its start position as a
    // fraction of its duration. 0.
    virtual ZUtils::Result getNext(Animation** next, float* speed, float* offset) = 0;
    virtual ZUtils::Result setNext(Animation* next, float speed, float offset) = 0;
};

class AnimationTweener : public AnimationChain {
public:
    Z_INTERFACE(AnimationTweener, AnimationChain, "{EE46B749-EFEF-11DA-8CCC-000A3A67CB55}");

    virtual ZUtils::Result setDuration(float seconds) = 0;
};

class AnimationSetLink : public ZUtils::Unknown {
public:
    Z_INTERFACE(AnimationSetLink, ZUtils::Unknown, "{7A375CCA-D3B3-11DA-8CCC-000A3A67CB55}");

    virtual ZUtils::Result setAnimationSet(ZShell::ObjectSet* set) = 0;
    // Counted, may be null. 0.
    virtual ZUtils::Result getAnimationSet(ZShell::ObjectSet** out) = 0;
    virtual ZUtils::Result setAttributes(ZShell::AttributeProvider* provider) = 0;
    // The provider, loaded from its database when needed; null when it cannot be. 0.
    virtual ZUtils::Result getAttributes(ZShell::AttributeProvider** out) = 0;
    // kFailure when the reference names no stored object.
    virtual ZUtils::Result getAttributesReference(uint32_t* oid, ZUtils::UUID* databaseId) = 0;
};

class CAnimationChain : public ZUtils::Ptr<AnimationChain> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{EE46B74C-EFEF-11DA-8CCC-000A3A67CB55}");
    CAnimationChain() : Ptr(kCLSID) {}
};

// Tweens towards a frozen pose of the next animation at its start offset.
class CStaticAnimationTweener : public ZUtils::Ptr<AnimationTweener> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{EE46B74A-EFEF-11DA-8CCC-000A3A67CB55}");
    CStaticAnimationTweener() : Ptr(kCLSID) {}
};

// Lets the next animation run during the tween and continues it where it got to.
class CActiveAnimationTweener : public ZUtils::Ptr<AnimationTweener> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{EE46B74B-EFEF-11DA-8CCC-000A3A67CB55}");
    CActiveAnimationTweener() : Ptr(kCLSID) {}
};

class CAnimationSetLink : public ZUtils::Ptr<AnimationSetLink> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D0A238F0-D3B3-11DA-8CCC-000A3A67CB55}");
    CAnimationSetLink() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
