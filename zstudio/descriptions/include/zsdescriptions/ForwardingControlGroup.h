// A control group component whose Control operations and added controls go to the
// group base of ControlBases.h: what the hosts' pages and interface groups and the
// editors' own groups share.
//
//     class PageImpl final : public ZStudio::ForwardingControlGroup<ZStudio::ControlGroup> { ... };
#pragma once

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zutils/Implement.h"

namespace ZStudio {

// A component of the group interface G (ControlGroup or one derived from it), with the
// interfaces Extra, whose description, handlers and child controls are kept by a
// ControlGroupImplBase. A null control is refused (kInvalidData).
template <class G, class... Extra>
class ForwardingControlGroup : public ZUtils::Implement<G, Extra...> {
public:
    ForwardingControlGroup() : mGroup(static_cast<G*>(this)) {}

    ZUtils::Result getDesc(ControlDesc** out) override { return mGroup.getDesc(out); }
    ZUtils::Result setDesc(ControlDesc* description) override { return mGroup.setDesc(description); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) override
    {
        return mGroup.createHandler(parent, out);
    }
    ZUtils::Result updateHandlers() override { return mGroup.updateHandlers(); }
    ZUtils::Result removeHandler(ControlHandler* handler) override { return mGroup.removeHandler(handler); }
    ZUtils::Result addControl(Control* control) override
    {
        return control ? mGroup.addControl(control) : ZUtils::kInvalidData;
    }

protected:
    ControlGroupImplBase mGroup;
};

} // namespace ZStudio
