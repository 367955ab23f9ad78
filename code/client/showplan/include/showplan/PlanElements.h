// The application's own plan elements, beside the plan runtime's standard ones. Each is
// a time element that runs itself under the timeline executive and is stored with its
// plan.
//
//     HV::CFadeScreenElement fade;                     // a fade to black over 2 s
//     fade->setEndAlpha(1.0f);
//     fade->setDuration(ZShowPlan::Time::fromSeconds(2.0f));  // through ZShowPlan::TimeElement
//     plan->addChild(fade.get());
//
// HV1 play animation plays an animation of the first product generation on a target
//               with position, orientation and scale attributes, through two inner
//               transforms composed into one placement
// fade screen   covers the screen with one colour whose alpha runs from the start
//               alpha to the end alpha over the element's duration, drawn in the
//               foreground phase 0x6080063 while the element runs
// key animation capture records position and orientation keys from a provider and
//               plays them back on it from the element's start
// parent node   puts a node into another node's container at its start, bound to it
// set date      sets the date service's simulated date at its start
// set date speed sets the date service's speed at its start
// text          shows a text centred on a point of the 2D layer space while it runs,
//               fading in over its first and out over its last seconds, and, with the
//               zoom on, growing from the middle of the screen to its place
#pragma once

#include <stdint.h>

#include "zanimation/Animation.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zsshowplanbase/Time.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace HV {

class HV1PlayAnimationElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(HV1PlayAnimationElement, ZUtils::Unknown, "{5E686226-04DD-11DE-9D68-00FFF4C7A94C}");

    // Setting an animation (also the same one again) resets the window to the whole
    // animation.
    virtual ZUtils::Result getAnimation(ZAnimation::Animation** out) = 0;
    virtual ZUtils::Result setAnimation(ZAnimation::Animation* animation) = 0;
    virtual ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) = 0;
    virtual ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* target) = 0;
    // The played window, clamped to 0 .. the animation's duration; the end may lie
    // before the start.
    virtual ZUtils::Result getStartOffset(ZShowPlan::Time* out) = 0;
    virtual ZUtils::Result setStartOffset(ZShowPlan::Time offset) = 0;
    virtual ZUtils::Result getEndOffset(ZShowPlan::Time* out) = 0;
    virtual ZUtils::Result setEndOffset(ZShowPlan::Time offset) = 0;
    virtual ZUtils::Result getAnimationDuration(ZShowPlan::Time* out) = 0;
    // Negative plays backwards; the element's duration is the window over |speed|.
    virtual float getSpeed() = 0;
    virtual ZUtils::Result setSpeed(float speed) = 0;
    // The factor of both transforms' translations.
    virtual float getScale() = 0;
    virtual ZUtils::Result setScale(float scale) = 0;
};

class FadeScreenElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(FadeScreenElement, ZUtils::Unknown, "{D4447D3E-1D02-11DD-98B3-00FFF469CF58}");

    // Alphas and colour are kept as given (no clamping).
    virtual float getStartAlpha() = 0;
    virtual ZUtils::Result setStartAlpha(float alpha) = 0;
    virtual float getEndAlpha() = 0;
    virtual ZUtils::Result setEndAlpha(float alpha) = 0;
    virtual ZUtils::Result getColor(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result setColor(const ZMath::Vec3<float>& color) = 0;
};

class TextElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(TextElement, ZUtils::Unknown, "{59167980-F63C-11DF-9685-001CDF9D2E58}");

    // Setters keep the value as given. The extent is kept but the layer always sizes
    // itself to the text.
    virtual ZUtils::Result getPosition(ZMath::Vec2<float>& out) = 0;
    virtual ZUtils::Result setPosition(const ZMath::Vec2<float>& position) = 0;
    virtual ZUtils::Result getExtent(ZMath::Vec2<float>& out) = 0;
    virtual ZUtils::Result setExtent(const ZMath::Vec2<float>& extent) = 0;
    virtual ZUtils::Result setColor(const ZMath::Vec4f& color) = 0;
    virtual ZUtils::Result getColor(ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result setText(const char* utf8) = 0;
    // Valid while the element lives and its text is not changed.
    virtual const char* getText() = 0;
    virtual float getPointSize() = 0;
    virtual ZUtils::Result setPointSize(float size) = 0;
    virtual float getLineSpacing() = 0;
    virtual ZUtils::Result setLineSpacing(float spacing) = 0;
    virtual float getMargin() = 0;
    virtual ZUtils::Result setMargin(float margin) = 0;
    // Seconds.
    virtual float getFadeInTime() = 0;
    virtual ZUtils::Result setFadeInTime(float seconds) = 0;
    virtual float getFadeOutTime() = 0;
    virtual ZUtils::Result setFadeOutTime(float seconds) = 0;
    virtual bool getZoomEnabled() = 0;
    virtual ZUtils::Result setZoomEnabled(bool enabled) = 0;
    // The size factor at the element's start.
    virtual float getZoomStart() = 0;
    virtual ZUtils::Result setZoomStart(float factor) = 0;
};

class KeyAnimationCaptureElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(KeyAnimationCaptureElement, ZUtils::Unknown, "{B2E09F54-C0BC-11DF-99ED-001CDF9D2E58}");

    virtual ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) = 0;
    virtual ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* provider) = 0;
    // At least 2 (kFailure below); new keys sit at the origin at time 0.
    virtual ZUtils::Result setKeyCount(uint32_t count) = 0;
    virtual uint32_t getKeyCount() = 0;
    // kFailure for an index not below the key count.
    virtual ZUtils::Result setCurrentKeyIndex(uint32_t index) = 0;
    virtual uint32_t getCurrentKeyIndex() = 0;
    virtual ZUtils::Result setCurrentKeyPosition(const ZMath::Vec3<float>& position) = 0;
    virtual ZUtils::Result getCurrentKeyPosition(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result setCurrentKeyOrientation(const ZMath::Quat4f& orientation) = 0;
    virtual ZUtils::Result getCurrentKeyOrientation(ZMath::Quat4f& out) = 0;
    // Seconds from the element's start; kFailure for a time that is not >= 0. The
    // element lasts until its latest key.
    virtual ZUtils::Result setCurrentKeyTime(float seconds) = 0;
    virtual float getCurrentKeyTime() = 0;
    // Takes the provider's position and orientation into the current key; kFailure
    // without a provider having both.
    virtual ZUtils::Result captureCurrentKey() = 0;
    // The tools' command switches: every change captures (views) the current key.
    virtual ZUtils::Result setCaptureToggle(bool on) = 0;
    virtual bool getCaptureToggle() = 0;
    // Puts the current key on the provider; kFailure without a provider having both.
    virtual ZUtils::Result viewCurrentKey() = 0;
    virtual ZUtils::Result setViewToggle(bool on) = 0;
    virtual bool getViewToggle() = 0;
};

class ParentNodeElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(ParentNodeElement, ZUtils::Unknown, "{8BEFA521-DCD4-11DD-AC81-00FF0F6F5C16}");

    // Node 1 is moved into node 2's container and follows node 2's world matrix.
    virtual ZUtils::Result getNode1(ZScene::Node** out) = 0;
    virtual ZUtils::Result getNode2(ZScene::Node** out) = 0;
    virtual ZUtils::Result setNode1(ZScene::Node* node) = 0;
    virtual ZUtils::Result setNode2(ZScene::Node* node) = 0;
};

class SetDateElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(SetDateElement, ZUtils::Unknown, "{9FCE8EC2-B71A-11DE-8BCB-00044B03032B}");

    // UTC on the proleptic Gregorian calendar, handed to the date service unchecked (it
    // carries values outside the ordinary ranges into the neighbouring units).
    virtual ZUtils::Result setYear(int32_t year) = 0;
    virtual int32_t getYear() = 0;
    virtual ZUtils::Result setMonth(int32_t month) = 0;
    virtual int32_t getMonth() = 0;
    virtual ZUtils::Result setDay(int32_t day) = 0;
    virtual int32_t getDay() = 0;
    virtual ZUtils::Result setHour(int32_t hour) = 0;
    virtual int32_t getHour() = 0;
    virtual ZUtils::Result setMinute(int32_t minute) = 0;
    virtual int32_t getMinute() = 0;
    virtual ZUtils::Result setSecond(float second) = 0;
    virtual float getSecond() = 0;
    // Copies the date service's current date into the fields.
    virtual ZUtils::Result setToCurrentDate() = 0;
    // The tools' "Set To Current Date" switch: every change copies the current date.
    virtual ZUtils::Result setCurrentDateToggle(bool on) = 0;
    virtual bool getCurrentDateToggle() = 0;
};

class SetDateSpeedElement : public ZUtils::Unknown {
public:
    Z_INTERFACE(SetDateSpeedElement, ZUtils::Unknown, "{C2E38ED0-0384-11E0-BFCB-001CDF9D2E58}");

    // Simulated seconds per second of engine time; any value.
    virtual ZUtils::Result setSpeed(float speed) = 0;
    virtual float getSpeed() = 0;
};

// The render phase of the fade layer: the foreground phase plus 0x63.
inline constexpr uint32_t kFadeScreenPhase = 0x6080063;
// The render phase of the text layer: the foreground phase plus 0x32.
inline constexpr uint32_t kTextPhase = 0x6080032;

// New elements (null, with the creation failure raised, when the library is not
// installed).
class CHV1PlayAnimationElement : public ZUtils::Ptr<HV1PlayAnimationElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7A11F566-04E0-11DE-9D68-00FFF4C7A94C}");
    CHV1PlayAnimationElement() : Ptr(kCLSID) {}
};
class CFadeScreenElement : public ZUtils::Ptr<FadeScreenElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5BA1EE7E-1D03-11DD-98B3-00FFF469CF58}");
    CFadeScreenElement() : Ptr(kCLSID) {}
};
class CKeyAnimationCaptureElement : public ZUtils::Ptr<KeyAnimationCaptureElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{84E0E314-C0BE-11DF-99ED-001CDF9D2E58}");
    CKeyAnimationCaptureElement() : Ptr(kCLSID) {}
};
class CParentNodeElement : public ZUtils::Ptr<ParentNodeElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8BEFA522-DCD4-11DD-AC81-00FF0F6F5C16}");
    CParentNodeElement() : Ptr(kCLSID) {}
};
class CSetDateElement : public ZUtils::Ptr<SetDateElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A00AFB82-B71A-11DE-8BCB-00044B03032B}");
    CSetDateElement() : Ptr(kCLSID) {}
};
class CSetDateSpeedElement : public ZUtils::Ptr<SetDateSpeedElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C2E38ED1-0384-11E0-BFCB-001CDF9D2E58}");
    CSetDateSpeedElement() : Ptr(kCLSID) {}
};
class CTextElement : public ZUtils::Ptr<TextElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{59167981-F63C-11DF-9685-001CDF9D2E58}");
    CTextElement() : Ptr(kCLSID) {}
};

} // namespace HV
