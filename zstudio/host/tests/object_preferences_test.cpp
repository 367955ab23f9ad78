// Object-valued preferences: one holds an object of its interface from the open
// database (or none), refuses other objects, is kept for the next run as the object's
// id in its database (so it holds the object only while that database is open), and
// the Preferences dialog offers the objects it takes, a choice there being no undo step.
#include <string>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostPreferencesImpl.h"
#include "HostTestSupport.h"
#include "zrender/Light.h"
#include "zscene/Region.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/StudioServices.h"
#include "ztest/TestSupport.h"

namespace {

constexpr ZUtils::UUID kRegionPreference = ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000020}");

// Null stands for a failed read, a missing variant and a variant without an object alike, so a
// null result alone does not tell which it was.
ZUtils::Ptr<ZUtils::Unknown> heldBy(ZStudio::Value* preference)
{
    ZUtils::Ptr<ZStudio::Variant> value;
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (ZUtils::succeeded(preference->getValue(value.put())) && value)
        value->getObject(object.put());
    return object;
}

// A null object is allowed and gives the value that stands for "none"; the dialog test uses it to
// clear the preference.
ZUtils::Ptr<ZStudio::Variant> objectVariant(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStudio::Variant> value = ZStudio::newVariant();
    value->setObject(object);
    return value;
}

// The entry is used unchecked, so the name must be one the open database lists. The interface
// asked for matters: the tests compare the resulting pointers directly.
ZUtils::Ptr<ZUtils::Unknown> objectOf(const char* name, const ZUtils::UUID& iid)
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    HostTest::entryNamed(name)->getObject(iid, object.putVoid());
    return object;
}

class ObjectPreferences : public HostTest::WindowOnDatabaseTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("lamp.zml2", HostTest::writeLampStage)); }
};

TEST_F(ObjectPreferences, HoldAnObjectOfTheirInterfaceAcrossRunsWhileItsDatabaseIsOpen)
{
    const char* key = "zstudio:test:Area";
    {
        // This manager stands for one run of the host. It and its value are released at the end of
        // the block, so the manager made afterwards can know the region only from what was kept
        // outside both.
        ZUtils::Ptr<ZStudioHost::PreferenceManagerImpl> run = ZUtils::make<ZStudioHost::PreferenceManagerImpl>();
        ZUtils::Ptr<ZStudio::Value> area;
        ASSERT_EQ(run->registerObjectPreference(kRegionPreference, key, "Area", ZScene::Region::kIID, area.put()),
                  ZUtils::kSuccess);
        ASSERT_TRUE(area);
        EXPECT_FALSE(heldBy(area.get())) << "none by default";
        const ZUtils::Ptr<ZUtils::Unknown> region = objectOf("area", ZScene::Region::kIID);
        // The valid object goes in through the manager, the refused ones below directly through
        // the value, so the value itself has to check the interface.
        ASSERT_EQ(run->changePreference(area.get(), objectVariant(region.get()).get()), ZUtils::kSuccess);
        EXPECT_EQ(heldBy(area.get()).get(), region.get());
        // A light is no region; a plain value is no object.
        EXPECT_EQ(area->setValue(objectVariant(objectOf("lamp", ZRender::Light::kIID).get()).get()),
                  ZUtils::kInvalidData);
        ZUtils::Ptr<ZStudio::Variant> number = ZStudio::newVariant();
        number->setInt(1);
        EXPECT_EQ(area->setValue(number.get()), ZUtils::kInvalidData);
        // A refused value must leave the held one alone, not clear it.
        EXPECT_EQ(heldBy(area.get()).get(), region.get());
    }
    ZUtils::Ptr<ZStudioHost::PreferenceManagerImpl> next = ZUtils::make<ZStudioHost::PreferenceManagerImpl>();
    ZUtils::Ptr<ZStudio::Value> again;
    // The same id and key as in the first run, so that the kept value is found.
    ASSERT_EQ(next->registerObjectPreference(kRegionPreference, key, "Area", ZScene::Region::kIID, again.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(heldBy(again.get()).get(), objectOf("area", ZScene::Region::kIID).get()) << "read back";

    // Another database open: the preference holds nothing, until its own comes back.
    HostTest::writeSamples(folder / "samples.zml2");
    ASSERT_TRUE(window.openDatabase(folder / "samples.zml2", &problem)) << problem;
    // The same value object is asked in all three states: region, nothing, region. It is not
    // registered again, so it has to follow the database by itself.
    EXPECT_FALSE(heldBy(again.get()));
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    // The region is looked up anew because the database has been opened again since the last
    // comparison.
    EXPECT_EQ(heldBy(again.get()).get(), objectOf("area", ZScene::Region::kIID).get());
}

TEST_F(ObjectPreferences, TheDialogOffersTheObjectsThePreferenceTakes)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    ZUtils::Ptr<ZStudio::Value> area;
    ASSERT_EQ(registry->registerObjectPreference(kRegionPreference, "zstudio:test:Shown", "Shown area",
                                                 ZScene::Region::kIID, area.put()),
              ZUtils::kSuccess);
    // The test starts from none, which the dialog shows as row 0. The undo steps are cleared next,
    // so that canUndo further down speaks only of what happens in the dialog.
    area->setValue(objectVariant(nullptr).get());
    ZStudioHost::hostActions()->clear();

    QAction* open = nullptr;
    // Menu bar actions other than Edit, or without a menu, give an empty list to the inner loop.
    // An item that does not match leaves the action found so far in place.
    for (QAction* menu : window.menuBar()->actions())
        for (QAction* item : menu->text() == "&Edit" && menu->menu() ? menu->menu()->actions() : QList<QAction*>())
            open = item->text() == "&Preferences..." ? item : open;
    ASSERT_TRUE(open) << "Edit > Preferences...";
    open->trigger();
    // The trigger has to return with the dialog still open; one that ran its own event loop would
    // block the test here.
    auto* dialog = window.findChild<QDialog*>("preferences");
    ASSERT_TRUE(dialog);
    // The combo box carries the preference's key as its object name.
    auto* choice = dialog->findChild<QComboBox*>("zstudio:test:Shown");
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->count(), 2) << "none, and the one region";
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_TRUE(choice->itemText(1).startsWith("area"));

    choice->setFocus();
    // One key press moves the choice from row 0 to row 1, the region. The preference must hold it
    // at once, with no button pressed to confirm.
    QTest::keyClick(choice, Qt::Key_Down);
    EXPECT_EQ(heldBy(area.get()).get(), objectOf("area", ZScene::Region::kIID).get());
    EXPECT_FALSE(ZStudioHost::hostActions()->canUndo()) << "a preference changed is no undo step";

    // A change made elsewhere is shown.
    area->setValue(objectVariant(nullptr).get());
    // The open dialog has to follow the value: its row goes from 1 back to 0.
    EXPECT_EQ(choice->currentIndex(), 0);
    dialog->close();
}

} // namespace
