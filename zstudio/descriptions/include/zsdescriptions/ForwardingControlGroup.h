// A control group component whose Control operations and added controls go to the
// group base of ControlBases.h: what the hosts' pages and interface groups and the
// editors' own groups share.
//
//     class PageImpl final : public ZStudio::ForwardingControlGroup<ZStudio::ControlGroup> { ... };
#pragma once

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"

namespace ZStudio {

// A component of the group interface G (ControlGroup or one derived from it), with the
// interfaces Extra, whose description, handlers and child controls are kept by a
// ControlGroupImplBase. A null control is refused (kInvalidData).
template <class G, class... Extra>
class ForwardingControlGroup : public ControlForwarder<ControlGroupImplBase, G, Extra...> {
public:
    ZUtils::Result addControl(Control* control) override
    {
        return control ? this->mBase.addControl(control) : ZUtils::kInvalidData;
    }
};

} // namespace ZStudio
