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

void writeNodePageScene(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto a = writer.create<ZScene::Zone>("A", ZScene::CZone::kCLSID);
    ASSERT_TRUE(writer.create<ZScene::Zone>("B", ZScene::CZone::kCLSID));
    auto carrier = writer.create<ZScene::Transform>("carrier", ZScene::CTransform::kCLSID);
    auto dummy = writer.create<ZScene::Node>("dummy", ZScene::CDummy::kCLSID);
    ASSERT_TRUE(carrier);
    carrier->setPosition({3.0f, 0.0f, 0.0f});
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), carrier.get()));
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), dummy.get(), carrier.get()));
}

// The name of the stored container of the stored node, read from the file again.
std::string storedContainer(const std::string& path, const char* node)
{
    ZStudioHostTest::DatabaseReader database(path);
    if (!database.names())
        return "<no database>";
    std::string found = "<none>";
    for (const char* zone : {"A", "B"}) {
        Ptr<ZScene::Node> listed = database.object<ZScene::Node>(node);
        Ptr<ZScene::Container> holding = database.object<ZScene::Container>(zone);
        Ptr<ZScene::Container> container;
        if (listed && holding && ZUtils::succeeded(listed->getContainer(container.put())) &&
            container.get() == holding.get())
            found = zone;
    }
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

class HostNodePage : public ShaderPages::PagesTest {};

TEST_F(HostNodePage, PickingAContainerMovesTheNodeWithItsDependantsAsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(open("scene.zml2", writeNodePageScene));
    ZStudioHost::hostActions()->clear();
    ASSERT_NO_FATAL_FAILURE(select("carrier"));

    auto* container = window.findChild<QComboBox*>(ZStudio::kNodeContainerKey);
    auto* worldBox = window.findChild<QLabel*>(ZStudio::kNodeWorldBoxKey);
    ASSERT_NE(container, nullptr);
    ASSERT_NE(worldBox, nullptr);
    EXPECT_TRUE(container->currentText().startsWith("A")) << container->currentText().toStdString();
    EXPECT_FALSE(worldBox->text().isEmpty());
    const int b = container->findText("B", Qt::MatchStartsWith);
    ASSERT_GE(b, 0);
    QImage shot = window.grab().toImage();
    if (const char* keep = std::getenv("Z_NODE_PAGE_SHOT"))
        shot.save(keep);

    // A person opens the box and picks B.
    ShaderPages::stepTo(container, b);
    ASSERT_EQ(container->currentIndex(), b);
    EXPECT_EQ(containerName("carrier"), "B");
    EXPECT_EQ(containerName("dummy"), "B");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(containerName("carrier"), "A");
    EXPECT_EQ(containerName("dummy"), "A");
    EXPECT_TRUE(container->currentText().startsWith("A"));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(containerName("carrier"), "B");
    EXPECT_TRUE(container->currentText().startsWith("B"));

    ASSERT_NO_FATAL_FAILURE(saveAndLeave());
    EXPECT_EQ(storedContainer(path, "carrier"), "B");
    EXPECT_EQ(storedContainer(path, "dummy"), "B");
}

} // namespace
