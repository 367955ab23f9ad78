// What every element item shares (TimelineItemBase.h), and the element and plan items.
// Index:
//   TimelineItemBase (construction, setDiagram, setElement)   the shown element
//   planChanged, elementChanged, paletteChanged, showState    dirty bits and states
//   setSelected, highlighting, getToolTip, setDepth, setTop   the item operations
//   buildBody, buildLabel, placeLabel, buildHandles, place    the parts, by dirty bit
//   refresh, getItemBounds, pick, connector answers           brought up to date
//   TimelineElementItemImpl, TimelineContainerItemImpl        the two classes' shapes
#include "TimelineItemBase.h"

#include <algorithm>
#include <string>

#include "DiagramParts.h"
#include "ItemMetrics.h"
#include "helpers/TimelineDiagramHelpers.h"
#include "zscenerenderables/TextLayer.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostPalette.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplandiagram/DiagramMgr.h"

namespace ZStudio {

namespace {

// Fallbacks for the outline, indexed by state as in buildBody. Entry 0 also serves buildLabel as
// the fallback text colour in both states.
const ZMath::Vec4f kItemLineDefaults[2] = {{0.1f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.9f, 0.2f, 1.0f}};

// A missing transform reads as the origin, so callers can compute with the result and need a null
// test just before they write back.
ZMath::Vec3<float> positionOf(ZScene::Transform* transform)
{
    ZMath::Vec3<float> position(0.0f, 0.0f, 0.0f);
    if (transform)
        transform->getPosition(position);
    return position;
}

} // namespace

// The root starts without a parent and at x 0; place() later moves it to the element's start. mTop
// and the root's y begin with the same value, and setTop keeps them equal.
TimelineItemBase::TimelineItemBase(float originY) : mTop(originY)
{
    mRoot = DiagramParts::transformAt({0.0f, originY, 0.0f}, nullptr);
}

// The parts hang under mRoot, so they are let go first and the root leaves the zone last.
TimelineItemBase::~TimelineItemBase()
{
    mHandles.clear();
    mFill.releaseAll();
    mOutline.releaseAll();
    mLabel.releaseAll();
    if (mZone && mRoot)
        mZone->removeNode(mRoot.get());
}

// Moves the item between diagrams in three steps: empty the old zone, move the root, then give the
// part sets the new zone. Handles are not carried over, since each is built for one zone; the
// dirty bits have refresh() make them again.
ZUtils::Result TimelineItemBase::setDiagram(Diagram* diagram)
{
    // Leaving the diagram takes every part out of its zone.
    mHandles.clear();
    // The table holds indices into mHandles, so the two are cleared together; a leftover entry
    // would index past the end of the vector.
    mHandleTable.clear();
    mFill.setZone(nullptr);
    mOutline.setZone(nullptr);
    mLabel.setZone(nullptr);
    mDiagram = diagram;
    mZone = DiagramParts::moveToItemZone(mRoot.get(), mZone.get(), diagram);
    mFill.setZone(mZone.get());
    mOutline.setZone(mZone.get());
    mLabel.setZone(mZone.get());
    mDirty |= kDirtyConnectors | kDirtyLabel;
    return ZUtils::kSuccess;
}

// Both pointers are dropped first, so a null element or a failed lookup leaves no entry of the
// previous element behind. planChanged() then compares the new element with the cached times, and
// the label is marked separately because planChanged() does not cover names.
ZUtils::Result TimelineItemBase::setElement(ZUtils::Unknown* element)
{
    mElement = nullptr;
    mEntry = nullptr;
    if (element)
        mElement.query(element);
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    if (mElement && entries)
        entries->findEntry(mElement.get(), mEntry.put());
    planChanged();
    mDirty |= kDirtyLabel;
    return ZUtils::kSuccess;
}

// Having no element is not an error: the result is success with a null *out, so callers must test
// the pointer too.
ZUtils::Result TimelineItemBase::getElement(ZShowPlan::Element** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    if (mElement)
        mElement->queryInterface(ZShowPlan::Element::kIID, reinterpret_cast<void**>(out));
    return ZUtils::kSuccess;
}

// Yields an unset time when there is no element, no connector for that point, or the connector
// leaves the time alone. Callers have to test isSet() before turning it into a length.
ZShowPlan::Time TimelineItemBase::connectorTime(uint32_t pointId)
{
    ZShowPlan::Time time = ZShowPlan::Time::unset();
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    if (mElement && ZUtils::succeeded(mElement->getTimeConnector(pointId, connector.put())) && connector)
        connector->getTime(&time);
    return time;
}

// Uses the diagram's own scale when it is a timeline, so that items agree with it. Otherwise the
// value is divided by 1,000,000 and multiplied by the scale metric: with a metric of 10, a value
// of 2,500,000 gives 25. The division comes before the narrowing to float, which keeps large times
// precise.
float TimelineItemBase::lengthOf(ZShowPlan::Time time)
{
    ZUtils::Ptr<TimelineDiagram> timeline;
    if (mDiagram && ZUtils::succeeded(timeline.query(mDiagram)))
        return timeline->timeToLength(time);
    return static_cast<float>(static_cast<long double>(time.value()) / 1000000.0L) *
           DiagramParts::metric(kTimeScaleMetric);
}

// Compares with the values cached by the last refresh() and just sets bits; nothing is rebuilt
// here. An element that starts later with the same duration gets a new position but keeps its
// body. The connectors are marked regardless, because a point inside the element can move while
// start and duration stay the same.
ZUtils::Result TimelineItemBase::planChanged()
{
    ZShowPlan::Time duration = ZShowPlan::Time::unset();
    if (mElement)
        mElement->getDuration(&duration);
    if (duration != mCachedDuration)
        mDirty |= kDirtySize;
    if (connectorTime(ZShowPlan::kStartPoint) != mCachedStart)
        mDirty |= kDirtyPosition;
    mDirty |= kDirtyConnectors;
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineItemBase::elementChanged()
{
    mDirty |= kDirtyLabel;
    return ZUtils::kSuccess;
}

// The handles hear of each colour, even one the item itself does not use. The result speaks for
// the item's own parts alone.
bool TimelineItemBase::paletteChanged(const ZUtils::UUID& colourId)
{
    for (const std::unique_ptr<ConnectorRepImpl>& handle : mHandles)
        handle->noteChange(colourId);
    if (!usesColour(colourId))
        return false;
    mDirty |= kDirtyColours;
    return true;
}

// Switches between looks that are already built, so it is cheap enough for selection and highlight
// changes and needs no dirty bit.
void TimelineItemBase::showState()
{
    mFill.select(itemState());
    mOutline.select(itemState());
    mLabel.select(itemState());
    // Part numbers count the item's own parts first, so handle n answers to part n + kOwnParts. A
    // highlighted handle overrides the item's state; the others follow it.
    for (size_t index = 0; index < mHandles.size(); ++index)
        mHandles[index]->setState(mHighlightEnabled && mHighlighted == static_cast<int32_t>(index + kOwnParts)
                                      ? kStateHighlighted
                                      : itemState());
    // Lets a derived class bring its additional parts into the same state.
    partsChanged();
}

ZUtils::Result TimelineItemBase::setSelected(bool selected)
{
    if (selected == mSelected)
        return ZUtils::kSuccess;
    mSelected = selected;
    showState();
    return ZUtils::kSuccess;
}

// Forgetting the part means that enabling again does not light up an old one. highlightPart()
// still records a part while highlighting is off; showState() tests the flag before showing it on
// a handle.
ZUtils::Result TimelineItemBase::setHighlightEnabled(bool enabled)
{
    mHighlightEnabled = enabled;
    if (!enabled)
        mHighlighted = -1;
    showState();
    return ZUtils::kSuccess;
}

// pick() hands out the item itself as the hit's node, and this recognises it again. Both sides are
// compared as TimelineDiagramItem pointers, because with several base classes the same object can
// have different addresses.
bool TimelineItemBase::isOwnHit(ZScene::Intersection* hit)
{
    ZUtils::Ptr<ZUtils::Unknown> node;
    ZUtils::Ptr<TimelineDiagramItem> item;
    return hit && ZUtils::succeeded(hit->getNode(node.put())) && node && ZUtils::succeeded(item.query(node.get())) &&
           item.get() == static_cast<TimelineDiagramItem*>(this);
}

// A null hit or one on another item counts as part -1, which clears the highlight. The comparison
// spares the reselecting while the pointer stays on one part.
ZUtils::Result TimelineItemBase::highlightPart(ZScene::Intersection* hit)
{
    const int32_t part = isOwnHit(hit) ? static_cast<int32_t>(hit->getIndex()) : -1;
    if (part == mHighlighted)
        return ZUtils::kSuccess;
    mHighlighted = part;
    showState();
    return ZUtils::kSuccess;
}

// The text lives in mTip, so the returned pointer holds until the next call or the item's end.
// Over a connector "In" of an element "Fade" it reads "In: Fade"; elsewhere it is the name alone.
const char* TimelineItemBase::getToolTip(ZScene::Intersection* hit)
{
    const std::string name = mEntry ? mEntry->getName() : "";
    mTip = name;
    // The order of the tests matters: the index is unsigned, so subtracting kOwnParts from a
    // smaller one would wrap round to a huge number.
    if (isOwnHit(hit) && hit->getIndex() >= kOwnParts && hit->getIndex() - kOwnParts < mHandles.size()) {
        const char* connector = mHandles[hit->getIndex() - kOwnParts]->connector()->getName();
        mTip = std::string(connector ? connector : "") + ": " + name;
    }
    return mTip.c_str();
}

// The three coordinates have separate owners: place() sets x, setTop() y and this z. Each reads
// the position first and changes its own coordinate, so the other two survive.
ZUtils::Result TimelineItemBase::setDepth(float depth)
{
    if (depth == mDepth)
        return ZUtils::kSuccess;
    mDepth = depth;
    ZMath::Vec3<float> position = positionOf(mRoot.get());
    position.z = depth;
    if (mRoot)
        mRoot->setPosition(position);
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineItemBase::setTop(float top)
{
    mTop = top;
    ZMath::Vec3<float> position = positionOf(mRoot.get());
    position.y = top;
    if (mRoot)
        mRoot->setPosition(position);
    return ZUtils::kSuccess;
}

// Refreshes first, as the handles asked below may be out of date. Their entries go into the menu
// before the commands of the element's class.
ZUtils::Result TimelineItemBase::addContextMenuItems(float x, float y, ContextMenu* menu)
{
    if (!menu)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    refresh();
    const ZMath::Vec3<float> at = positionOf(mRoot.get());
    for (const std::unique_ptr<ConnectorRepImpl>& handle : mHandles)
        handle->addContextMenuItems(x, y, at, menu);
    ZUtils::Ptr<ClassDesc> description;
    if (mEntry && ZUtils::succeeded(mEntry->getClassDesc(description.put())) && description)
        description->addContextCommands(mElement.get(), menu);
    return ZUtils::kSuccess;
}

// Builds fill and outline once for each state, so that a later change of state is a mere
// selection. It also sets mBody, which placeLabel(), getItemBounds() and a derived class's layout
// can rely on afterwards.
void TimelineItemBase::buildBody()
{
    const ZShowPlan::Time start = connectorTime(ZShowPlan::kStartPoint);
    const ZShowPlan::Time end = connectorTime(ZShowPlan::kEndPoint);
    // With the start at length 20 and the end at 50 the box is 30 wide. An unset end or start
    // counts as 0, and the smallest width then applies, so a very short element still has a box to
    // see and pick.
    const float length = start.isSet() && end.isSet() ? lengthOf(end) - lengthOf(start) : 0.0f;
    mBody = bodyRectangle(std::max(length, DiagramParts::metric(kSmallestWidthMetric)));
    const float unit = DiagramParts::metric(kDepthStepMetric);
    const float width = DiagramParts::metric(kLineWidthMetric);
    mFill.releaseAll();
    mOutline.releaseAll();
    for (uint32_t state = 0; state < 2; ++state) {
        const ZMath::Vec4f fill = DiagramParts::paletteColour(fillColourId(state), defaultFill(state));
        const ZMath::Vec4f line = DiagramParts::paletteColour(kLineColour[state], kItemLineDefaults[state]);
        // The fill's mesh data is kept because pick() tests the ray against it; the outline's is
        // needed for drawing alone.
        mFillData[state] = DiagramParts::rectangle(mBody.x0, mBody.y0, mBody.x1, mBody.y1, 0.0f, fill, true);
        // Fill, outline and label lie at 0, -0.5 and -0.8 of a depth step, so they do not share a
        // plane and all stay within one step of the item's depth.
        ZUtils::Ptr<ZScene::MeshData> outline =
            DiagramParts::rectangleOutline(mBody.x0, mBody.y0, mBody.x1, mBody.y1, width, -0.5f * unit, line);
        mFill.setEntry(state, DiagramParts::meshOf(mFillData[state].get(), mRoot.get()).get());
        mOutline.setEntry(state, DiagramParts::meshOf(outline.get(), mRoot.get()).get());
    }
    mFill.select(itemState());
    mOutline.select(itemState());
}

// Makes the text layers for both states at the origin; placeLabel() must follow to position and
// shorten them, which refresh() sees to. Without an entry, or in an item that shows no label, the
// old label is just removed.
void TimelineItemBase::buildLabel()
{
    mLabel.releaseAll();
    mLabelName.clear();
    if (!showsLabel() || !mEntry)
        return;
    // An object without a name is called by its number, as the host's tree lists it.
    std::string name = mEntry->getName() ? mEntry->getName() : "";
    ObjectId id;
    // An unnamed object with number 42 is labelled "#42". If the number cannot be had either, the
    // label stays empty.
    if (name.empty() && ZUtils::succeeded(mEntry->getObjectId(&id)))
        name = "#" + std::to_string(id.number);
    ZUtils::Ptr<ZScene::Transform> place = DiagramParts::transformAt(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), mRoot.get());
    if (!place)
        return;
    mLabelName = name;
    // Kept with the label so that placeLabel() can find the transform again and move both texts at
    // once.
    mLabel.setExtra(place.get());
    const float height = DiagramParts::metric(kLabelSizeMetric);
    for (uint32_t state = 0; state < 2; ++state) {
        ZUtils::Ptr<ZScene::TextLayer> text = DiagramParts::textLabel(
            name.c_str(), height, DiagramParts::paletteColour(kTextColour[state], kItemLineDefaults[0]), 0,
            place.get());
        if (!text)
            return;
        mLabel.setEntry(state, text.get());
    }
    mLabel.select(itemState());
}

// Leaves room for an icon at the box's start. With margin 2, icon size 16 and gap 4 the text
// begins 22 into the box, and a box 100 wide leaves it 74. Vertically it is centred: a label of 12
// in a box of 24 starts 6 from the edge.
void TimelineItemBase::placeLabel()
{
    ZUtils::Ptr<ZScene::Transform> place;
    if (!mLabel.extra() || ZUtils::failed(place.query(mLabel.extra())))
        return;
    const float gap = DiagramParts::metric(kLabelGapMetric);
    const float inside = DiagramParts::metric(kIconMarginMetric) + DiagramParts::metric(kIconSizeMetric) + gap;
    const float y = mBody.y0 + (mBody.y1 - mBody.y0 - DiagramParts::metric(kLabelSizeMetric)) / 2.0f;
    place->setPosition(ZMath::Vec3<float>(mBody.x0 + inside, y, -0.8f * DiagramParts::metric(kDepthStepMetric)));
    // The label stays inside its box, in the box's text colour: a name longer than the
    // room is shortened at the box's end, so that it never runs into the next box's.
    const float room = mBody.x1 - mBody.x0 - inside - gap;
    std::string shown;
    for (uint32_t state = 0; state < 2; ++state)
        if (ZUtils::Ptr<ZScene::TextLayer> text; ZUtils::succeeded(text.query(mLabel.entry(state)))) {
            // The fitting starts from the full mLabelName, not the text now shown, so a box that
            // grows gets its letters back. State 0 is fitted first and state 1 takes over the
            // result, so both read the same; the loop's order matters.
            if (state == 0)
                shown = DiagramParts::fittedText(text.get(), mLabelName, room);
            else
                text->setText(shown.c_str());
        }
}

// Without a zone or an element there are no handles; setDiagram() and setElement() mark them
// dirty, so they are built once both are there.
void TimelineItemBase::buildHandles()
{
    mHandles.clear();
    mHandleTable.clear();
    if (!mZone || !mElement)
        return;
    std::vector<ZUtils::Ptr<ZShowPlan::TimeConnector>> connectors;
    TimelineDiagramHelpers::collectTimeConnectors(mElement.get(), connectors);
    const ZShowPlan::Time start = connectorTime(ZShowPlan::kStartPoint);
    const float origin = start.isSet() ? lengthOf(start) : 0.0f;
    for (const ZUtils::Ptr<ZShowPlan::TimeConnector>& connector : connectors) {
        ZShowPlan::Time time = ZShowPlan::Time::unset();
        connector->getTime(&time);
        // Relative to the element's start, because the handles hang under the root and place()
        // puts that at the start. A start at 20 and a connector at 35 give 15.
        const float x = time.isSet() ? lengthOf(time) - origin : 0.0f;
        const uint32_t index = static_cast<uint32_t>(mHandles.size());
        // Must be the handle's position in mHandles, since the lookups by point id index the
        // vector with it.
        mHandleTable[connector->getPointId()] = index;
        mHandles.push_back(std::make_unique<ConnectorRepImpl>(connector.get(), index, mRoot.get(),
                                                              ZMath::Vec2<float>(x, handleY()), mZone.get()));
    }
    // New handles have no state yet, so the present selection and highlight are applied to them.
    showState();
}

void TimelineItemBase::place()
{
    const ZShowPlan::Time start = connectorTime(ZShowPlan::kStartPoint);
    ZMath::Vec3<float> position = positionOf(mRoot.get());
    position.x = start.isSet() ? lengthOf(start) : 0.0f;
    if (mRoot)
        mRoot->setPosition(position);
}

// Brings the parts up to date on demand: changes just set bits, and the methods that need current
// parts call this first. Several changes in a row thus cost one rebuild. Without an element the
// bits stay set and wait for one.
void TimelineItemBase::refresh()
{
    if (!mDirty || !mElement)
        return;
    if (mDirty & kDirtyConnectors)
        buildHandles();
    if (mDirty & (kDirtySize | kDirtyColours))
        buildBody();
    if (mDirty & (kDirtyLabel | kDirtyColours))
        buildLabel();
    // Must come after buildBody() and buildLabel(): it reads the new mBody and moves the transform
    // the new label hangs on. A change of size alone keeps the text layers but fits them anew.
    if (mDirty & (kDirtyLabel | kDirtySize | kDirtyColours))
        placeLabel();
    if (mDirty & kDirtyPosition)
        place();
    if (mDirty & (kDirtySize | kDirtyColours))
        partsChanged();
    // These are what planChanged() compares with next time, so they are stored once the parts
    // match them.
    mElement->getDuration(&mCachedDuration);
    mCachedStart = connectorTime(ZShowPlan::kStartPoint);
    mDirty = 0;
}

// Covers the body alone, without handles or label, and is flat: both z values are the item's
// depth. An item without an element has no bounds and says so with kNotImplemented.
ZUtils::Result TimelineItemBase::getItemBounds(ZMath::Box3f* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    refresh();
    if (!mElement)
        return ZUtils::kNotImplemented;
    const ZMath::Vec3<float> at = positionOf(mRoot.get());
    *out = ZMath::Box3f(at.x + mBody.x0, at.y + mBody.y0, at.z, at.x + mBody.x1, at.y + mBody.y1, at.z);
    return ZUtils::kSuccess;
}

// Sends a ray along z through the point and tests the fill of the present state, the handles and
// then a derived class's extra parts. Keep that order, as the readers of a hit expect the item's
// own parts before the handles.
ZUtils::Result TimelineItemBase::pick(float x, float y, ZScene::Intersection** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    refresh();
    const ZMath::Vec3<float> at = positionOf(mRoot.get());
    std::vector<DiagramParts::PickablePart> parts;
    parts.push_back({mFillData[itemState()].get(), at});
    for (const std::unique_ptr<ConnectorRepImpl>& handle : mHandles)
        handle->appendPart(parts, at);
    appendExtraParts(parts, at);
    const ZMath::Rayf ray(ZMath::Vec3<float>(x, y, DiagramParts::metric(kNearDepthMetric)),
                          ZMath::Vec3<float>(x, y, DiagramParts::metric(kFarDepthMetric)));
    return DiagramParts::pickAlongRay(ray, true, parts, static_cast<TimelineDiagramItem*>(this), out);
}

// Lets a connection follow a handle by naming its transform's world matrix as the input. The
// caller receives a reference to the node and must release it. Because a refresh can replace the
// handles, the answer should be fetched again after the plan changes.
ZUtils::Result TimelineItemBase::getConnectorInput(ZShowPlan::Connector* connector, ZScene::Node** node,
                                                   uint32_t* attribute, uint32_t* slot)
{
    refresh();
    if (!connector || !node || !attribute || !slot)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    auto found = mHandleTable.find(connector->getPointId());
    // Point ids repeat from element to element, so finding the id is not enough: the start
    // connector of another element has to be turned away.
    if (found == mHandleTable.end() || mHandles[found->second]->connector() != connector)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *node = mHandles[found->second]->handleTransform();
    (*node)->addRef();
    *attribute = ZScene::kAttrWorldMatrix;
    *slot = 0;
    return ZUtils::kSuccess;
}

// Adds the handle's offset to the root's position: a root at (20, 5) and a handle at (15, 8) give
// (35, 13), at the root's depth.
ZUtils::Result TimelineItemBase::getConnectorPoint(ZShowPlan::Connector* connector, ZMath::Vec3<float>* out)
{
    refresh();
    if (!connector || !out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    auto found = mHandleTable.find(connector->getPointId());
    if (found == mHandleTable.end() || mHandles[found->second]->connector() != connector)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const ZMath::Vec3<float> root = positionOf(mRoot.get());
    const ZMath::Vec2<float>& handle = mHandles[found->second]->position();
    *out = ZMath::Vec3<float>(root.x + handle.x, root.y + handle.y, root.z);
    return ZUtils::kSuccess;
}

uint32_t TimelineItemBase::classifyHit(ZScene::Intersection* hit)
{
    if (!isOwnHit(hit))
        return kHitElsewhere;
    return hit->getIndex() < kOwnParts ? kHitBody : kHitConnector;
}

// A bad argument or a hit on another item raises an error, while an own hit that is on no handle
// quietly returns kFailure. On success the caller owns a reference to the connector.
ZUtils::Result TimelineItemBase::getHitConnector(ZScene::Intersection* hit, ZShowPlan::Connector** out)
{
    if (!out || !isOwnHit(hit))
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const uint32_t index = hit->getIndex();
    if (index < kOwnParts || index - kOwnParts >= mHandles.size())
        return ZUtils::kFailure;
    *out = mHandles[index - kOwnParts]->connector();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// The element item: a row of the band and the box under it.

TimelineElementItemImpl::TimelineElementItemImpl() : TimelineItemBase(DiagramParts::metric(kRowMarginMetric)) {}

ZUtils::Result TimelineElementItemImpl::queryInterface(const ZUtils::UUID& id, void** out)
{
    // An element item is no container item.
    if (id == ContainerItem::kIID) {
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
    return TimelineItemBase::queryInterface(id, out);
}

// Must agree with bodyRectangle() and handleY(). With a band of 10 and a row of 24 the height is
// 34, the box spans 10 to 34 and the handles sit at 10, where band and box meet. The margin given
// to the constructor is not included.
float TimelineElementItemImpl::getHeight()
{
    return DiagramParts::metric(kBandMetric) + DiagramParts::metric(kRowHeightMetric);
}

TimelineItemBase::Rectangle TimelineElementItemImpl::bodyRectangle(float width)
{
    const float band = DiagramParts::metric(kBandMetric);
    return {0.0f, band, width, band + DiagramParts::metric(kRowHeightMetric)};
}

float TimelineElementItemImpl::handleY()
{
    return DiagramParts::metric(kBandMetric);
}

const ZUtils::UUID& TimelineElementItemImpl::fillColourId(uint32_t state)
{
    return kFillColour[state];
}

// Has to name each colour that buildBody() and buildLabel() look up; one left out would keep its
// old look after a palette change.
bool TimelineElementItemImpl::usesColour(const ZUtils::UUID& colourId)
{
    return colourId == kLineColour[0] || colourId == kLineColour[1] || colourId == kFillColour[0] ||
           colourId == kFillColour[1] || colourId == kTextColour[0] || colourId == kTextColour[1];
}

ZMath::Vec4f TimelineElementItemImpl::defaultFill(uint32_t state)
{
    return state ? ZMath::Vec4f(0.9f, 0.8f, 0.3f, 1.0f) : ZMath::Vec4f(0.4f, 0.6f, 0.9f, 1.0f);
}

// The plan item: the shown group's bar.

TimelineContainerItemImpl::TimelineContainerItemImpl() : TimelineItemBase(0.0f) {}

// The bar has no band above it, so its height equals its box's, and the handles sit halfway down
// instead of on an edge.
float TimelineContainerItemImpl::getHeight()
{
    return DiagramParts::metric(kBarHeightMetric);
}

TimelineItemBase::Rectangle TimelineContainerItemImpl::bodyRectangle(float width)
{
    return {0.0f, 0.0f, width, DiagramParts::metric(kBarHeightMetric)};
}

float TimelineContainerItemImpl::handleY()
{
    return DiagramParts::metric(kBarHeightMetric) * 0.5f;
}

const ZUtils::UUID& TimelineContainerItemImpl::fillColourId(uint32_t state)
{
    return kFillColour[state];
}

// Fill and outline colours alone; for a text colour paletteChanged() returns false and marks
// nothing.
bool TimelineContainerItemImpl::usesColour(const ZUtils::UUID& colourId)
{
    return colourId == kLineColour[0] || colourId == kLineColour[1] || colourId == kFillColour[0] ||
           colourId == kFillColour[1];
}

// Handed to the palette lookup as the fallback: a plain grey in state 0, a yellowish one in state
// 1.
ZMath::Vec4f TimelineContainerItemImpl::defaultFill(uint32_t state)
{
    return state ? ZMath::Vec4f(0.6f, 0.6f, 0.4f, 1.0f) : ZMath::Vec4f(0.6f, 0.6f, 0.6f, 1.0f);
}

} // namespace ZStudio
