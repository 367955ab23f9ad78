/*
 * Gives a level its property page in the editor: one editable loading radius, followed by a
 * read-only list of the zones in it. The handler sets up its name, icon and page once, in its
 * constructor. When the host asks for controls, the page table builds the radius row and the zone
 * list description makes the list control, which reads the zones from the level behind the entry
 * it is shown for. A static object at the end registers the handler together with the level's
 * interface and class descriptions.
 */
#include "zsscene/LevelEditor.h"

#include <string>
#include <vector>

#include "PictureIcons.h"
#include "SelectionPage.h"
#include "TypeDescs.h"
#include "zscene/Level.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Level;

// The host's flags of a level's class, and its two description codes.
constexpr uint32_t kLevelClassFlags = 0x21085;
constexpr int32_t kLevelClassCode = 2;

// Three zones side by side on a ground line.
constexpr const char* kLevelPicture[] = {
    "                ", "                ", "                ", " ####           ",
    " #oo#  ####     ", " #oo#  #..#     ", " #oo#  #..# ### ", " #oo#  #..# #x# ",
    " #oo#  #..# #x# ", " ####  #### ### ", "                ", "################",
    "                ", "                ", "                ", "                ",
};
constexpr const char* kLevelColours = "  c None\n# c #304030\no c #60A060\n. c #80C080\nx c #A0E0A0\n";

// The level's member zones, one row each in level order; nothing is added or removed
// here.
class ZonesHandlerImpl final : public EntryListHandlerBase {
public:
    ZonesHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : EntryListHandlerBase("Zones", ZUtils::UUID{}, parent, control)
    {
        if (QWidget* box = static_cast<QWidget*>(getWidget()))
            box->setObjectName(kLevelZonesRow);
        // Runs in this body, not in the base's constructor: while the base is under construction a
        // virtual call would not reach the overrides below.
        start();
    }

protected:
    // No candidates, no accepted entry, a failing change and every row fixed: these four overrides
    // together make the list read-only, so opening one of them alone would leave them
    // contradicting each other.
    std::vector<ZUtils::Ptr<Entry>> listCandidates() override { return {}; }
    bool isCandidate(Entry*) override { return false; }
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> listEntries(Entry* owner) override
    {
        std::vector<ZUtils::Ptr<ZUtils::Unknown>> zones;
        ZUtils::Ptr<Level> level = entryObject<Level>(owner);
        if (!level)
            return zones;
        // The count is read again after every zone: loading one may change it.
        for (uint32_t i = 0; i < level->getZoneCount(); ++i) {
            // A new pointer for each index, so put() starts from an empty one and no zone of an
            // earlier pass is carried over.
            ZUtils::Ptr<ZScene::Zone> zone;
            level->getZone(i, zone.put());
            zones.emplace_back(zone.get());
        }
        return zones;
    }
    ZUtils::Result changeEntry(bool, Entry*, Entry*, uint32_t) override { return ZUtils::kFailure; }
    bool isFixed(Entry*) override { return true; }
};

class LevelHandlerImpl final : public SceneHandlerBase<ScenePlugin> {
public:
    LevelHandlerImpl()
    {
        describe("Level", "A set of connected Zones",
                 registerPictureIcon("zstudio:scene:level", kLevelPicture, kLevelColours).get(),
                 {Level::kIID, ZScene::CLevel::kCLSID});
        mPage.setGroup(createPageDesc("Level", "Level properties",
                                      "<H3>Level Properties</H3><P>Definition of the Level node</P>",
                                      "zstudio/scene/level"));
        mPage.addRow(
            makePlainValueDesc({kLevelLoadingRadiusKey, "Loading Radius",
                                "The distance from a simulation center at which a Zone object is loaded", nullptr},
                               1),
            bindValue<FnValueImpl<Level, float>>(&Level::getLoadingRadius, &Level::setLoadingRadius));
    }

    // The loading radius, then the zone list.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // The handler is described for both the interface and the class id, but only the interface
        // id has a page; any other id is answered with success and adds nothing.
        if (id != Level::kIID)
            return ZUtils::kSuccess;
        return buildWithControl(mPage, id, object, page, mZonesDesc.get());
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

private:
    ValueGroupTable mPage;
    ZUtils::Ptr<SimpleControlDesc<ZonesHandlerImpl>> mZonesDesc = createSimpleControlDesc<ZonesHandlerImpl>("Zones");
    // The constructor adds nothing to it: the level offers no attribute items of its own.
    ScenePluginBase mItems;
};

const SceneEditorClasses<LevelHandlerImpl, BasedInterfaceDesc<Level, ZScene::Zone>,
                         CodedClassDesc<ZScene::CLevel, kLevelClassFlags, kLevelClassCode>>
    sLevelClasses(kLevelHandlerClass, Level::kIID, "ZScene::Level", ZScene::CLevel::kCLSID, "ZScene::CLevel",
                  "zsscene");

} // namespace

} // namespace ZStudio
