// The screen boxes that labels keep off: overlay texts (a hint, a documentary's
// caption) that a label drawn over them would leave unreadable. The UI manager answers
// it for the whole program; a marker label that would meet a kept box is left out of
// the frame.
//
//     ZUtils::Ptr<HV::LabelSpace> space;
//     space.query(manager.get());
//     space->keepLabelsOff(this, &box);      // while the text shows
//     space->keepLabelsOff(this, nullptr);   // once it has gone
#pragma once

#include "zmath/Vector.h"
#include "zutils/Unknown.h"

namespace HV {

class LabelSpace : public ZUtils::Unknown {
public:
    Z_INTERFACE(LabelSpace, ZUtils::Unknown, "{FE3F5E6B-0FAC-409A-971D-2ABD8A73E7E9}");

    // Keeps the labels off the box (in UI pixels) for `owner`, in place of the box it
    // kept before; null lets the labels back there.
    virtual void keepLabelsOff(const void* owner, const ZMath::Box2f* box) = 0;
    // Whether the box overlaps one kept off.
    virtual bool isKeptOff(const ZMath::Box2f& box) = 0;
};

} // namespace HV
