// The application's own plan elements, beside the plan runtime's standard ones. Each is
// a time element that runs itself under the timeline executive and is stored with its
// plan.
//
//     HV::CFadeScreenElement fade;                     // a fade to black over 2 s
//     fade->setEndAlpha(1.0f);
//     fade->setDuration(ZShowPlan::Time::fromSeconds(2.0f));  // through ZShowPlan::TimeElement
//     plan->addChild(fade.get());
//
// fade screen   covers the screen with one colour whose alpha runs from the start
//               alpha to the end alpha over the element's duration, drawn in the
//               foreground phase 0x6080063 while the element runs
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace HV {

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

// The render phase of the fade layer: the foreground phase plus 0x63.
inline constexpr uint32_t kFadeScreenPhase = 0x6080063;

// New elements (null, with the creation failure raised, when the library is not
// installed).
class CFadeScreenElement : public ZUtils::Ptr<FadeScreenElement> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5BA1EE7E-1D03-11DD-98B3-00FFF469CF58}");
    CFadeScreenElement() : Ptr(kCLSID) {}
};

} // namespace HV
