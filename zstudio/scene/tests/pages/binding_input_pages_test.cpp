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
#include "ShaderPagesSupport.h"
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
#include "zutils/EnumWalk.h"

namespace {

using ShaderPages::objectNamed;
using ZUtils::Ptr;

// "binding": three mappings, from "walk", "walk" and "drive", whose source slots are 0,
// 0 and 2;
// "empty": none; the holder "holder" without a mapping; the mappings "walk" and "drive".
void writeInputs(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto binding = writer.create<ZShell::AttributeBinding>("binding", ZShell::CAttributeBinding::kCLSID);
    auto empty = writer.create<ZShell::AttributeBinding>("empty", ZShell::CAttributeBinding::kCLSID);
    auto holder = writer.create<ZScene::InputHolder>("holder", ZScene::CInputHolder::kCLSID);
    auto walk = writer.create<ZInput::InputMapping>("walk", ZInput::CInputMapping::kCLSID);
    auto drive = writer.create<ZInput::InputMapping>("drive", ZInput::CInputMapping::kCLSID);
    ASSERT_TRUE(binding && empty && holder && walk && drive);
    ASSERT_EQ(binding->bind(walk.get(), ZScene::kAttrRadius, 0, ZScene::kAttrRadius, 0), ZUtils::kSuccess);
    ASSERT_EQ(binding->bind(walk.get(), ZScene::kAttrRings, 0, ZScene::kAttrRings, 0), ZUtils::kSuccess);
    ASSERT_EQ(binding->bind(drive.get(), ZScene::kAttrSections, 2, ZScene::kAttrSections, 1), ZUtils::kSuccess);
}

int shownNumber(QWidget* window, const char* key)
{
    auto* row = window->findChild<QWidget*>(key);
    auto* number = row ? row->findChild<QSpinBox*>("number") : nullptr;
    return number ? number->value() : -1;
}

bool editable(QWidget* window, const char* key)
{
    auto* row = window->findChild<QWidget*>(key);
    if (!row)
        return true;
    if (auto* spin = row->findChild<QSpinBox*>("number"))
        return spin->isEnabled() && !spin->isReadOnly();
    if (auto* edit = qobject_cast<QLineEdit*>(row))
        return edit->isEnabled() && !edit->isReadOnly();
    return row->isEnabled();
}

class InputPages : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("inputs.zml2", writeInputs));
        ZStudioHost::hostActions()->clear();
    }
};

TEST_F(InputPages, BindingCountsItsMappingsAndTheirDistinctSlots)
{
    struct Case {
        const char* binding;
        int mappings;
        int usedSlots;
    };
    for (const Case& c : {Case{"binding", 3, 2}, Case{"empty", 0, 0}}) {
        select(c.binding);
        EXPECT_EQ(shownNumber(&window, ZStudio::kAttributeBindingMappingCountKey), c.mappings) << c.binding;
        EXPECT_EQ(shownNumber(&window, ZStudio::kAttributeBindingUsedSlotsKey), c.usedSlots) << c.binding;
        EXPECT_FALSE(editable(&window, ZStudio::kAttributeBindingMappingCountKey));
        EXPECT_FALSE(editable(&window, ZStudio::kAttributeBindingUsedSlotsKey));
    }
}

TEST_F(InputPages, HolderPicksAnInputMappingAsOneStepThatIsSaved)
{
    select("holder");
    auto* box = window.findChild<QComboBox*>(ZStudio::kInputHolderInputMappingKey);
    ASSERT_NE(box, nullptr);
    // Only input mappings (and none) are offered.
    const QStringList offered = ShaderPages::textsOf(box);
    ASSERT_EQ(offered.size(), 3) << offered.join(", ").toStdString();
    EXPECT_EQ(box->currentIndex(), 0);
    const int drive = box->findText("drive", Qt::MatchStartsWith);
    ASSERT_GT(drive, 0);

    // A person opens the box and clicks "drive".
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(drive, 0)).center());
    auto holder = objectNamed<ZScene::InputHolder>("holder");
    auto mapping = objectNamed<ZInput::InputMapping>("drive");
    Ptr<ZInput::InputMapping> held;
    ASSERT_EQ(holder->getInputMap(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), mapping.get());
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    held = nullptr;
    ASSERT_EQ(holder->getInputMap(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(box->currentIndex(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(box->currentIndex(), drive);
    holder = nullptr;
    mapping = held = nullptr;

    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    ZStudioHostTest::DatabaseReader database(path);
    Ptr<ZScene::InputHolder> stored = database.object<ZScene::InputHolder>("holder");
    Ptr<ZInput::InputMapping> storedDrive = database.object<ZInput::InputMapping>("drive");
    ASSERT_TRUE(stored && storedDrive);
    Ptr<ZInput::InputMapping> storedMapping;
    ASSERT_EQ(stored->getInputMap(storedMapping.put()), ZUtils::kSuccess);
    EXPECT_EQ(storedMapping.get(), storedDrive.get());
}

TEST_F(InputPages, MappingIsSwitchedOnAndOffUndoablyAndItsDeviceRowsAreReadOnly)
{
    select("walk");
    auto* active = window.findChild<QCheckBox*>(ZStudio::kInputMappingActiveKey);
    ASSERT_NE(active, nullptr);
    auto walk = objectNamed<ZInput::InputMapping>("walk");
    ASSERT_TRUE(walk);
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
    for (const char* key :
         {ZStudio::kInputDeviceNameKey, ZStudio::kInputDeviceTypeKey, ZStudio::kInputDeviceConnectedKey})
        EXPECT_FALSE(editable(&window, key)) << key;
}

// The class ids a handler names as internal, in order.
std::vector<ZUtils::UUID> internalsOf(const ZUtils::UUID& handlerClass)
{
    Ptr<ZStudio::InternalsPlugin> plugin(handlerClass);
    ZUtils::CUUIDCollector registry;
    if (!plugin || !registry || ZUtils::failed(plugin->registerInternals(registry.get())))
        return {};
    return ZUtils::itemsOf(registry.get());
}

TEST(InternalClasses, DeviceAndScriptClassHandlersNameTheirInternalClasses)
{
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
        ZStudioHostTest::DatabaseWriter writer(path);
        ASSERT_TRUE(writer.create<ZInput::InputMapping>("walk", ZInput::CInputMapping::kCLSID));
        ASSERT_TRUE(writer.create<ZUtils::Unknown>("bound", ZInput::kBindValueClass));
    }
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_TRUE(objectNamed<ZUtils::Unknown>("bound"));
    QTreeWidget* tree = window.objectTree();
    EXPECT_FALSE(tree->findItems("walk", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_TRUE(tree->findItems("bound", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

TEST(ReflectionHandlers, AreHiddenAndAScriptClassGetsNoPage)
{
    for (const ZUtils::UUID& handlerClass : {ZStudio::kInterfaceHandlerClass, ZStudio::kNamespaceHandlerClass}) {
        Ptr<ZStudio::SceneHandler> handler(handlerClass);
        ASSERT_TRUE(handler);
        EXPECT_FALSE(handler->isVisible());
    }
    Ptr<ZStudio::SceneHandler> classes(ZStudio::kClassHandlerClass);
    ASSERT_TRUE(classes);
    EXPECT_TRUE(classes->isVisible());
    EXPECT_EQ(
        classes->createControls(ZUtils::UUID::literal("{9E5084B0-5263-11D9-8326-009096F0E24A}"), nullptr, nullptr),
        ZUtils::kSuccess);
}

} // namespace
