/*
 * Lets regions be edited on a page, drawn in the view and given a usable size when they are
 * created. One handler covers all of this: the page edits the box, createVisualizer supplies the
 * outline, createConstraints ties the page's box to the node's box attribute, and onLifetime
 * replaces an empty box after the create command. The box held by the region is the common state;
 * the outline reads it afresh on each update and keeps no copy.
 */
#include "zsscene/RegionEditor.h"

#include <string>
#include <vector>

#include "AttrItem.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Region.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/EditorHelpers.h"
#include "zsframework/EditorHost.h"
#include "zsframework/GizmoParts.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/UIBuilders.h"
#include "zsframework/VisualizerBase.h"
#include "zsscene/CreateTools.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Region;

// bit 0 clear: the host offers the create command for regions.
constexpr uint32_t kRegionClassFlags = 2;
// The index of the visualizer's only part; updatePart refuses any other.
constexpr uint32_t kBoxPart = 0;
// The position of the box row on the page, counted from 0. createConstraints finds the row by this
// number, so the box has to be the first row added.
constexpr uint32_t kBoxRow = 0;
// The edge of a new region's cube.
constexpr float kFirstSize = 1.0f;

// A wire box.
constexpr const char* kRegionPicture[] = {
    "                ",  "     #########  ",  "    #.      ##  ",  "   #.      # #  ",
    "  #.      #  #  ",  " ##########   #  ", " #        #   #  ", " #        #   #  ",
    " #        #   #  ", " #        #  #   ", " #        # #    ", " #        ##     ",
    " ##########      ", "                ",  "                ",  "                ",
};
// Colours for the picture's characters; the blank is transparent.
constexpr const char* kRegionColours = "  c None\n# c #306080\n. c #80A0C0\n";

// Collects the segments of an outline.
class SegmentSink final : public ZUtils::Implement<LineSink> {
public:
    // Called by drawBox for the lines of the outline. The last argument is ignored, so only the
    // end points are kept.
    ZUtils::Result addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to, uint32_t) override
    {
        segments.push_back({from, to});
        return ZUtils::kSuccess;
    }
    std::vector<GizmoSegment> segments;
};

// The region's box as twelve edges in its own space, drawn and picked.
class RegionVisualizerImpl final : public VisualizerBase {
public:
    // Without both flags on the part, the outline would be either invisible or impossible to
    // select in the view.
    RegionVisualizerImpl() { setItemFlags(kBoxPart, kPartDrawn | kPartPicked); }

    // Always shown: without a view or a region the part holds no edges.
    bool updatePart(uint32_t index, GizmoPart* part) override
    {
        if (index != kBoxPart)
            return false;
        // A new sink for each update, so edges from an earlier box can't pile up.
        ZUtils::Ptr<SegmentSink> sink = ZUtils::make<SegmentSink>();
        ZUtils::Ptr<Region> region;
        ZMath::Box3f box;
        // The tests run from left to right and each one guards the next: the entry is asked for
        // the region only when it exists, and the box is read only from a region that was found.
        if (sink && view() && entry() && ZUtils::succeeded(entry()->getObject(Region::kIID, region.putVoid())) &&
            region && ZUtils::succeeded(region->getBox(box)))
            drawBox(sink.get(), box, 0);
        // Runs even when nothing was collected, so that an empty list replaces the old edges. The
        // matrix is the identity because the box is already in the region's own coordinates.
        buildLinePart(part, sink ? sink->segments : std::vector<GizmoSegment>{}, ZMath::Matrix4f::identity, 0);
        return true;
    }
};

// Combines the page with the plug-in interfaces for the create command, the attribute items, the
// visualizer and the lifetime messages.
class RegionHandlerImpl final : public PageHandler<Region, UIBuilder, ScenePlugin, VisualizerPlugin, LifetimePlugin> {
public:
    RegionHandlerImpl()
    {
        describe("Region", "Cuboid region with the scene",
                 registerPictureIcon("zstudio:scene:region", kRegionPicture, kRegionColours).get(),
                 {Region::kIID, ZScene::CRegion::kCLSID});
        mPage.setGroup(createPageDesc("Region", "Region properties",
                                      "<H3>Region Properties</H3><P>Define the region extent</P>",
                                      "zstudio/scene/region"));
        // Must stay the first row; see kBoxRow.
        mPage.addRow(
            makePlainValueDesc(
                {kRegionBoxKey, "Box", "The cuboid volume in model coordinates that this region occupies", nullptr}, 1),
            bindValue<RefFnValueImpl<Region, ZMath::Box3f>>(&Region::getBox, &Region::setBox));
        // Kept in a variable because the page row and the attribute item below share this one
        // description.
        ZUtils::Ptr<ControlDesc> intersectable =
            makePlainValueDesc({kRegionIntersectableKey, "Intersectable", nullptr, nullptr}, 0);
        mPage.addRow(intersectable,
                     bindValue<FnValueImpl<Region, bool>>(&Region::isIntersectable, &Region::setIntersectable));
        mItems.addItem(
            makeAttrItem(ZScene::kAttrIntersectable, "Intersectable", intersectable.get(), kBoolAttribute).get());
    }

    // The page's box and the value shown for the node's box attribute (its
    // description found through the scene object manager) are watched together, so
    // that a change of the box through either reaches the other. No watcher when the
    // page shows only one of them.
    ZUtils::Result createConstraints(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Declared ahead of the long test, which fills them step by step. A later call uses what
        // an earlier one found, so the order of the conditions matters.
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ControlGroup> group;
        ZUtils::Ptr<ConstraintList> constraints;
        ZUtils::Ptr<SceneMgr> scenes = createHostService<SceneMgr>(kSceneMgrClass);
        ZUtils::Ptr<AttrDesc> attribute;
        ZUtils::Ptr<ValueDesc> attributeDesc;
        uint32_t boxId = ZScene::kAttrBox;
        // Only the interface ID passes, so a call with the region's class ID adds nothing.
        // Failures here return success as well, since the page works without the link between the
        // two boxes.
        if (id != Region::kIID || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(group.query(page)) ||
            ZUtils::failed(constraints.query(page)) || !scenes ||
            ZUtils::failed(scenes->getAttrDesc(entry.get(), boxId, attribute.put())) || !attribute ||
            ZUtils::failed(attribute->getValueDesc(attributeDesc.put())) || !attributeDesc)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Value> attributeValue, box;
        ZUtils::Ptr<MultiValueWatcher> watcher;
        // Values are looked up by their description object, so the box is found only if the page
        // was built from this handler's own mPage rows.
        if (ZUtils::failed(group->findValue(attributeDesc.get(), attributeValue.put())) || !attributeValue ||
            ZUtils::failed(group->findValue(mPage.rowDesc(kBoxRow), box.put())) || !box ||
            ZUtils::failed(watcher.create(kMultiValueWatcherClass)) || !watcher)
            return ZUtils::kSuccess;
        // Both values are handed over before the watcher is added to the page, so it never joins
        // the page half set up.
        watcher->watchValue(attributeValue.get());
        watcher->watchValue(box.get());
        constraints->addConstraint(watcher.get());
        return ZUtils::kSuccess;
    }

    ZUtils::Result buildUI(int32_t kind, UIItemList* target, bool flag) override
    {
        return buildCommandUI(kind, target, flag, kCreateRegionToolClass);
    }
    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }
    // detach gives the caller the reference, so the caller has to release it. A null result is
    // reported as a failure.
    ZUtils::Result createVisualizer(Visualizer** out) override
    {
        *out = ZUtils::make<RegionVisualizerImpl>().detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    // A region the create command made with an empty box becomes a cube about its
    // origin; one with a box keeps it.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ZMessage::Field> flags;
        // The flag is read only for the object-made message, and only regions made by the create
        // command go further. Those made in another way keep even an empty box.
        if (!object || !message || message->getType() != kObjectMadeMessage || ZUtils::failed(entry.query(object)) ||
            ZUtils::failed(message->getField(kFlagsField, flags.put())) || !flags ||
            !(flags->getUInt() & kMadeByCreateCommandFlag))
            return ZUtils::kSuccess;
        ZUtils::Ptr<Region> region;
        ZMath::Box3f box;
        if (ZUtils::failed(entry->getObject(Region::kIID, region.putVoid())) || !region ||
            ZUtils::failed(region->getBox(box)))
            return ZUtils::kSuccess;
        const ZMath::Vec3<float> size = box.dimensions();
        // All three sizes must be exactly 0. A flat box of 2 x 2 x 0 counts as a real box and is
        // kept.
        if (size.x == 0.0f && size.y == 0.0f && size.z == 0.0f) {
            // With kFirstSize at 1, half is 0.5 and the cube runs from -0.5 to 0.5 on each axis.
            const float half = kFirstSize / 2.0f;
            region->setBox(ZMath::Box3f(-half, -half, -half, half, half, half));
        }
        return ZUtils::kSuccess;
    }

private:
    // Holds the attribute items added in the constructor; getItems hands them out.
    ScenePluginBase mItems;
};

// A single handler matters here, because createConstraints searches the page by the description
// objects that this instance owns.
const PluginSingleton<RegionHandlerImpl> sRegionHandler(kRegionHandlerClass, "ZStudio::CRegionHandler", "RegionHandler",
                                                        "zsscene");
// Describes the interface; the next object describes the class and carries the flags, whose clear
// bit 0 lets the create command from buildUI appear.
const SceneDescClass<BasedInterfaceDesc<Region>> sRegionInterfaceDesc(Region::kIID, "ZScene::Region", "zsscene");
const SceneDescClass<FlaggedClassDesc<ZScene::CRegion, kRegionClassFlags>> sRegionClassDesc(ZScene::CRegion::kCLSID,
                                                                                            "ZScene::CRegion",
                                                                                            "zsscene");

} // namespace

} // namespace ZStudio
