// The playback node: a scene node that plays a set of animations on a target, in key
// order, through an optional tweener, with autoplay and looping.
//
//     ZAnimation::CPlayback playback;
//     playback->setTarget(puppet);                    // a ZShell::AttributeProvider
//     playback->setAnimations(set);                   // a ZShell::ObjectSet of animations
//     container->addNode(playback.get());             // activation starts the first
#pragma once

#include <stdint.h>

#include "zanimation/Chain.h"
#include "zscene/Node.h"
#include "zstoreshell/ObjectSet.h"

namespace ZAnimation {

// The playback's attribute: its autoPlay flag (bool, slot 0).
inline constexpr uint32_t kAttrAutoPlay = 0x30036;

class Playback : public ZScene::Node {
public:
    Z_INTERFACE(Playback, ZScene::Node, "{0414E872-230C-11DC-9AF5-0003C923BD89}");

    virtual ZUtils::Result setAnimations(ZShell::ObjectSet* animations) = 0;
    virtual ZUtils::Result setTarget(ZShell::AttributeProvider* target) = 0;
    virtual ZUtils::Result setTweener(AnimationTweener* tweener) = 0;
    virtual ZUtils::Result setAutoPlay(bool autoPlay) = 0;
    virtual ZUtils::Result setLooping(bool looping) = 0;
    // Counted; kFailure (and null) when not set.
    virtual ZUtils::Result getAnimations(ZShell::ObjectSet** out) = 0;
    virtual ZUtils::Result getTarget(ZShell::AttributeProvider** out) = 0;
    virtual ZUtils::Result getTweener(AnimationTweener** out) = 0;
    virtual bool getAutoPlay() = 0;
    virtual bool getLooping() = 0;
    // Plays the animation filed under the symbol; the ones after it in key order follow.
    virtual ZUtils::Result play(uint32_t symbol, float speed) = 0;
    // Stop and restart the animator's ticks; kFailure when nothing plays.
    virtual ZUtils::Result pause() = 0;
    virtual ZUtils::Result resume() = 0;
};

class CPlayback : public ZUtils::Ptr<Playback> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0414E873-230C-11DC-9AF5-0003C923BD89}");
    CPlayback() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
