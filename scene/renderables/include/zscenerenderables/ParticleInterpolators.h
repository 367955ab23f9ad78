// How a particle's value moves from its start value to its end value over its life:
// each interpolator takes a start value, an end value and the particle's normalised
// age t in [0, 1) and gives the value to use.
//
//     ZUtils::Ptr<ZScene::Vec4fInterpolator> pulse(ZScene::CVec4fSawtoothInterpolator::kCLSID);
//     source->setColorInterpolator(pulse.get());     // start -> end at half life -> start
//
// A particle source without an interpolator of a kind uses the linear one of that kind.
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {

class UIntInterpolator : public ZUtils::Unknown {
public:
    Z_INTERFACE(UIntInterpolator, ZUtils::Unknown, "{B145EC0C-CCF5-11D9-8001-000EA6B57523}");
    virtual uint32_t interpolate(uint32_t start, uint32_t end, float t) = 0;
};

class FloatInterpolator : public ZUtils::Unknown {
public:
    Z_INTERFACE(FloatInterpolator, ZUtils::Unknown, "{B145EC0B-CCF5-11D9-8001-000EA6B57523}");
    virtual float interpolate(float start, float end, float t) = 0;
};

class Vec4fInterpolator : public ZUtils::Unknown {
public:
    Z_INTERFACE(Vec4fInterpolator, ZUtils::Unknown, "{B145EC0D-CCF5-11D9-8001-000EA6B57523}");
    // Always 0.
    virtual ZUtils::Result interpolate(const ZMath::Vec4f& start, const ZMath::Vec4f& end, float t,
                                       ZMath::Vec4f& out) = 0;
};

// Stored interpolators (no fields of their own).
// Start to end at half life and back: start + trunc((d + sign d) * w(t)), d = end - start,
// w(t) = 2t up to t = 0.5, then 2(1 - t).
struct CUIntSawtoothInterpolator {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B145EC0E-CCF5-11D9-8001-000EA6B57523}");
};
// start + (end - start) * w(t) per component.
struct CVec4fSawtoothInterpolator {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B145EC0F-CCF5-11D9-8001-000EA6B57523}");
};
// start + (end - start) * r per component, r a fresh pseudo-random float in [0, 1) each
// time, drawn from the process-wide pseudo-random sequence; t is not used.
struct CVec4fRandomInterpolator {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B145EC10-CCF5-11D9-8001-000EA6B57523}");
};

// The shared linear interpolators (one instance each, alive as long as the library;
// not add-referenced). The unsigned one: start + trunc(t * (d + sign d)), so that every
// value from start to end gets an equal share of the life; the others
// start + (end - start) * t.
UIntInterpolator* linearUIntInterpolator();
FloatInterpolator* linearFloatInterpolator();
Vec4fInterpolator* linearVec4fInterpolator();

} // namespace ZScene
