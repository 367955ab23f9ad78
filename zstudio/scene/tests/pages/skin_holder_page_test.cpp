// A skin holder's page in the editor host: the level selector lists the holder's
// levels, "+" adds a level known only to the page, the transition distance row edits
// the selected level (and ignores a level the holder does not have), the joint count
// is read-only, the box shows the holder's and its corners are typed (one step each, a
// corner past the other refused), the saved database holds the changes and
// the mesh-data steps are undone after it is opened again.
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zrender/StateBlock.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/SkinHolder.h"
#include "zsscene/SkinHolderEditor.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using ShaderPages::choose;
using ShaderPages::namesOf;
using ShaderPages::textsOf;
using ShaderPages::typeInto;

// "holder": the mesh data "mesh" on level 1 (so two levels), level 1 drawn up to 50,
// over a skeleton of four joints, its box from (-1, -2, -3) to (4, 5, 6); "bare": no
// levels; "spare", mesh data on the same skeleton in no holder; "loose", mesh data
// without skeleton; a state block "block".
void writeHolders(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter database(path);
    auto holder = database.create<ZScene::SkinHolder>("holder", ZScene::CSkinHolder::kCLSID);
    auto bare = database.create<ZScene::SkinHolder>("bare", ZScene::CSkinHolder::kCLSID);
    auto mesh = database.create<ZScene::MeshData>("mesh", ZScene::CMeshData::kCLSID);
    auto bones = database.create<ZScene::Skeleton>("bones", ZScene::CSkeleton::kCLSID);
    auto spare = database.create<ZScene::MeshData>("spare", ZScene::CMeshData::kCLSID);
    auto loose = database.create<ZScene::MeshData>("loose", ZScene::CMeshData::kCLSID);
    auto block = database.create<ZRender::StateBlock>("block", ZRender::CStateBlock::kCLSID);
    ASSERT_TRUE(holder && bare && mesh && spare && loose && bones && block);
    ASSERT_EQ(spare->setSkeleton(bones.get()), ZUtils::kSuccess);
    ASSERT_EQ(bones->setJointCount(4), ZUtils::kSuccess);
    ASSERT_EQ(mesh->setSkeleton(bones.get()), ZUtils::kSuccess);
    ASSERT_EQ(holder->addMeshData(1, mesh.get()), ZUtils::kSuccess);
    ASSERT_EQ(holder->setLevelDistance(1, 50.0f), ZUtils::kSuccess);
    ASSERT_EQ(holder->setExtent(ZMath::Box3f(-1.0f, -2.0f, -3.0f, 4.0f, 5.0f, 6.0f)), ZUtils::kSuccess);
}

class SkinHolderPage : public ShaderPages::PagesTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("holders.zml2", writeHolders)); }
    void TearDown() override { holder = nullptr; }
    void select(const char* name)
    {
        ASSERT_NO_FATAL_FAILURE(ShaderPages::selectEntry(window, name));
        auto* row = window.findChild<QWidget*>(ZStudio::kSkinHolderLevelRow);
        ASSERT_NE(row, nullptr);
        levels = row->findChild<QComboBox*>("levels");
        add = row->findChild<QPushButton*>("add");
        auto* transitionRow = window.findChild<QWidget*>(ZStudio::kSkinHolderTransitionKey);
        transition = transitionRow ? transitionRow->findChild<QDoubleSpinBox*>("number") : nullptr;
        auto* jointsRow = window.findChild<QWidget*>(ZStudio::kSkinHolderJointCountKey);
        joints = jointsRow ? jointsRow->findChild<QSpinBox*>("number") : nullptr;
        auto* meshRow = window.findChild<QWidget*>(ZStudio::kSkinHolderMeshDataRow);
        ASSERT_NE(meshRow, nullptr);
        meshes = meshRow->findChild<QTreeWidget*>("meshdata");
        addMesh = meshRow->findChild<QComboBox*>(ZStudio::kSkinHolderAddMeshDataKey);
        removeMesh = meshRow->findChild<QPushButton*>("remove");
        newMesh = meshRow->findChild<QPushButton*>("new");
        ASSERT_TRUE(levels && add && transition && joints && meshes && addMesh && removeMesh && newMesh);
        holder = ShaderPages::objectNamed<ZScene::SkinHolder>(name);
        ASSERT_TRUE(holder);
    }

    QComboBox* levels = nullptr;
    QPushButton* add = nullptr;
    QDoubleSpinBox* transition = nullptr;
    QSpinBox* joints = nullptr;
    QTreeWidget* meshes = nullptr;
    QComboBox* addMesh = nullptr;
    QPushButton* removeMesh = nullptr;
    QPushButton* newMesh = nullptr;
    ZUtils::Ptr<ZScene::SkinHolder> holder;
};

TEST_F(SkinHolderPage, LevelsAreSelectedAddedAndTheirDistancesTyped)
{
    select("holder");
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 2", "level 1 out of 2"}));
    EXPECT_EQ(joints->value(), 4);
    EXPECT_FALSE(joints->isEnabled());
    // The box reads the holder's, corner by corner; a number typed into a corner is
    // one step, and a corner typed past the other is refused.
    auto* box = window.findChild<QWidget*>(ZStudio::kSkinHolderBoxKey);
    ASSERT_NE(box, nullptr);
    const char* corners[] = {"minimum0", "minimum1", "minimum2", "maximum0", "maximum1", "maximum2"};
    const double read[] = {-1, -2, -3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        auto* spin = box->findChild<QDoubleSpinBox*>(corners[i]);
        ASSERT_NE(spin, nullptr) << corners[i];
        EXPECT_DOUBLE_EQ(spin->value(), read[i]) << corners[i];
        EXPECT_TRUE(spin->isEnabled()) << corners[i];
    }
    const uint32_t boxSteps = ZStudioHost::hostActions()->stepCount();
    typeInto(box->findChild<QDoubleSpinBox*>("maximum1"), "9");
    ZMath::Box3f extent;
    ASSERT_EQ(holder->getExtent(extent), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(extent.max.y, 9.0f);
    EXPECT_FLOAT_EQ(extent.min.y, -2.0f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), boxSteps + 1);
    typeInto(box->findChild<QDoubleSpinBox*>("minimum0"), "8");
    ASSERT_EQ(holder->getExtent(extent), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(extent.min.x, -1.0f);
    EXPECT_DOUBLE_EQ(box->findChild<QDoubleSpinBox*>("minimum0")->value(), -1.0);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), boxSteps + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(holder->getExtent(extent), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(extent.max.y, 5.0f);
    EXPECT_DOUBLE_EQ(box->findChild<QDoubleSpinBox*>("maximum1")->value(), 5.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_DOUBLE_EQ(box->findChild<QDoubleSpinBox*>("maximum1")->value(), 9.0);
    EXPECT_DOUBLE_EQ(transition->value(), 0.0);

    choose(levels, 1);
    EXPECT_DOUBLE_EQ(transition->value(), 50.0);
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    typeInto(transition, "75");
    // The holder keeps the square; the distance reads back as typed.
    EXPECT_NEAR(holder->getLevelDistance(1), 75.0f, 1e-3f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_NEAR(holder->getLevelDistance(1), 50.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(transition->value(), 50.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);

    // "+": a third level, selected, known only to the page: it reads 0 and ignores
    // what is typed.
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 3", "level 1 out of 3", "level 2 out of 3"}));
    EXPECT_EQ(levels->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(transition->value(), 0.0);
    typeInto(transition, "20");
    EXPECT_EQ(holder->getLevelCount(), 2u);
    EXPECT_EQ(holder->getLevelDistance(2), 0.0f);

    holder = nullptr;
    ASSERT_NO_FATAL_FAILURE(save());
    ShaderPages::readStored<ZScene::SkinHolder>(path, "holder", [](ZScene::SkinHolder* stored) {
        EXPECT_EQ(stored->getLevelCount(), 2u);
        EXPECT_NEAR(stored->getLevelDistance(1), 75.0f, 1e-3f);
    });
}

TEST_F(SkinHolderPage, ANewHolderShowsNoLevelsAndPicksItsStateBlock)
{
    select("bare");
    EXPECT_EQ(textsOf(levels), QStringList({"no levels"}));
    EXPECT_EQ(joints->value(), 0);
    auto* block = window.findChild<QComboBox*>(ZStudio::kSkinHolderStateBlockKey);
    ASSERT_NE(block, nullptr);
    const int stored = block->findText("block", Qt::MatchStartsWith);
    ASSERT_GT(stored, 0);
    choose(block, stored);
    ZUtils::Ptr<ZRender::StateBlock> held;
    ASSERT_EQ(holder->getOverrides(held.put()), ZUtils::kSuccess);
    EXPECT_TRUE(held);
    held = nullptr;
    choose(block, 0);
    EXPECT_EQ(holder->getOverrides(held.put()), ZUtils::kFailure);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 1"}));
}

uint32_t meshCount(ZScene::SkinHolder* holder, uint32_t level)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    if (ZUtils::failed(holder->getMeshDatas(level, collector.put())) || !collector)
        return 0;
    collector->reset();
    return collector->remaining();
}

TEST_F(SkinHolderPage, MeshDataAreAddedAndRemovedWithUndo)
{
    select("holder");
    EXPECT_TRUE(namesOf(meshes).isEmpty());
    choose(levels, 1);
    EXPECT_EQ(namesOf(meshes), QStringList({"mesh"}));
    EXPECT_EQ(addMesh->currentIndex(), 0);

    // Adding appends to the selected level; undo removes exactly that one.
    const int spare = addMesh->findText("spare", Qt::MatchStartsWith);
    ASSERT_GT(spare, 0);
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    choose(addMesh, spare);
    EXPECT_EQ(meshCount(holder.get(), 1), 2u);
    EXPECT_EQ(namesOf(meshes), QStringList({"mesh", "spare"}));
    EXPECT_EQ(addMesh->currentIndex(), 0);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Add spare to holder");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(meshes), QStringList({"mesh"}));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(meshes), QStringList({"mesh", "spare"}));

    // Removing the first and undoing puts it back at the end of the level.
    meshes->setCurrentItem(meshes->topLevelItem(0));
    QTest::mouseClick(removeMesh, Qt::LeftButton);
    EXPECT_EQ(namesOf(meshes), QStringList({"spare"}));
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove mesh from holder");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(meshes), QStringList({"spare", "mesh"}));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(meshes), QStringList({"spare"}));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);

    // Mesh data without a skeleton is refused and makes no step.
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();
    choose(addMesh, addMesh->findText("loose", Qt::MatchStartsWith));
    EXPECT_EQ(meshCount(holder.get(), 1), 2u);
    EXPECT_TRUE(ZStudioHost::hostActions()->canRedo());
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps);

    holder = nullptr;
    ASSERT_NO_FATAL_FAILURE(save());
    ShaderPages::readStored<ZScene::SkinHolder>(
        path, "holder", [](ZScene::SkinHolder* stored) { EXPECT_EQ(meshCount(stored, 1), 2u); });
}

// A mesh-data step names the holder and the mesh data by key: after the database is
// saved and opened again (every entry new) it is undone and redone.
TEST_F(SkinHolderPage, AMeshDataStepIsUndoneAfterTheDatabaseIsOpenedAgain)
{
    select("holder");
    choose(levels, 1);
    choose(addMesh, addMesh->findText("spare", Qt::MatchStartsWith));
    EXPECT_EQ(meshCount(holder.get(), 1), 2u);
    holder = nullptr;
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    select("holder");
    EXPECT_EQ(meshCount(holder.get(), 1), 2u);
    ASSERT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Add spare to holder");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(meshCount(holder.get(), 1), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(meshCount(holder.get(), 1), 2u);
}

// Adding mesh data to the first level of a holder without levels makes the level.
TEST_F(SkinHolderPage, TheFirstMeshDataOfANewHolderMakesItsLevel)
{
    select("bare");
    choose(addMesh, addMesh->findText("spare", Qt::MatchStartsWith));
    EXPECT_EQ(holder->getLevelCount(), 1u);
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 1"}));
    EXPECT_EQ(namesOf(meshes), QStringList({"spare"}));
    EXPECT_EQ(joints->value(), 4);
}

// How many entries of the host hold an object with the interface.
template <class I>
size_t entriesWith()
{
    return ZStudioHostTest::objectsWith<I>().size();
}

// New mesh data takes the skeleton of the level's first mesh data; in a holder without
// any, a new skeleton is made for it. Each is one undo step.
TEST_F(SkinHolderPage, NewMeshDataTakeTheHoldersSkeletonOrANewOne)
{
    select("holder");
    choose(levels, 1);
    const size_t meshesBefore = entriesWith<ZScene::MeshData>();
    QTest::mouseClick(newMesh, Qt::LeftButton);
    EXPECT_EQ(meshCount(holder.get(), 1), 2u);
    EXPECT_EQ(entriesWith<ZScene::MeshData>(), meshesBefore + 1);
    EXPECT_EQ(entriesWith<ZScene::Skeleton>(), 1u);
    ZUtils::Ptr<ZUtils::UnknownCollector> level;
    ASSERT_EQ(holder->getMeshDatas(1, level.put()), ZUtils::kSuccess);
    level->reset();
    const std::vector<ZUtils::Ptr<ZUtils::Unknown>> kept = ZUtils::objectsOf<ZUtils::Unknown>(level.get());
    ASSERT_EQ(kept.size(), 2u);
    ZUtils::Ptr<ZScene::MeshData> made;
    ASSERT_EQ(made.query(kept[1].get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Skeleton> first, second;
    ZUtils::Ptr<ZScene::MeshData> old;
    ASSERT_EQ(old.query(kept[0].get()), ZUtils::kSuccess);
    old->getSkeleton(first.put());
    made->getSkeleton(second.put());
    EXPECT_TRUE(first && first.get() == second.get());

    // The host shows the holder's page again for the new entries.
    select("bare");
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    QTest::mouseClick(newMesh, Qt::LeftButton);
    EXPECT_EQ(holder->getLevelCount(), 1u);
    EXPECT_EQ(entriesWith<ZScene::Skeleton>(), 2u);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "New MeshData");
    select("bare");
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 1"}));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(holder->getLevelCount(), 1u);
    EXPECT_EQ(meshCount(holder.get(), 0), 0u);
    EXPECT_EQ(entriesWith<ZScene::Skeleton>(), 1u);
    EXPECT_EQ(entriesWith<ZScene::MeshData>(), meshesBefore + 1);
}

} // namespace
