// A scene object's context menu in the editor host holds the node's commands (added
// by the Node interface description): the "Zoom" submenu with the host's two Zoom
// commands on the object; "Set As Origin", which makes a transform the host's origin
// and, chosen again, clears it (checked in the origin's menu); and "Connect" (or "Disconnect") over the selected
// objects: choosing another transform for a transform's parent binds it as one undo
// step, and the transform keeps its place in the world. Dragged onto another in the
// tree, a transform is placed by it.
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "MenuFilling.h"
#include "ShaderPagesSupport.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/PluginRegistration.h"
#include "zstore/DatabaseManager.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Zone "A" holding the transforms "carrier", "left" at (1, 0, 0), "right" at (0, 0, 5)
// and "child" at (0, 1, 0) placed by "left".
void writeCommandsScene(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto a = writer.create<ZScene::Zone>("A", ZScene::CZone::kCLSID);
    ASSERT_TRUE(a);
    auto transform = [&](const char* name, ZMath::Vec3<float> position) {
        auto made = writer.create<ZScene::Transform>(name, ZScene::CTransform::kCLSID);
        EXPECT_TRUE(made) << name;
        EXPECT_EQ(a->addNode(made.get()), ZUtils::kSuccess);
        if (made) {
            EXPECT_EQ(made->setPosition(position), ZUtils::kSuccess);
        }
        return made;
    };
    transform("carrier", {0.0f, 0.0f, 0.0f});
    Ptr<ZScene::Transform> left = transform("left", {1.0f, 0.0f, 0.0f});
    transform("right", {0.0f, 0.0f, 5.0f});
    Ptr<ZScene::Transform> child = transform("child", {0.0f, 1.0f, 0.0f});
    ASSERT_TRUE(left && child);
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, left.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
}

class HostNodeCommands : public testing::Test {
protected:
    void SetUp() override
    {
        writeCommandsScene(folder / "scene.zml2");
        std::string problem;
        ASSERT_TRUE(window.openDatabase(folder / "scene.zml2", &problem)) << problem;
    }
    QTreeWidgetItem* item(const char* name) { return ShaderPages::itemOf(window, name); }
    Ptr<ZScene::Transform> transform(const char* name) { return ShaderPages::objectNamed<ZScene::Transform>(name); }
    // The world matrices, as the scene's frame step makes them.
    void update()
    {
        for (const char* name : {"left", "right", "child"}) {
            ZScene::UpdateState state;
            transform(name)->update(nullptr, state, 0);
        }
    }

    ZTest::TempFolder folder;
    ZStudioHost::MainWindow window;
};

// The node's items in the entry's context menu, as the Node interface description adds
// them for the host.
Ptr<ZStudioHost::ContextMenuImpl> nodeMenu(ZStudio::Entry* entry)
{
    Ptr<ZStudio::InterfaceDesc> description(ZStudio::descriptionClassId(ZScene::Node::kIID, "ZScene::Node"));
    Ptr<ZStudioHost::ContextMenuImpl> menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
    if (description)
        description->addContextCommands(entry, menu.get());
    return menu;
}

// The menu's item of the text (null when none), and its submenu of the title.
ZStudioHost::CommandItemImpl* itemNamed(ZStudioHost::ContextMenuImpl* menu, const std::string& text)
{
    for (const auto& item : menu->items)
        if (item && item->text == text)
            return item.get();
    return nullptr;
}
ZStudioHost::ContextMenuImpl* submenuNamed(ZStudioHost::ContextMenuImpl* menu, const std::string& title)
{
    for (const auto& submenu : menu->submenus)
        if (submenu && submenu->title == title)
            return submenu.get();
    return nullptr;
}

// The Qt menu's action of the text, and its submenu of the title.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}
QMenu* qtSubmenu(QMenu* menu, const QString& title)
{
    QAction* action = menu ? actionNamed(menu, title) : nullptr;
    return action ? action->menu() : nullptr;
}

std::string originName()
{
    Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass);
    Ptr<ZStudio::Entry> entry;
    if (!origin || ZUtils::failed(origin->getOrigin(entry.put())) || !entry)
        return "<none>";
    return entry->getName();
}

TEST_F(HostNodeCommands, SetAsOriginSetsAndClearsTheOrigin)
{
    ZStudioHost::EntryImpl* carrier = ShaderPages::entryNamed("carrier");
    ASSERT_NE(carrier, nullptr);
    ASSERT_EQ(originName(), "<none>");
    Ptr<ZStudioHost::ContextMenuImpl> menu = nodeMenu(carrier);
    ZStudioHost::CommandItemImpl* origin = itemNamed(menu.get(), "Set As Origin");
    ASSERT_NE(origin, nullptr);
    ASSERT_EQ(origin->run(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(originName(), "carrier");
    // The check mark shows in the origin's menu only.
    for (const auto& [name, checked] : {std::pair{"carrier", true}, std::pair{"left", false}}) {
        QMenu shown;
        ZStudioHost::fillQtMenu(&shown, nodeMenu(ShaderPages::entryNamed(name)).get(), [](const QString&) {});
        QAction* action = actionNamed(&shown, "Set As Origin");
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isCheckable()) << name;
        EXPECT_EQ(action->isChecked(), checked) << name;
    }
    ASSERT_EQ(itemNamed(nodeMenu(carrier).get(), "Set As Origin")->run(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(originName(), "<none>");
    // Without an entry (the class's own menu) the node adds nothing.
    EXPECT_TRUE(nodeMenu(nullptr)->items.empty());
}

TEST_F(HostNodeCommands, AnEntrysCommandsInAnEditorsMenuLeaveTheNodesOutOfTheInputsMenu)
{
    ZStudioHost::EntryImpl* carrier = ShaderPages::entryNamed("carrier");
    ASSERT_NE(carrier, nullptr);
    Ptr<ZStudio::EntryMenuService> menus(ZStudio::kEntryMenuServiceClass);
    ASSERT_TRUE(menus);
    QMenu plain;
    plain.addAction("own");
    EXPECT_EQ(menus->addEntryCommands(carrier, &plain, nullptr), ZUtils::kSuccess);
    EXPECT_NE(actionNamed(&plain, "own"), nullptr);
    EXPECT_NE(actionNamed(&plain, "Set As Origin"), nullptr);
    EXPECT_NE(qtSubmenu(&plain, "Zoom"), nullptr);
    // The Node page's inputs list names its row menu: the node adds nothing there.
    QMenu inputs;
    EXPECT_EQ(menus->addEntryCommands(carrier, &inputs, "zstudio:node.menu.input"), ZUtils::kNotImplemented);
    EXPECT_TRUE(inputs.actions().isEmpty());
    EXPECT_EQ(menus->addEntryCommands(nullptr, &plain, nullptr), ZUtils::kInvalidData);
}

TEST_F(HostNodeCommands, ZoomOffersTheHostsTwoCommandsOnTheObject)
{
    ZStudioHost::EntryImpl* carrier = ShaderPages::entryNamed("carrier");
    ASSERT_NE(carrier, nullptr);
    Ptr<ZStudioHost::ContextMenuImpl> menu = nodeMenu(carrier);
    // First a separator, then the submenu.
    ASSERT_GE(menu->items.size(), 2u);
    EXPECT_FALSE(menu->items[0]);
    EXPECT_FALSE(menu->submenus[0]);
    ASSERT_TRUE(menu->submenus[1]);
    ZStudioHost::ContextMenuImpl* zoom = menu->submenus[1].get();
    EXPECT_EQ(zoom->title, "Zoom");
    ASSERT_EQ(zoom->items.size(), 2u);
    EXPECT_EQ(zoom->items[0]->text, "Zoom Active View");
    EXPECT_EQ(zoom->items[0]->command, ZStudio::kZoomActiveViewCommand);
    EXPECT_EQ(zoom->items[1]->text, "Zoom All Views");
    EXPECT_EQ(zoom->items[1]->command, ZStudio::kZoomAllViewsCommand);
    // Their context lists the object.
    Ptr<ZStudio::ObjectList> listed =
        ZStudio::messageObject<ZStudio::ObjectList>(zoom->items[0]->context.get(), ZStudio::kZoomEntriesField);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->getCount(), 1u);
    EXPECT_TRUE(listed->contains(carrier));
}

TEST_F(HostNodeCommands, ATransformAloneOffersToDisconnectItsParent)
{
    // Selected alone, "child" has its parent transform to offer and nothing to take.
    window.selectItem(item("child"));
    Ptr<ZStudioHost::ContextMenuImpl> menu = nodeMenu(ShaderPages::entryNamed("child"));
    EXPECT_EQ(submenuNamed(menu.get(), "Connect"), nullptr);
    ZStudioHost::ContextMenuImpl* disconnect = submenuNamed(menu.get(), "Disconnect");
    ASSERT_NE(disconnect, nullptr);
    ASSERT_EQ(disconnect->items.size(), 1u);
    ASSERT_TRUE(disconnect->items[0]);
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    ASSERT_EQ(disconnect->items[0]->run(nullptr), ZUtils::kSuccess);
    Ptr<ZScene::Node> source;
    uint32_t id = 0, slot = 0;
    transform("child")->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    EXPECT_FALSE(source);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    transform("child")->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(transform("left").get()));
}

TEST_F(HostNodeCommands, ConnectingAnotherParentKeepsTheTransformInPlaceAsOneStep)
{
    update();
    // "child" and "right" selected, "child"'s menu through the window's tree.
    window.selectItems({item("child"), item("right")});
    QMenu shown;
    window.contextActions(item("child"), &shown);
    QMenu* connect = qtSubmenu(&shown, "Connect");
    ASSERT_NE(connect, nullptr);
    // The parent input's submenu offers "right"'s attributes; its world matrix is taken.
    ASSERT_EQ(connect->actions().size(), 2) << "the input's submenu and what child offers right";
    QMenu* input = connect->actions()[0]->menu();
    ASSERT_NE(input, nullptr);
    QMenu* right = qtSubmenu(input, "right");
    ASSERT_NE(right, nullptr);
    EXPECT_NE(actionNamed(input, "<none>"), nullptr);
    QAction* world = nullptr;
    for (QAction* offer : right->actions())
        if (offer->text() == input->title())
            world = offer;
    ASSERT_NE(world, nullptr) << input->title().toStdString();
    // What "child" offers "right"'s inputs, named after child.
    QMenu* other = connect->actions()[1]->menu();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->title(), "right");

    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    world->trigger();
    Ptr<ZScene::Node> source;
    uint32_t id = 0, slot = 0;
    transform("child")->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(transform("right").get()));
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    // It stands where it stood, (1, 1, 0), now from (0, 0, 5).
    ZMath::Vec3<float> position;
    ASSERT_EQ(transform("child")->getPosition(position), ZUtils::kSuccess);
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(position.z, -5.0f, 1e-4f);
    // Undone, it is placed by "left" again, at its old place there.
    update();
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    transform("child")->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(transform("left").get()));
    ASSERT_EQ(transform("child")->getPosition(position), ZUtils::kSuccess);
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(position.z, 0.0f, 1e-4f);
}

// A transform dragged in the tree onto another is placed by it, as one undo step;
// dragged onto itself nothing takes it.
TEST_F(HostNodeCommands, ATransformDraggedOntoAnotherIsPlacedByIt)
{
    window.selectItem(item("child"));
    EXPECT_FALSE(window.dropOnTree(item("child"), nullptr, true, false, true));
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    ASSERT_TRUE(window.dropOnTree(item("right"), nullptr, true, false, false));
    Ptr<ZScene::Node> source;
    uint32_t id = 0, slot = 0;
    transform("child")->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(transform("left").get())) << "only asked";
    ASSERT_TRUE(window.dropOnTree(item("right"), nullptr, true, false, true));
    transform("child")->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(transform("right").get()));
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    transform("child")->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(transform("left").get()));
}

} // namespace
