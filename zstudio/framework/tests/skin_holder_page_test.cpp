// A skin holder's page in the editor host: the level selector lists the holder's
// levels, "+" adds a level known only to the page, the transition distance row edits
// the selected level (and ignores a level the holder does not have), the joint count
// is read-only, and the saved database holds the changes.
#include <string>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zrender/StateBlock.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/SkinHolder.h"
#include "zsscene/SkinHolderEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

// Uses EXPECT because ASSERT_* can't be used in a function that returns a value. On failure the
// object's name is logged and the pointer comes back null, which the caller has to check before
// using it.
template <class I>
ZUtils::Ptr<I> create(ZStore::Database* database, const char* name, const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> object;
    EXPECT_TRUE(ZUtils::succeeded(database->createObject(0, name, classId, I::kIID, object.putVoid()))) << name;
    return object;
}

// "holder": one mesh data on level 1 (so two levels), level 1 drawn up to 50, over a
// skeleton of four joints; "bare": no levels; a state block "block".
void writeHolders(const std::string& path)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(manager && database);
    auto holder = create<ZScene::SkinHolder>(database.get(), "holder", ZScene::CSkinHolder::kCLSID);
    auto bare = create<ZScene::SkinHolder>(database.get(), "bare", ZScene::CSkinHolder::kCLSID);
    auto mesh = create<ZScene::MeshData>(database.get(), "mesh", ZScene::CMeshData::kCLSID);
    auto bones = create<ZScene::Skeleton>(database.get(), "bones", ZScene::CSkeleton::kCLSID);
    auto block = create<ZRender::StateBlock>(database.get(), "block", ZRender::CStateBlock::kCLSID);
    ASSERT_TRUE(holder && bare && mesh && bones && block);
    ASSERT_EQ(bones->setJointCount(4), ZUtils::kSuccess);
    // The holder has no joint count set directly. The 4 expected on its page comes by way of this
    // mesh data and its skeleton.
    ASSERT_EQ(mesh->setSkeleton(bones.get()), ZUtils::kSuccess);
    // Adding to level 1 of an empty holder also brings level 0 into being, without mesh data, so
    // the count becomes 2. The distance is set afterwards, when level 1 exists.
    ASSERT_EQ(holder->addMeshData(1, mesh.get()), ZUtils::kSuccess);
    ASSERT_EQ(holder->setLevelDistance(1, 50.0f), ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    holder = bare = nullptr;
    mesh = nullptr;
    bones = nullptr;
    block = nullptr;
    manager->disconnect(database.get());
}

QStringList textsOf(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Picks the zero-based row as a user would. The popup is opened first so that the list is laid out
// and the row has a real rectangle; that rectangle is in viewport coordinates, so the click goes
// to the viewport and not to the view.
void choose(QComboBox* box, int choice)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QRect item = view->visualRect(view->model()->index(choice, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

// Ctrl+A selects the old number so that the typed text replaces it; otherwise "75" would be mixed
// into the digits already there. Return then finishes the edit.
void typeInto(QWidget* widget, const char* text)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Return);
}

// Each test gets its own folder, file and window. A test calls select first, which fills the
// widget pointers and holder; it then works the widgets and checks the result on holder. Members
// are destroyed in reverse order, so the window goes before the folder that contains its open
// file.
class SkinHolderPage : public testing::Test {
protected:
    void SetUp() override
    {
        path = folder / "holders.zml2";
        writeHolders(path);
        std::string problem;
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        window.show();
    }
    // Lets go of the holder while the window and its database still exist. It also runs when an
    // ASSERT ends a test early; after a test that has already cleared the pointer it changes
    // nothing.
    void TearDown() override { holder = nullptr; }
    void select(const char* name)
    {
        const QList<QTreeWidgetItem*> found =
            window.objectTree()->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name;
        window.selectItem(found.front());
        auto* row = window.findChild<QWidget*>(ZStudio::kSkinHolderLevelRow);
        ASSERT_NE(row, nullptr);
        levels = row->findChild<QComboBox*>("levels");
        add = row->findChild<QPushButton*>("add");
        auto* transitionRow = window.findChild<QWidget*>(ZStudio::kSkinHolderTransitionKey);
        // The spin boxes of both rows are named "number", so each is looked up inside its own row;
        // a search from the window could return the wrong one. A missing row gives null here and
        // is caught by the check below.
        transition = transitionRow ? transitionRow->findChild<QDoubleSpinBox*>("number") : nullptr;
        auto* jointsRow = window.findChild<QWidget*>(ZStudio::kSkinHolderJointCountKey);
        joints = jointsRow ? jointsRow->findChild<QSpinBox*>("number") : nullptr;
        ASSERT_TRUE(levels && add && transition && joints);
        // Takes the object from the host's entry, so the tests can compare what the page shows
        // with what the holder really has.
        for (const ZUtils::Ptr<ZStudioHost::EntryImpl>& entry : ZStudioHost::hostEntries()->entries()) {
            if (std::string(entry->getName()) == name)
                entry->getObject(ZScene::SkinHolder::kIID, holder.putVoid());
        }
        ASSERT_TRUE(holder);
    }

    ZTest::TempFolder folder;
    std::string path;
    ZStudioHost::MainWindow window;
    QComboBox* levels = nullptr;
    QPushButton* add = nullptr;
    QDoubleSpinBox* transition = nullptr;
    QSpinBox* joints = nullptr;
    ZUtils::Ptr<ZScene::SkinHolder> holder;
};

TEST_F(SkinHolderPage, LevelsAreSelectedAddedAndTheirDistancesTyped)
{
    select("holder");
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 2", "level 1 out of 2"}));
    EXPECT_EQ(joints->value(), 4);
    EXPECT_FALSE(joints->isEnabled());
    EXPECT_DOUBLE_EQ(transition->value(), 0.0);

    choose(levels, 1);
    EXPECT_DOUBLE_EQ(transition->value(), 50.0);
    // The history is not cleared in this fixture, so the check compares with the count before
    // typing. Two digits and Return must add exactly one step.
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    typeInto(transition, "75");
    // The holder keeps the square; the distance reads back as typed.
    EXPECT_NEAR(holder->getLevelDistance(1), 75.0f, 1e-3f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_NEAR(holder->getLevelDistance(1), 50.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(transition->value(), 50.0);
    // The redo matters for the end of the test: it puts 75 back, the distance the saved file is
    // expected to hold.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);

    // "+": a third level, selected, known only to the page: it reads 0 and ignores
    // what is typed.
    QTest::mouseClick(add, Qt::LeftButton);
    // The new level changes the total in every label, not just its own, so the whole list is
    // compared.
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 3", "level 1 out of 3", "level 2 out of 3"}));
    EXPECT_EQ(levels->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(transition->value(), 0.0);
    typeInto(transition, "20");
    // Typing 20 must not make the holder grow: it still has levels 0 and 1, and asking for level 2
    // gives 0.
    EXPECT_EQ(holder->getLevelCount(), 2u);
    EXPECT_EQ(holder->getLevelDistance(2), 0.0f);

    // The test's own reference is dropped before saving. The file is then read through a separate
    // read-only database, which should show two levels, without the one added by "+", and level 1
    // at 75.
    holder = nullptr;
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZScene::SkinHolder> stored;
    ASSERT_TRUE(manager && database && ZUtils::succeeded(database->getNameIndex(names.put())) &&
                ZUtils::succeeded(names->getObject("holder", ZScene::SkinHolder::kIID, stored.putVoid())) && stored);
    EXPECT_EQ(stored->getLevelCount(), 2u);
    EXPECT_NEAR(stored->getLevelDistance(1), 75.0f, 1e-3f);
    stored = nullptr;
    names = nullptr;
    manager->disconnect(database.get());
}

TEST_F(SkinHolderPage, ANewHolderShowsNoLevelsAndPicksItsStateBlock)
{
    select("bare");
    // "no levels" is an item in the box, not an empty list. The first "+" at the end of this test
    // replaces it with "level 0 out of 1".
    EXPECT_EQ(textsOf(levels), QStringList({"no levels"}));
    EXPECT_EQ(joints->value(), 0);
    auto* block = window.findChild<QComboBox*>(ZStudio::kSkinHolderStateBlockKey);
    ASSERT_NE(block, nullptr);
    const int stored = block->findText("block", Qt::MatchStartsWith);
    // Row 0 is the choice that clears the state block, as used further down, so a stored block has
    // to be found after it; -1 for not found fails here too.
    ASSERT_GT(stored, 0);
    choose(block, stored);
    ZUtils::Ptr<ZRender::StateBlock> held;
    ASSERT_EQ(holder->getOverrides(held.put()), ZUtils::kSuccess);
    EXPECT_TRUE(held);
    held = nullptr;
    choose(block, 0);
    // With no state block set, getOverrides reports failure rather than success with a null
    // pointer. held was emptied first so that it no longer keeps the earlier block.
    EXPECT_EQ(holder->getOverrides(held.put()), ZUtils::kFailure);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(textsOf(levels), QStringList({"level 0 out of 1"}));
}

} // namespace
