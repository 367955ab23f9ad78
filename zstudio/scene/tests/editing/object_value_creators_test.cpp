// Creating the object of an object-reference row from the host's chooser, as a person
// would: the mesh's "State block" row offers "Create a new State block" after the
// database's objects; picking it makes a new state block in the database and sets it
// as the mesh's block, in one undo step that undo takes back whole (the block goes,
// the row shows none again) and redo repeats; the database saved after the creation
// holds both.
#include <string>

#include <QComboBox>
#include <QCoreApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zrender/StateBlock.h"
#include "zscenerenderables/Mesh.h"
#include "zsscene/MeshEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

void writeMesh(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ASSERT_TRUE(writer.create<ZScene::Mesh>("box", ZScene::CMesh::kCLSID));
}

// The state blocks the host lists.
size_t stateBlocks()
{
    return ZStudioHostTest::objectsWith<ZRender::StateBlock>().size();
}

class ObjectValueCreators : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("mesh.zml2", writeMesh));
        mesh = select<ZScene::Mesh>("box");
        ASSERT_TRUE(mesh);
    }

    QComboBox* blockRow()
    {
        auto* row = window.findChild<QWidget*>(ZStudio::kMeshStateBlockKey);
        if (auto* own = qobject_cast<QComboBox*>(row))
            return own;
        return row ? row->findChild<QComboBox*>() : nullptr;
    }
    Ptr<ZRender::StateBlock> block()
    {
        Ptr<ZRender::StateBlock> held;
        if (ZUtils::failed(mesh->getOverrides(held.put())))
            held.reset();
        return held;
    }

    Ptr<ZScene::Mesh> mesh;
};

TEST_F(ObjectValueCreators, ANewStateBlockIsMadeAndSetInOneStep)
{
    QComboBox* row = blockRow();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 2);
    EXPECT_EQ(row->itemText(0), "<none>");
    EXPECT_EQ(row->itemText(1), "Create a new State block");
    EXPECT_EQ(stateBlocks(), 0u);

    row->setCurrentIndex(1);
    emit row->activated(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(block());
    EXPECT_EQ(stateBlocks(), 1u);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create a new State block");
    // The row lists the new block and shows it; the creation stays offered last.
    row = blockRow();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 3);
    EXPECT_EQ(row->currentIndex(), 1);
    EXPECT_TRUE(row->itemText(1).endsWith("(Rendering state)")) << row->itemText(1).toStdString();
    EXPECT_EQ(row->itemText(2), "Create a new State block");
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FALSE(block());
    EXPECT_EQ(stateBlocks(), 0u);
    EXPECT_EQ(blockRow()->currentIndex(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    ASSERT_TRUE(block());
    EXPECT_EQ(stateBlocks(), 1u);

    // The saved database holds the mesh with its new block.
    mesh = nullptr;
    const std::string other = folder / "other.zml2";
    writeMesh(other);
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;
    ShaderPages::readStored<ZScene::Mesh>(path, "box", [](ZScene::Mesh* stored) {
        Ptr<ZRender::StateBlock> storedBlock;
        ASSERT_EQ(stored->getOverrides(storedBlock.put()), ZUtils::kSuccess);
        EXPECT_TRUE(storedBlock);
    });
}

} // namespace
