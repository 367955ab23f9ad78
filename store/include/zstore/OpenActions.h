// The open actions an object keeps to run when it starts (the scene configuration, the
// start-up service): each held once, in the order added, and run in that order.
#pragma once

#include <algorithm>
#include <vector>

#include "zstore/DatabaseManager.h"
#include "zutils/CollectObjects.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZStore {

using OpenActionList = std::vector<ZUtils::Ptr<OpenAction>>;

// Appends the action unless the list holds it already; kInvalidData for none.
inline ZUtils::Result addOpenAction(OpenActionList& actions, OpenAction* action)
{
    if (!action)
        return ZUtils::kInvalidData;
    auto listed = [action](const ZUtils::Ptr<OpenAction>& held) { return held.get() == action; };
    if (std::none_of(actions.begin(), actions.end(), listed))
        actions.emplace_back(action);
    return ZUtils::kSuccess;
}

// Takes the action off the list; an action not listed is no failure.
inline ZUtils::Result removeOpenAction(OpenActionList& actions, OpenAction* action)
{
    auto found = std::find_if(actions.begin(), actions.end(),
                              [action](const ZUtils::Ptr<OpenAction>& held) { return held.get() == action; });
    if (found != actions.end())
        actions.erase(found);
    return ZUtils::kSuccess;
}

// The actions in a new collector, in order.
inline ZUtils::Result collectOpenActions(const OpenActionList& actions, ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(
        actions, [](const ZUtils::Ptr<OpenAction>& action) { return action.get(); }, out);
}

// Runs the actions in order, over a copy of the list (an action may change it); the
// first failure ends the run and is returned.
inline ZUtils::Result runOpenActions(const OpenActionList& actions)
{
    for (const ZUtils::Ptr<OpenAction>& action : OpenActionList(actions)) {
        const ZUtils::Result result = action->run();
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// The action list of an object that keeps open actions: add, remove and list through
// the helpers above. `Impl` is the class's component base; its interface declares
// addAction, removeAction and getActions.
template <class Impl>
class OpenActionListBase : public Impl {
public:
    using Impl::Impl;

    ZUtils::Result addAction(OpenAction* action) override { return addOpenAction(mActions, action); }
    ZUtils::Result removeAction(OpenAction* action) override { return removeOpenAction(mActions, action); }
    ZUtils::Result getActions(ZUtils::UnknownCollector** out) override { return collectOpenActions(mActions, out); }

protected:
    OpenActionList mActions;
};

} // namespace ZStore
