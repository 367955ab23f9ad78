/*
 * Builds the line, disc and rim of one connector's handle and switches them between display
 * states. The constructor links two transforms, gives the three state sets their zone and lays
 * everything out once; after that a palette change only marks the handle dirty, and the next
 * request for picks or bounds rebuilds it through refresh. Picks and the context menu test the
 * same disc data that is drawn, moved to the connector's place. States 0 to 2 have parts, and a
 * state of 3 or more counts as hidden.
 */
#include "ConnectorRepImpl.h"

#include <string>

#include "ItemMetrics.h"
#include "zmessage/Message.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostServices.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandiagram/DiagramMgr.h"

namespace ZStudio {

namespace {

constexpr uint32_t kDiscSegments = 32;
// The camera looks along +z, so a smaller z is nearer to it: the rim at -0.01 lies in front of the
// disc at -0.005, which in turn covers the end of the line at 0.
constexpr float kFillDepth = -0.005f;
constexpr float kOutlineDepth = -0.01f;

// Without a palette: dark lines, light fills, brighter when selected or highlighted.
const ZMath::Vec4f kLineDefaults[3] = {{0.1f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.9f, 0.2f, 1.0f}, {1.0f, 0.5f, 0.1f, 1.0f}};
const ZMath::Vec4f kFillDefaults[3] = {{0.8f, 0.8f, 0.8f, 1.0f}, {1.0f, 1.0f, 0.6f, 1.0f}, {1.0f, 0.7f, 0.3f, 1.0f}};

} // namespace

// The three sets keep their entries under the same state numbers, so they have to switch together;
// one left behind would show another state's colours.
void DiagramItemStyle::setState(uint32_t state)
{
    mState = state;
    mLines.select(state);
    mFills.select(state);
    mOutlines.select(state);
}

ConnectorRepImpl::ConnectorRepImpl(ZShowPlan::TimeConnector* connector, uint32_t index, ZScene::Node* owner,
                                   const ZMath::Vec2<float>& position, ZScene::Container* zone)
    : mConnector(connector), mIndex(index), mPosition(position)
{
    // Owner, base and handle form a chain of world matrices, so moving the item's root carries the
    // whole handle along. The line hangs from the base because its data already contains the
    // connector's position; the disc and rim are built around zero and get the position from the
    // handle.
    mBase = DiagramParts::transformAt({0.0f, 0.0f, 0.0f}, owner);
    mHandle = DiagramParts::transformAt({position.x, position.y, 0.0f}, mBase.get());
    mLines.setZone(zone);
    mFills.setZone(zone);
    mOutlines.setZone(zone);
    // The transforms stay in the zone with the line set (the disc's with the fills).
    mLines.setExtra(mBase.get());
    mFills.setExtra(mHandle.get());
    layout();
}

ConnectorRepImpl::~ConnectorRepImpl()
{
    // The parts before the transforms they hang from.
    mOutlines.releaseAll();
    mFills.releaseAll();
    mLines.releaseAll();
}

// Builds the parts of all three states in advance, so that a state change only selects among them.
// Metrics and colours are read here and nowhere later, which is why a palette change needs another
// layout to show.
void ConnectorRepImpl::layout()
{
    const float width = DiagramParts::metric(kLineWidthMetric);
    const float rx = DiagramParts::metric(kDiscRadiusXMetric);
    const float ry = DiagramParts::metric(kDiscRadiusYMetric);
    for (uint32_t state = 0; state < 3; ++state) {
        const ZMath::Vec4f lineColour = DiagramParts::paletteColour(kLineColour[state], kLineDefaults[state]);
        const ZMath::Vec4f fillColour = DiagramParts::paletteColour(kFillColour[state], kFillDefaults[state]);
        ZUtils::Ptr<ZScene::MeshData> line =
            DiagramParts::line({0.0f, 0.0f, 0.0f}, {mPosition.x, mPosition.y, 0.0f}, width, lineColour);
        // Kept beside the mesh because picks need the data itself. Of the three parts only this
        // one is made intersectable.
        mFillData[state] = DiagramParts::ellipse(0.0f, 0.0f, rx, ry, kDiscSegments, kFillDepth, fillColour, true);
        ZUtils::Ptr<ZScene::MeshData> rim =
            DiagramParts::ellipseOutline(0.0f, 0.0f, rx, ry, width, kDiscSegments, kOutlineDepth, lineColour);
        mLines.setEntry(state, DiagramParts::meshOf(line.get(), mBase.get()).get());
        mFills.setEntry(state, DiagramParts::meshOf(mFillData[state].get(), mHandle.get()).get());
        mOutlines.setEntry(state, DiagramParts::meshOf(rim.get(), mHandle.get()).get());
    }
    // The entries were just replaced, so the current state is selected again in all three sets;
    // its number does not change.
    setState(state());
    mDirty = false;
}

void ConnectorRepImpl::refresh()
{
    if (mDirty)
        layout();
}

bool ConnectorRepImpl::noteChange(const ZUtils::UUID& colourId)
{
    if (colourId != kLineColour[0] && colourId != kFillColour[0])
        return false;
    mDirty = true;
    return true;
}

void ConnectorRepImpl::appendPart(std::vector<DiagramParts::PickablePart>& parts, const ZMath::Vec3<float>& itemOrigin)
{
    // Must come before the data is handed out, because a pending layout replaces it.
    refresh();
    if (state() >= 3 || !mFills.current())
        return;
    // The disc's data is centred on zero, so the offset adds the connector's place: an item origin
    // of (100, 50) and a position of (0, 20) put the disc at (100, 70).
    parts.push_back({mFillData[state()].get(), {itemOrigin.x + mPosition.x, itemOrigin.y + mPosition.y, itemOrigin.z}});
}

void ConnectorRepImpl::addBounds(ZMath::Box3f& box)
{
    refresh();
    if (state() >= 3)
        return;
    const float rx = DiagramParts::metric(kDiscRadiusXMetric);
    const float ry = DiagramParts::metric(kDiscRadiusYMetric);
    // The line starts at the item's origin, so that point belongs to the box too. With radii of 5
    // and a position of (0, 20) the box runs from (-5, 0) to (5, 25).
    box.add(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    box.add(ZMath::Vec3<float>(mPosition.x - rx, mPosition.y - ry, kOutlineDepth));
    box.add(ZMath::Vec3<float>(mPosition.x + rx, mPosition.y + ry, kFillDepth));
}

void ConnectorRepImpl::addContextMenuItems(float x, float y, const ZMath::Vec3<float>& itemOrigin, ContextMenu* menu)
{
    const bool renamable = mConnector->isRenamable();
    const bool removable = mConnector->isDeletable();
    if (!menu || (!renamable && !removable))
        return;
    std::vector<DiagramParts::PickablePart> disc;
    appendPart(disc, itemOrigin);
    ZUtils::Ptr<ZScene::Intersection> hit;
    // The ray keeps x and y fixed and runs from the near to the far depth, so it crosses the flat
    // disc exactly at the diagram point.
    const ZMath::Rayf ray(ZMath::Vec3<float>(x, y, DiagramParts::metric(kNearDepthMetric)),
                          ZMath::Vec3<float>(x, y, DiagramParts::metric(kFarDepthMetric)));
    // A hidden handle leaves the list empty. The result is compared with kSuccess because a miss
    // is reported as kFalse.
    if (disc.empty() || DiagramParts::pickAlongRay(ray, true, disc, nullptr, hit.put()) != ZUtils::kSuccess)
        return;
    ZMessage::CMessage context;
    if (!context)
        return;
    context->setType(kCommandContextMessage);
    context->addObjectField(ZShowPlan::kConnectorArg, mConnector.get());
    // A std::string must not be built from a null pointer, so a connector without a name gets an
    // empty one.
    const std::string name = mConnector->getName() ? mConnector->getName() : "";
    // Both commands share the one context message; an item that cannot be created is left out
    // without stopping the other.
    auto add = [&](const ZUtils::UUID& command, const std::string& text) {
        ZUtils::Ptr<CommandItem> item;
        if (ZUtils::succeeded(createClassCommandItem(command, context.get(), text.c_str(), nullptr, 0, item.put())))
            menu->addItem(item.get(), 1, 0);
    };
    if (renamable)
        add(ZShowPlan::kRenameConnectorCmdClass, "Rename Connector " + name);
    if (removable)
        add(ZShowPlan::kRemoveConnectorCmdClass, "Delete Connector " + name);
}

} // namespace ZStudio
