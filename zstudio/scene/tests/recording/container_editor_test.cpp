// The container's editor objects as the plug-in installs them: the handler's texts and
// the zone's icon, the interface description based on the node's, and the page that
// shows the container's root, read-only, whatever interface it is asked for.
#include <vector>

#include <gtest/gtest.h>

#include "InstalledEditors.h"
#include "RecordingHostTest.h"
#include "zscene/Root.h"
#include "zscene/Zone.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/ContainerEditor.h"
#include "zsscene/ZoneEditor.h"

namespace {

using ZUtils::Ptr;

// Adds nothing to the base fixture; the test reaches the handlers, the description and the zone by
// class id alone.
class ContainerEditor : public RecordingHostTest {};

TEST_F(ContainerEditor, TheHandlerShowsTheRootReadOnlyWithTheZonesIcon)
{
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kContainerHandlerClass), zone(ZStudio::kZoneHandlerClass);
    ASSERT_TRUE(handler && zone);
    EXPECT_STREQ(handler->getName(), "Container");
    EXPECT_STREQ(handler->getDescription(), "A node within the scene graph hierarchy that contains other nodes.");
    Ptr<ZUtils::Unknown> icon, zoneIcon;
    ASSERT_EQ(handler->getIcon(icon.put()), ZUtils::kSuccess);
    ASSERT_EQ(zone->getIcon(zoneIcon.put()), ZUtils::kSuccess);
    // The same icon object is expected from both handlers, not merely an equal one.
    EXPECT_EQ(icon.get(), zoneIcon.get());

    Ptr<ZStudio::InterfaceDesc> description(ZStudio::descriptionClassId(ZScene::Container::kIID, "ZScene::Container"));
    ASSERT_TRUE(description);
    // The whole list is compared, so a second base or a different one fails.
    EXPECT_EQ(InstalledEditors::basesOf(description.get()), std::vector<ZUtils::UUID>{ZScene::Node::kIID});

    Ptr<ZScene::Zone> stage(ZScene::CZone::kCLSID);
    ASSERT_TRUE(stage);
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(stage.get());
    Ptr<StudioHost::InterfaceGroup> group = StudioHost::buildGroup(description.get(), entry.get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->interfaceId, ZScene::Container::kIID);
    // One control exactly, which also makes index 0 valid for the description and the value below.
    ASSERT_EQ(group->controls.size(), 1u);
    auto* objects = dynamic_cast<StudioHost::ObjectDesc*>(group->descOf(0).get());
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->label, "Root");
    ASSERT_TRUE(objects->filter);
    EXPECT_EQ(objects->filter->accepted, ZScene::Root::kIID);
    Ptr<ZStudio::Value> root = group->value(0);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isReadOnly());
    // The root is read straight from the zone, to be compared with what the page's value shows.
    Ptr<ZScene::Node> expected;
    stage->getRoot(expected.put());
    Ptr<ZStudio::Variant> shown;
    ASSERT_EQ(root->getValue(shown.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> object;
    shown->getObject(object.put());
    Ptr<ZScene::Node> node;
    if (object)
        node.query(object.get());
    // Both sides are Node pointers, as the shown object is first queried for that interface. If
    // the value holds no object, node stays null, and the two agree only when the zone gave no
    // root either.
    EXPECT_EQ(node.get(), expected.get());

    // Asked for the node's interface, it builds the same page.
    Ptr<StudioHost::Page> page = ZUtils::make<StudioHost::Page>();
    // The page is new, so its one control comes from this call and not from the group built above.
    EXPECT_EQ(handler->createControls(ZScene::Node::kIID, entry.get(), page.get()), ZUtils::kSuccess);
    EXPECT_EQ(page->controls.size(), 1u);
}

} // namespace
