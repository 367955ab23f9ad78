// The Node page in the editor host, as a person uses it: a database made here holds
// the zones "A" and "B", a carrier transform in A placed by A's root and a dummy placed
// by the carrier. The carrier's page shows its container and world box; picking B in
// the Container box moves the carrier with the dummy that depends on it, as one undo
// step; undo and redo move them back and forth, and the saved database keeps the move.
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zscene/Placeholder.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsscene/NodeEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::entryNamed;
using ZUtils::Ptr;

// Builds the scene through the store alone, before a window exists, so the test opens a real file.
// It has to stay a void function because ASSERT_* leaves the function with a plain return.
void writeScene(const std::string& path)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(manager && database);
    Ptr<ZScene::Zone> a, b;
    Ptr<ZScene::Transform> carrier;
    Ptr<ZScene::Node> dummy;
    ASSERT_TRUE(
        ZUtils::succeeded(database->createObject(0, "A", ZScene::CZone::kCLSID, ZScene::Zone::kIID, a.putVoid())));
    ASSERT_TRUE(
        ZUtils::succeeded(database->createObject(0, "B", ZScene::CZone::kCLSID, ZScene::Zone::kIID, b.putVoid())));
    ASSERT_TRUE(ZUtils::succeeded(
        database->createObject(0, "carrier", ZScene::CTransform::kCLSID, ZScene::Transform::kIID, carrier.putVoid())));
    ASSERT_TRUE(ZUtils::succeeded(
        database->createObject(0, "dummy", ZScene::CDummy::kCLSID, ZScene::Node::kIID, dummy.putVoid())));
    Ptr<ZScene::Node> root;
    ASSERT_EQ(a->getRoot(root.put()), ZUtils::kSuccess);
    carrier->setPosition({3.0f, 0.0f, 0.0f});
    // These two links form a chain: A's root places the carrier and the carrier places the dummy.
    // The second link is what makes the dummy a dependant of the carrier. Being in a zone is a
    // separate matter, settled by the addNode calls below, so both nodes start in A.
    carrier->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
    dummy->setInput(ZScene::kAttrWorldMatrix, 0, carrier.get(), ZScene::kAttrWorldMatrix, 0);
    ASSERT_EQ(a->addNode(carrier.get()), ZUtils::kSuccess);
    ASSERT_EQ(a->addNode(dummy.get()), ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    // The flush has already written the scene. The object references are let go before the
    // database they came from is disconnected.
    a = b = nullptr;
    carrier = nullptr;
    dummy = root = nullptr;
    manager->disconnect(database.get());
}

// The name of the stored container of the stored node, read from the file again.
std::string storedContainer(const std::string& path, const char* node)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadOnly);
    Ptr<ZStore::Index> names;
    std::string found = "<none>";
    if (!manager || !database || ZUtils::failed(database->getNameIndex(names.put())))
        return "<no database>";
    // Each zone is fetched by name and compared by pointer with the node's container. For a
    // carrier stored in B, the pass for "A" finds two different objects and leaves found alone,
    // and the pass for "B" sets it.
    for (const char* zone : {"A", "B"}) {
        Ptr<ZScene::Node> listed;
        Ptr<ZScene::Container> container;
        Ptr<ZScene::Container> holding;
        if (ZUtils::succeeded(names->getObject(node, ZScene::Node::kIID, listed.putVoid())) && listed &&
            ZUtils::succeeded(names->getObject(zone, ZScene::Container::kIID, holding.putVoid())) && holding &&
            ZUtils::succeeded(listed->getContainer(container.put())) && container.get() == holding.get())
            found = zone;
    }
    // The pointers inside the loop are released at the end of each pass, so the index is the last
    // reference to let go before disconnecting.
    names = nullptr;
    manager->disconnect(database.get());
    return found;
}

std::string containerName(const char* node)
{
    Ptr<ZScene::Node> listed;
    Ptr<ZScene::Container> container;
    ZStudioHost::EntryImpl* entry = entryNamed(node);
    if (!entry || ZUtils::failed(entry->getObject(ZScene::Node::kIID, listed.putVoid())) || !listed ||
        ZUtils::failed(listed->getContainer(container.put())) || !container)
        return "<none>";
    Ptr<ZStudioHost::EntryImpl> holder = ZStudioHost::hostEntries()->entryOf(container.get());
    return holder ? holder->getName() : "<unlisted>";
}

TEST(HostNodePage, PickingAContainerMovesTheNodeWithItsDependantsAsOneStep)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "scene.zml2";
    writeScene(path);
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.show();
    // Empties the action history so that the step count checked after the pick counts that pick
    // alone.
    ZStudioHost::hostActions()->clear();
    // Without MatchRecursive only top-level rows would be searched, and a carrier listed below
    // another row would be missed.
    const QList<QTreeWidgetItem*> items =
        window.objectTree()->findItems("carrier", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(items.isEmpty());
    window.selectItem(items.front());

    auto* container = window.findChild<QComboBox*>(ZStudio::kNodeContainerKey);
    auto* worldBox = window.findChild<QLabel*>(ZStudio::kNodeWorldBoxKey);
    ASSERT_NE(container, nullptr);
    ASSERT_NE(worldBox, nullptr);
    EXPECT_TRUE(container->currentText().startsWith("A")) << container->currentText().toStdString();
    EXPECT_FALSE(worldBox->text().isEmpty());
    // The prefix match allows for item text that goes on after the name. findText gives -1 when
    // nothing matches, which the next check rejects before the loop below uses the index as its
    // target.
    const int b = container->findText("B", Qt::MatchStartsWith);
    ASSERT_GE(b, 0);
    QImage shot = window.grab().toImage();
    if (const char* keep = std::getenv("Z_NODE_PAGE_SHOT"))
        shot.save(keep);

    // A person opens the box and picks B.
    container->setFocus();
    // Real key presses make the box report a choice by the user, which setCurrentIndex would not
    // do. Each pass moves towards B: from index 0 with B at 1 it presses Down once. If a key
    // leaves the index unchanged, the ASSERT_NE ends the test instead of letting the loop run
    // forever.
    while (container->currentIndex() != b) {
        const int before = container->currentIndex();
        QTest::keyClick(container, before < b ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(container->currentIndex(), before);
    }
    EXPECT_EQ(containerName("carrier"), "B");
    // Nobody picked the dummy; it has to follow because its world matrix comes from the carrier.
    // Both moves must share one step, since the single undo below is expected to bring both nodes
    // back.
    EXPECT_EQ(containerName("dummy"), "B");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(containerName("carrier"), "A");
    EXPECT_EQ(containerName("dummy"), "A");
    // The box is the same widget that was found before the pick, so this also checks that an open
    // page follows undo without being selected again.
    EXPECT_TRUE(container->currentText().startsWith("A"));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(containerName("carrier"), "B");
    EXPECT_TRUE(container->currentText().startsWith("B"));

    ASSERT_TRUE(window.save(&problem)) << problem;
    // The window is moved on to a second database before the first file is read, so the answers
    // below come from what save wrote and not from the scene being edited. The second scene has
    // its carrier in A, but storedContainer is given the first path.
    const std::string other = folder / "other.zml2";
    writeScene(other);
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;
    EXPECT_EQ(storedContainer(path, "carrier"), "B");
    EXPECT_EQ(storedContainer(path, "dummy"), "B");
}

} // namespace
