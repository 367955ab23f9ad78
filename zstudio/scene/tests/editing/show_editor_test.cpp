// Show-editor contexts on the real editor host: an edit command shows, hides or
// toggles the one dialog of an object's context, and every toggle made by the context
// follows the dialog, also when the user closes it.
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "HostServicesImpl.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ShowEditor.h"
#include "zstudiohosttest/MessageCounter.h"
#include "zutils/ClassFactory.h"
#include "zutils/Implement.h"

namespace {

// Drives a small lamp editor through the show-editor framework: a context interface, a dialog, an
// edit command registered under its class id, and an entry that stores the contexts attached to
// it. The fixture runs the command by class id, the framework finds or makes the entry's context,
// and the context owns the question of whether a dialog is shown. Closed dialogs go through Qt's
// deferred deletion, so the tests send those events by hand before they look for a missing dialog.
// Message counters listen to the command and to the toggles to see who is told of a change.
class LampCtxt : public ZStudio::ShowEditorCtxt {
public:
    Z_INTERFACE(LampCtxt, ShowEditorCtxt, "{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7730}");
};

// Shared by all tests of the process and never lowered when a dialog goes, so a test that reads it
// sets it to 0 first.
int sDialogsMade = 0;

class LampDialog final : public ZStudio::DialogBase {
public:
    LampDialog(QWidget* parent, const char* name, bool modal) : DialogBase(parent, name, modal) { ++sDialogsMade; }
    // Keeps a plain pointer without a reference. The tests read it to see which context the dialog
    // serves, and expect null once that context is gone.
    void setContext(ZStudio::ShowEditorCtxt* context) { shownFor = context; }
    ZStudio::ShowEditorCtxt* shownFor = nullptr;
};

constexpr ZUtils::UUID kEditLampClass = ZUtils::UUID::literal("{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7731}");

class EditLampCmd final : public ZStudio::ShowEditorCmdBase<LampCtxt, LampDialog, ZStudio::PopupHelpSource> {
public:
    EditLampCmd() : ShowEditorCmdBase(kEditLampClass)
    {
        setName("zstudio:scene:lamp.edit");
        setText("Edit Lamp...");
    }
    const char* getTip() override { return "Edit the lamp"; }
    const char* getHelpText() override { return "<H3>Edit Lamp</H3>"; }
    // With a dialog given, a run destroys it at once instead.
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        if (!destroyed)
            return ShowEditorCmdBase::onExecute(context);
        delete destroyed;
        // Cleared so that the next run takes the normal path. The command comes from a singleton
        // factory, so a pointer left here would still be set for later runs and tests.
        destroyed = nullptr;
        return ZUtils::kSuccess;
    }
    LampDialog* destroyed = nullptr;
};

// Built during static initialisation, before a test runs, so the command can be created from
// kEditLampClass. The id here has to be the one the constructor hands to its base.
const ZStudio::PluginClass<ZUtils::SingletonFactoryImpl<EditLampCmd>> sEditLamp(kEditLampClass, "ZStudio::EditLampCmd",
                                                                                "Edit Lamp...", "zsscenetest");

// An entry that keeps what the editors attach to it.
class EditedLampEntry final : public ZUtils::Implement<ZStudio::Entry> {
public:
    ZUtils::Result getObjectId(ZStudio::ObjectId*) override { return ZUtils::kFailure; }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc**) override { return ZUtils::kFailure; }
    const char* getName() override { return "lamp"; }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase**) override { return ZUtils::kFailure; }
    ZUtils::Result getObject(const ZUtils::UUID&, void** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result attachContext(ZUtils::Unknown* context) override
    {
        // The list holds counted pointers, so an attached context lives at least until the list is
        // cleared.
        contexts.emplace_back(context);
        return ZUtils::kSuccess;
    }
    uint32_t getContextCount() override { return static_cast<uint32_t>(contexts.size()); }
    // The copy takes a reference of its own and detach hands it to the caller, so the list keeps
    // its own. An index past the end makes at() throw.
    ZUtils::Result getContext(uint32_t index, ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(contexts.at(index)).detach();
        return ZUtils::kSuccess;
    }
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> contexts;
};

// Counts the command-state messages of one source.
ZUtils::Ptr<ZStudioHostTest::MessageCounter> heardFrom(ZUtils::Unknown* source)
{
    return ZUtils::make<ZStudioHostTest::MessageCounter>(ZStudio::kCommandStateMessage, source);
}

// Answers null without a message, a field or an entry in it. The result is a plain pointer whose
// reference is released on return, so it is fit for comparing while the message still holds the
// entry, not for keeping.
ZUtils::Unknown* fieldEntry(ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (message && ZUtils::succeeded(message->getField(ZStudio::kEntryField, field.put())) && field)
        field->getObject(ZStudio::Entry::kIID, object.putVoid());
    return object.get();
}

class ShowEditor : public testing::Test {
protected:
    void TearDown() override
    {
        // The contexts go first, because letting go of them can close dialogs; the deferred
        // deletes sent afterwards then take those dialogs too. No event loop runs here to do it.
        lamp->contexts.clear();
        other->contexts.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A negative flag leaves the enabled field out, so the command toggles; 0 hides and any
    // positive value shows. For example, edit(lamp) on a hidden dialog shows it, while edit(lamp,
    // 0) leaves it hidden.
    ZUtils::Result edit(ZStudio::Entry* entry, int flag = -1)
    {
        ZUtils::Ptr<ZMessage::Message> context =
            flag < 0
                ? ZStudio::makeCommandContext(ZStudio::kEntryField, entry)
                : ZStudio::makeCommandContextEnabled(ZStudio::kEnabledField, flag != 0, ZStudio::kEntryField, entry);
        return ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), kEditLampClass, context.get());
    }
    // Looking is not free of effects: the first call for an entry makes its context and attaches
    // it.
    ZUtils::Ptr<LampCtxt> contextOf(ZStudio::Entry* entry)
    {
        return ZStudio::findShowEditorCtxt<LampCtxt, LampDialog>(entry, kEditLampClass);
    }
    // The cast holds because findShowEditorCtxt was given the same two template arguments. Call it
    // with a real entry: a null one yields no context to ask. The answer is null while no dialog
    // exists.
    LampDialog* dialogOf(ZStudio::Entry* entry)
    {
        ZUtils::Ptr<LampCtxt> context = contextOf(entry);
        return static_cast<ZStudio::ShowEditorCtxtImpl<LampCtxt, LampDialog>*>(context.get())->dialog();
    }

    ZUtils::Ptr<EditedLampEntry> lamp = ZUtils::make<EditedLampEntry>();
    // A second entry, to show that what is done to the first leaves its neighbour alone.
    ZUtils::Ptr<EditedLampEntry> other = ZUtils::make<EditedLampEntry>();
};

TEST_F(ShowEditor, AnEntryHasOneContextMadeOnFirstNeed)
{
    // The extra parentheses keep the preprocessor from splitting the template arguments at their
    // comma. A null entry gives a null context.
    EXPECT_FALSE((ZStudio::findShowEditorCtxt<LampCtxt, LampDialog>(nullptr, kEditLampClass)));
    ZUtils::Ptr<LampCtxt> first = contextOf(lamp.get());
    ASSERT_TRUE(first);
    EXPECT_EQ(contextOf(lamp.get()).get(), first.get());
    // Asking twice has attached one context, not two.
    EXPECT_EQ(lamp->contexts.size(), 1u);
    EXPECT_NE(contextOf(other.get()).get(), first.get());
    ZUtils::Ptr<ZStudio::Entry> object;
    EXPECT_EQ(first->getObject(object.put()), ZUtils::kSuccess);
    EXPECT_EQ(object.get(), lamp.get());
}

TEST_F(ShowEditor, TheEditCommandTogglesOrSetsWhatItsContextSays)
{
    sDialogsMade = 0;
    ZUtils::Ptr<LampCtxt> context = contextOf(lamp.get());
    // Without a flag the first run toggles from hidden to shown, and the dialog is made here.
    EXPECT_EQ(edit(lamp.get()), ZUtils::kSuccess);
    EXPECT_TRUE(context->isEditorShown());
    LampDialog* dialog = dialogOf(lamp.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->shownFor, context.get());

    // Shown again: the same dialog is raised.
    EXPECT_EQ(edit(lamp.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(sDialogsMade, 1);
    EXPECT_EQ(dialogOf(lamp.get()), dialog);

    EXPECT_EQ(edit(lamp.get()), ZUtils::kSuccess);
    EXPECT_FALSE(context->isEditorShown());
    // Hiding what is already hidden succeeds and leaves it hidden, where a plain toggle would have
    // shown it again.
    EXPECT_EQ(edit(lamp.get(), 0), ZUtils::kSuccess);
    EXPECT_FALSE(context->isEditorShown());
    // Hiding does not destroy the dialog on the spot; it is gone once its deferred delete has been
    // sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogOf(lamp.get()), nullptr);

    // The context itself may be named.
    ZUtils::Ptr<ZMessage::Message> byContext =
        ZStudio::makeCommandContextWithObject(ZStudio::kEntryField, context.get());
    // No flag is set, so this run toggles as well. The first dialog was deleted above, so a new
    // one is made and the count goes from 1 to 2.
    EXPECT_EQ(ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), kEditLampClass, byContext.get()),
              ZUtils::kSuccess);
    EXPECT_TRUE(context->isEditorShown());
    EXPECT_EQ(sDialogsMade, 2);
}

TEST_F(ShowEditor, TheDialogOpensOverTheHostsMainWindow)
{
    EXPECT_EQ(edit(lamp.get(), 1), ZUtils::kSuccess);
    ASSERT_NE(dialogOf(lamp.get()), nullptr);
    // No main window exists yet, so the dialog opens without a parent.
    EXPECT_EQ(dialogOf(lamp.get())->parentWidget(), nullptr);
    EXPECT_EQ(edit(lamp.get(), 0), ZUtils::kSuccess);
    // The parentless dialog has to be gone before the main window appears, so that the next one is
    // made afresh and gets its parent then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QMainWindow window;
    EXPECT_EQ(edit(lamp.get(), 1), ZUtils::kSuccess);
    ASSERT_NE(dialogOf(lamp.get()), nullptr);
    EXPECT_EQ(dialogOf(lamp.get())->parentWidget(), &window);
    // Having a parent does not embed the dialog: it stays a window of its own.
    EXPECT_TRUE(dialogOf(lamp.get())->isWindow());
    EXPECT_EQ(edit(lamp.get(), 0), ZUtils::kSuccess);
    // Deletes the dialog while its parent still lives; window is a local and would otherwise
    // delete its child when the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ShowEditor, ADialogGoneWhileTheEditCommandRunsSendsNoStateMessage)
{
    ZUtils::Ptr<LampCtxt> context = contextOf(lamp.get());
    ASSERT_EQ(edit(lamp.get(), 1), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Command> command(kEditLampClass);
    // Listening starts after the dialog was shown, so that first run is not counted.
    auto heard = heardFrom(command.get());
    auto* own = static_cast<EditLampCmd*>(command.get());
    // The command found by class id is the same object the executor runs, so the pointer set here
    // is picked up by the next edit.
    own->destroyed = dialogOf(lamp.get());
    ASSERT_NE(own->destroyed, nullptr);
    EXPECT_EQ(edit(lamp.get()), ZUtils::kSuccess);
    EXPECT_FALSE(context->isEditorShown());
    // The dialog vanished in the middle of the run, and that must not add a second message to the
    // one for the run.
    EXPECT_EQ(heard->count, 1) << "only the run itself is told";

    // Closed by the user, the dialog is told of.
    ASSERT_EQ(edit(lamp.get(), 1), ZUtils::kSuccess);
    // Drops what showing the dialog has just added, so that the 1 below comes from the close
    // alone.
    heard->count = 0;
    dialogOf(lamp.get())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(heard->count, 1);
}

TEST_F(ShowEditor, AnObjectWithoutAnEntryHasNoContextToEdit)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    ZUtils::Ptr<ZStudio::Variant> loose = ZStudio::createIntVariant(3);
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(ZStudio::kEntryField, loose.get());
    // The field is filled, but with a variant that is no entry; the next call leaves the field out
    // altogether. Both end in the same error.
    EXPECT_EQ(ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), kEditLampClass, context.get()),
              ZUtils::kInvalidData);
    EXPECT_EQ(ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), kEditLampClass,
                                               ZStudio::makeCommandContext().get()),
              ZUtils::kInvalidData);
}

TEST_F(ShowEditor, HidingWithoutADialogDoesNothing)
{
    ZUtils::Ptr<LampCtxt> context = contextOf(lamp.get());
    // Asks the context directly, without the command. Success must not come from making a dialog
    // just to hide it, which the next check rules out.
    EXPECT_EQ(context->showEditor(false), ZUtils::kSuccess);
    EXPECT_EQ(dialogOf(lamp.get()), nullptr);
}

TEST_F(ShowEditor, TogglesOfAContextFollowTheDialogAndBorrowTheEditCommand)
{
    ZUtils::Ptr<LampCtxt> context = contextOf(lamp.get());
    ZUtils::Ptr<ZStudio::ToggleCommand> first;
    ZUtils::Ptr<ZStudio::ToggleCommand> second;
    ZUtils::Ptr<ZStudio::ToggleCommand> foreign;
    ASSERT_EQ(context->createCommand(first.put()), ZUtils::kSuccess);
    ASSERT_EQ(context->createCommand(second.put()), ZUtils::kSuccess);
    ASSERT_EQ(contextOf(other.get())->createCommand(foreign.put()), ZUtils::kSuccess);
    // The test's command set this name, the text and the tip; the toggle answers with them
    // although it is another object.
    EXPECT_STREQ(first->getName(), "zstudio:scene:lamp.edit");
    EXPECT_STREQ(first->getText(), "Edit Lamp...");
    ZUtils::Ptr<ZStudio::PopupHelpSource> help;
    ASSERT_EQ(help.query(first.get()), ZUtils::kSuccess);
    EXPECT_STREQ(help->getTip(), "Edit the lamp");
    EXPECT_EQ(first->getToggleStyle(), 1);

    auto heardFirst = heardFrom(static_cast<ZStudio::Command*>(first.get()));
    auto heardSecond = heardFrom(static_cast<ZStudio::Command*>(second.get()));
    auto heardForeign = heardFrom(static_cast<ZStudio::Command*>(foreign.get()));

    // A null context is accepted: the toggle already knows which context it belongs to, and moves
    // it from hidden to shown.
    EXPECT_EQ(first->execute(nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(foreign->isChecked());
    // The edit command's run is told again by the other toggle; the toggle that ran
    // tells its own run.
    EXPECT_GE(heardSecond->count, 1);
    EXPECT_GE(heardFirst->count, 1);
    // The foreign toggle borrows from the same edit command but belongs to the other entry's
    // context, so the run must not reach it.
    EXPECT_EQ(heardForeign->count, 0);

    // The user closes the dialog: every toggle of the context hears of it.
    const int before = heardSecond->count;
    LampDialog* dialog = dialogOf(lamp.get());
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogOf(lamp.get()), nullptr);
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    // A close is told exactly once, so the count rises by 1 over the value taken just before.
    EXPECT_EQ(heardSecond->count, before + 1);
    EXPECT_EQ(heardForeign->count, 0);

    // A context gone with its entry closes its dialog first.
    EXPECT_EQ(second->execute(ZStudio::makeCommandContext().get()), ZUtils::kSuccess);
    ASSERT_TRUE(second->isChecked());
    // Taken before the context goes, since dialogOf would make a new context afterwards. The
    // dialog can still be read at the end because deferred deletes are sent only in TearDown.
    LampDialog* shown = dialogOf(lamp.get());
    // Every holder is let go in turn, help included, since it was queried from the first toggle
    // and keeps that alive. One reference left behind could keep the context, and the last check
    // would then fail.
    context.reset();
    help.reset();
    first.reset();
    second.reset();
    heardFirst.reset();
    heardSecond.reset();
    lamp->contexts.clear();
    EXPECT_EQ(shown->shownFor, nullptr);
}

TEST_F(ShowEditor, AHandlerOffersEditAndRunsTheEditCommandForTheHostsEditAction)
{
    ZUtils::Ptr<ZStudioHost::ContextMenuImpl> menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
    // Without an object the call still succeeds but adds nothing to the menu.
    EXPECT_EQ(ZStudio::addEditContextCommands(nullptr, menu.get()), ZUtils::kSuccess);
    EXPECT_TRUE(menu->items.empty());
    EXPECT_EQ(ZStudio::addEditContextCommands(static_cast<ZStudio::Entry*>(lamp.get()), menu.get()), ZUtils::kSuccess);
    ASSERT_EQ(menu->items.size(), 2u);
    // A null item comes first and the Edit item follows it, so a reader of the menu has to expect
    // null items.
    EXPECT_FALSE(menu->items[0]);
    EXPECT_EQ(menu->items[1]->text, "Edit");
    EXPECT_EQ(menu->items[1]->command, ZStudio::kEditVerb);
    EXPECT_EQ(fieldEntry(menu->items[1]->context.get()), static_cast<ZUtils::Unknown*>(lamp.get()));

    const ZUtils::UUID otherAction = ZUtils::UUID::literal("{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7739}");
    // An action other than Edit also answers success, so the result alone does not tell whether
    // the editor was opened; the next check does.
    EXPECT_EQ(ZStudio::executeEditAction(static_cast<ZStudio::Entry*>(lamp.get()), otherAction, kEditLampClass),
              ZUtils::kSuccess);
    EXPECT_FALSE(contextOf(lamp.get())->isEditorShown());
    // The second round finds the dialog already shown. Had the action toggled, that round would
    // hide it and the check would fail.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(
            ZStudio::executeEditAction(static_cast<ZStudio::Entry*>(lamp.get()), ZStudio::kEditVerb, kEditLampClass),
            ZUtils::kSuccess);
        EXPECT_TRUE(contextOf(lamp.get())->isEditorShown()) << "the Edit action shows, never hides";
    }
}

TEST(CommandContexts, FindOrAddKeepsEachPointerOnce)
{
    int a = 0;
    int b = 0;
    std::vector<ZUtils::Unknown*> list;
    // Starts at 9, a value no call here can give, so the 0 below must have been written by
    // findOrAdd.
    uint32_t index = 9;
    // The two integers only lend distinct addresses. No object lies behind these pointers, so
    // findOrAdd may compare and store them but must not call through them.
    auto* first = reinterpret_cast<ZUtils::Unknown*>(&a);
    auto* second = reinterpret_cast<ZUtils::Unknown*>(&b);
    EXPECT_TRUE(ZStudio::findOrAdd(list, first, &index));
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(ZStudio::findOrAdd(list, second, &index));
    EXPECT_EQ(index, 1u);
    // False means already present: the list stays at 2 and index names the place of the existing
    // entry.
    EXPECT_FALSE(ZStudio::findOrAdd(list, first, &index));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(list.size(), 2u);
}

} // namespace
