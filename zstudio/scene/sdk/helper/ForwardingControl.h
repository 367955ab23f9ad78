// The base of an editor's own control (a custom row of a page): a Control component,
// with the interfaces Extra, whose description and handlers are kept by a
// ControlImplBase. The control adds the state its handlers read.
//
//     class EntryControlImpl final : public ForwardingControl<EntryValue> { ... };
#pragma once

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zutils/Implement.h"

namespace ZStudio {

template <class... Extra>
class ForwardingControl : public ZUtils::Implement<Control, Extra...> {
public:
    explicit ForwardingControl(ControlDesc* description) : mBase(this) { mBase.setDesc(description); }

    ZUtils::Result getDesc(ControlDesc** out) override { return mBase.getDesc(out); }
    ZUtils::Result setDesc(ControlDesc* description) override { return mBase.setDesc(description); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) override
    {
        return mBase.createHandler(parent, out);
    }
    ZUtils::Result updateHandlers() override { return mBase.updateHandlers(); }
    ZUtils::Result removeHandler(ControlHandler* handler) override { return mBase.removeHandler(handler); }

private:
    ControlImplBase mBase;
};

} // namespace ZStudio
