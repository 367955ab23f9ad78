// The interface descriptions through which the editing tools build the property page of
// an application plan element: one group per element, labelled after it, with one
// bound value per property of the element's own interface. One shared instance per
// description class, made by class id by the editor host.
#pragma once

#include "zsdescriptions/ValueGroupDescBase.h"

namespace HV {

// Its page also watches the animation and the speed (whose change alters the window,
// the animation's duration and the element's), and its constraints keep both offsets
// within the animation's duration.
class HV1PlayAnimationElementDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{106FDCC3-071A-11DE-9D68-00FFF4C7A94C}");
    HV1PlayAnimationElementDesc();
    // Adds the two offset constraints to the list (a ZStudio::ConstraintList); 0.
    ZUtils::Result createConstraints(ZUtils::Unknown* page, ZUtils::Unknown* constraints) override;

private:
    void addWatchers(ZStudio::InterfaceControlGroup* group,
                     const std::vector<ZUtils::Ptr<ZStudio::Value>>& values) override;
};
using HV1PlayAnimationElementDescImpl = HV1PlayAnimationElementDesc; // the name it is registered under

class FadeScreenElementDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{697501FE-1D1B-11DD-98B3-00FFF469CF58}");
    FadeScreenElementDesc();
    // The group is added to the page; the page's answer is not passed on (0).
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override;
};
using FadeScreenElementDescImpl = FadeScreenElementDesc; // the name it is registered under

class KeyAnimationCaptureElementDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6D2FA464-C0C1-11DF-99ED-001CDF9D2E58}");
    KeyAnimationCaptureElementDesc();
};
using KeyAnimationCaptureElementDescImpl = KeyAnimationCaptureElementDesc; // the name it is registered under

class ParentNodeElementDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8BEFA523-DCD4-11DD-AC81-00FF0F6F5C16}");
    ParentNodeElementDesc();
};
using ParentNodeElementDescImpl = ParentNodeElementDesc; // the name it is registered under

class SetDateElementDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B45CDB32-B71A-11DE-8BCB-00044B03032B}");
    SetDateElementDesc();
};
using SetDateElementDescImpl = SetDateElementDesc; // the name it is registered under

class SetDateSpeedElementDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C2E38ED2-0384-11E0-BFCB-001CDF9D2E58}");
    SetDateSpeedElementDesc();
};
using SetDateSpeedElementDescImpl = SetDateSpeedElementDesc; // the name it is registered under

class TextElementDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{59167982-F63C-11DF-9685-001CDF9D2E58}");
    TextElementDesc();
};
using TextElementDescImpl = TextElementDesc; // the name it is registered under

} // namespace HV
