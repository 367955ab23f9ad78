// The command bases on the real editor host: how a command runs (disabled, nested,
// failing), what it tells the host, toggles, choices, context commands, commands as
// page controls, the commands over a bool preference, and the subscription helpers.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "zmessage/Field.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptionstest/ObjectEntry.h"
#include "zsframework/CommandBases.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HeldValues.h"
#include "zsframework/PreferenceCommands.h"
#include "zsframework/Subscriptions.h"
#include "zutils/Implement.h"

namespace {

// Keeps the type and the fields it reads of every message from one source.
class Recorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    // Values are copied out while a message is being delivered, so a test can look at them
    // afterwards. context holds a reference and stays null if the message had no such field. flag
    // means something only when hasFlag is true, which tells a field saying false from an absent
    // field.
    struct Heard {
        uint32_t type = 0;
        ZUtils::UUID about{};
        ZUtils::Ptr<ZUtils::Unknown> context;
        bool flag = false;
        bool hasFlag = false;
    };

    // The source is fixed here because the destructor must unsubscribe with the same pointer. The
    // tests declare the command before the recorder, so the recorder is destroyed first and the
    // command is still there when it unsubscribes.
    explicit Recorder(ZUtils::Unknown* source) : mSource(source)
    {
        ZStudio::getMessageService()->subscribe(mSource, this);
    }
    ~Recorder() override { ZStudio::getMessageService()->unsubscribe(mSource, this); }

    // Reads the two fields if they are there and records the message either way, so the size of
    // heard_ is the number of messages delivered since it was last cleared.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        Heard heard;
        heard.type = message->getType();
        heard.about = message->getInterfaceId();
        ZUtils::Ptr<ZMessage::Field> field;
        if (ZUtils::succeeded(message->getField(ZStudio::kCommandContextField, field.put())) && field)
            field->getObject(ZUtils::Unknown::kIID, heard.context.putVoid());
        // Drops the context field before the pointer is used again, so the test below cannot
        // mistake it for the enabled field if the second lookup gives nothing.
        field.reset();
        if (ZUtils::succeeded(message->getField(ZStudio::kEnabledField, field.put())) && field) {
            heard.hasFlag = true;
            heard.flag = field->getBool();
        }
        heard_.push_back(heard);
        return ZUtils::kSuccess;
    }
    std::vector<Heard> heard_;

private:
    // Held without a reference: the source must outlive the recorder.
    ZUtils::Unknown* mSource;
};

// A plain command whose action counts its runs, may run itself once more and answers
// the result it is given.
class Counter final : public ZStudio::CommandBase<> {
public:
    Counter()
    {
        setName("zstudio:scene:test.counter");
        setText("Count");
    }
    // Counts the run and notes its depth before nesting, so depths lists the outer run first. The
    // nested run goes through execute rather than calling this method directly, which puts the
    // base's own checks and depth counting to the test.
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        ++runs;
        depths.push_back(getExecuteDepth());
        if (nest) {
            // Cleared before the nested call. Otherwise the inner run would find it still set and
            // nest again without end.
            nest = false;
            inner = execute(context);
        }
        // The outer run answers this whatever the nested run gave; the nested result is seen only
        // through inner.
        return answer;
    }
    // Counts outer and nested runs alike; a run refused by execute does not get here and is not
    // counted.
    int runs = 0;
    std::vector<int32_t> depths;
    bool nest = false;
    // What the last nested execute returned; it keeps its old value through runs that do not nest.
    ZUtils::Result inner = 0;
    ZUtils::Result answer = ZUtils::kSuccess;
};

// Adds nothing, so what the tests see of it is the behaviour of the base alone.
class Toggle final : public ZStudio::ToggleCommandBase<> {};

// A tool command with nothing of its own.
class SwitchedTool final : public ZStudio::ToolCommandBase<ZStudio::Tool> {
public:
    const char* getText() override { return "Switched"; }
};

// A push command that counts its presses.
class Rebuild final : public ZStudio::ImmediateCommandBase<> {
public:
    Rebuild()
    {
        setName("zstudio:scene:test.rebuild");
        setText("Rebuild");
        setShortcut("Ctrl+T,G");
    }
    ZUtils::Result onExecute(ZMessage::Message*) override
    {
        ++presses;
        return ZUtils::kSuccess;
    }
    int presses = 0;
};

class Choice final : public ZStudio::RadioCommandBase<> {
public:
    // Takes the index as it comes, with no range check, and this includes -1 for no choice.
    ZUtils::Result selectChoice(int32_t index) override
    {
        setSelected(index);
        return ZUtils::kSuccess;
    }
};

// A command can reach Unknown through more than one base, so going by way of Command settles which
// pointer is meant. Subscriptions are made for a source pointer, and the tests hear the commands
// through this one.
ZUtils::Unknown* sourceOf(ZStudio::Command* command)
{
    return command;
}

// The field is the one Recorder reads as flag. In the context of a toggle it carries the state
// wanted, not whether the command is enabled.
ZUtils::Ptr<ZMessage::Message> contextWithFlag(bool flag)
{
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    context->addBoolField(ZStudio::kEnabledField, flag);
    return context;
}

TEST(CommandBases, ADisabledCommandRunsNothingAndTellsNothing)
{
    ZUtils::Ptr<Counter> command = ZUtils::make<Counter>();
    // Disabled before the recorder exists, because disabling sends a message of its own that would
    // otherwise fill heard_ and spoil the check for silence.
    ASSERT_EQ(command->setEnabled(false), ZUtils::kSuccess);
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(sourceOf(command.get()));
    EXPECT_EQ(command->execute(nullptr), ZStudio::kCommandDisabled);
    EXPECT_EQ(command->runs, 0);
    EXPECT_TRUE(recorder->heard_.empty());
    EXPECT_FALSE(command->isEnabled());
}

TEST(CommandBases, ANestedRunGoesDeeperUnlessTheCommandIsNotReentrant)
{
    ZUtils::Ptr<Counter> command = ZUtils::make<Counter>();
    // One call to execute gives two runs: the outer at depth 1 sets off the inner at depth 2, and
    // the depth is back at 0 once both have returned.
    command->nest = true;
    EXPECT_EQ(command->execute(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(command->runs, 2);
    EXPECT_EQ(command->depths, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(command->inner, ZUtils::kSuccess);
    EXPECT_EQ(command->getExecuteDepth(), 0);

    command->setReentrant(false);
    // Must be set again, since the first nested run cleared it. This time the inner execute is
    // refused before onExecute, so runs goes from 2 to 3 and not to 4, while the outer run still
    // succeeds.
    command->nest = true;
    EXPECT_EQ(command->execute(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(command->inner, ZStudio::kCommandRunning);
    EXPECT_EQ(command->runs, 3);
    EXPECT_EQ(command->getExecuteDepth(), 0);
}

TEST(CommandBases, OnlyASucceedingRunIsToldWithItsContext)
{
    ZUtils::Ptr<Counter> command = ZUtils::make<Counter>();
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(sourceOf(command.get()));
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    // A failing action hands its result back to the caller, but no state message follows.
    command->answer = ZUtils::kFailure;
    EXPECT_EQ(command->execute(context.get()), ZUtils::kFailure);
    EXPECT_TRUE(recorder->heard_.empty());

    // A result of 1 is also a success: it reaches the caller unchanged and the run is told, so
    // callers should test with succeeded rather than compare with kSuccess.
    command->answer = 1;
    EXPECT_EQ(command->execute(context.get()), 1);
    ASSERT_EQ(recorder->heard_.size(), 1u);
    EXPECT_EQ(recorder->heard_[0].type, ZStudio::kCommandStateMessage);
    EXPECT_EQ(recorder->heard_[0].about, ZStudio::Command::kIID);
    // The recorder kept the context as Unknown, so the original is queried for the same interface
    // before the pointers are compared. A Message pointer and an Unknown pointer to one object
    // need not be equal.
    ZUtils::Ptr<ZUtils::Unknown> sent;
    sent.query(context.get());
    EXPECT_EQ(recorder->heard_[0].context.get(), sent.get());
}

TEST(CommandBases, EnablingIsToldUnlessNotificationsAreBlocked)
{
    ZUtils::Ptr<Counter> command = ZUtils::make<Counter>();
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(sourceOf(command.get()));
    command->setEnabled(false);
    ASSERT_EQ(recorder->heard_.size(), 1u);
    EXPECT_EQ(recorder->heard_[0].type, ZStudio::kCommandEnabledMessage);
    EXPECT_TRUE(recorder->heard_[0].hasFlag);
    EXPECT_FALSE(recorder->heard_[0].flag);

    // Blocking silences the message and not the change: the command does become enabled, yet the
    // count stays at 1.
    command->setNotificationsBlocked(true);
    command->setEnabled(true);
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(recorder->heard_.size(), 1u);
}

TEST(CommandBases, AToggleFlipsOrTakesTheStateTheContextGives)
{
    // The state before, the flag given in the context and the state expected after the run. The
    // rows {true, 1, true} and {false, 0, false} tell setting from flipping, since a flip would
    // change the state in both.
    struct Case {
        bool before;
        int flag; // -1: no field
        bool after;
    };
    for (const Case& c : {Case{false, -1, true}, Case{true, -1, false}, Case{true, 1, true}, Case{false, 1, true},
                          Case{true, 0, false}, Case{false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.flag);
        ZUtils::Ptr<Toggle> toggle = ZUtils::make<Toggle>();
        toggle->setChecked(c.before);
        // Only a negative flag leaves the field out; 0 and 1 turn into false and true.
        ZUtils::Ptr<ZMessage::Message> context = c.flag < 0 ? ZStudio::makeCommandContext() : contextWithFlag(c.flag);
        EXPECT_EQ(toggle->execute(context.get()), ZUtils::kSuccess);
        EXPECT_EQ(toggle->isChecked(), c.after);
    }
    // A new toggle, to check the defaults. Asking for an icon that was not set succeeds and gives
    // null, so a caller must check the pointer as well as the result.
    ZUtils::Ptr<Toggle> toggle = ZUtils::make<Toggle>();
    EXPECT_EQ(toggle->getToggleStyle(), 1);
    ZUtils::Ptr<ZUtils::Unknown> icon;
    EXPECT_EQ(toggle->getIcon(icon.put()), ZUtils::kSuccess);
    EXPECT_FALSE(icon);
}

TEST(CommandBases, AToolCommandIsCheckedWhileItsToolIsOnAndTellsEachSwitch)
{
    ZUtils::Ptr<SwitchedTool> tool = ZUtils::make<SwitchedTool>();
    // The cast picks the command side of an object that is a tool as well, as the messages are
    // expected from there.
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(sourceOf(static_cast<ZStudio::ToggleCommand*>(tool.get())));
    EXPECT_FALSE(tool->isActive());
    EXPECT_EQ(tool->activate(), ZUtils::kSuccess);
    EXPECT_TRUE(tool->isActive());
    EXPECT_TRUE(tool->isChecked());
    EXPECT_EQ(tool->deactivate(), ZUtils::kSuccess);
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(tool->isChecked());
    // One message for activate and one for deactivate. Both are state messages, the type an
    // executed command sends, so a listener need not treat tools apart.
    ASSERT_EQ(recorder->heard_.size(), 2u);
    for (const Recorder::Heard& heard : recorder->heard_)
        EXPECT_EQ(heard.type, ZStudio::kCommandStateMessage);
}

TEST(CommandBases, APushCommandRunsEachTimeAndKeepsItsIconAndShortcut)
{
    ZUtils::Ptr<Rebuild> command = ZUtils::make<Rebuild>();
    ZUtils::Ptr<ZStudio::ImmediateCommand> push;
    // From here the command is used through the interface that the query gave, which shows that it
    // offers ImmediateCommand to a caller knowing only Command.
    ASSERT_EQ(push.query(static_cast<ZStudio::Command*>(command.get())), ZUtils::kSuccess);
    EXPECT_EQ(push->execute(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(push->execute(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(command->presses, 2);
    EXPECT_STREQ(push->getShortcut(), "Ctrl+T,G");
    // An icon is held as a plain object, so an int variant will do; the test asks only that the
    // same object comes back.
    ZUtils::Ptr<ZStudio::Variant> icon = ZStudio::createIntVariant(1);
    command->setIcon(icon.get());
    ZUtils::Ptr<ZUtils::Unknown> got;
    EXPECT_EQ(push->getIcon(got.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> expected;
    expected.query(icon.get());
    EXPECT_EQ(got.get(), expected.get());
    // Asking for the wrong kind must fail, because a caller can tell push commands from toggles by
    // the interfaces they answer.
    ZUtils::Ptr<ZStudio::ToggleCommand> notToggle;
    EXPECT_EQ(notToggle.query(push.get()), ZUtils::kNoInterface);
}

TEST(CommandBases, ACommandIsItsOwnControlDescriptionAndRefusesAnother)
{
    ZUtils::Ptr<Toggle> toggle = ZUtils::make<Toggle>();
    ZUtils::Ptr<ZStudio::Control> control;
    ASSERT_EQ(control.query(static_cast<ZStudio::ToggleCommand*>(toggle.get())), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ControlDesc> description;
    EXPECT_EQ(control->getDesc(description.put()), ZUtils::kSuccess);
    // Control and description are one object seen through two interfaces, so a query on the
    // control must give the pointer that getDesc gave.
    ZUtils::Ptr<ZStudio::ControlDesc> own;
    own.query(control.get());
    EXPECT_EQ(description.get(), own.get());
    // Even its own description is refused: the description of a command cannot be replaced, only
    // changed in place, as the label is below.
    EXPECT_EQ(control->setDesc(own.get()), ZUtils::kInvalidData);
    ZUtils::Ptr<ZStudio::ControlDesc> valueDesc;
    EXPECT_EQ(toggle->getValueDesc(valueDesc.put()), ZUtils::kNotImplemented);
    EXPECT_EQ(own->setLabel("Shown"), ZUtils::kSuccess);
    EXPECT_STREQ(own->getLabel(), "Shown");
}

TEST(CommandBases, ARadioSelectsTheChoiceItsContextNames)
{
    ZUtils::Ptr<Choice> radio = ZUtils::make<Choice>();
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(sourceOf(radio.get()));
    std::vector<ZUtils::Ptr<ZStudio::Variant>> choices;
    for (int32_t i = 0; i < 3; ++i) {
        // The values 0, 10 and 20 differ from the indexes 1 and 2 used below, so a mix-up of value
        // and index would show.
        choices.push_back(ZStudio::createIntVariant(10 * i));
        radio->add(choices.back().get());
    }
    EXPECT_EQ(recorder->heard_.size(), 3u);
    EXPECT_EQ(recorder->heard_[0].type, ZStudio::kChoicesChangedMessage);

    ZUtils::Ptr<ZMessage::Message> byIndex = ZStudio::makeCommandContext();
    // An int field is taken as an index, so 2 selects the third choice, whose value is 20.
    byIndex->addIntField(ZStudio::kChoiceField, 2);
    EXPECT_EQ(radio->execute(byIndex.get()), ZUtils::kSuccess);
    EXPECT_EQ(radio->getSelected(), 2);
    // A separate variant, not the one in the list. It is found at index 1 because its value equals
    // that of the choice, not because it is the same object.
    ZUtils::Ptr<ZStudio::Variant> ten = ZStudio::createIntVariant(10);
    ZUtils::Ptr<ZMessage::Message> byValue = ZStudio::makeCommandContext();
    byValue->addObjectField(ZStudio::kChoiceField, ten.get());
    EXPECT_EQ(radio->execute(byValue.get()), ZUtils::kSuccess);
    EXPECT_EQ(radio->getSelected(), 1);
    // A context without a choice still runs with success, and it clears the selection.
    EXPECT_EQ(radio->execute(ZStudio::makeCommandContext().get()), ZUtils::kSuccess);
    EXPECT_EQ(radio->getSelected(), -1);

    // The two calls with index 3 fail on purpose, one past the last valid index of 2. The guard
    // stays in force to the end of the test.
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    ZUtils::Ptr<ZUtils::Unknown> choice;
    EXPECT_EQ(radio->getChoice(3, choice.put()), ZUtils::kInvalidData);
    EXPECT_EQ(radio->setChoiceState(3, false), ZUtils::kInvalidData);
    EXPECT_EQ(radio->getChoice(2, choice.put()), ZUtils::kSuccess);
    EXPECT_EQ(radio->setChoiceState(0, false), ZUtils::kSuccess);
    EXPECT_EQ(recorder->heard_.back().type, ZStudio::kChoiceStateMessage);
}

TEST(CommandBases, RemovingAChoiceForgetsOnlyTheSelectedOne)
{
    ZUtils::Ptr<Choice> radio = ZUtils::make<Choice>();
    std::vector<ZUtils::Ptr<ZStudio::Variant>> choices;
    for (int32_t i = 0; i < 4; ++i) {
        choices.push_back(ZStudio::createIntVariant(i));
        radio->add(choices.back().get());
    }
    radio->selectChoice(2);
    // The selection is a plain index and stays 2 as the list closes up from 0, 1, 2, 3 to 1, 2, 3.
    // The selected value is therefore 3 now, where it was 2.
    radio->remove(0);
    EXPECT_EQ(radio->getSelected(), 2);
    EXPECT_EQ(radio->getChoiceCount(), 3u);
    // Removing the selected index itself clears the selection to -1.
    radio->remove(2);
    EXPECT_EQ(radio->getSelected(), -1);
    // An index past the end removes nothing, so the two remaining choices stay.
    radio->remove(7);
    EXPECT_EQ(radio->getChoiceCount(), 2u);
    // An index past the end appends: with two choices in the list, the new one lands at 2 and not
    // at 9.
    radio->insert(9, choices[0].get());
    EXPECT_EQ(radio->at(2), static_cast<ZUtils::Unknown*>(choices[0].get()));
    radio->clear();
    EXPECT_EQ(radio->getChoiceCount(), 0u);
}

// Unlike Choice it needs no selectChoice of its own; the base already takes the selection.
class TextChoice final : public ZStudio::TextRadioCommandBase<> {};

TEST(CommandBases, ATextRadioSelectsAmongItsTexts)
{
    ZUtils::Ptr<TextChoice> radio = ZUtils::make<TextChoice>();
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(sourceOf(radio.get()));
    radio->addText("near");
    radio->addText("far");
    // Inserting at 0 moves the others up, so the order is here, near, far and index 2 below means
    // "far".
    radio->insertText(0, "here");
    ASSERT_EQ(recorder->heard_.size(), 3u);
    EXPECT_EQ(recorder->heard_[0].type, ZStudio::kTextChoicesMessage);
    EXPECT_EQ(recorder->heard_[0].about, ZStudio::kTextChoicesInterface);
    EXPECT_EQ(radio->getChoiceCount(), 3u);
    EXPECT_STREQ(radio->textAt(0), "here");
    EXPECT_EQ(radio->textAt(3), nullptr);

    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    context->addIntField(ZStudio::kChoiceField, 2);
    EXPECT_EQ(radio->execute(context.get()), ZUtils::kSuccess);
    EXPECT_EQ(radio->getSelected(), 2);
    ZUtils::Ptr<ZUtils::Unknown> choice;
    ASSERT_EQ(radio->getChoice(2, choice.put()), ZUtils::kSuccess);
    // A text choice is handed out as an object like the choices of a plain radio, and its text is
    // read through Variant.
    ZUtils::Ptr<ZStudio::Variant> text;
    ASSERT_EQ(text.query(choice.get()), ZUtils::kSuccess);
    const char* shown = nullptr;
    ASSERT_EQ(text->getText(&shown), ZUtils::kSuccess);
    EXPECT_STREQ(shown, "far");
    // With three texts, 3 is past the end. It clears the selection instead of leaving the old
    // index 2 in place.
    radio->setSelectedText(3);
    EXPECT_EQ(radio->getSelected(), -1);
    // Selected first so that the removal has something to clear; the selection was already -1
    // after the line before.
    radio->setSelectedText(1);
    radio->removeText(1);
    EXPECT_EQ(radio->getSelected(), -1);
}

// An entry of a plain object, for the context modes.
using ObjectEntry = StudioHost::ObjectEntry<ZStudio::Variant>;

// The pointer returned carries no reference, as the local one is released on return. The tests
// only compare it with objects they keep alive themselves. It is null when the message has no such
// field.
ZUtils::Unknown* fieldObject(ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (ZUtils::succeeded(message->getField(ZStudio::kEntryField, field.put())) && field)
        field->getObject(ZUtils::Unknown::kIID, object.putVoid());
    return object.get();
}

TEST(CommandBases, AContextCommandPutsTheEntryOrTheObjectAsItsModeSays)
{
    ZUtils::Ptr<ObjectEntry> entry = ZUtils::make<ObjectEntry>("thing", ZStudio::createIntVariant(7));
    // Taken through Entry, so that it is the pointer the entry is expected to be found under in
    // the message.
    ZUtils::Unknown* entryObject = static_cast<ZStudio::Entry*>(entry.get());
    ZUtils::Unknown* engineObject = entry->object.get();
    ZUtils::Ptr<ZStudio::Variant> plain = ZStudio::createIntVariant(1);
    struct Case {
        int32_t mode;
        ZUtils::Unknown* given;
        ZUtils::Result result;
        ZUtils::Unknown* added;
    };
    // Mode 0 accepts only an entry and puts the entry itself; mode 1 puts the object behind the
    // entry; mode 2 puts whatever it is given. A plain object in mode 0 and the unknown mode 5 are
    // refused, and nothing is added to the message.
    for (const Case& c : {Case{0, entryObject, 0, entryObject}, Case{0, plain.get(), ZUtils::kInvalidData, nullptr},
                          Case{1, entryObject, 0, engineObject}, Case{2, entryObject, 0, entryObject},
                          Case{2, plain.get(), 0, plain.get()}, Case{5, entryObject, ZUtils::kInvalidData, nullptr}}) {
        SCOPED_TRACE(c.mode);
        ZStudio::ContextCommandImplBase context;
        // The code names the field the object is put under, so it must match the one fieldObject
        // reads.
        context.setCode(static_cast<int32_t>(ZStudio::kEntryField));
        context.setContextMode(c.mode);
        ZUtils::Ptr<ZMessage::Message> message = ZStudio::makeCommandContext();
        EXPECT_EQ(context.addObjectContext(message.get(), c.given), c.result);
        EXPECT_EQ(fieldObject(message.get()), c.added);
    }
    // No mode is set here, and addEntryContext puts the object behind the entry, as mode 1 does
    // above.
    ZStudio::ContextCommandImplBase byEntry;
    byEntry.setCode(static_cast<int32_t>(ZStudio::kEntryField));
    ZUtils::Ptr<ZMessage::Message> message = ZStudio::makeCommandContext();
    EXPECT_EQ(byEntry.addEntryContext(message.get(), entry.get()), ZUtils::kSuccess);
    EXPECT_EQ(fieldObject(message.get()), engineObject);
}

TEST(PreferenceCommands, AConnectedCommandFollowsItsPreference)
{
    bool preference = false;
    ZUtils::Ptr<ZStudio::Value> value;
    // The value works straight on the local bool, so the bool must outlive it and the test can
    // watch writes without asking the value.
    value.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::VarValueImpl<bool>(nullptr, &preference));
    ZUtils::Ptr<ZStudio::BoolPrefWrapCmdImpl> command = ZUtils::make<ZStudio::BoolPrefWrapCmdImpl>(value.get());
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(sourceOf(command.get()));

    // Unconnected it keeps a state of its own.
    EXPECT_EQ(command->execute(nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(command->isChecked());
    EXPECT_FALSE(preference);

    // Connecting takes over the state of the preference: the command was checked by its own run,
    // the preference is still false, and so the check goes away.
    command->setConnected(true);
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(command->execute(nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(preference);
    EXPECT_TRUE(command->isChecked());

    // A change from elsewhere is told as the command's run with the new state.
    recorder->heard_.clear();
    // The recorder was cleared just before, so the single message counted below can only come from
    // this change.
    ZUtils::Ptr<ZStudio::Variant> off = ZStudio::createBoolVariant(false);
    value->setValue(off.get());
    ASSERT_EQ(recorder->heard_.size(), 1u);
    EXPECT_EQ(recorder->heard_[0].type, ZStudio::kCommandStateMessage);
    ZUtils::Ptr<ZMessage::Message> told;
    ASSERT_EQ(told.query(recorder->heard_[0].context.get()), ZUtils::kSuccess);
    // Starts as true so that the false checked below must have been read from the message.
    bool state = true;
    EXPECT_TRUE(ZStudio::contextFlag(told.get(), ZStudio::kEnabledField, &state));
    EXPECT_FALSE(state);

    // After this the preference still changes, but the command no longer passes the change on.
    command->setConnected(false);
    recorder->heard_.clear();
    value->setValue(ZStudio::createBoolVariant(true).get());
    EXPECT_TRUE(recorder->heard_.empty());
}

TEST(PreferenceCommands, AContextPreferenceCommandReadsAndWritesThePreference)
{
    bool preference = true;
    ZUtils::Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::VarValueImpl<bool>(nullptr, &preference));
    ZUtils::Ptr<ZStudio::ValueDesc> description =
        ZStudio::createValueDesc("zstudio:animation:autostart", "Start at once", "Starts playing", nullptr, 0);
    // The command has no text set on it; the label of this description is what getText gives
    // below.
    value->setDesc(description.get());
    ZUtils::Ptr<ZStudio::BoolPrefWrapCtxtCmdImpl> command = ZUtils::make<ZStudio::BoolPrefWrapCtxtCmdImpl>(value.get());
    EXPECT_STREQ(command->getText(), "Start at once");
    // Checked at once, with no call to setConnected, unlike the command in the test above.
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(command->execute(nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(preference);
    // Disabling the value disables the command too, so execute is refused in the same way as after
    // setEnabled(false) on a command.
    value->setEnabled(false);
    EXPECT_FALSE(command->isEnabled());
    EXPECT_EQ(command->execute(nullptr), ZStudio::kCommandDisabled);
}

} // namespace

namespace {

// Answers only its name and fails the rest, so a display name built from it can rest on nothing
// else.
class NamedOnly final : public ZUtils::Implement<ZStudio::Entry> {
public:
    explicit NamedOnly(const char* name) : mName(name) {}
    ZUtils::Result getObjectId(ZStudio::ObjectId*) override { return ZUtils::kFailure; }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc**) override { return ZUtils::kFailure; }
    const char* getName() override { return mName; }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase**) override { return ZUtils::kFailure; }
    // Clears the result before failing, so a caller that looks only at the pointer finds null.
    ZUtils::Result getObject(const ZUtils::UUID&, void** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }

private:
    // Not copied: the text must outlive the entry, as the literals used here do.
    const char* mName;
};

TEST(Subscriptions, AnEntryIsShownByItsNameOrAsUnnamed)
{
    EXPECT_EQ(ZStudio::entryDisplayName(nullptr), "<null>");
    EXPECT_EQ(ZStudio::entryDisplayName(ZUtils::make<NamedOnly>("lamp").get()), "lamp");
    // An empty name gets a text of its own, different from the one for a null entry, so the two
    // cases can be told apart on screen.
    EXPECT_EQ(ZStudio::entryDisplayName(ZUtils::make<NamedOnly>("").get()), "<unnamed>");
}

TEST(Subscriptions, AReceiverUnsubscribedFromASourceHearsNothingMore)
{
    ZUtils::Ptr<Counter> command = ZUtils::make<Counter>();
    // Built without a source, so its constructor does not subscribe it to the command. The one
    // message heard below then depends on subscribeToSource alone.
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>(nullptr);
    ZUtils::Unknown* source = sourceOf(command.get());
    ASSERT_EQ(ZStudio::subscribeToSource(recorder.get(), source, true), ZUtils::kSuccess);
    command->execute(nullptr);
    EXPECT_EQ(recorder->heard_.size(), 1u);
    // The last argument chooses between subscribing and unsubscribing, and the pair must name the
    // same receiver and source. The command runs once more afterwards, and the count staying at 1
    // shows that the subscription is gone.
    ASSERT_EQ(ZStudio::subscribeToSource(recorder.get(), source, false), ZUtils::kSuccess);
    command->execute(nullptr);
    EXPECT_EQ(recorder->heard_.size(), 1u);
}

} // namespace
