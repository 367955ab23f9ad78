/*
 * Shifts plan elements in time by changing as few values as possible: each selected item becomes
 * one or more targets, a start time or a connection's duration, and the plan carries their
 * followers along. Adding items checks that they may move, creates the targets and narrows the
 * shared limits. Each drag applies one clamped offset to every target, counted from the values
 * held when the target was made. Destroying the mover after a drag records the changes, so items
 * must be added before dragging and the mover released to finish the gesture.
 */
#include "TimeElementMoverImpl.h"

#include <algorithm>
#include <set>

#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"
#include "zutils/Identity.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

using TimelineDiagramHelpers::ConnectionSet;
using TimelineDiagramHelpers::ConnectorSet;
using TimelineDiagramHelpers::ElementSet;
using TimelineDiagramHelpers::kFollowPredecessors;
using TimelineDiagramHelpers::kFollowSuccessors;
using ZUtils::as;

// What a move of the element takes along: the elements reached by following its
// successors, and the connections that lead into that walk.
struct Followers {
    // Connections into any reached element from outside the walk, not just those into the element
    // itself.
    ConnectionSet entering;
    ElementSet reached;
};

// With A to B, B to C and D to C, the followers of B are B and C, and the entering connections are
// A to B and D to C. B to C is crossed by the walk and so is not entering.
Followers followersOf(ZShowPlan::TimeElement* element)
{
    Followers followers;
    ConnectionSet leaving;
    ConnectionSet crossed;
    TimelineDiagramHelpers::collectConnected(element, followers.entering, leaving, followers.reached, crossed,
                                             kFollowSuccessors);
    return followers;
}

// How far the reached elements (less those inside `except`) may move later and
// earlier, within the groups whose connectors lead to the element.
void limitsOf(ZShowPlan::TimeElement* element, const ElementSet& reached, int64_t* later, int64_t* earlier,
              ZShowPlan::ElementGroup* except = nullptr)
{
    // Groups upstream of the element bound the move even when they are not its parent.
    ConnectorSet groupConnectors;
    TimelineDiagramHelpers::collectUpstreamGroupConnectors(element, groupConnectors);
    // The reached set includes the element itself, so its own margins count too, unless it lies
    // inside the excepted group.
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> moved;
    for (const ZUtils::Ptr<ZShowPlan::TimeElement>& each : reached.items())
        if (!except || !each->isInside(except))
            moved.push_back(each);
    TimelineDiagramHelpers::computeMoveLimits(moved, groupConnectors, later, earlier);
}

} // namespace

// Moves an element that no connection enters by setting the time of its start connector. The
// starting time is read at construction, so a target must be made before the drag changes
// anything.
class TimeElementMoverImpl::ElementTarget final : public MoveTarget {
public:
    ElementTarget(Entry* entry, ZShowPlan::TimeElement* element) : mEntry(entry)
    {
        if (element)
            element->getTimeConnector(ZShowPlan::kStartPoint, mConnector.put());
        mStart = ZShowPlan::timeOf(mConnector.get());
    }
    // The offset counts from the starting time, so each call replaces the previous one: from 100,
    // offsets 10 and then 15 give 115, not 125.
    ZUtils::Result apply(ZShowPlan::Time offset) override
    {
        if (!mConnector)
            return ZUtils::kFailure;
        const ZUtils::Result result = mConnector->setTime(mStart + offset, true);
        if (ZUtils::failed(result))
            return result;
        if (mEntry)
            announceEntryChanged(mEntry.get());
        return ZUtils::kSuccess;
    }
    ZUtils::Result commit(ActionManager*) override
    {
        // The plan pages' service records the change: the time goes back to where the
        // drag began and is set to where it ended through the service.
        ZUtils::Ptr<ZShowPlan::TimeConnectorHandler> handler(ZShowPlan::kTimeConnectorHandlerClass);
        const ZShowPlan::Time current = ZShowPlan::timeOf(mConnector.get());
        if (!mConnector || !handler)
            return ZUtils::kFailure;
        // A drag that ended where it began adds nothing to the undo step.
        if (current == mStart)
            return ZUtils::kSuccess;
        mConnector->setTime(mStart, true);
        return handler->changeTimeInEntry(mEntry.get(), mConnector.get(), &current);
    }

private:
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mConnector;
};

// Moves an element that one connection feeds by lengthening or shortening that connection: a
// duration of 4 with an offset of 3 becomes 7, and the fed element and its followers come 3 later.
class TimeElementMoverImpl::ConnectionTarget final : public MoveTarget {
public:
    explicit ConnectionTarget(ZShowPlan::TimeConnection* connection)
        : mConnection(connection), mEntry(findEntry(connection))
    {
        // Unset first, so that a missing duration is not taken for a duration of zero.
        mStart = ZShowPlan::Time::unset();
        mConnection->getDuration(&mStart);
    }
    ZUtils::Result apply(ZShowPlan::Time offset) override
    {
        const ZUtils::Result result = mConnection->setDuration(mStart + offset);
        if (mEntry)
            announceEntryChanged(mEntry.get());
        return result;
    }
    ZUtils::Result commit(ActionManager* actions) override
    {
        ZShowPlan::Time current = ZShowPlan::Time::unset();
        mConnection->getDuration(&current);
        // The live drag has already changed the duration, so the action is given both the old and
        // the new value to be able to go back and forth.
        ZUtils::Ptr<ZShowPlan::TimeConnChangeDurationAction> action(ZShowPlan::kChangeDurationActionClass);
        if (!action)
            return ZUtils::kFailure;
        action->setTimeConnection(mConnection.get());
        action->setOldDuration(&mStart);
        action->setNewDuration(&current);
        return actions->addAction(action.get());
    }

private:
    ZUtils::Ptr<ZShowPlan::TimeConnection> mConnection;
    ZUtils::Ptr<Entry> mEntry;
};

// The end of the mover's life is the end of the gesture; without a drag there is nothing to
// record.
TimeElementMoverImpl::~TimeElementMoverImpl()
{
    if (mMoved)
        commit();
}

// The scale is read after the base has taken the diagram and kept for the whole gesture, so every
// offset of a drag is converted at the same scale.
ZUtils::Result TimeElementMoverImpl::setDiagram(TimelineDiagram* diagram)
{
    DiagramEditorBase::setDiagram(diagram);
    mSecondsPerPixel = secondsPerPixel();
    return ZUtils::kSuccess;
}

// One entering connection can be adjusted to move the element. With two or more, changing one
// duration would contradict the others, so the move is refused and logged.
bool TimeElementMoverImpl::checkInputs(ZShowPlan::TimeElement* element)
{
    if (followersOf(element).entering.size() < 2)
        return true;
    Z_LOG_WARNING("zstudio", "Can't move element. Multiple input connections.");
    return false;
}

// The group case is tried before the plain one because a group can be a time element as well, and
// it has stricter rules.
bool TimeElementMoverImpl::canMove(Entry* entry)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> element = entryObject<ZShowPlan::TimeElement>(entry);
    if (!element)
        return false;
    if (ZUtils::Ptr<ZShowPlan::ElementGroup> group = as<ZShowPlan::ElementGroup>(element.get()))
        return canMoveGroup(group.get());
    return checkInputs(element.get());
}

// Works down the tree: the group must have a timed parent and pass the input check, and each
// member's connections must stay within the group. Nested groups are held to the same rule by
// themselves, so a connection from a member of an inner group to a member of only the outer one
// refuses the move of both.
bool TimeElementMoverImpl::canMoveGroup(ZShowPlan::ElementGroup* group)
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed = as<ZShowPlan::TimeElement>(group);
    if (ZUtils::failed(group->getParent(parent.put())) || !parent || !as<ZShowPlan::TimeElement>(parent.get()) ||
        !timed || !checkInputs(timed.get()))
        return false;
    // Whether the connection's end lies in the group (or is the group).
    auto within = [group](ZShowPlan::Connection* connection, uint32_t end) {
        // A connection end without an element counts as outside.
        ZUtils::Ptr<ZShowPlan::Element> element = ZShowPlan::elementAt(connection, end);
        return element && (as<ZShowPlan::ElementGroup>(element.get()).get() == group || element->isInside(group));
    };
    for (const ZUtils::Ptr<ZShowPlan::Element>& member : ZShowPlan::membersOf(group)) {
        if (ZUtils::Ptr<ZShowPlan::ElementGroup> inner = as<ZShowPlan::ElementGroup>(member.get())) {
            if (!canMoveGroup(inner.get()))
                return false;
            continue;
        }
        if (!as<ZShowPlan::TimeElement>(member.get()))
            continue;
        ConnectionSet incoming;
        ConnectionSet outgoing;
        TimelineDiagramHelpers::collectConnections(member.get(), incoming, outgoing);
        // The far end is what matters: end 0, the start, for incoming connections and end 1 for
        // outgoing ones.
        for (const auto& connection : incoming.items())
            if (!within(connection.get(), 0))
                return false;
        for (const auto& connection : outgoing.items())
            if (!within(connection.get(), 1))
                return false;
    }
    return true;
}

// Refuses an entry that may not move before any target is made, then recomputes the limits, since
// the new targets may be tighter than those already held.
ZUtils::Result TimeElementMoverImpl::addItem(Entry* entry)
{
    if (!entry || !canMove(entry))
        return ZUtils::kFailure;
    const ZUtils::Result result =
        entryObject<ZShowPlan::ElementGroup>(entry) ? addGroup(entry, true) : addElement(entry);
    if (ZUtils::failed(result))
        return result;
    updateLimits();
    return ZUtils::kSuccess;
}

// Picks the one value that moves the element and everything after it. The followers get no targets
// of their own, because they would then be shifted twice.
ZUtils::Result TimeElementMoverImpl::addElement(Entry* entry)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> element = entryObject<ZShowPlan::TimeElement>(entry);
    if (!element)
        return ZUtils::kFailure;
    const Followers followers = followersOf(element.get());
    if (followers.entering.size() >= 2) {
        Z_LOG_WARNING("zstudio", "Can't move element. Multiple input connections.");
        return ZUtils::kSuccess;
    }
    std::unique_ptr<MoveTarget> target;
    if (followers.entering.size() == 1)
        target = std::make_unique<ConnectionTarget>(followers.entering.items()[0].get());
    else
        target = std::make_unique<ElementTarget>(entry, element.get());
    // The limits cover all reached elements, so a follower near the end of its group can stop the
    // move before the element itself would.
    limitsOf(element.get(), followers.reached, &target->later, &target->earlier);
    mTargets.push_back(std::move(target));
    return ZUtils::kSuccess;
}

// Adds a target for each member that no connection feeds, going into nested groups. Only the
// top-level call handles the connection into the group and the limits; nested calls just add
// members.
ZUtils::Result TimeElementMoverImpl::addGroup(Entry* entry, bool topLevel)
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> group = entryObject<ZShowPlan::ElementGroup>(entry);
    ZUtils::Ptr<ZShowPlan::TimeElement> timed = entryObject<ZShowPlan::TimeElement>(entry);
    if (!group)
        return ZUtils::kFailure;
    // Marks where this group's targets start, so that targets of items added earlier keep their
    // own limits.
    const size_t first = mTargets.size();
    for (const ZUtils::Ptr<ZShowPlan::Element>& member : ZShowPlan::membersOf(group.get())) {
        if (as<ZShowPlan::ElementGroup>(member.get())) {
            if (ZUtils::Ptr<Entry> inner = findEntry(member.get()))
                addGroup(inner.get(), false);
            continue;
        }
        ZUtils::Ptr<ZShowPlan::TimeElement> memberTime = as<ZShowPlan::TimeElement>(member.get());
        ConnectionSet incoming;
        ConnectionSet outgoing;
        TimelineDiagramHelpers::collectConnections(member.get(), incoming, outgoing);
        // Members fed by a connection follow their feeder.
        if (memberTime && incoming.size() == 0)
            mTargets.push_back(std::make_unique<ElementTarget>(findEntry(member.get()).get(), memberTime.get()));
    }
    if (!topLevel || !timed)
        return ZUtils::kSuccess;
    const Followers followers = followersOf(timed.get());
    if (followers.entering.size() == 1)
        mTargets.push_back(std::make_unique<ConnectionTarget>(followers.entering.items()[0].get()));
    // A group with neither free members nor a connection feeding it still moves, by its own start.
    if (mTargets.size() == first)
        mTargets.push_back(std::make_unique<ElementTarget>(entry, timed.get()));
    int64_t later = TimelineDiagramHelpers::kUnlimited;
    int64_t earlier = TimelineDiagramHelpers::kUnlimited;
    // Members inside the group are left out, because they move together with it; the group itself
    // and what follows it outside set the limits.
    limitsOf(timed.get(), followers.reached, &later, &earlier, group.get());
    // Nested members were added without limits, so all of the group's targets receive the same
    // pair here.
    for (size_t index = first; index < mTargets.size(); ++index) {
        mTargets[index]->later = later;
        mTargets[index]->earlier = earlier;
    }
    return ZUtils::kSuccess;
}

// Reduces the selection to the items that move on their own, so that nothing is shifted twice:
// first entries inside a selected group are dropped, then those that follow another selected
// element. A null selection adds nothing and succeeds.
ZUtils::Result TimeElementMoverImpl::addSelection(SelectionService* selection)
{
    if (!selection)
        return ZUtils::kSuccess;
    // Each entry once, by address.
    std::set<Entry*> entries;
    // The sets hold plain pointers; these references keep the entries alive until the function
    // ends.
    std::vector<ZUtils::Ptr<Entry>> held;
    for (const ZUtils::Ptr<Entry>& entry : entriesOf(selection))
        if (canMove(entry.get()) && entries.insert(entry.get()).second)
            held.push_back(entry);
    std::set<Entry*> groups;
    for (Entry* entry : entries)
        if (entryObject<ZShowPlan::ElementGroup>(entry))
            groups.insert(entry);
    // What lies in a selected group moves with it.
    for (auto entry = entries.begin(); entry != entries.end();) {
        ZUtils::Ptr<ZShowPlan::Element> element = entryObject<ZShowPlan::Element>(*entry);
        const bool inside = std::any_of(groups.begin(), groups.end(), [&](Entry* group) {
            return group != *entry && TimelineDiagramHelpers::hasAncestor(
                                          entryObject<ZShowPlan::ElementGroup>(group).get(), element.get());
        });
        if (inside) {
            // Taken out of the groups before the entry is erased, while the iterator is still
            // valid. Its contents are still caught by the outer group, as the test looks at all
            // ancestors.
            groups.erase(*entry);
            entry = entries.erase(entry);
        } else {
            ++entry;
        }
    }
    // What follows another selected element moves with it.
    std::vector<Entry*> moving;
    for (Entry* entry : entries) {
        ZUtils::Ptr<ZShowPlan::TimeElement> element = entryObject<ZShowPlan::TimeElement>(entry);
        ConnectionSet entering;
        ConnectionSet leaving;
        ElementSet reached;
        ConnectionSet crossed;
        // Walks backwards from the entry. With A to B to C all selected, B finds A and C finds
        // both, so only A is moved.
        TimelineDiagramHelpers::collectConnected(element.get(), entering, leaving, reached, crossed,
                                                 kFollowPredecessors);
        const bool follows = std::any_of(entries.begin(), entries.end(), [&](Entry* other) {
            ZUtils::Ptr<ZShowPlan::TimeElement> otherElement = entryObject<ZShowPlan::TimeElement>(other);
            // The walk also reaches its own starting element, which must not count as being
            // followed.
            return other != entry && reached.contains(otherElement.get());
        });
        if (!follows)
            moving.push_back(entry);
    }
    // The limits are recomputed once after the loop rather than after each entry.
    for (Entry* entry : moving)
        entryObject<ZShowPlan::ElementGroup>(entry) ? addGroup(entry, true) : addElement(entry);
    updateLimits();
    return ZUtils::kSuccess;
}

// All targets take the same offset, so the tightest limit rules each direction: targets that allow
// 10 and 4 later give 4.
void TimeElementMoverImpl::updateLimits()
{
    mLatest = mEarliest = TimelineDiagramHelpers::kUnlimited;
    for (const std::unique_ptr<MoveTarget>& target : mTargets) {
        mLatest = std::min(mLatest, target->later);
        mEarliest = std::min(mEarliest, target->earlier);
    }
}

// Applies one offset to all targets, which keeps their distances to each other. With 50 allowed
// earlier, a drag worth -80 is cut to -50.
void TimeElementMoverImpl::drag(const ZMath::Vec2<int32_t>& pixel)
{
    if (mTargets.empty())
        return;
    int64_t offset = offsetOf(pixel.x - mBeginPixel.x, mSecondsPerPixel).value();
    // A limit below 0 (already past it) allows no move that way.
    if (offset < 0 && -offset > std::max<int64_t>(mEarliest, 0))
        offset = -std::max<int64_t>(mEarliest, 0);
    else if (offset > 0 && offset > std::max<int64_t>(mLatest, 0))
        offset = std::max<int64_t>(mLatest, 0);
    for (const std::unique_ptr<MoveTarget>& target : mTargets)
        target->apply(ZShowPlan::Time(offset));
    // Set even when the limits cut the offset to 0; it only tells the destructor that there was a
    // drag.
    mMoved = true;
}

// Opens the compound before any target records its change, so that all of them land in one step.
// If one target fails, the whole step is cancelled instead of leaving a part of the move recorded.
void TimeElementMoverImpl::commit()
{
    ZUtils::Ptr<ActionManager> actions(kActionManagerClass);
    ZUtils::Ptr<CompoundAction> step(kCompoundActionClass);
    if (!actions || !step)
        return;
    step->setText("Move Elements");
    step->setFlag(1);
    if (ZUtils::failed(actions->beginCompound(step.get())))
        return;
    for (const std::unique_ptr<MoveTarget>& target : mTargets)
        if (ZUtils::failed(target->commit(actions.get()))) {
            actions->cancelCompound(step.get(), 1);
            return;
        }
    actions->commitCompound(step.get());
}

} // namespace ZStudio
