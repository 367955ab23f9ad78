// The timeline diagram's model: its items built from the plan and laid out, the plan's,
// the host's and the palette's notices followed, picking, coordinates and the stored
// state (the pointer and key handling lives in DiagramGestures.cpp).
#include "TimelineDiagramImpl.h"

#include "TimelineExecution.h"

#include <algorithm>
#include <cmath>

#include "../manager/DiagramMgrImpl.h"
#include "helpers/OutParameters.h"
#include "helpers/TimelineDiagramHelpers.h"
#include "items/DiagramParts.h"
#include "zio/Persistent.h"
#include "zmessage/MessageManager.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EntryKey.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplandiagram/KeyBindings.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

// The type of the message a diagram posts to its own receiver.
constexpr uint32_t kDeferredRebuildMessage = 0x3001;

} // namespace

// Folds a burst of notices into one rebuild by posting a message to itself. Ten connectors that
// move before the message is delivered ask ten times, but the first request posts and the other
// nine find it pending. As a separate receiver it can be cut off from the diagram while a message
// is still queued.
class TimelineDiagramImpl::DeferredRebuild final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    explicit DeferredRebuild(TimelineDiagramImpl* owner) : mOwner(owner) {}
    // The diagram is going: a message still queued does nothing.
    void detach() { mOwner = nullptr; }
    // Whether a rebuild is (now) queued.
    bool request()
    {
        if (mPending)
            return true;
        ZMessage::CMessageManager messages;
        ZMessage::CMessage message;
        if (!messages || !message)
            return false;
        message->setType(kDeferredRebuildMessage);
        // The flag is set only if the post succeeded. A failed post is reported as false, and
        // rebuildLater then rebuilds at once instead of losing the change.
        mPending = ZUtils::succeeded(messages->post(nullptr, this, message.get()));
        return mPending;
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        // Cleared before the rebuild, so a request raised while it runs queues a new message
        // instead of being taken as already served.
        mPending = false;
        if (mOwner)
            mOwner->rebuild();
        return ZUtils::kSuccess;
    }

private:
    // A plain pointer back to the owner, which the diagram's destructor clears through detach.
    TimelineDiagramImpl* mOwner;
    bool mPending = false;
};

void TimelineDiagramImpl::rebuildLater()
{
    if (!mDeferred || !mDeferred->request())
        rebuild();
}

TimelineDiagramImpl::TimelineDiagramImpl()
    : mDeferred(ZUtils::make<DeferredRebuild>(this)), mRoot(ZScene::CZone::kCLSID), mItems(ZScene::CZone::kCLSID)
{
    if (mRoot && mItems) {
        ZUtils::Ptr<ZScene::Node> rootTransform;
        mRoot->getRoot(rootTransform.put());
        // The items live in a zone of their own whose world matrix is fed from the root zone's
        // root transform, so they follow the root.
        mItems->setInput(ZScene::kAttrWorldMatrix, 0, rootTransform.get(), ZScene::kAttrWorldMatrix, 0);
        mRoot->addNode(mItems.get());
    }
    if (DiagramMgrImpl* manager = DiagramMgrImpl::shared())
        manager->addDiagram(this);
    follow(true);
    // Without the binding service both keys stay unset and the diagram is still usable.
    if (ZUtils::Ptr<KeyBindingRegistry> bindings(kKeyBindingServiceClass); bindings) {
        bindings->getBinding(kExecuteBinding, mExecuteKey.put());
        bindings->getBinding(kStopBinding, mStopKey.put());
    }
    // The host's selection service, entry manager and palette live as long as the
    // host, the diagram palette as long as the plug-in.
    if (ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass); selection)
        mSources.subscribe(selection.get());
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
        mSources.subscribe(entries.get());
    if (ZUtils::Ptr<Palette> diagramPalette = DiagramParts::diagramPalette())
        mSources.subscribe(diagramPalette.get());
    ZUtils::Ptr<PaletteSource> host(kInterfaceCommandServiceClass);
    ZUtils::Ptr<Palette> hostPalette;
    if (host && ZUtils::succeeded(host->getPalette(hostPalette.put())) && hostPalette)
        mSources.subscribe(hostPalette.get());
}

// The order matters: execution stops first, then the queued rebuild is cut off and the plan's
// notices are ended, so nothing can refill the diagram. After that the items lose their pointer to
// it, and it leaves the manager's list.
TimelineDiagramImpl::~TimelineDiagramImpl()
{
    stop();
    if (mDeferred)
        mDeferred->detach();
    follow(false);
    clearItems();
    if (DiagramMgrImpl* manager = DiagramMgrImpl::current())
        manager->removeDiagram(this);
}

void TimelineDiagramImpl::follow(bool on)
{
    // Membership notices come from groups, time notices from connectors, connection
    // notices from elements.
    static constexpr ZUtils::UUID kFollowed[] = {ZShowPlan::ElementGroup::kIID, ZShowPlan::TimeConnector::kIID,
                                                 ZShowPlan::Element::kIID};
    // Paired by index with the interface ids above. Unsubscribing passes the same pairs as
    // subscribing, so the two arrays must change together.
    static constexpr uint32_t kTypes[] = {ZShowPlan::kChildNotice, ZShowPlan::kTimeChangedNotice,
                                          ZShowPlan::kConnectionNotice};
    ZMessage::CMessageManager messages;
    if (!messages)
        return;
    ZMessage::Receiver* self = this;
    for (int index = 0; index < 3; ++index)
        on ? messages->subscribe(nullptr, self, kTypes[index], 0, &kFollowed[index])
           : messages->unsubscribeFiltered(nullptr, self, kTypes[index], 0, &kFollowed[index]);
}

// True for the shown group itself and for its direct members. Elements deeper down, in a nested
// group, give false; receive finds those through mEntryItems instead.
bool TimelineDiagramImpl::shows(ZShowPlan::Element* element) const
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    if (!element || !mGroup)
        return false;
    if (ZUtils::Ptr<ZShowPlan::ElementGroup> group;
        ZUtils::succeeded(group.query(element)) && group.get() == mGroup.get())
        return true;
    return ZUtils::succeeded(element->getParent(parent.put())) && parent.get() == mGroup.get();
}

ZUtils::Result TimelineDiagramImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                            ZMessage::Message* message)
{
    // With no group shown there is nothing to update, so notices are accepted and dropped.
    if (!message || !sender || !mGroup)
        return ZUtils::kSuccess;
    // Host and palette messages are handled first and return; the plan's own notices are told
    // apart below.
    switch (message->getType()) {
    case kSelectionChangedMessage:
        followSelection();
        return ZUtils::kSuccess;
    case kEntryListedMessage:
    case kEntryRenamedMessage:
    case kEntryChangedMessage:
        followEntry(message);
        return ZUtils::kSuccess;
    case kPaletteChangedMessage:
        followPalette(message);
        return ZUtils::kSuccess;
    default:
        break;
    }
    // A membership change of the shown group or a direct member rebuilds at once. One deeper down
    // matters only if the element has an item here, and then it waits for the queued rebuild.
    if (message->getType() == ZShowPlan::kChildNotice) {
        ZUtils::Ptr<ZShowPlan::Element> about;
        about.query(sender);
        if (shows(about.get()))
            rebuild();
        else if (ZUtils::Ptr<Entry> entry = findEntry(about.get()); entry && mEntryItems.count(entry.get()))
            rebuildLater();
    } else if (message->getType() == ZShowPlan::kConnectionNotice) {
        // Replacing one connection by two, as an insertion does, can change an element's
        // connections several times in a row; the deferred path makes one rebuild of that.
        ZUtils::Ptr<ZShowPlan::Element> about;
        about.query(sender);
        if (shows(about.get()))
            rebuildLater();
    } else if (message->getType() == ZShowPlan::kTimeChangedNotice) {
        // Known by the connectors shown: a connector's notice may arrive after its
        // element is gone, and then it cannot name its element.
        ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
        if (ZUtils::succeeded(connector.query(sender)) &&
            std::any_of(
                mShownConnectors.begin(), mShownConnectors.end(),
                [&](const ZUtils::Ptr<ZShowPlan::TimeConnector>& shown) { return shown.get() == connector.get(); }))
            rebuildLater();
    }
    return ZUtils::kSuccess;
}

// Null, or an object that is no group, leaves mGroup empty, and the rebuild then just clears the
// diagram.
ZUtils::Result TimelineDiagramImpl::setElementGroup(ZUtils::Unknown* group)
{
    mGroup = nullptr;
    if (group)
        mGroup.query(group);
    // Kept beside the group because persist stores the entry's key, not the group itself.
    mGroupEntry = findEntry(mGroup.get());
    return rebuild();
}

ZUtils::Result TimelineDiagramImpl::getElementGroup(ZUtils::Unknown** out)
{
    return TimelineDiagramHelpers::handOut<ZUtils::Unknown>(mGroup.get(), out);
}

ZUtils::Result TimelineDiagramImpl::getScene(ZScene::Zone** out)
{
    return TimelineDiagramHelpers::handOut(mRoot.get(), out);
}

ZUtils::Result TimelineDiagramImpl::getItemContainer(ZScene::Zone** out)
{
    return TimelineDiagramHelpers::handOut(mItems.get(), out);
}

ZUtils::Result TimelineDiagramImpl::lengthToTime(float x, ZShowPlan::Time* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // Lengths below 0 count as 0. With a scale of 100 per second, 150 gives 1.5 s. A scale of 0
    // gives infinity for a positive length and NaN for 0 / 0; the negated comparison below catches
    // the NaN, which an ordinary "less than 0" test would let through.
    const float seconds = static_cast<float>(static_cast<double>(std::max(x, 0.0f)) /
                                             static_cast<double>(DiagramParts::metric(kTimeScaleMetric)));
    // A scale of 0 (no manager) gives no time.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        *out = ZShowPlan::Time::unset();
        // An unset time is a valid answer, so callers have to check the time and not just the
        // result.
        return ZUtils::kSuccess;
    }
    *out = ZShowPlan::Time(static_cast<int64_t>(static_cast<double>(seconds) * ZShowPlan::Time::kPerSecond));
    return ZUtils::kSuccess;
}

// The inverse of lengthToTime for times from 0 up, but without its clamping: a negative time gives
// a negative length.
float TimelineDiagramImpl::timeToLength(ZShowPlan::Time time)
{
    const float seconds = static_cast<float>(static_cast<long double>(time.value()) / 1000000.0L);
    return seconds * DiagramParts::metric(kTimeScaleMetric);
}

ZUtils::Result TimelineDiagramImpl::getElementItemBox(uint32_t row, ZMath::Box3f* out)
{
    if (!out || row >= mRows.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    return mRows[row].item->getItemBounds(out);
}

// Three outcomes: a null entry succeeds with a null item, an entry without an item here fails, and
// a known entry hands out its item.
ZUtils::Result TimelineDiagramImpl::findItem(Entry* entry, DiagramItem** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    if (!entry)
        return ZUtils::kSuccess;
    auto found = mEntryItems.find(entry);
    if (found == mEntryItems.end())
        return ZUtils::kFailure;
    return TimelineDiagramHelpers::handOut<DiagramItem>(found->second.item.get(), out);
}

// Tries the items one by one and keeps the hit with the smallest z. Both out parameters are
// cleared first, so a miss returns kFailure with nulls.
ZUtils::Result TimelineDiagramImpl::pick(float x, float y, DiagramItem** item, ZScene::Intersection** hit)
{
    if (!item || !hit)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *item = nullptr;
    *hit = nullptr;
    ZUtils::Ptr<ZScene::Intersection> nearest;
    ZUtils::Ptr<TimelineDiagramItem> nearestItem;
    float nearestDepth = 0.0f;
    auto tryItem = [&](const Shown& shown) {
        ZUtils::Ptr<ZScene::Intersection> record;
        if (!shown.item || shown.item->pick(x, y, record.put()) != ZUtils::kSuccess)
            return;
        ZMath::Vec3<float> point;
        record->getCoord(point);
        // The strict comparison lets the earlier item win a tie. Rows are also in mEntryItems and
        // so may be tried twice; the second hit at the same depth changes nothing. Connections are
        // reached only through mEntryItems.
        if (!nearest || point.z < nearestDepth) {
            nearest = record;
            nearestItem = shown.item;
            nearestDepth = point.z;
        }
    };
    for (const Shown& shown : mRows)
        tryItem(shown);
    tryItem(mPlanItem);
    // The members' items of expanded groups lie in front of their groups.
    for (const auto& [entry, shown] : mEntryItems)
        tryItem(shown);
    if (!nearest)
        return ZUtils::kFailure;
    *item = nearestItem.detach();
    *hit = nearest.detach();
    // Both references were detached above and now belong to the caller.
    return ZUtils::kSuccess;
}

// Just records the flag; the item is not touched here. applyGroupState reads the record when the
// group's item is next made.
ZUtils::Result TimelineDiagramImpl::setGroupExpanded(Entry* group, bool expanded)
{
    if (!group)
        return ZUtils::kSuccess;
    // The record holds a reference to the entry that is its key, so the address cannot be reused
    // by another entry while the record exists.
    mGroupStates[group] = {ZUtils::Ptr<Entry>(group), expanded};
    return ZUtils::kSuccess;
}

// A group without a record counts as collapsed.
bool TimelineDiagramImpl::isGroupExpanded(Entry* group)
{
    auto found = mGroupStates.find(group);
    return found != mGroupStates.end() && found->second.expanded;
}

// The new height is not needed as an argument, since placeRows reads it from the item. If row 1
// grows by 20, rows 2 and on move down by 20 and row 0 stays.
ZUtils::Result TimelineDiagramImpl::itemHeightChanged(ElementItem* item, float)
{
    for (size_t row = 0; row < mRows.size(); ++row)
        if (mRows[row].element.get() == item) {
            placeRows(row);
            break;
        }
    return ZUtils::kSuccess;
}

// Sent with false before the old items go and with true once the new ones stand, so listeners can
// drop and re-fetch what they took from the diagram.
void TimelineDiagramImpl::announce(bool built)
{
    sendHostMessage(static_cast<TimelineDiagram*>(this), kDiagramRebuiltMessage, Diagram::kIID,
                    [built](ZMessage::Message* message) { message->addBoolField(0, built); });
}

// Items are reference-counted and may outlive this call in other hands, so their pointer to the
// diagram is cut before the lists let go of them. The expanded flags in mGroupStates are kept on
// purpose for the next build.
void TimelineDiagramImpl::clearItems()
{
    auto takeOut = [](Shown& shown) {
        if (shown.item)
            shown.item->setDiagram(nullptr);
    };
    takeOut(mPlanItem);
    for (Shown& shown : mRows)
        takeOut(shown);
    for (const ZUtils::Ptr<TimelineDiagramItem>& connection : mConnectionItems)
        connection->setDiagram(nullptr);
    mConnectionItems.clear();
    mPlanItem = Shown();
    mRows.clear();
    mEntryItems.clear();
    mSelected.clear();
    mShownConnectors.clear();
    // The hovered item and its tool tip go with the items; the active editor stays.
    mGestures.forgetHover();
}

// Makes an item and gives it its diagram and depth before its element. An item that lacks either
// interface yields an empty Shown, so callers need to test only the item pointer.
TimelineDiagramImpl::Shown TimelineDiagramImpl::makeItem(const ZUtils::UUID& itemClass, ZShowPlan::Element* element,
                                                         float depth)
{
    Shown shown;
    if (ZUtils::failed(
            ZUtils::PtrBase::createInstance(itemClass, nullptr, TimelineDiagramItem::kIID, shown.item.putVoid())) ||
        ZUtils::failed(shown.element.query(shown.item.get())))
        return Shown();
    shown.item->setDiagram(this);
    shown.item->setDepth(depth);
    shown.element->setElement(element);
    return shown;
}

// Makes the item for an object inside a group without listing it: the item takes part in lookup,
// selection and picking only after addItem.
ZUtils::Result TimelineDiagramImpl::makeMemberItem(ZUtils::Unknown* object, float depth, TimelineDiagramItem** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    ZUtils::Ptr<ZShowPlan::Element> element;
    if (!object || ZUtils::failed(element.query(object)))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZShowPlan::ElementGroup> group;
    // Groups get the item class that can expand, everything else the plain one.
    Shown shown =
        makeItem(ZUtils::succeeded(group.query(object)) ? kTimelineElementGroupItemClass : kTimelineElementItemClass,
                 element.get(), depth);
    if (!shown.item)
        return ZUtils::kFailure;
    *out = shown.item.detach();
    return ZUtils::kSuccess;
}

void TimelineDiagramImpl::applyGroupState(const Shown& shown)
{
    ZUtils::Ptr<ElementGroupItem> group;
    ZUtils::Ptr<Entry> entry;
    if (ZUtils::failed(group.query(shown.item.get())) || ZUtils::failed(shown.item->getEntry(entry.put())) || !entry)
        return;
    auto kept = mGroupStates.find(entry.get());
    // A recorded flag overrides the new item's state, which is how groups stay open across
    // rebuilds. A group met for the first time has its item's own starting state recorded instead.
    if (kept != mGroupStates.end())
        group->setExpanded(kept->second.expanded);
    else
        mGroupStates[entry.get()] = {entry, group->isExpanded()};
}

// For items that are not rows: the item is listed by its entry but not added to mRows, so
// placeRows does not move it.
ZUtils::Result TimelineDiagramImpl::addItem(DiagramItem* item)
{
    Shown shown;
    if (!item || ZUtils::failed(shown.item.query(item)) || ZUtils::failed(shown.element.query(item)))
        return ZUtils::raiseError(ZUtils::kInvalidData);
    enter(shown);
    applyGroupState(shown);
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::removeItem(DiagramItem* item)
{
    if (!item)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<Entry> entry;
    item->getEntry(entry.put());
    if (entry) {
        auto found = mEntryItems.find(entry.get());
        // The entry may by now belong to a newer item, so the record is erased only if it still
        // names this one.
        if (found != mEntryItems.end() && found->second.item.get() == item)
            mEntryItems.erase(found);
    }
    mSelected.erase(std::remove_if(mSelected.begin(), mSelected.end(),
                                   [item](const ZUtils::Ptr<TimelineDiagramItem>& selected) {
                                       // Both sides are compared as DiagramItem pointers, because
                                       // the same object can have different addresses under
                                       // different base classes.
                                       return static_cast<DiagramItem*>(selected.get()) == item;
                                   }),
                    mSelected.end());
    return ZUtils::kSuccess;
}

void TimelineDiagramImpl::enter(const Shown& shown)
{
    ZUtils::Ptr<ZShowPlan::Element> element;
    shown.element->getElement(element.put());
    // Done before the entry is looked up, so time changes are followed even for an element without
    // an entry.
    if (element)
        TimelineDiagramHelpers::collectTimeConnectors(element.get(), mShownConnectors);
    ZUtils::Ptr<Entry> entry;
    shown.item->getEntry(entry.put());
    if (!entry)
        return;
    mEntryItems[entry.get()] = shown;
    ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass);
    // A new item starts out unselected, so after a rebuild the highlight is taken again from the
    // host's selection.
    if (selection && selection->contains(entry.get())) {
        shown.item->setSelected(true);
        mSelected.push_back(shown.item);
    }
}

// Works downward, since each top depends on the row above. With a first row at 10, heights of 30
// and a gap of 5, the tops are 10, 45 and 80. Rows before "from" must already be placed.
void TimelineDiagramImpl::placeRows(size_t from)
{
    for (size_t row = from; row < mRows.size(); ++row) {
        const float top = row == 0 ? DiagramParts::metric(kFirstRowMetric)
                                   : mRows[row - 1].element->getTop() + mRows[row - 1].element->getHeight() +
                                         DiagramParts::metric(kRowGapMetric);
        mRows[row].element->setTop(top);
    }
}

void TimelineDiagramImpl::followEntry(ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<Entry> entry;
    if (ZUtils::failed(message->getField(kEntryField, field.put())) || !field ||
        ZUtils::failed(field->getObject(Entry::kIID, entry.putVoid())) || !entry)
        return;
    if (message->getType() == kEntryListedMessage) {
        // An entry gone takes its group's expanded flag with it.
        ZUtils::Ptr<ZMessage::Field> flags;
        // The same message reports entries that appear and entries that go; without the appeared
        // flag the entry is gone.
        if (ZUtils::succeeded(message->getField(kFlagsField, flags.put())) && flags &&
            !(flags->getInt() & kEntryAppearedFlag))
            mGroupStates.erase(entry.get());
        return;
    }
    auto found = mEntryItems.find(entry.get());
    if (found == mEntryItems.end())
        return;
    // A new name and a changed plan object are separate calls on the item; the item is then
    // brought up to date in both cases.
    message->getType() == kEntryRenamedMessage ? found->second.item->elementChanged()
                                               : found->second.item->planChanged();
    bringUpToDate();
}

void TimelineDiagramImpl::followPalette(ZMessage::Message* message)
{
    ZUtils::UUID colour{};
    if (!DiagramParts::changedPaletteColour(message, &colour))
        return;
    if (mPlanItem.item)
        mPlanItem.item->paletteChanged(colour);
    for (const Shown& shown : mRows)
        shown.item->paletteChanged(colour);
    for (const ZUtils::Ptr<TimelineDiagramItem>& connection : mConnectionItems)
        connection->paletteChanged(colour);
    // The rows and the plan's item were told above and are listed here too, so they are skipped.
    // Connections are stored with a null element and fall out at the first test, which leaves the
    // members of expanded groups.
    for (const auto& [entry, shown] : mEntryItems)
        if (shown.element &&
            !std::any_of(mRows.begin(), mRows.end(),
                         [item = shown.item.get()](const Shown& row) { return row.item.get() == item; }) &&
            shown.item.get() != mPlanItem.item.get())
            shown.item->paletteChanged(colour);
    bringUpToDate();
}

void TimelineDiagramImpl::followSelection()
{
    // The old highlight is removed before the service is asked, so without a service nothing stays
    // marked.
    for (const ZUtils::Ptr<TimelineDiagramItem>& item : mSelected)
        item->setSelected(false);
    mSelected.clear();
    ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass);
    if (!selection)
        return;
    for (const ZUtils::Ptr<Entry>& entry : entriesOf(selection.get())) {
        auto found = mEntryItems.find(entry.get());
        // The host's selection may hold entries that this diagram does not show; they are passed
        // over.
        if (found == mEntryItems.end())
            continue;
        found->second.item->setSelected(true);
        mSelected.push_back(found->second.item);
    }
}

// Builds all items anew in a fixed order: the plan's own item, the rows, then the connections,
// which need the items at their ends. Expanded flags and the host's selection are applied again on
// the way, so both survive.
ZUtils::Result TimelineDiagramImpl::rebuild()
{
    // Announced while the old items still exist, so listeners can let go of them first.
    announce(false);
    clearItems();
    if (!mGroup || !mItems)
        return ZUtils::kSuccess;
    if (ZUtils::Ptr<ZShowPlan::Element> group; ZUtils::succeeded(group.query(mGroup.get()))) {
        mPlanItem = makeItem(kTimelineContainerItemClass, group.get(), DiagramParts::metric(kItemDepthMetric));
        if (mPlanItem.item) {
            mPlanItem.element->setTop(0.0f);
            enter(mPlanItem);
        }
    }
    // One row per time element, chains of connected members after each other.
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> members;
    TimelineDiagramHelpers::collectGroupMembers(mGroup.get(), members);
    for (const ZUtils::Ptr<ZShowPlan::TimeElement>& member : members) {
        ZUtils::Ptr<ZShowPlan::Element> element;
        if (ZUtils::failed(element.query(member.get())))
            continue;
        ZUtils::Ptr<ZShowPlan::ElementGroup> memberGroup;
        Shown shown = makeItem(ZUtils::succeeded(memberGroup.query(member.get())) ? kTimelineElementGroupItemClass
                                                                                  : kTimelineElementItemClass,
                               element.get(), DiagramParts::metric(kItemDepthMetric));
        if (!shown.item)
            continue;
        // From here on a change of the item's height comes back through itemHeightChanged.
        shown.item->setItemListener(static_cast<DiagramItemListener*>(this));
        // The expanded flag is applied before the next row is placed, because an open group can be
        // taller and the next top is measured from its height.
        applyGroupState(shown);
        mRows.push_back(shown);
        placeRows(mRows.size() - 1);
        enter(shown);
    }
    // Reads mEntryItems, so it has to follow the loop that enters the rows.
    addConnectionItems();
    bringUpToDate();
    announce(true);
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::layout()
{
    // The rows are stacked again in their layout order, and the view shows them all:
    // laid out, the whole plan is in sight whatever was panned or zoomed before.
    const ZUtils::Result result = rebuild();
    // A diagram without a view is laid out all the same; only the framing is skipped.
    if (ZUtils::succeeded(result) && mView)
        mView->frameAll();
    return result;
}

void TimelineDiagramImpl::bringUpToDate()
{
    // Asking an item for its bounds builds whatever of it is out of date.
    ZMath::Box3f bounds;
    // The bounds themselves are thrown away. Items with an entry may be asked twice, but the
    // separate lists also cover rows and connections that have no entry and so are missing from
    // mEntryItems.
    if (mPlanItem.item)
        mPlanItem.item->getItemBounds(&bounds);
    for (const Shown& shown : mRows)
        shown.item->getItemBounds(&bounds);
    // The members' items of expanded groups.
    for (const auto& [entry, shown] : mEntryItems)
        shown.item->getItemBounds(&bounds);
    for (const ZUtils::Ptr<TimelineDiagramItem>& connection : mConnectionItems)
        connection->getItemBounds(&bounds);
}

// Gathers the connections of the elements shown and makes an item for those whose two ends both
// have one. The map leads from a plan element to the item that shows it.
void TimelineDiagramImpl::addConnectionItems()
{
    std::map<ZShowPlan::Element*, ElementItem*> shownElements;
    auto note = [&](const Shown& shown) {
        ZUtils::Ptr<ZShowPlan::Element> element;
        if (shown.element && ZUtils::succeeded(shown.element->getElement(element.put())) && element)
            shownElements[element.get()] = shown.element.get();
    };
    for (const auto& [entry, shown] : mEntryItems)
        note(shown);
    TimelineDiagramHelpers::ConnectionSet connections;
    for (const auto& [element, item] : shownElements)
        TimelineDiagramHelpers::collectConnections(element, connections, connections);
    for (const ZUtils::Ptr<ZShowPlan::TimeConnection>& connection : connections.items()) {
        ElementItem* ends[2] = {nullptr, nullptr};
        for (uint32_t end = 0; end < 2; ++end) {
            ZUtils::Ptr<ZShowPlan::Element> element;
            uint32_t connector = 0;
            // An end without an item, such as a member of a collapsed group, stays null, and the
            // connection is then not drawn.
            if (ZUtils::succeeded(connection->getPoint(end, element.put(), &connector)) && element)
                if (auto found = shownElements.find(element.get()); found != shownElements.end())
                    ends[end] = found->second;
        }
        ZUtils::Ptr<TimelineDiagramItem> item;
        ZUtils::Ptr<ConnectionItem> shown;
        if (!ends[0] || !ends[1] ||
            ZUtils::failed(ZUtils::PtrBase::createInstance(kTimelineConnectionItemClass, nullptr,
                                                           TimelineDiagramItem::kIID, item.putVoid())) ||
            ZUtils::failed(shown.query(item.get())))
            continue;
        ZUtils::Ptr<DiagramItem> endItems[2];
        endItems[0].query(ends[0]);
        endItems[1].query(ends[1]);
        item->setDiagram(this);
        // The connection takes the smaller of its end items' depths: ends at 3 and 5 give 3.
        item->setDepth(
            std::min(endItems[0] ? endItems[0]->getDepth() : 0.0f, endItems[1] ? endItems[1]->getDepth() : 0.0f));
        shown->setConnection(connection.get());
        shown->setEndItems(ends[0], ends[1]);
        // Listed before the entry is looked up, so a connection without an entry is still drawn,
        // recoloured and cleared with the rest.
        mConnectionItems.push_back(item);
        ZUtils::Ptr<Entry> entry;
        item->getEntry(entry.put());
        if (!entry)
            continue;
        // The null element marks this record as a connection; code that walks mEntryItems must
        // test it before use.
        mEntryItems[entry.get()] = Shown{item, nullptr};
        ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass);
        if (selection && selection->contains(entry.get())) {
            item->setSelected(true);
            mSelected.push_back(item);
        }
    }
}

ZUtils::Result TimelineDiagramImpl::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    return TimelineDiagramHelpers::answerPersistInfo(kTimelineDiagramClass, kVersion, classId, version);
}

ZUtils::Result TimelineDiagramImpl::persist(ZIO::Codec* archive, uint32_t version)
{
    if (!archive)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const bool reading = archive->isReading();
    // Data from a newer version is refused before anything is read, so the diagram keeps its
    // state. Older versions pass.
    if (reading && version > kVersion) {
        Z_LOG_ERROR("zstudio", "Cannot restore TimelineDiagram data from version %u - expected version %u or less",
                    version, kVersion);
        return ZUtils::kFailure;
    }
    EntryKey shown(mGroupEntry.get());
    // The same call writes the key or replaces it with the stored one, depending on the archive's
    // direction.
    ZUtils::Result result = shown.persist("elementGroup", archive);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        ZUtils::Ptr<ZShowPlan::ElementGroup> group;
        // If the stored group cannot be found, setElementGroup is not called and the diagram goes
        // on showing what it had.
        if (ZUtils::succeeded(shown.getObject(ZShowPlan::ElementGroup::kIID, group.putVoid())) && group)
            setElementGroup(group.get());
    }
    return persistGroupStates(archive);
}

// One routine for both directions, so the order of the fields cannot drift apart: the count, then
// a key and a flag per group.
ZUtils::Result TimelineDiagramImpl::persistGroupStates(ZIO::Codec* archive)
{
    const bool reading = archive->isReading();
    uint32_t count = static_cast<uint32_t>(mGroupStates.size());
    ZUtils::Result result = archive->beginGroup("groupStates");
    // When writing, this stores the number of records; when reading, it overwrites count, which
    // then bounds the loop.
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("count", &count);
    if (ZUtils::failed(result))
        return result;
    if (reading)
        mGroupStates.clear();
    // Followed only when writing. When reading, the map was just cleared and is filled through
    // setGroupExpanded, so this iterator must not be dereferenced.
    auto record = mGroupStates.begin();
    for (uint32_t index = 0; index < count; ++index) {
        EntryKey group(reading ? nullptr : record->second.entry.get());
        uint8_t expanded = reading ? 0 : record->second.expanded;
        result = group.persist("group", archive);
        if (ZUtils::succeeded(result))
            result = archive->codeUInt8("expanded", &expanded);
        // A failure part way through a read keeps the groups restored so far.
        if (ZUtils::failed(result))
            return result;
        if (reading) {
            // A group no longer in the host keeps no record.
            ZUtils::Ptr<Entry> entry;
            // The key and flag were already read at this point, so skipping a vanished group does
            // not put the following records out of step.
            if (ZUtils::succeeded(group.getEntry(0, entry.put())) && entry)
                setGroupExpanded(entry.get(), expanded != 0);
        } else {
            ++record;
        }
    }
    return archive->endGroup("groupStates");
}

} // namespace ZStudio
