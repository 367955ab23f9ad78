/*
 * Shows an element group as a box that, while expanded, stacks the items of its members below its
 * header and grows to enclose them. Members are made by the timeline diagram and placed top to
 * bottom, and they report height changes back to this item, which moves the later ones and passes
 * its own new height to its listener, so nested groups settle from the inside out. mMembers holds
 * the stacking order and mMemberTable the index of each element in it; the two must change
 * together. A button at the lower left toggles the expansion, as does the command at the end.
 */
#include "TimelineElemGrpItemImpl.h"

#include <algorithm>

#include "DiagramParts.h"
#include "ItemMetrics.h"
#include "helpers/TimelineDiagramHelpers.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostPalette.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramPalette.h"

namespace ZStudio {

namespace {

// Two fills serve all display states: fillColourId() gives the selected one for every state but
// normal.
const ZUtils::UUID kGroupFill[2] = {kGroupForegroundFillColour, kGroupSelectedFillColour};
const ZMath::Vec4f kGroupLineDefaults[3] = {
    {0.1f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.9f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
const ZMath::Vec4f kGroupFillDefaults[3] = {
    {0.8f, 0.8f, 0.8f, 1.0f}, {0.9f, 0.8f, 0.3f, 1.0f}, {1.0f, 1.0f, 0.6f, 1.0f}};

} // namespace

TimelineElemGrpItemImpl::TimelineElemGrpItemImpl() : TimelineItemBase(DiagramParts::metric(kRowMarginMetric)) {}

// Detaches the members first: their items are counted on their own and may outlive the group,
// which is still their listener until then.
TimelineElemGrpItemImpl::~TimelineElemGrpItemImpl()
{
    removeAllMembers();
    mButton.releaseAll();
}

// The class has several interface bases, so each id needs the cast to its own face. The container
// id is refused here, before the base class could be asked about it. A face found here gets its
// reference here; other ids are left to the base.
ZUtils::Result TimelineElemGrpItemImpl::queryInterface(const ZUtils::UUID& id, void** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    void* face = nullptr;
    if (id == ElementItem::kIID || id == ElementGroupItem::kIID)
        face = static_cast<ElementGroupItem*>(this);
    else if (id == ElementItemListener::kIID)
        face = static_cast<ElementItemListener*>(this);
    else if (id == DiagramItemListener::kIID)
        face = static_cast<DiagramItemListener*>(this);
    else if (id == ContainerItem::kIID) {
        // A group item is no container item.
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
    if (!face)
        return TimelineItemBase::queryInterface(id, out);
    *out = face;
    addRef();
    return ZUtils::kSuccess;
}

// Null without a diagram or when the diagram is no timeline; callers test for it.
TimelineDiagram* TimelineElemGrpItemImpl::timeline() const
{
    // Not counted: the diagram may be going (it takes its items out as it goes).
    return dynamic_cast<TimelineDiagram*>(diagram());
}

bool TimelineElemGrpItemImpl::showsButton() const
{
    return element() != nullptr;
}

ZUtils::Result TimelineElemGrpItemImpl::setDiagram(Diagram* shownIn)
{
    // Must come before the base class takes the new diagram, as removeAllMembers() asks timeline()
    // for the one the members are still in. The button likewise leaves the old zone before the
    // root it hangs from moves.
    removeAllMembers();
    mButton.setZone(nullptr);
    const ZUtils::Result result = TimelineItemBase::setDiagram(shownIn);
    mButton.setZone(zone());
    if (shownIn && element() && mExpanded)
        rebuildMembers();
    return result;
}

// Members of the old element go before the new one is set. The size is reported even when
// collapsed or when the new element is null.
ZUtils::Result TimelineElemGrpItemImpl::setElement(ZUtils::Unknown* shown)
{
    removeAllMembers();
    const ZUtils::Result result = TimelineItemBase::setElement(shown);
    if (mExpanded)
        rebuildMembers();
    reportSize();
    return result;
}

ZUtils::Result TimelineElemGrpItemImpl::setTop(float top)
{
    // mInPlace lets the first call through even if the requested top equals the initial one, so
    // that members get placed at least once.
    if (top == getTop() && mInPlace)
        return ZUtils::kSuccess;
    mInPlace = true;
    TimelineItemBase::setTop(top);
    placeMembers(0);
    return ZUtils::kSuccess;
}

// Members lie one depth step nearer the camera than the group's body, and members of a nested
// group a further step.
ZUtils::Result TimelineElemGrpItemImpl::setDepth(float depth)
{
    TimelineItemBase::setDepth(depth);
    for (const Member& member : mMembers)
        member.item->setDepth(depth - DiagramParts::metric(kDepthStepMetric));
    markDirty(kDirtySize);
    return ZUtils::kSuccess;
}

// Hands out a counted reference, which the caller releases; null with success when there is no
// listener.
ZUtils::Result TimelineElemGrpItemImpl::getItemListener(DiagramItemListener** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = mListener;
    if (mListener)
        mListener->addRef();
    return ZUtils::kSuccess;
}

// Measured from the item's top, band included. With top 100, a last member at 180 that is 40 high
// and a bottom margin of 6, the height is 6 + 180 + 40 - 100 = 126. An expanded group without
// members is as high as a collapsed one. The members must be placed before this is right.
float TimelineElemGrpItemImpl::getHeight()
{
    const float collapsed = DiagramParts::metric(kBandMetric) + DiagramParts::metric(kRowHeightMetric);
    if (mMembers.empty())
        return collapsed;
    const Member& last = mMembers.back();
    return DiagramParts::metric(kBottomMarginMetric) + last.element->getTop() + last.element->getHeight() - getTop();
}

// Relative to the item's top: the body starts below the band and ends at the full height, since
// getHeight() counts the band too.
TimelineItemBase::Rectangle TimelineElemGrpItemImpl::bodyRectangle(float width)
{
    return {0.0f, DiagramParts::metric(kBandMetric), width, getHeight()};
}

float TimelineElemGrpItemImpl::handleY()
{
    return DiagramParts::metric(kBandMetric);
}

const ZUtils::UUID& TimelineElemGrpItemImpl::fillColourId(uint32_t state)
{
    return kGroupFill[state ? 1 : 0];
}

bool TimelineElemGrpItemImpl::usesColour(const ZUtils::UUID& colourId)
{
    return colourId == kLineColour[0] || colourId == kLineColour[1] || colourId == kFillColour[0] ||
           colourId == kTextColour[0] || colourId == kTextColour[1] || colourId == kGroupFill[0] ||
           colourId == kGroupFill[1];
}

ZMath::Vec4f TimelineElemGrpItemImpl::defaultFill(uint32_t state)
{
    return state ? ZMath::Vec4f(0.6f, 0.6f, 0.4f, 1.0f) : ZMath::Vec4f(0.6f, 0.6f, 0.6f, 1.0f);
}

// Starts from an empty list and adds the members in the order they are collected. Leaves the list
// empty when collapsed or when the element is no group. Does not report the new height; that is up
// to the caller.
void TimelineElemGrpItemImpl::rebuildMembers()
{
    removeAllMembers();
    ZUtils::Ptr<ZShowPlan::ElementGroup> group;
    if (!mExpanded || !element() || ZUtils::failed(group.query(element())))
        return;
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> members;
    TimelineDiagramHelpers::collectGroupMembers(group.get(), members);
    for (const ZUtils::Ptr<ZShowPlan::TimeElement>& member : members) {
        ZUtils::Ptr<ZShowPlan::Element> shown;
        if (ZUtils::succeeded(shown.query(member.get())))
            addMember(shown.get());
    }
}

// Does nothing when collapsed, outside a timeline diagram, for an element already in the table or
// for one that is no time element; `timed` serves only as that last test.
void TimelineElemGrpItemImpl::addMember(ZShowPlan::Element* shown)
{
    TimelineDiagram* in = timeline();
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    if (!mExpanded || !in || !shown || mMemberTable.count(shown) || ZUtils::failed(timed.query(shown)))
        return;
    Member member;
    if (ZUtils::failed(
            in->makeMemberItem(shown, getDepth() - DiagramParts::metric(kDepthStepMetric), member.item.put())) ||
        !member.item || ZUtils::failed(member.element.query(member.item.get())))
        return;
    member.item->setItemListener(static_cast<DiagramItemListener*>(this));
    mMembers.push_back(member);
    mMemberTable[shown] = mMembers.size() - 1;
    // Placed before it joins the diagram, so that it enters at its own row.
    placeMembers(mMembers.size() - 1);
    in->addItem(member.item.get());
}

void TimelineElemGrpItemImpl::removeMember(ZShowPlan::Element* shown)
{
    auto found = mMemberTable.find(shown);
    if (found == mMemberTable.end())
        return;
    const size_t index = found->second;
    // A copy, because it keeps the item and its element alive after the erase below.
    const Member member = mMembers[index];
    mMembers.erase(mMembers.begin() + static_cast<std::ptrdiff_t>(index));
    // Every index behind the erased one has shifted, so the table is made anew: taking out index 1
    // of four turns 2 and 3 into 1 and 2.
    mMemberTable.clear();
    for (size_t at = 0; at < mMembers.size(); ++at) {
        ZUtils::Ptr<ZShowPlan::Element> kept;
        if (ZUtils::succeeded(mMembers[at].element->getElement(kept.put())) && kept)
            mMemberTable[kept.get()] = at;
    }
    // The member that followed now has this index and moves up into the gap; when the last one
    // went, nothing moves.
    placeMembers(index);
    if (TimelineDiagram* in = timeline())
        in->removeItem(member.item.get());
    member.item->setItemListener(nullptr);
    member.item->setDiagram(nullptr);
}

// Members are detached even without a timeline diagram to take them out of. The listener is
// cleared before setDiagram(), so that call cannot come back here as a height change.
void TimelineElemGrpItemImpl::removeAllMembers()
{
    TimelineDiagram* in = timeline();
    for (const Member& member : mMembers) {
        if (in)
            in->removeItem(member.item.get());
        member.item->setItemListener(nullptr);
        member.item->setDiagram(nullptr);
    }
    mMembers.clear();
    mMemberTable.clear();
}

// Each top follows from the member before it, so those ahead of `from` must already be in place.
// With a group top of 100, a first-member offset of 30 and a row margin of 4, the first member
// sits at 134; if it is 40 high and the row gap is 6, the next sits at 180. A `from` past the end
// moves nothing and only marks the size.
void TimelineElemGrpItemImpl::placeMembers(size_t from)
{
    for (size_t index = from; index < mMembers.size(); ++index) {
        const float top =
            index == 0 ? getTop() + DiagramParts::metric(kFirstMemberMetric) + DiagramParts::metric(kRowMarginMetric)
                       : mMembers[index - 1].element->getTop() + mMembers[index - 1].element->getHeight() +
                             DiagramParts::metric(kRowGapMetric);
        mMembers[index].element->setTop(top);
    }
    markDirty(kDirtySize);
}

// The item's listener is told only if it also listens to element items. When that is an enclosing
// group, it places its later members again and reports in turn.
void TimelineElemGrpItemImpl::reportSize()
{
    markDirty(kDirtySize);
    ZUtils::Ptr<ElementItemListener> listener;
    if (mListener && ZUtils::succeeded(listener.query(mListener)))
        listener->itemHeightChanged(static_cast<ElementGroupItem*>(this), getHeight());
}

// A null element, or one already in the wanted state, changes nothing and still succeeds. While
// collapsed the table is empty and addMember() refuses, so a new member appears only when
// expanding collects them all.
ZUtils::Result TimelineElemGrpItemImpl::setMember(bool isMember, ZShowPlan::Element* shown)
{
    if (!shown || (mMemberTable.count(shown) != 0) == isMember)
        return ZUtils::kSuccess;
    isMember ? addMember(shown) : removeMember(shown);
    reportSize();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineElemGrpItemImpl::setExpanded(bool expanded)
{
    if (expanded == mExpanded)
        return ZUtils::kSuccess;
    // Set before the rebuild, because rebuildMembers() and addMember() both do nothing while it is
    // false.
    mExpanded = expanded;
    expanded ? rebuildMembers() : removeAllMembers();
    reportSize();
    if (TimelineDiagram* in = timeline())
        in->setGroupExpanded(entry(), expanded);
    return ZUtils::kSuccess;
}

// The height passed in is not used: placeMembers() asks each member for its own. The report goes
// out even when the item is not among the members.
ZUtils::Result TimelineElemGrpItemImpl::itemHeightChanged(ElementItem* item, float)
{
    for (size_t index = 0; index < mMembers.size(); ++index)
        if (mMembers[index].element.get() == item) {
            placeMembers(index);
            break;
        }
    reportSize();
    return ZUtils::kSuccess;
}

// The button must come directly after the body (part 0) and the handles, as classifyHit(),
// handleEvent() and buildButton() know it by the index 1 + handleCount().
void TimelineElemGrpItemImpl::appendExtraParts(std::vector<DiagramParts::PickablePart>& parts,
                                               const ZMath::Vec3<float>& at)
{
    if (mButtonFill)
        parts.push_back({mButtonFill.get(), ZMath::Vec3<float>(at.x + mButtonAt.x, at.y + mButtonAt.y, at.z)});
}

// The button sits on the body's lower edge, so a change of size moves it and it is built again.
void TimelineElemGrpItemImpl::partsChanged()
{
    buildButton();
}

void TimelineElemGrpItemImpl::buildButton()
{
    mButton.releaseAll();
    // A null fill also means no button to the pick, hit and press code, so it has to be cleared
    // before the early return.
    mButtonFill = nullptr;
    if (!showsButton() || !zone() || !root())
        return;
    const float b = DiagramParts::metric(kButtonMetric) / 2.0f;
    const float unit = DiagramParts::metric(kDepthStepMetric);
    const float width = DiagramParts::metric(kLineWidthMetric);
    // The button's centre, half a button in from the left and up from the body's lower edge: for a
    // size of 12 and a lower edge at 126 that is (6, 120), covering 0 to 12 and 114 to 126.
    mButtonAt = ZMath::Vec3<float>(b, body().y1 - b, 0.0f);
    ZUtils::Ptr<ZScene::Transform> place = DiagramParts::transformAt(mButtonAt, root());
    // The transform enters the zone before the looks that hang from it.
    mButton.setExtra(place.get());
    const float sign = 0.6f * b;
    for (uint32_t state = 0; state < 3; ++state) {
        const ZMath::Vec4f line = DiagramParts::paletteColour(kLineColour[state], kGroupLineDefaults[state]);
        const ZMath::Vec4f fill = DiagramParts::paletteColour(kFillColour[state], kGroupFillDefaults[state]);
        // Fill, outline and sign lie at 0.5, 0.75 and 0.8 of a depth step in front of the item, so
        // each covers the one before and all stay behind the members, a full step in front.
        ZUtils::Ptr<ZScene::MeshData> square = DiagramParts::rectangle(-b, -b, b, b, -0.5f * unit, fill, true);
        // The squares of all states have the same corners, so the first one serves for picking
        // whichever look is shown.
        if (state == 0)
            mButtonFill = square;
        ZUtils::Ptr<ZScene::Mesh> look = DiagramParts::meshOf(square.get(), place.get());
        if (!look)
            continue;
        look->addMeshData(DiagramParts::rectangleOutline(-b, -b, b, b, width, -0.75f * unit, line).get());
        // "-" while expanded, "+" while collapsed.
        look->addMeshData(
            DiagramParts::line({-sign, 0.0f, -0.8f * unit}, {sign, 0.0f, -0.8f * unit}, 2.0f * width, line).get());
        if (!mExpanded)
            look->addMeshData(
                DiagramParts::line({0.0f, -sign, -0.8f * unit}, {0.0f, sign, -0.8f * unit}, 2.0f * width, line).get());
        mButton.setEntry(state, look.get());
    }
    const uint32_t buttonPart = 1 + handleCount();
    mButton.select(highlightedPart() == static_cast<int32_t>(buttonPart) ? kStateHighlighted : displayState());
}

// Ownership is tested first, because a part index means nothing in another item's hit.
uint32_t TimelineElemGrpItemImpl::classifyHit(ZScene::Intersection* hit)
{
    if (ownsHit(hit) && mButtonFill && hit->getIndex() == 1 + handleCount())
        return kHitExpandButton;
    return TimelineItemBase::classifyHit(hit);
}

// Returns `kind` unchanged when the event is not for the button, and 0 once it has been used. The
// button must already be highlighted, so the press relies on an earlier highlight of that part.
// Modifier keys or another button leave the event alone.
int32_t TimelineElemGrpItemImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> pressed;
    ZUtils::Ptr<ViewportPointer> pointer;
    // A single plain press of the first button on the highlighted button toggles.
    if (kind != kViewportEventKind || !mButtonFill || highlightedPart() != static_cast<int32_t>(1 + handleCount()) ||
        !event || ZUtils::failed(pressed.query(event)) || ZUtils::failed(pointer.query(event)) ||
        !pointer->isButtonDown(kFirstButton) || pressed->getKind() != kViewportClick ||
        (pointer->getModifiers() & kModifierMask))
        return kind;
    applyExpanded(!mExpanded);
    pressed->setHandled(true);
    return 0;
}

ZUtils::Result TimelineElemGrpItemImpl::addContextMenuItems(float x, float y, ContextMenu* menu)
{
    if (!menu)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // The item goes into the context as object 2, where ExpandGroupItemCmd looks first.
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(2, static_cast<ElementGroupItem*>(this));
    if (ZUtils::Ptr<CommandItem> expand =
            createClassCommandMenuItem(kExpandGroupItemCommandClass, 0, 0, context.get(), "Expand", 1, 0))
        menu->addItem(expand.get(), 1, 0);
    return TimelineItemBase::addContextMenuItems(x, y, menu);
}

ExpandGroupItemCmd::ExpandGroupItemCmd()
{
    setName("zstudio:showplan:elementGroupItem.expand");
    setText("Expand/Collapse");
}

// Takes the item from object 2 of the context, else finds it in the diagram (object 0) by the
// group (object 1), which may be an entry or something an entry can be found for. An item that is
// no group item ends as invalid data.
ZUtils::Result ExpandGroupItemCmd::onExecute(ZMessage::Message* context)
{
    if (!context)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<ElementGroupItem> item = messageObject<ElementGroupItem>(context, 2);
    if (!item) {
        ZUtils::Ptr<TimelineDiagram> diagram = messageObject<TimelineDiagram>(context, 0);
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ZUtils::Unknown> group = messageObject<ZUtils::Unknown>(context, 1);
        if (diagram && group) {
            if (ZUtils::failed(entry.query(group.get())))
                entry = findEntry(group.get());
            ZUtils::Ptr<DiagramItem> shown;
            if (entry && ZUtils::succeeded(diagram->findItem(entry.get(), shown.put())) && shown)
                item.query(shown.get());
        }
    }
    if (!item)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // Toggles unless the context carries the enabled field, whose value then decides: a collapsed
    // group expands without the field but stays collapsed when it is false.
    bool expanded = !item->isExpanded();
    ZUtils::Ptr<ZMessage::Field> checked;
    if (ZUtils::succeeded(context->getField(kEnabledField, checked.put())) && checked)
        expanded = checked->getBool();
    return item->applyExpanded(expanded);
}

} // namespace ZStudio
