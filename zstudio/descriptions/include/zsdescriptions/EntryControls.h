// The host's entry control: a control of a property page that carries the edited
// entry and one extra object (an editor's own state, shared by the controls of one
// page) for a handler the editor makes itself. The editor creates it by class id
// (kEntryControlClass), gives it its description, entry and extra object and adds it
// to its group; the host asks the description for the widget's handler
// (ControlDesc::createHandler with the control), and the handler reads the entry and
// the extra object back from the control:
//
//     ZUtils::Ptr<ZStudio::EntryControl> control(ZStudio::kEntryControlClass);
//     control->setDesc(jointsDesc);
//     control->setEntry(entry);
//     control->setContext(pageState);
//     group->addControl(control.get());
//
// The handler finds the widget its own widget goes into through the parent that the
// host hands to createHandler (parentWidgetOf, HostWidgets.h).
#pragma once

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class EntryControl : public Control {
public:
    Z_INTERFACE(EntryControl, Control, "{C509CE0F-DC19-11D9-8001-000EA6B57523}");
    // Both are held (null allowed).
    virtual ZUtils::Result setEntry(Entry* entry) = 0;
    virtual ZUtils::Result getEntry(Entry** out) = 0;
    virtual ZUtils::Result setContext(ZUtils::Unknown* context) = 0;
    // With a reference; null when there is none.
    virtual ZUtils::Result getContext(ZUtils::Unknown** out) = 0;
};
inline constexpr ZUtils::UUID kEntryControlClass = ZUtils::UUID::literal("{9C2F89E1-2B8E-11DA-8002-000EA6B57523}");

// The entry control both hosts register under kEntryControlClass.
class EntryControlImpl final : public ForwardingControl<EntryControl> {
public:
    ZUtils::Result setEntry(Entry* entry) override;
    ZUtils::Result getEntry(Entry** out) override;
    ZUtils::Result setContext(ZUtils::Unknown* context) override;
    ZUtils::Result getContext(ZUtils::Unknown** out) override;

private:
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZUtils::Unknown> mContext;
};

} // namespace ZStudio
