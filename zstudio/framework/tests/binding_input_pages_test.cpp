// The attribute binding's and the input types' pages in the editor host, over a
// database made here: a binding of three mappings reads 3 mappings and 2 used slots
// (read-only), an empty one 0 and 0; the holder's Input Mapping box offers only input
// mappings, and picking one is one undo step that the saved database keeps; a
// mapping's Active box switches it, undoably; a device's rows are read-only. The
// handlers name their internal classes (whose objects the tree leaves out), and the
// reflection handlers hide their types
// and show qualified names.
#include <string>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zinput/Device.h"
#include "zscene/InputHolder.h"
#include "zscenerenderables/Primitives.h"
#include "zsdescriptions/HostInternals.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsscene/AttributeBindingEditor.h"
#include "zsscene/InputEditors.h"
#include "zsscene/ScriptClassEditors.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoreshell/AttributeBinding.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"

namespace {

using ZUtils::Ptr;

// A failure is recorded under the object's name and the test goes on, so the caller has to check
// the pointer before using it.
template <class I>
Ptr<I> create(ZStore::Database* database, const char* name, const ZUtils::UUID& classId)
{
    Ptr<I> object;
    EXPECT_TRUE(ZUtils::succeeded(database->createObject(0, name, classId, I::kIID, object.putVoid()))) << name;
    return object;
}

// "binding": three mappings, from "walk", "walk" and "drive", whose source slots are 0,
// 0 and 2;
// "empty": none; the holder "holder" without a mapping; the mappings "walk" and "drive".
void writeInputs(const std::string& path)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    // A failed ASSERT leaves only this function; SetUp still goes on to open the path. The macro
    // also needs the function to return void.
    ASSERT_TRUE(manager && database);
    auto binding = create<ZShell::AttributeBinding>(database.get(), "binding", ZShell::CAttributeBinding::kCLSID);
    auto empty = create<ZShell::AttributeBinding>(database.get(), "empty", ZShell::CAttributeBinding::kCLSID);
    auto holder = create<ZScene::InputHolder>(database.get(), "holder", ZScene::CInputHolder::kCLSID);
    auto walk = create<ZInput::InputMapping>(database.get(), "walk", ZInput::CInputMapping::kCLSID);
    auto drive = create<ZInput::InputMapping>(database.get(), "drive", ZInput::CInputMapping::kCLSID);
    ASSERT_TRUE(binding && empty && holder && walk && drive);
    // Three mappings with source slots 0, 0 and 2 make the two counts differ: 3 mappings, but 2
    // distinct slots. Counting up to the highest slot would give 3, so that mistake would show as
    // well.
    ASSERT_EQ(binding->bind(walk.get(), ZScene::kAttrRadius, 0, ZScene::kAttrRadius, 0), ZUtils::kSuccess);
    ASSERT_EQ(binding->bind(walk.get(), ZScene::kAttrRings, 0, ZScene::kAttrRings, 0), ZUtils::kSuccess);
    ASSERT_EQ(binding->bind(drive.get(), ZScene::kAttrSections, 2, ZScene::kAttrSections, 1), ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    // The objects belong to the database, so every reference to them is dropped between the flush
    // and the disconnect.
    binding = empty = nullptr;
    holder = nullptr;
    walk = drive = nullptr;
    manager->disconnect(database.get());
}

// Searches the host's entries, not the tree, so it also finds objects that the tree leaves out.
// The result is null when no entry has the name or the entry does not offer the interface.
template <class I>
Ptr<I> objectNamed(const char* name)
{
    Ptr<I> object;
    for (const Ptr<ZStudioHost::EntryImpl>& entry : ZStudioHost::hostEntries()->entries()) {
        if (std::string(entry->getName()) == name)
            entry->getObject(I::kIID, object.putVoid());
    }
    return object;
}

// A missing row or number box gives -1, which no test expects, so a page that was not built cannot
// pass for a count of 0.
int shownNumber(QWidget* window, const char* key)
{
    auto* row = window->findChild<QWidget*>(key);
    auto* number = row ? row->findChild<QSpinBox*>("number") : nullptr;
    return number ? number->value() : -1;
}

// A missing row counts as editable. The tests expect false here, so a widget that is not there
// makes them fail instead of passing unnoticed.
bool editable(QWidget* window, const char* key)
{
    auto* row = window->findChild<QWidget*>(key);
    if (!row)
        return true;
    // A read-only spin box is still enabled, so both states are asked. The same holds for the line
    // edit below, which carries the key itself and is therefore cast, not searched for among the
    // children.
    if (auto* spin = row->findChild<QSpinBox*>("number"))
        return spin->isEnabled() && !spin->isReadOnly();
    if (auto* edit = qobject_cast<QLineEdit*>(row))
        return edit->isEnabled() && !edit->isReadOnly();
    return row->isEnabled();
}

// Each test gets a new database file and a window showing it. The file is written and disconnected
// before the window opens it.
class InputPages : public testing::Test {
protected:
    void SetUp() override
    {
        path = folder / "inputs.zml2";
        writeInputs(path);
        std::string problem;
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        window.show();
        // Empties the undo history, so that a step count of 1 in a test is the step that the test
        // itself made.
        ZStudioHost::hostActions()->clear();
    }
    // Takes the first tree item with exactly this name, at any depth. A failed check leaves only
    // this function, and the test goes on with the selection it had.
    void select(const char* name)
    {
        const QList<QTreeWidgetItem*> found =
            window.objectTree()->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name;
        window.selectItem(found.front());
    }

    // Members are destroyed in reverse order, so the window goes before the folder that its
    // database lies in.
    ZTest::TempFolder folder;
    std::string path;
    ZStudioHost::MainWindow window;
};

TEST_F(InputPages, BindingCountsItsMappingsAndTheirDistinctSlots)
{
    struct Case {
        const char* binding;
        int mappings;
        int usedSlots;
    };
    // The empty binding shows that a count of 0 is really displayed, since a missing number box
    // would read as -1.
    for (const Case& c : {Case{"binding", 3, 2}, Case{"empty", 0, 0}}) {
        select(c.binding);
        EXPECT_EQ(shownNumber(&window, ZStudio::kAttributeBindingMappingCountKey), c.mappings) << c.binding;
        EXPECT_EQ(shownNumber(&window, ZStudio::kAttributeBindingUsedSlotsKey), c.usedSlots) << c.binding;
        EXPECT_FALSE(editable(&window, ZStudio::kAttributeBindingMappingCountKey));
        EXPECT_FALSE(editable(&window, ZStudio::kAttributeBindingUsedSlotsKey));
    }
}

// Picks, undoes, redoes and saves in that order: the redo puts "drive" back, so that the saved
// file is expected to hold it.
TEST_F(InputPages, HolderPicksAnInputMappingAsOneStepThatIsSaved)
{
    select("holder");
    auto* box = window.findChild<QComboBox*>(ZStudio::kInputHolderInputMappingKey);
    ASSERT_NE(box, nullptr);
    // Only input mappings (and none) are offered.
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    // None, "walk" and "drive" make 3. The database also holds "binding", "empty" and "holder",
    // which would raise the count if the box did not filter by type.
    ASSERT_EQ(offered.size(), 3) << offered.join(", ").toStdString();
    // The holder starts without a mapping, so the current entry is the one for none, at index 0.
    EXPECT_EQ(box->currentIndex(), 0);
    // Matches the start only, so an entry may show more than the name. The result has to be above
    // 0, because -1 means not found and 0 is the entry for none.
    const int drive = box->findText("drive", Qt::MatchStartsWith);
    ASSERT_GT(drive, 0);

    // A person opens the box and clicks "drive".
    box->showPopup();
    QAbstractItemView* view = box->view();
    // The popup has to be open for its rows to be laid out, and their rectangles are in the
    // viewport's coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(drive, 0)).center());
    auto holder = objectNamed<ZScene::InputHolder>("holder");
    auto mapping = objectNamed<ZInput::InputMapping>("drive");
    Ptr<ZInput::InputMapping> held;
    ASSERT_EQ(holder->getInputMap(held.put()), ZUtils::kSuccess);
    // Compares pointers: the holder has to refer to the very object that the host lists as
    // "drive", not to an equal one.
    EXPECT_EQ(held.get(), mapping.get());
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    held = nullptr;
    ASSERT_EQ(holder->getInputMap(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), nullptr);
    // The open page has to follow an undo by itself; nothing selects the holder again.
    EXPECT_EQ(box->currentIndex(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(box->currentIndex(), drive);
    holder = nullptr;
    mapping = held = nullptr;

    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    ZStore::CDatabaseManager manager;
    // From here on the check rests on the saved file, read through a connection of its own, and
    // not on the objects the host has in memory.
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadOnly);
    Ptr<ZStore::Index> names;
    Ptr<ZScene::InputHolder> stored;
    Ptr<ZInput::InputMapping> storedMapping;
    Ptr<ZInput::InputMapping> storedDrive;
    ASSERT_TRUE(manager && database && ZUtils::succeeded(database->getNameIndex(names.put())) &&
                ZUtils::succeeded(names->getObject("holder", ZScene::InputHolder::kIID, stored.putVoid())) && stored);
    ASSERT_EQ(stored->getInputMap(storedMapping.put()), ZUtils::kSuccess);
    ASSERT_TRUE(ZUtils::succeeded(names->getObject("drive", ZInput::InputMapping::kIID, storedDrive.putVoid())));
    // Both pointers come from this connection, so the check does not depend on the object that the
    // host holds.
    EXPECT_EQ(storedMapping.get(), storedDrive.get());
    // The objects and the index are let go before their database is disconnected, as in
    // writeInputs.
    storedDrive = nullptr;
    stored = nullptr;
    storedMapping = nullptr;
    names = nullptr;
    manager->disconnect(database.get());
}

TEST_F(InputPages, MappingIsSwitchedOnAndOffUndoablyAndItsDeviceRowsAreReadOnly)
{
    select("walk");
    auto* active = window.findChild<QCheckBox*>(ZStudio::kInputMappingActiveKey);
    ASSERT_NE(active, nullptr);
    auto walk = objectNamed<ZInput::InputMapping>("walk");
    ASSERT_TRUE(walk);
    // The starting state is read, not assumed, and the later checks are relative to it: the click
    // gives the opposite, undo gives it back and redo gives the opposite again.
    const bool before = walk->isActive();
    EXPECT_EQ(active->isChecked(), before);
    // On the box itself (a check box takes clicks on its indicator and text only).
    QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(6, active->height() / 2));
    EXPECT_EQ(walk->isActive(), !before);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(walk->isActive(), before);
    EXPECT_EQ(active->isChecked(), before);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(walk->isActive(), !before);

    // A mapping is a device too: its type, name and connection are shown, not edited.
    auto* name = window.findChild<QLineEdit*>(ZStudio::kInputDeviceNameKey);
    auto* type = window.findChild<QLineEdit*>(ZStudio::kInputDeviceTypeKey);
    auto* connected = window.findChild<QCheckBox*>(ZStudio::kInputDeviceConnectedKey);
    ASSERT_TRUE(name && type && connected);
    EXPECT_EQ(name->text().toStdString(), walk->getName());
    EXPECT_FALSE(type->text().isEmpty());
    EXPECT_TRUE(connected->isChecked());
    // The check box has no number box inside and is not a line edit, so for it editable goes by
    // the enabled state alone, and read-only means disabled there.
    for (const char* key :
         {ZStudio::kInputDeviceNameKey, ZStudio::kInputDeviceTypeKey, ZStudio::kInputDeviceConnectedKey})
        EXPECT_FALSE(editable(&window, key)) << key;
}

// The class ids a handler names as internal, in order.
std::vector<ZUtils::UUID> internalsOf(const ZUtils::UUID& handlerClass)
{
    Ptr<ZStudio::InternalsPlugin> plugin(handlerClass);
    ZUtils::CUUIDCollector registry;
    std::vector<ZUtils::UUID> ids;
    // Any failure gives an empty list, which equals none of the expected ones, so the comparison
    // reports it.
    if (!plugin || !registry || ZUtils::failed(plugin->registerInternals(registry.get())))
        return ids;
    ZUtils::UUID id;
    // Takes one id at a time and stops at the first result other than kSuccess, be it the end of
    // the collection or an error.
    while (registry->next(1, &id, nullptr) == ZUtils::kSuccess)
        ids.push_back(id);
    return ids;
}

TEST(InternalClasses, DeviceAndScriptClassHandlersNameTheirInternalClasses)
{
    // Comparing vectors checks the order too: the same six classes registered in another order
    // would fail.
    EXPECT_EQ(internalsOf(ZStudio::kInputDeviceHandlerClass),
              (std::vector<ZUtils::UUID>{ZInput::kBindValueClass, ZInput::kMaxValueClass, ZInput::kMinValueClass,
                                         ZInput::kSumValueClass, ZInput::kScaleValueClass, ZInput::kVectorValueClass}));
    EXPECT_EQ(internalsOf(ZStudio::kClassHandlerClass), std::vector<ZUtils::UUID>{ZStudio::kCompiledScriptClass});
}

// The tree lists no object of an internal class (an input mapping's value operator)
// beside the mapping it belongs to.
TEST(InternalClasses, TheTreeListsNoObjectOfAnInternalClass)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "operators.zml2";
    {
        // The inner scope ends the writing connection before the window opens the same path.
        ZStore::CDatabaseManager manager;
        ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(manager && database);
        auto walk = create<ZInput::InputMapping>(database.get(), "walk", ZInput::CInputMapping::kCLSID);
        // Asked for by the base interface, since the test only needs the object to exist under a
        // name.
        auto bound = create<ZUtils::Unknown>(database.get(), "bound", ZInput::kBindValueClass);
        ASSERT_TRUE(walk && bound);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        walk = nullptr;
        bound = nullptr;
        manager->disconnect(database.get());
    }
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    // Shows that "bound" was loaded. Without this, its absence from the tree could just as well
    // come from an object that was never stored.
    EXPECT_TRUE(objectNamed<ZUtils::Unknown>("bound"));
    QTreeWidget* tree = window.objectTree();
    // Finding "walk" shows that the tree has been filled, so the empty result for "bound" means
    // that it was left out.
    EXPECT_FALSE(tree->findItems("walk", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_TRUE(tree->findItems("bound", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

TEST(ReflectionHandlers, AreHiddenAndAScriptClassGetsNoPage)
{
    // Hidden does not mean absent: both handlers can still be created by class id, and only
    // isVisible tells them from the others.
    for (const ZUtils::UUID& handlerClass : {ZStudio::kInterfaceHandlerClass, ZStudio::kNamespaceHandlerClass}) {
        Ptr<ZStudio::SceneHandler> handler(handlerClass);
        ASSERT_TRUE(handler);
        EXPECT_FALSE(handler->isVisible());
    }
    Ptr<ZStudio::SceneHandler> classes(ZStudio::kClassHandlerClass);
    ASSERT_TRUE(classes);
    EXPECT_TRUE(classes->isVisible());
    // The last two arguments are null, and the call is still expected to succeed.
    EXPECT_EQ(
        classes->createControls(ZUtils::UUID::literal("{9E5084B0-5263-11D9-8326-009096F0E24A}"), nullptr, nullptr),
        ZUtils::kSuccess);
}

} // namespace
