// The host's key bindings: the host's own remove-selection binding, a plug-in's
// bindings registered through its InputPlugin when the service first needs them, a
// bound key pressed in the viewport or the main window running its command with the
// selection as its context (after the viewport's tool, which may take the key first,
// and match it against the binding itself), and bindings kept but not in use.
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "KeyBindingServiceImpl.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostKeyBindings.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsframework/CommandBases.h"
#include "zsframework/PluginRegistration.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/Implement.h"

namespace {

// Registers a test command and a test plug-in by class id, opens the sample database in a main
// window and sends it key presses, then reads counters to see what ran. The path under test goes
// from the plug-in's rows into the key binding service, and from a press in the viewport or window
// through the matching binding to BoundCommand. BindingTool can stand in front of that path and
// keep a press from the window. The fixture's registrations must be in place before the objects
// made from their class ids, so the order of its members matters.
constexpr const char* kBoundCommandKey = "zstudio:host:test.bound";
constexpr ZUtils::UUID kBoundCommandClass = ZUtils::UUID::literal("{0B7E5C21-4A3D-4E8F-9C16-5D2A7B3E9F01}");
constexpr ZUtils::UUID kBindingsPluginClass = ZUtils::UUID::literal("{0B7E5C21-4A3D-4E8F-9C16-5D2A7B3E9F02}");
// The test plug-in's bindings: one in use (Ctrl+K), one only kept (Ctrl+J), and a
// key of two presses in use (Ctrl+E, then D).
constexpr ZUtils::UUID kBoundBinding = ZUtils::UUID::literal("{0B7E5C21-4A3D-4E8F-9C16-5D2A7B3E9F03}");
constexpr ZUtils::UUID kKeptBinding = ZUtils::UUID::literal("{0B7E5C21-4A3D-4E8F-9C16-5D2A7B3E9F04}");
constexpr ZUtils::UUID kPairBinding = ZUtils::UUID::literal("{0B7E5C21-4A3D-4E8F-9C16-5D2A7B3E9F05}");

// Counts its runs and keeps the entry its last context named.
class BoundCommand final : public ZStudio::CommandBase<> {
public:
    BoundCommand()
    {
        setName(kBoundCommandKey);
        setText("Bound");
    }
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        ++runs;
        // Cleared first, so that a run whose context is null or has no entry field leaves null
        // here and not the entry of an earlier run.
        entry = nullptr;
        ZUtils::Ptr<ZMessage::Field> field;
        if (context && ZUtils::succeeded(context->getField(ZStudio::kEntryField, field.put())))
            field->getObject(ZStudio::Entry::kIID, entry.putVoid());
        return ZUtils::kSuccess;
    }
    int runs = 0;
    ZUtils::Ptr<ZStudio::Entry> entry;
};

class BindingsPlugin final : public ZUtils::Implement<ZStudio::InputPlugin> {
public:
    ZUtils::Result registerBindings(ZStudio::KeyBindingRegistry* registry) override
    {
        ++asked;
        // The flag goes to addBinding() and decides whether the key is live: 1 for Ctrl+K and the
        // pair, 0 for Ctrl+J, which can be looked up yet runs nothing when pressed.
        const struct {
            ZUtils::UUID id;
            const char* key;
            int32_t flag;
        } rows[] = {{kBoundBinding, "Ctrl+K", 1}, {kKeptBinding, "Ctrl+J", 0}, {kPairBinding, "Ctrl+E,D", 1}};
        // Every row names the same command, so its run count takes in Ctrl+K and the pair alike.
        // The first row that fails ends the registration, with the rows before it already added.
        for (const auto& row : rows) {
            ZUtils::Ptr<ZStudio::KeyBinding> binding(ZStudio::kKeyBindingClass);
            if (!binding || ZUtils::failed(binding->setBinding(row.id, kBoundCommandKey, row.key, 0)) ||
                ZUtils::failed(registry->addBinding(row.flag, binding.get())))
                return ZUtils::kFailure;
        }
        return ZUtils::kSuccess;
    }
    int asked = 0;
};

// A viewport tool that takes the keys its binding matches.
class BindingTool final : public ZUtils::Implement<ZStudio::Tool, ZStudio::EventHandler> {
public:
    const char* getText() override { return "Bound keys"; }
    ZUtils::Result activate() override { return ZUtils::kSuccess; }
    ZUtils::Result deactivate() override { return ZUtils::kSuccess; }
    bool isActive() override { return true; }
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override
    {
        ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
        if (kind == ZStudio::kViewportKeyPress && binding && binding->matches(event) &&
            ZUtils::succeeded(viewportEvent.query(event))) {
            ++taken;
            // This mark, not the return value, tells the host that the key is taken: the method
            // returns 0 in both cases. Without it the window would go on to run the bound command.
            viewportEvent->setHandled(true);
        }
        return 0;
    }
    ZUtils::Ptr<ZStudio::KeyBinding> binding;
    int taken = 0;
};

class KeyBindings : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HostTest::openSamples(window, folder / "samples.zml2"));
        ASSERT_TRUE(bindings && tools && selection);
        ASSERT_EQ(command.query(commandObject.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // The tool slot and the selection belong to host services that other tests use too, so
        // both are emptied.
        tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
        selection->select(nullptr);
        // Objects handed to deleteLater() wait for an event loop, which is not running here, so
        // their deletions are sent by hand while the window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looks a binding up and reports a failure without ending the test, so a caller that goes on
    // to use the result has to check it for null first.
    ZUtils::Ptr<ZStudio::KeyBinding> binding(const ZUtils::UUID& id)
    {
        ZUtils::Ptr<ZStudio::KeyBinding> found;
        EXPECT_EQ(bindings->getBinding(id, found.put()), ZUtils::kSuccess);
        return found;
    }
    BoundCommand* bound() { return static_cast<BoundCommand*>(command.get()); }

    ZTest::TempFolder folder;
    // Both registrations stand before the members that look classes up, since members are
    // initialised in the order they are declared: commandObject could not be made from its class
    // id if it came first. Destruction runs the other way, so the window and the pointers are gone
    // before the registrations are.
    const ZStudio::PluginSingleton<BoundCommand> mCommandClass{kBoundCommandClass, "ZStudioHostTest::BoundCommand",
                                                               "Bound", HostTest::kTestLibrary};
    const ZStudio::PluginSingleton<BindingsPlugin> mPluginClass{kBindingsPluginClass, "ZStudioHostTest::BindingsPlugin",
                                                                "Key bindings", HostTest::kTestLibrary};
    ZUtils::Ptr<ZUtils::Unknown> commandObject{kBoundCommandClass};
    ZUtils::Ptr<ZStudio::Command> command;
    ZStudioHost::MainWindow window;
    ZUtils::Ptr<ZStudio::KeyBindingRegistry> bindings{ZStudio::kKeyBindingServiceClass};
    ZUtils::Ptr<ZStudio::ToolService> tools{ZStudio::kToolServiceClass};
    ZUtils::Ptr<ZStudio::SelectionService> selection{ZStudio::kSelectionServiceClass};
};

TEST_F(KeyBindings, TheServiceHoldsTheHostsBindingAndAsksEachPluginOnceForItsOwn)
{
    ZUtils::Ptr<ZStudio::KeyBinding> removeSelection = binding(ZStudio::kRemoveSelectionBinding);
    ASSERT_TRUE(removeSelection);
    EXPECT_EQ(std::string(removeSelection->getKeyText()), "Del");
    EXPECT_EQ(std::string(removeSelection->getCommandKey()),
              ZStudioHost::KeyBindingServiceImpl::kRemoveSelectionCommand);

    ZUtils::Ptr<ZStudio::KeyBinding> kept = binding(kKeptBinding);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->getKeyText()), "Ctrl+J");
    EXPECT_EQ(std::string(kept->getCommandKey()), kBoundCommandKey);
    EXPECT_EQ(kept->getOption(), 0);
    ZUtils::Ptr<ZStudio::InputPlugin> plugin(kBindingsPluginClass);
    ASSERT_TRUE(plugin);
    binding(kBoundBinding);
    // Three lookups have been made by now, two of them for the plug-in's own bindings, so a
    // service that asked at each one would have counted past 1.
    EXPECT_EQ(static_cast<BindingsPlugin*>(plugin.get())->asked, 1);

    ZUtils::Ptr<ZStudio::KeyBinding> none;
    EXPECT_EQ(bindings->getBinding(kBoundCommandClass, none.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);
    EXPECT_EQ(bindings->addBinding(1, nullptr), ZUtils::kInvalidData);
    ZUtils::Ptr<ZStudio::KeyBinding> made(ZStudio::kKeyBindingClass);
    ASSERT_TRUE(made);
    // An empty key text and a null command key are each refused by the binding itself, before a
    // registry sees it.
    EXPECT_EQ(made->setBinding(kKeptBinding, kBoundCommandKey, "", 0), ZUtils::kInvalidData);
    EXPECT_EQ(made->setBinding(kKeptBinding, nullptr, "Ctrl+J", 0), ZUtils::kInvalidData);
}

TEST_F(KeyBindings, ABoundKeyRunsItsCommandFromTheViewportAndTheWindowWithTheSelection)
{
    ZStudioHost::EntryImpl* first = HostTest::entryNamed("first");
    ASSERT_TRUE(first);
    ASSERT_EQ(selection->select(first), ZUtils::kSuccess);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::keyClick(window.viewport(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(bound()->runs, 1);
    EXPECT_EQ(bound()->entry.get(), static_cast<ZStudio::Entry*>(first));
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(bound()->runs, 2);

    // Other keys, the key with other modifiers and a binding only kept run nothing.
    QTest::keyClick(window.viewport(), Qt::Key_K);
    // Shift added to Ctrl+K makes another key: the modifiers must match in full, not merely
    // include the bound ones.
    QTest::keyClick(window.viewport(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.viewport(), Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(bound()->runs, 2);
}

TEST_F(KeyBindings, AKeyOfTwoPressesRunsItsCommandOnTheSecond)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses;
        int runs;
    } cases[] = {
        {"the pair", {{Qt::Key_E, Qt::ControlModifier}, {Qt::Key_D, {}}}, 1},
        {"the second press alone", {{Qt::Key_D, {}}}, 0},
        {"the first press, then another key", {{Qt::Key_E, Qt::ControlModifier}, {Qt::Key_X, {}}, {Qt::Key_D, {}}}, 0},
        // A press that completes no pair counts on its own.
        {"the first press, then a bound key", {{Qt::Key_E, Qt::ControlModifier}, {Qt::Key_K, Qt::ControlModifier}}, 1},
        {"the pair twice",
         {{Qt::Key_E, Qt::ControlModifier}, {Qt::Key_D, {}}, {Qt::Key_E, Qt::ControlModifier}, {Qt::Key_D, {}}},
         2},
    };
    // The cases share one window and run in order, so a first press left waiting by one would
    // spoil the next: D alone follows the finished pair and must run nothing.
    for (const auto& one : cases) {
        const int before = bound()->runs;
        for (const auto& [key, modifiers] : one.presses)
            QTest::keyClick(&window, key, modifiers);
        EXPECT_EQ(bound()->runs - before, one.runs) << one.what;
    }
    // From the viewport as from the window.
    const int before = bound()->runs;
    QTest::keyClick(window.viewport(), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(window.viewport(), Qt::Key_D);
    EXPECT_EQ(bound()->runs - before, 1);
}

TEST_F(KeyBindings, TheViewportsToolMatchesTheBindingAndTakesTheKeyBeforeTheWindow)
{
    ZUtils::Ptr<BindingTool> tool = ZUtils::make<BindingTool>();
    // The tool gets the service's own binding for Ctrl+K, the one the window acts on, so tool and
    // window compete for the same press.
    tool->binding = binding(kBoundBinding);
    ASSERT_TRUE(tool->binding);
    ASSERT_EQ(tools->setCurrentTool(ZStudio::kViewportToolSlot, tool.get()), ZUtils::kSuccess);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::keyClick(window.viewport(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(tool->taken, 1);
    // The tool took the key, so the command must not have run; were the handled mark ignored, this
    // would be 1.
    EXPECT_EQ(bound()->runs, 0);
    QTest::keyClick(window.viewport(), Qt::Key_K);
    EXPECT_EQ(tool->taken, 1);
    // Without the tool the key goes on to the window.
    tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
    QTest::keyClick(window.viewport(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(tool->taken, 1);
    EXPECT_EQ(bound()->runs, 1);
    // Only key events match.
    EXPECT_FALSE(tool->binding->matches(nullptr));
    // The tool is a live object but no event, so matches() has to answer false for an object of
    // the wrong kind as well as for null.
    EXPECT_FALSE(tool->binding->matches(static_cast<ZStudio::Tool*>(tool.get())));
}

} // namespace
