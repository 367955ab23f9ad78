// The standard plan elements: time elements that act on the engine while a plan runs
// through them. Each is its own executor (the junction has none).
//
//     ZShowPlan::CChangeAttributeElement fade;        // drives one typed attribute
//     fade->setAttributeProvider(layer);              // the object
//     fade->setAttributeId({kOpacity, 0});            // target := the current value
//     fade->setTargetValue(zero);                     // a ZMessage::Field
//     fade->setDuration(ZShowPlan::Time::fromSeconds(2.0f));
//     plan->addChild(fade.get());
//
// change attribute  interpolates an attribute from its value at the start to a target
// junction          a placeholder to connect other elements to
// hide node         hides or shows a scene node at its start
// play 2D audio     plays a sample, with fades, between two offsets into it
// play animation    plays a named animation of a binding, then restores the attributes
// puppet mode/stop  asks a puppet's machine for a mode / starts or stops the puppet
#pragma once

#include <stdint.h>

#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/Time.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZShell {
class AttributeProvider;
}
namespace ZMessage {
class Field;
}
namespace ZScene {
class Node;
}
namespace ZIO {
class MediaObject;
}
namespace ZAnimation {
class AnimationSetLink;
class Puppet;
} // namespace ZAnimation

namespace ZShowPlan {

// An attribute of an object: its symbol id and slot.
struct AttributeId {
    uint32_t symbol = 0;
    uint32_t slot = 0;
};

class ChangeAttributeElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(ChangeAttributeElement, ZUtils::Unknown, "{E9B9AC83-6A55-11DA-8CCC-00FFC29517CE}");
    // With a reference, or null.
    virtual ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) = 0;
    // A new provider resets the target value to the attribute's current value.
    virtual ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* provider) = 0;
    virtual ZUtils::Result getAttributeId(AttributeId* out) = 0;
    // A new attribute id resets the target value as a new provider does.
    virtual ZUtils::Result setAttributeId(const AttributeId& id) = 0;
    // With a reference, or null.
    virtual ZUtils::Result getTargetValue(ZMessage::Field** out) = 0;
    virtual ZUtils::Result setTargetValue(ZMessage::Field* value) = 0;
};

// Marks a placeholder element; no operations of its own.
class JunctionElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(JunctionElement, ZUtils::Unknown, "{E9B9AC8A-6A55-11DA-8CCC-00FFC29517CE}");
};

class HideNodeElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(HideNodeElement, ZUtils::Unknown, "{E9B9AC85-6A55-11DA-8CCC-00FFC29517CE}");
    // True hides the node, false shows it (a new element hides).
    virtual bool getHide() = 0;
    virtual ZUtils::Result setHide(bool hide) = 0;
    virtual ZUtils::Result getNode(ZScene::Node** out) = 0;
    virtual ZUtils::Result setNode(ZScene::Node* node) = 0;
};

class Play2DAudioElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(Play2DAudioElement, ZUtils::Unknown, "{CE442345-4793-11DA-8002-000EA6B57523}");
    // kInvalidData (logged) for a fade below 0 or longer than the element.
    virtual ZUtils::Result getFadeIn(Time* out) = 0;
    virtual ZUtils::Result setFadeIn(Time fade) = 0;
    virtual ZUtils::Result getFadeOut(Time* out) = 0;
    virtual ZUtils::Result setFadeOut(Time fade) = 0;
    // Decibels, at most 0 (a value above 0 is stored as 0).
    virtual float getVolume() = 0;
    virtual ZUtils::Result setVolume(float decibels) = 0;
    // Offsets into the sample; kInvalidData (raised) outside 0 ... sample length or
    // past the other offset. The element lasts from one to the other.
    virtual ZUtils::Result getStartOffset(Time* out) = 0;
    virtual ZUtils::Result setStartOffset(Time offset) = 0;
    virtual ZUtils::Result getEndOffset(Time* out) = 0;
    virtual ZUtils::Result setEndOffset(Time offset) = 0;
    virtual ZUtils::Result getSample(ZIO::MediaObject** out) = 0;
    // Measures the sample and covers it whole; kInvalidData (raised) for media that is
    // no audio sample.
    virtual ZUtils::Result setSample(ZIO::MediaObject* sample) = 0;
    virtual ZUtils::Result getSampleLength(Time* out) = 0;
};

class PlayAnimationElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlayAnimationElement, ZUtils::Unknown, "{CE442331-4793-11DA-8002-000EA6B57523}");
    // Offsets into the animation, kept within 0 ... its length.
    virtual ZUtils::Result getStartOffset(Time* out) = 0;
    virtual ZUtils::Result setStartOffset(Time offset) = 0;
    virtual ZUtils::Result getEndOffset(Time* out) = 0;
    virtual ZUtils::Result setEndOffset(Time offset) = 0;
    // The animation's name (a symbol id) in the binding's set.
    virtual uint32_t getAnimation() = 0;
    // Measures the animation and covers it whole.
    virtual ZUtils::Result setAnimation(const uint32_t& name) = 0;
    virtual ZUtils::Result getBinding(ZAnimation::AnimationSetLink** out) = 0;
    // A new binding chooses its first animation (the smallest name).
    virtual ZUtils::Result setBinding(ZAnimation::AnimationSetLink* binding) = 0;
    virtual ZUtils::Result getAnimationLength(Time* out) = 0;
    // Animation seconds per plan second; a negative speed plays backward.
    virtual float getSpeed() = 0;
    virtual ZUtils::Result setSpeed(float speed) = 0;
};

class PuppetModeElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(PuppetModeElement, ZUtils::Unknown, "{CE442350-4793-11DA-8002-000EA6B57523}");
    // The mode of the puppet's machine (0 its start mode, kNoMode none).
    static constexpr uint32_t kNoMode = 0xFFFFFFFFu;
    virtual uint32_t getMode() = 0;
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
    virtual ZUtils::Result getPuppet(ZAnimation::Puppet** out) = 0;
    // A new puppet forgets the mode (modes belong to one puppet's machine).
    virtual ZUtils::Result setPuppet(ZAnimation::Puppet* puppet) = 0;
};

class PuppetStopElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(PuppetStopElement, ZUtils::Unknown, "{E9B9AC87-6A55-11DA-8CCC-00FFC29517CE}");
    // True stops the puppet, false starts it (a new element stops).
    virtual bool getStop() = 0;
    virtual ZUtils::Result setStop(bool stop) = 0;
    virtual ZUtils::Result getPuppet(ZAnimation::Puppet** out) = 0;
    virtual ZUtils::Result setPuppet(ZAnimation::Puppet* puppet) = 0;
};

// New elements (null, with the creation failure raised, when the plan runtime is not
// installed).
class CChangeAttributeElement : public ZUtils::Ptr<ChangeAttributeElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E9B9AC84-6A55-11DA-8CCC-00FFC29517CE}");
    CChangeAttributeElement() : Ptr(kCLSID) {}
};
class CJunctionElement : public ZUtils::Ptr<JunctionElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E9B9AC8B-6A55-11DA-8CCC-00FFC29517CE}");
    CJunctionElement() : Ptr(kCLSID) {}
};
class CHideNodeElement : public ZUtils::Ptr<HideNodeElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E9B9AC86-6A55-11DA-8CCC-00FFC29517CE}");
    CHideNodeElement() : Ptr(kCLSID) {}
};
class CPlay2DAudioElement : public ZUtils::Ptr<Play2DAudioElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE442334-4793-11DA-8002-000EA6B57523}");
    CPlay2DAudioElement() : Ptr(kCLSID) {}
};
class CPlayAnimationElement : public ZUtils::Ptr<PlayAnimationElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE442335-4793-11DA-8002-000EA6B57523}");
    CPlayAnimationElement() : Ptr(kCLSID) {}
};
class CPuppetModeElement : public ZUtils::Ptr<PuppetModeElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE44233A-4793-11DA-8002-000EA6B57523}");
    CPuppetModeElement() : Ptr(kCLSID) {}
};
class CPuppetStopElement : public ZUtils::Ptr<PuppetStopElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE442332-4793-11DA-8002-000EA6B57523}");
    CPuppetStopElement() : Ptr(kCLSID) {}
};

} // namespace ZShowPlan
