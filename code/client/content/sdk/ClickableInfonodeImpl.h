// The clickable info node (see content/ClickableInfonode.h).
#pragma once

#include <deque>
#include <vector>

#include "content/ClickableInfonode.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

// Keeps a clickable and three containers of counted references, so queued actions live at least as
// long as they wait here. Required and luxury actions share the same two static helpers and differ
// only in the deque passed in. No lock guards the containers.
class ClickableInfonodeImpl : public ZUtils::Implement<ClickableInfonode> {
public:
    ~ClickableInfonodeImpl() override;

    ZUtils::Result setClickable(Clickable* clickable) override { return ZUtils::setMember(mClickable, clickable); }
    ZUtils::Result getClickable(Clickable** out) override { return ZUtils::handOut(mClickable, out); }
    ZUtils::Result addRequiredAction(LoadAction* action) override;
    ZUtils::Result addLuxuryAction(LoadAction* action) override;
    ZUtils::Result popRequiredAction(LoadAction** out) override;
    ZUtils::Result popLuxuryAction(LoadAction** out) override;
    ZUtils::Result pushUnloadAction(LoadAction* finished) override;
    ZUtils::Result popUnloadAction(UnloadAction** out) override;

private:
    static ZUtils::Result add(std::deque<ZUtils::Ptr<LoadAction>>& queue, LoadAction* action);
    static ZUtils::Result popFront(std::deque<ZUtils::Ptr<LoadAction>>& queue, LoadAction** out);

    ZUtils::Ptr<Clickable> mClickable;
    // Taken from the front, which a deque removes without moving the other entries.
    std::deque<ZUtils::Ptr<LoadAction>> mRequiredActions;
    std::deque<ZUtils::Ptr<LoadAction>> mLuxuryActions;
    // A vector suffices here because entries are added and removed only at its end.
    std::vector<ZUtils::Ptr<UnloadAction>> mUnloadActions;
};

} // namespace HV
