// Time element groups: children, limits, and the fitting of the group's extent.
#include "GroupCore.h"

#include <algorithm>
#include <set>

#include "zio/StoredCount.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Identity.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

namespace {

// Keeps the children of a time element group and refits the group's own extent when they change.
// Adding, removing and childChanged end in fitGuarded, which runs fit once and ignores calls that
// come back while it is running. The fit follows the connections leaving the group's two ends,
// treats children it did not reach as free, and moves the ends that no input connection drives.
// Children read from storage wait in their load slots until settle moves them over, so code that
// looks through the child list must settle first.
constexpr uint32_t kVersion = 1;

// The range reached by walking connections downstream from one of the group's ends.
struct Reach {
    // Both bounds start at the time of the end walked from, so a walk that finds no child leaves a
    // reach of zero length.
    Time min;
    Time max;
};

// Walks downstream from the connector along the connections that leave it, and on
// from every connector of each element reached. Elements of the group widen the reach.
void walk(Connector* from, ZUtils::Unknown* group, std::set<ZUtils::Unknown*>& visited, Reach& reach)
{
    // Holds references, so a connector stays alive until its connections have been followed. The
    // order of the walk does not matter, since the reach is a plain minimum and maximum.
    std::vector<ZUtils::Ptr<Connector>> pending{ZUtils::Ptr<Connector>(from)};
    while (!pending.empty()) {
        ZUtils::Ptr<Connector> connector = pending.back();
        pending.pop_back();
        for (const auto& [connection, end] : connectionsOf(connector.get())) {
            // End 0 is the "from" point. A connection that arrives here leads upstream and is
            // skipped.
            if (end != 0)
                continue;
            // The insert records the element and also stops at one already seen, so a loop of
            // connections ends. fit passes one set to both walks, so an element reached from the
            // start is not counted again from the end.
            ZUtils::Ptr<Element> element = elementAt(connection.get(), 1);
            if (!element || !visited.insert(ZUtils::identityOf(element.get())).second)
                continue;
            ZUtils::Ptr<ElementGroup> parent;
            element->getParent(parent.put());
            // Elements outside the group do not widen the reach, but the walk goes on through
            // them, since a chain may lead back to a child.
            if (parent && ZUtils::identityOf(parent.get()) == group) {
                Time start = elementTime(element.get(), kStartPoint);
                Time endTime = elementTime(element.get(), kEndPoint);
                if (start.isSet())
                    reach.min = std::min(reach.min, start);
                if (endTime.isSet())
                    reach.max = std::max(reach.max, endTime);
            }
            for (auto& next : connectorsOf(element.get()))
                pending.push_back(next);
        }
    }
}

} // namespace

void GroupCore::settle()
{
    if (mSettled)
        return;
    mSettled = true;
    for (auto& child : mLoaded)
        if (child)
            mChildren.push_back(child);
    // Emptied in place rather than cleared: the addresses persist handed to the codec must keep
    // pointing at live slots.
    for (auto& child : mLoaded)
        child = nullptr;
}

// On success the caller receives a reference of its own and must release it; on a bad index it
// gets null and an error.
ZUtils::Result GroupCore::getChild(uint32_t index, Element** out)
{
    settle();
    *out = nullptr;
    if (index >= mChildren.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "No child at that index", gShowPlanLog.id());
    *out = ZUtils::Ptr<Element>(mChildren[index]).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result GroupCore::removeChildAt(uint32_t index)
{
    settle();
    if (index >= mChildren.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "No child at that index", gShowPlanLog.id());
    // This reference keeps the child alive past the erase, which drops the group's own, so the
    // notice can still carry it.
    ZUtils::Ptr<Element> child = mChildren[index];
    // A child taken out names no group: one that still named this group would count as
    // inside it (isInside, the fitting walk, the time limits) and be taken out again by
    // whoever cleans up after it.
    child->setParent(nullptr);
    mChildren.erase(mChildren.begin() + index);
    markModified(mSelf);
    postChildNotice(child.get(), false);
    fitGuarded();
    return ZUtils::kSuccess;
}

// Compares identities because one object can be known by several interface pointers. The removal
// goes through mSelf, so the group's own removeChildAt runs.
ZUtils::Result GroupCore::removeChild(Element* element)
{
    settle();
    ZUtils::Unknown* identity = ZUtils::identityOf(element);
    for (uint32_t i = 0; i < mChildren.size(); ++i)
        if (ZUtils::identityOf(mChildren[i].get()) == identity)
            return mSelf->removeChildAt(i);
    return ZUtils::raiseError(ZUtils::kInvalidData, "The element is not a child of the group", gShowPlanLog.id());
}

// Judges a class without creating an object, by reading the interface list from its factory's
// description. A class that has no factory, or whose factory offers no description, is refused.
bool GroupCore::canContainClass(const ZUtils::UUID& clsid)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactory> factory;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> description;
    if (!manager)
        return false;
    {
        // An unknown class is an ordinary "no" here, so that one error is kept quiet while the
        // factory is looked up.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        if (ZUtils::failed(manager->getClassFactory(clsid, factory.put())) || !factory)
            return false;
    }
    if (ZUtils::failed(description.query(factory.get())))
        return false;
    bool element = false;
    bool timed = false;
    uint32_t count = description->interfaceCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::UUID id{};
        if (ZUtils::failed(description->getInterface(i, id)))
            continue;
        element = element || id == Element::kIID;
        timed = timed || id == TimeElement::kIID;
    }
    return element && timed;
}

bool GroupCore::canAddChild(Element* element)
{
    if (!element)
        return false;
    settle();
    ZUtils::Unknown* identity = ZUtils::identityOf(element);
    return std::none_of(mChildren.begin(), mChildren.end(), [identity](const ZUtils::Ptr<Element>& child) {
        return ZUtils::identityOf(child.get()) == identity;
    });
}

// Relies on the caller's answer in `allowed` and does not test for null or duplicates again. The
// parent is set before the notice and the fit, because the walk counts an element only if its
// parent is this group.
ZUtils::Result GroupCore::addChild(Element* element, bool allowed)
{
    if (!allowed)
        return ZUtils::raiseError(ZUtils::kInvalidData, "The group cannot take the element", gShowPlanLog.id());
    settle();
    mChildren.push_back(ZUtils::Ptr<Element>(element));
    element->setParent(mSelf);
    markModified(mSelf);
    postChildNotice(element, true);
    fitGuarded();
    return ZUtils::kSuccess;
}

ZUtils::Result GroupCore::childChanged()
{
    fitGuarded();
    return ZUtils::kSuccess;
}

// Starts from 0 with no upper limit, narrows that to the limits of a timed parent, then to the
// group's own driven ends. With parent limits 0 to 100 and a start driven to 20, the answer is 20
// to 100.
ZUtils::Result GroupCore::getTimeLimits(Time* min, Time* max)
{
    *min = Time(0);
    *max = Time::noUpperLimit();
    ZUtils::Ptr<ElementGroup> parent;
    mElement.getParent(parent.put());
    ZUtils::Ptr<TimeElementGroup> timedParent;
    if (parent && ZUtils::succeeded(timedParent.query(parent.get()))) {
        Time parentMin;
        Time parentMax;
        timedParent->getTimeLimits(&parentMin, &parentMax);
        *min = std::max(*min, parentMin);
        *max = std::min(*max, parentMax);
    }
    if (mElement.hasInputConnection(kStartPoint))
        *min = std::max(*min, mElement.startTime());
    if (mElement.hasInputConnection(kEndPoint))
        *max = std::min(*max, mElement.endTime());
    return ZUtils::kSuccess;
}

void GroupCore::fitGuarded()
{
    if (mUpdating)
        return;
    mUpdating = true;
    fit();
    mUpdating = false;
}

void GroupCore::fit()
{
    bool startDriven = mElement.hasInputConnection(kStartPoint);
    bool endDriven = mElement.hasInputConnection(kEndPoint);
    // Connections fix both ends, so there is none left to move.
    if (startDriven && endDriven)
        return;
    ZUtils::Ptr<TimeConnector> startConnector;
    ZUtils::Ptr<TimeConnector> endConnector;
    mElement.getTimeConnector(kStartPoint, startConnector.put());
    mElement.getTimeConnector(kEndPoint, endConnector.put());
    Time s0 = mElement.startTime();
    Time e0 = mElement.endTime();

    settle();
    ZUtils::Unknown* group = ZUtils::identityOf(mSelf);
    std::set<ZUtils::Unknown*> visited;
    Reach fromStart{s0, s0};
    Reach fromEnd{e0, e0};
    if (startConnector)
        walk(startConnector.get(), group, visited, fromStart);
    if (endConnector)
        walk(endConnector.get(), group, visited, fromEnd);

    // Free children are those neither walk reached. Their times are taken as they stand, whereas
    // connected ones count by their distance from the end they hang on.
    bool freeChildren = false;
    Time freeMin;
    Time freeMax;
    for (auto& child : mChildren) {
        if (visited.count(ZUtils::identityOf(child.get())) != 0)
            continue;
        Time start = elementTime(child.get(), kStartPoint);
        Time end = elementTime(child.get(), kEndPoint);
        if (!freeChildren) {
            freeMin = start;
            freeMax = end;
            freeChildren = true;
            continue;
        }
        if (start.isSet() && start < freeMin)
            freeMin = start;
        if (end.isSet() && end > freeMax)
            freeMax = end;
    }

    // The length the connected children need, whichever end they hang on. With the group at 0 to
    // 10, a chain from the start reaching 8 and nothing on the end, this is max(8, 0) = 8.
    Time span = std::max(fromStart.max - s0, e0 - fromEnd.min);
    Time newStart = s0;
    Time newEnd = e0;
    // A driven start stays put and the end follows. With s0 = 5 and span = 4 the end becomes 9, or
    // 12 if a free child ends at 12.
    if (startDriven) {
        newEnd = s0 + span;
        if (freeChildren && freeMax > newEnd)
            newEnd = freeMax;
    } else if (endDriven) {
        newStart = e0 - span;
        if (freeChildren && freeMin < newStart)
            newStart = freeMin;
    } else if (freeChildren) {
        // With neither end driven, a nested group starts at its earliest free child, while one
        // without a parent starts at 0. With span 8, free children at 3 to 9 in a nested group
        // give 3 to 11, because 6 is too short for the connected ones.
        ZUtils::Ptr<ElementGroup> parent;
        mElement.getParent(parent.put());
        newStart = parent ? freeMin : Time(0);
        newEnd = freeMax;
        if (freeMax - newStart < span)
            newEnd = newStart + span;
    } else {
        // Without free children the start stays. A group with no children at all has span 0 and
        // shrinks to zero length.
        newEnd = s0 + span;
    }
    bool moved = false;
    if (newEnd != e0 && endConnector) {
        endConnector->setTime(newEnd, false);
        moved = true;
    }
    if (newStart != s0 && startConnector) {
        startConnector->setTime(newStart, false);
        moved = true;
    }
    if (!moved)
        return;
    // The duration is updated before the parent is told. When neither end moved, the early return
    // above spares the parent the call.
    mElement.updateDuration();
    markModified(mSelf);
    mElement.tellParent();
}

void GroupCore::postChildNotice(Element* child, bool added)
{
    postNotice(mSelf, kChildNotice, ElementGroup::kIID, [child, added](ZMessage::Message* message) {
        message->addBoolField(kAddedField, added);
        message->addObjectField(kChildField, child);
    });
}

ZUtils::Result GroupCore::persist(ZIO::Codec* codec)
{
    uint32_t version = kVersion;
    ZUtils::Result result = codec->codeUInt32("version", &version);
    if (ZUtils::succeeded(result) && version != kVersion)
        return ZUtils::kFailure;
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("children");
    // A group read and not touched since still holds its children as loaded: the
    // count written must be that of the children written below.
    if (!codec->isReading())
        settle();
    size_t size = mChildren.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // Children that fail to read stay null and are dropped when settling.
        mChildren.clear();
        mLoaded.clear();
        // Sized before any slot's address is handed out, since growing the vector later would move
        // the slots.
        mLoaded.resize(size);
        for (size_t i = 0; i < size; ++i)
            codec->codeObject("element", nullptr, Element::kIID, mLoaded[i].putVoid(), 1);
        mSettled = false;
    } else {
        for (auto& child : mChildren) {
            // The codec takes the address of a raw pointer, so it gets a copy and the child list
            // keeps its own.
            Element* written = child.get();
            result = codec->codeObject("element", nullptr, Element::kIID, reinterpret_cast<void**>(&written), 1);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("children");
}

} // namespace ZShowPlan
