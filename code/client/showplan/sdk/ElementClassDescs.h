// The class descriptions through which the editing tools show the application's plan
// elements in their palette: one shared instance per element class, named after it, in
// the category "Timeline Element", listing the element's interfaces; the fade screen's
// carries the host icon of a grey ramp.
#pragma once

#include <initializer_list>

#include "zsdescriptions/DescriptionBases.h"

namespace HV {

class ElementClassDesc : public ZStudio::ClassDescBase {
protected:
    ElementClassDesc(const ZUtils::UUID& classId, const char* name, const char* description,
                     std::initializer_list<ZUtils::UUID> interfaceIds);
};

class HV1PlayAnimationElementClassDesc final : public ElementClassDesc {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{62E0E763-071A-11DE-9D68-00FFF4C7A94C}");
    HV1PlayAnimationElementClassDesc();
};
using CHV1PlayAnimationElementDescImpl = HV1PlayAnimationElementClassDesc; // the name it is registered under

class FadeScreenElementClassDesc final : public ElementClassDesc {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C0E2446E-1D21-11DD-98B3-00FFF469CF58}");
    FadeScreenElementClassDesc();
};
using CFadeScreenElementDescImpl = FadeScreenElementClassDesc; // the name it is registered under

class KeyAnimationCaptureElementClassDesc final : public ElementClassDesc {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{761C3024-C0C1-11DF-99ED-001CDF9D2E58}");
    KeyAnimationCaptureElementClassDesc();
};
using CKeyAnimationCaptureElementDescImpl = KeyAnimationCaptureElementClassDesc; // the name it is registered under

class ParentNodeElementClassDesc final : public ElementClassDesc {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8BEFA524-DCD4-11DD-AC81-00FF0F6F5C16}");
    ParentNodeElementClassDesc();
};
using CParentNodeElementDescImpl = ParentNodeElementClassDesc; // the name it is registered under

class SetDateElementClassDesc final : public ElementClassDesc {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B489B792-B71A-11DE-8BCB-00044B03032B}");
    SetDateElementClassDesc();
};
using CSetDateElementDescImpl = SetDateElementClassDesc; // the name it is registered under

class SetDateSpeedElementClassDesc final : public ElementClassDesc {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C2E38ED3-0384-11E0-BFCB-001CDF9D2E58}");
    SetDateSpeedElementClassDesc();
};
using CSetDateSpeedElementDescImpl = SetDateSpeedElementClassDesc; // the name it is registered under

class TextElementClassDesc final : public ElementClassDesc {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{59167983-F63C-11DF-9685-001CDF9D2E58}");
    TextElementClassDesc();
};
using CTextElementDescImpl = TextElementClassDesc; // the name it is registered under

} // namespace HV
