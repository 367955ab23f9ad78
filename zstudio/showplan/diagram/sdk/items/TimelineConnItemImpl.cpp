/*
 * Draws one connection as a horizontal leg followed by a vertical one, with arrowheads and unseen
 * bands for picking. Most setters only mark the item dirty, and the work happens in refresh(),
 * which the bounds, pick, arrow count and delta calls run first: it reads both end points again
 * and calls rebuild() when they moved or the flag is set. The geometry is relative to the start
 * point, which mPlace carries, while depth is built into the meshes. Both state sets follow the
 * same zone and the same selection.
 */
#include "TimelineConnItemImpl.h"

#include <algorithm>
#include <vector>

#include "DiagramParts.h"
#include "ItemMetrics.h"
#include "helpers/OutParameters.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostPalette.h"
#include "zsshowplandiagram/DiagramMgr.h"

namespace ZStudio {

namespace {

// Indexed by display state (normal, selected) and used when the palette has no answer for the line
// colour.
const ZMath::Vec4f kConnLineDefaults[2] = {{0.1f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.9f, 0.2f, 1.0f}};

} // namespace

TimelineConnItemImpl::TimelineConnItemImpl()
{
    mPlace = DiagramParts::transformAt({0.0f, 0.0f, 0.0f}, nullptr);
}

// Leaves the zone while mPlace and the looks hanging from it still live.
TimelineConnItemImpl::~TimelineConnItemImpl()
{
    setDiagram(nullptr);
}

// The looks leave the old zone before their transform mPlace does, and the sets get the new zone
// only once mPlace is in it. Since releaseAll() drops the prebuilt looks, the dirty flag is what
// brings them back at the next refresh.
ZUtils::Result TimelineConnItemImpl::setDiagram(Diagram* diagram)
{
    mLines.releaseAll();
    mHeads.releaseAll();
    mLines.setZone(nullptr);
    mHeads.setZone(nullptr);
    mDiagram = diagram;
    mZone = DiagramParts::moveToItemZone(mPlace.get(), mZone.get(), diagram);
    mLines.setZone(mZone.get());
    mHeads.setZone(mZone.get());
    mDirty = true;
    return ZUtils::kSuccess;
}

// Only swaps prebuilt looks. mSelected is kept because rebuild() has to choose the look again
// after making new ones.
ZUtils::Result TimelineConnItemImpl::setSelected(bool selected)
{
    mSelected = selected;
    mLines.select(selected ? kStateSelected : kStateNormal);
    mHeads.select(selected ? kStateSelected : kStateNormal);
    return ZUtils::kSuccess;
}

// Compares only the two colours rebuild() reads. True means this item is affected; the new colour
// shows after the next refresh.
bool TimelineConnItemImpl::paletteChanged(const ZUtils::UUID& colourId)
{
    if (colourId != kLineColour[0] && colourId != kLineColour[1])
        return false;
    mDirty = true;
    return true;
}

// The text stays in mTip, so the returned pointer holds until the next call replaces it.
const char* TimelineConnItemImpl::getToolTip(ZScene::Intersection*)
{
    mTip = mEntry && mEntry->getName() ? mEntry->getName() : "";
    return mTip.c_str();
}

// mPlace stays at z 0 and the depth is part of each mesh's corners, so a new depth needs a
// rebuild, not a move.
ZUtils::Result TimelineConnItemImpl::setDepth(float depth)
{
    if (depth != mDepth) {
        mDepth = depth;
        mDirty = true;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineConnItemImpl::addContextMenuItems(float, float, ContextMenu* menu)
{
    if (!menu)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<ClassDesc> description;
    if (mEntry && ZUtils::succeeded(mEntry->getClassDesc(description.put())) && description)
        description->addContextCommands(mConnection.get(), menu);
    return ZUtils::kSuccess;
}

// Spans the two end points, flat at the item's depth; line width and heads are not counted. A
// start of (100, 50) with a delta of (-40, 30) gives x 60 to 100 and y 50 to 80.
ZUtils::Result TimelineConnItemImpl::getItemBounds(ZMath::Box3f* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    refresh();
    // Nothing is drawn without a length in x or y, so there is no box to give and `out` stays
    // untouched.
    if (mDelta.x == 0.0f && mDelta.y == 0.0f)
        return ZUtils::kNotImplemented;
    const ZMath::Vec3<float> end(mStart.x + mDelta.x, mStart.y + mDelta.y, mStart.z);
    *out = ZMath::Box3f(std::min(mStart.x, end.x), std::min(mStart.y, end.y), mDepth, std::max(mStart.x, end.x),
                        std::max(mStart.y, end.y), mDepth);
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineConnItemImpl::pick(float x, float y, ZScene::Intersection** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    refresh();
    std::vector<DiagramParts::PickablePart> parts;
    // The bands are built around the start point, hence the offset. A leg of no length adds no
    // part, so a hit's part index is a place in this list, not a leg number: with only a vertical
    // leg, that leg is part 0.
    for (const ZUtils::Ptr<ZScene::MeshData>& band : mPickBands)
        if (band)
            parts.push_back({band.get(), ZMath::Vec3<float>(mStart.x, mStart.y, 0.0f)});
    if (parts.empty())
        return ZUtils::kFalse;
    const ZMath::Rayf ray(ZMath::Vec3<float>(x, y, DiagramParts::metric(kNearDepthMetric)),
                          ZMath::Vec3<float>(x, y, DiagramParts::metric(kFarDepthMetric)));
    return DiagramParts::pickAlongRay(ray, true, parts, static_cast<TimelineDiagramItem*>(this), out);
}

// An object that is no time connection leaves mConnection null, and the item then draws nothing.
// The entry found here serves the tool tip and the context menu.
ZUtils::Result TimelineConnItemImpl::setConnection(ZUtils::Unknown* connection)
{
    mConnection = nullptr;
    mEntry = nullptr;
    if (connection)
        mConnection.query(connection);
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    if (mConnection && entries)
        entries->findEntry(mConnection.get(), mEntry.put());
    return planChanged();
}

ZUtils::Result TimelineConnItemImpl::getConnection(ZUtils::Unknown** out)
{
    return TimelineDiagramHelpers::handOut(mConnection.get(), out);
}

ZUtils::Result TimelineConnItemImpl::setEndItems(ElementItem* start, ElementItem* end)
{
    mEnds[0] = start;
    mEnds[1] = end;
    return planChanged();
}

uint32_t TimelineConnItemImpl::getArrowCount()
{
    refresh();
    return mArrows;
}

ZMath::Vec2<float> TimelineConnItemImpl::getDelta()
{
    refresh();
    return ZMath::Vec2<float>(mDelta.x, mDelta.y);
}

// `end` indexes mEnds unchecked and must be 0 (start) or 1 (end). False when the connection, the
// item at that end or its connector is not there.
bool TimelineConnItemImpl::endPoint(uint32_t end, ZMath::Vec3<float>* out)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    return mConnection && mEnds[end] && ZUtils::succeeded(mConnection->getPointConnector(end, connector.put())) &&
           connector && ZUtils::succeeded(mEnds[end]->getConnectorPoint(connector.get(), out));
}

void TimelineConnItemImpl::refresh()
{
    // With an end unbound the connection draws nothing.
    ZMath::Vec3<float> start(0.0f, 0.0f, 0.0f);
    // Either end failing resets start as well, because the first endPoint() may already have
    // filled it in.
    ZMath::Vec3<float> end(0.0f, 0.0f, 0.0f);
    ZMath::Vec3<float> delta(0.0f, 0.0f, 0.0f);
    if (endPoint(0, &start) && endPoint(1, &end))
        delta = ZMath::Vec3<float>(end.x - start.x, end.y - start.y, end.z - start.z);
    else
        start = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    if (delta.x != mDelta.x || delta.y != mDelta.y || delta.z != mDelta.z || start.x != mStart.x || start.y != mStart.y)
        mDirty = true;
    mStart = start;
    mDelta = delta;
    if (mDirty)
        rebuild();
}

void TimelineConnItemImpl::rebuild()
{
    // Cleared before the early returns: without a zone the item counts as up to date and empty
    // until setDiagram() marks it again.
    mDirty = false;
    mArrows = 0;
    mLines.releaseAll();
    mHeads.releaseAll();
    mPickBands[0] = mPickBands[1] = nullptr;
    if (mPlace)
        mPlace->setPosition(ZMath::Vec3<float>(mStart.x, mStart.y, 0.0f));
    if ((mDelta.x == 0.0f && mDelta.y == 0.0f && mDelta.z == 0.0f) || !mZone)
        return;
    const float dx = mDelta.x;
    const float dy = mDelta.y;
    const float width = DiagramParts::metric(kLineWidthMetric);
    const float s = DiagramParts::metric(kArrowMetric);
    const float z = mDepth;
    // Smaller z is nearer the camera, so the heads lie half a depth step in front of the line.
    const float headZ = mDepth - 0.5f * DiagramParts::metric(kDepthStepMetric);
    // The heads: one on each leg longer than three arrow lengths, pointing along it.
    const float f = (dx - s) / 2.0f;
    // With s = 10 and dx = 100, f is 45 and the head runs from 45 to its tip at 55, the middle of
    // the leg. A leg of exactly 30 gets no head.
    const float v = (dy - s) / 2.0f;
    std::vector<ZMath::Vec3<float>> corners;
    if (dx > 3.0f * s)
        corners.insert(corners.end(), {{f, s / 4.0f, headZ}, {f + s, 0.0f, headZ}, {f, -s / 4.0f, headZ}});
    else if (dx < -3.0f * s)
        corners.insert(corners.end(), {{f - s, 0.0f, headZ}, {f, -s / 4.0f, headZ}, {f, s / 4.0f, headZ}});
    if (dy > 3.0f * s)
        corners.insert(corners.end(), {{dx + s / 4.0f, v, headZ}, {dx, v + s, headZ}, {dx - s / 4.0f, v, headZ}});
    else if (dy < -3.0f * s)
        corners.insert(corners.end(), {{dx, v - s, headZ}, {dx + s / 4.0f, v, headZ}, {dx - s / 4.0f, v, headZ}});
    mArrows = static_cast<uint32_t>(corners.size() / 3);
    // The pick bands lie a depth step behind the line, behind the items' handles.
    const float reach = s / 4.0f;
    const float bandZ = mDepth + DiagramParts::metric(kDepthStepMetric);
    // The bands are never put into a mesh or a zone; they exist only as data for pick().
    const ZMath::Vec4f unseen(0.0f, 0.0f, 0.0f, 0.0f);
    if (dx != 0.0f)
        mPickBands[0] =
            DiagramParts::rectangle(std::min(0.0f, dx), -reach, std::max(0.0f, dx), reach, bandZ, unseen, true);
    if (dy != 0.0f)
        mPickBands[1] = DiagramParts::rectangle(dx - reach, std::min(0.0f, dy), dx + reach, std::max(0.0f, dy), bandZ,
                                                unseen, true);
    for (uint32_t state = 0; state < 2; ++state) {
        const ZMath::Vec4f colour = DiagramParts::paletteColour(kLineColour[state], kConnLineDefaults[state]);
        ZUtils::Ptr<ZScene::Mesh> lines;
        if (ZUtils::failed(lines.create(ZScene::CMesh::kCLSID)) || !lines)
            return;
        // Bound to mPlace's world matrix, so corners relative to the start point land at the right
        // place in the diagram.
        lines->setInput(ZScene::kAttrWorldMatrix, 0, mPlace.get(), ZScene::kAttrWorldMatrix, 0);
        if (dx != 0.0f)
            lines->addMeshData(DiagramParts::line({0.0f, 0.0f, z}, {dx, 0.0f, z}, width, colour).get());
        if (dy != 0.0f)
            lines->addMeshData(DiagramParts::line({dx, 0.0f, z}, {dx, dy, z}, width, colour).get());
        mLines.setEntry(state, lines.get());
        if (!corners.empty())
            mHeads.setEntry(
                state, DiagramParts::meshOf(DiagramParts::triangles(corners, colour, true).get(), mPlace.get()).get());
    }
    // The sets keep their last chosen state through releaseAll(), so the state is set again from
    // mSelected here.
    mLines.select(mSelected ? kStateSelected : kStateNormal);
    mHeads.select(mSelected ? kStateSelected : kStateNormal);
}

} // namespace ZStudio
