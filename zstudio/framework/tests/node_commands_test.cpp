// A scene object's context menu in the editor host holds the node's "Set As Origin"
// (added by the Node interface description): chosen on a transform of a database made
// here it makes the transform the host's origin; chosen again on it, it clears the
// origin.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/PluginRegistration.h"
#include "zstore/DatabaseManager.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

void writeScene(const std::string& path)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(manager && database);
    Ptr<ZScene::Zone> a;
    Ptr<ZScene::Transform> carrier;
    ASSERT_TRUE(
        ZUtils::succeeded(database->createObject(0, "A", ZScene::CZone::kCLSID, ZScene::Zone::kIID, a.putVoid())));
    ASSERT_TRUE(ZUtils::succeeded(
        database->createObject(0, "carrier", ZScene::CTransform::kCLSID, ZScene::Transform::kIID, carrier.putVoid())));
    ASSERT_EQ(a->addNode(carrier.get()), ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    a = nullptr;
    carrier = nullptr;
    manager->disconnect(database.get());
}

// The node's items in the entry's context menu, as the Node interface description adds
// them for the host.
std::vector<Ptr<ZStudioHost::CommandItemImpl>> nodeItems(ZStudio::Entry* entry)
{
    Ptr<ZStudio::InterfaceDesc> description(ZStudio::descriptionClassId(ZScene::Node::kIID, "ZScene::Node"));
    Ptr<ZStudioHost::ContextMenuImpl> menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
    if (description)
        description->addContextCommands(entry, menu.get());
    return menu->items;
}

// Runs the item as the host's menu does.
ZUtils::Result choose(const Ptr<ZStudioHost::CommandItemImpl>& item)
{
    Ptr<ZStudio::CommandExecutor> commands(ZStudio::kCommandExecutorClass);
    return commands ? commands->executeByClassId(item->command, item->context.get()) : ZUtils::kFailure;
}

std::string originName()
{
    Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass);
    Ptr<ZStudio::Entry> entry;
    if (!origin || ZUtils::failed(origin->getOrigin(entry.put())) || !entry)
        return "<none>";
    return entry->getName();
}

TEST(HostNodeCommands, SetAsOriginSetsAndClearsTheOrigin)
{
    ZTest::TempFolder folder;
    writeScene(folder / "scene.zml2");
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(folder / "scene.zml2", &problem)) << problem;
    ZStudioHost::EntryImpl* carrier = nullptr;
    for (const auto& entry : ZStudioHost::hostEntries()->entries())
        if (std::string(entry->getName()) == "carrier")
            carrier = entry.get();
    ASSERT_NE(carrier, nullptr);
    ASSERT_EQ(originName(), "<none>");
    // A separator, then "Set As Origin".
    const auto items = nodeItems(carrier);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0]);
    ASSERT_TRUE(items[1]);
    EXPECT_EQ(items[1]->text, "Set As Origin");
    ASSERT_EQ(choose(items[1]), ZUtils::kSuccess);
    EXPECT_EQ(originName(), "carrier");
    ASSERT_EQ(choose(nodeItems(carrier)[1]), ZUtils::kSuccess);
    EXPECT_EQ(originName(), "<none>");
    // Without an entry (the class's own menu) the node adds nothing.
    EXPECT_TRUE(nodeItems(nullptr).empty());
}

} // namespace
