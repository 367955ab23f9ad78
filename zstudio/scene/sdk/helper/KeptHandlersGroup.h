// A page's control group that makes its own handlers and keeps them (not held: each
// handler leaves the group when it goes), so that updating the group's handlers
// updates them too, after the group's controls and values.
//
//     class StateBlockControlImpl final : public KeptHandlersGroup<> {
//         ControlHandler* makeHandler(ZUtils::Unknown* parent) override { ... }
//     };
#pragma once

#include <vector>

#include "zsdescriptions/Controls.h"
#include "zsframework/ControlGroups.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class... Extra>
class KeptHandlersGroup : public ControlGroupBase<Extra...> {
public:
    // kFailure (out null) when no handler can be made.
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) override
    {
        *out = makeHandler(parent);
        if (!*out)
            return ZUtils::kFailure;
        mHandlers.push_back(*out);
        return ZUtils::kSuccess;
    }
    ZUtils::Result updateHandlers() override
    {
        ControlGroupBase<Extra...>::updateHandlers();
        for (ControlHandler* handler : mHandlers)
            handler->update();
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeHandler(ControlHandler* handler) override
    {
        std::erase(mHandlers, handler);
        return ZUtils::kSuccess;
    }

protected:
    // A new handler (one reference, the caller's) of the group in the parent's widget;
    // null when none can be made.
    virtual ControlHandler* makeHandler(ZUtils::Unknown* parent) = 0;

private:
    std::vector<ControlHandler*> mHandlers;
};

} // namespace ZStudio
