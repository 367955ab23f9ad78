// The editor plug-ins' link to the real editor host (what either host offers is in
// contract/): its services by class id, commands run by class id or key, command
// contexts, and a bound value changed through the value-change service.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "PopupMenuImpl.h"
#include "contract/TestCommands.h"
#include "contract/TestLamp.h"
#include "zmessage/Field.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptionstest/ObjectEntry.h"
#include "zsframework/CommandBases.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/PluginRegistration.h"
#include "zstudiohosttest/MessageCounter.h"
#include "zutils/Implement.h"

namespace {

// Drives the editors' side of the host: services are created by class id, commands run through the
// executor or a menu, and messages reach listeners through the message service. Test commands are
// registered by local objects, and CountingCommand::runs, a shared counter, is set to zero before
// it is relied on. The undo steps and the message service are shared with other tests too. A test
// that subscribes therefore unsubscribes again, and the undo test clears the steps at both ends.
constexpr const char* kEditorLibrary = "zsscenetest";
// The executor's answer both for a key that names nothing and for a class that is not a command.
constexpr ZUtils::Result kNotFound = ZUtils::kInvalidData;

using TestCommands::CountingCommand;
using TestCommands::kCountingCommandClass;
using TestCommands::kNotACommandClass;
using TestCommands::NotACommand;

TEST(EditorHost, EveryServiceTheHostOffersIsTheSameObjectEachTime)
{
    // The host offers all but the database, origin and window-help services.
    const std::vector<std::string> absent{"database service", "origin service", "window-help registry"};
    // Services are matched by their role text, so a name in absent has to be spelled as in the
    // table, or the service is not skipped and its creation fails the test.
    for (const ZStudio::HostService& service : ZStudio::kHostServices) {
        SCOPED_TRACE(service.role);
        if (std::find(absent.begin(), absent.end(), service.role) != absent.end())
            continue;
        void* first = nullptr;
        void* second = nullptr;
        ASSERT_TRUE(
            ZUtils::succeeded(ZUtils::PtrBase::createInstance(service.classId, nullptr, service.interfaceId, &first)));
        ASSERT_TRUE(
            ZUtils::succeeded(ZUtils::PtrBase::createInstance(service.classId, nullptr, service.interfaceId, &second)));
        // Compared while both references are held. Had the first been released earlier, a new
        // object could have been placed at its address and passed for the same one.
        EXPECT_EQ(first, second);
        // The references sit in plain void pointers that release nothing by themselves. Two were
        // taken, so two are given back, even for one object.
        static_cast<ZUtils::Unknown*>(first)->release();
        static_cast<ZUtils::Unknown*>(second)->release();
    }
    EXPECT_TRUE(ZStudio::createObjectService());
    EXPECT_TRUE(ZStudio::createActionManager());
    EXPECT_TRUE(ZStudio::createCommandExecutor());
    // A compound action is the opposite case, a new object for each call. Both temporaries live
    // until the end of the statement, so their addresses can't coincide by reuse.
    EXPECT_NE(ZStudio::createCompoundAction().get(), ZStudio::createCompoundAction().get());
}

TEST(EditorHost, DescriptionClassIdsAreNameBasedOnTheDescribedId)
{
    const ZUtils::UUID described = ZUtils::UUID::literal("{3C1F9731-4D02-11D8-80D0-000D6104A52E}");
    ZUtils::UUID expected{};
    // The id follows from the described id and the name alone, so the same pair gives the same
    // result whenever it is worked out.
    expected.createNameBased(described, "ZScene::CCamera");
    EXPECT_EQ(ZStudio::descriptionClassId(described, "ZScene::CCamera"), expected);
    EXPECT_EQ(ZStudio::descriptionClassId(described, "ZScene::CCamera"), expected);
    // The name counts letter by letter: leaving out one C gives another id.
    EXPECT_NE(ZStudio::descriptionClassId(described, "ZScene::Camera"), expected);
}

TEST(EditorHost, CommandsRunByClassIdOrKeyAndUnknownOnesRunNothing)
{
    // The command must be registered before the executor is asked for it by class id or key.
    ZStudio::PluginSingleton<CountingCommand> command(kCountingCommandClass, "ZStudio::CountingCommand", "Count",
                                                      kEditorLibrary);
    // This class is registered as well, so the failure below comes from its not being a command
    // and not from an unknown class id.
    ZStudio::PluginNewEachTime<NotACommand> named(kNotACommandClass, "ZStudio::NotACommand", "Named", kEditorLibrary);
    ZUtils::Ptr<ZStudio::CommandExecutor> executor = ZStudio::createCommandExecutor();
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    CountingCommand::runs = 0;
    EXPECT_EQ(ZStudio::executeCommandByClassId(executor.get(), kCountingCommandClass, context.get()), ZUtils::kSuccess);
    EXPECT_EQ(ZStudio::executeCommandByName(executor.get(), "zstudio:scene:test.count", context.get()),
              ZUtils::kSuccess);
    // One run came through the class id and one through the key, so both lead to the same command.
    EXPECT_EQ(CountingCommand::runs, 2);

    // The two failures below are expected, so their results are suppressed first. They are cleared
    // again afterwards, because the setting would otherwise last beyond this test. Between the two
    // steps stand EXPECT checks, which do not leave the function early.
    ZUtils::setErrorSuppressed(kNotFound);
    ZUtils::setErrorSuppressed(ZUtils::kNoInterface);
    EXPECT_EQ(ZStudio::executeCommandByClassId(executor.get(), kNotACommandClass, context.get()), kNotFound);
    EXPECT_EQ(ZStudio::executeCommandByName(executor.get(), "zstudio:scene:test.none", context.get()), kNotFound);
    ZUtils::clearErrorSuppressed(ZUtils::kNoInterface);
    ZUtils::clearErrorSuppressed(kNotFound);
    // Still 2: neither failed request ran the counting command.
    EXPECT_EQ(CountingCommand::runs, 2);
}

TEST(EditorHost, APopupMenusItemsRunTheirCommandsWithTheMenusContext)
{
    ZStudio::PluginSingleton<CountingCommand> command(kCountingCommandClass, "ZStudio::CountingCommand", "Count",
                                                      kEditorLibrary);
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    ZUtils::Ptr<ZStudio::Variant> about = ZStudio::createIntVariant(1);
    ZUtils::Ptr<ZStudio::PopupMenu> menu = ZStudio::createPopupMenu(context.get(), about.get());
    ASSERT_TRUE(menu);
    // The cast reaches the host's own class, whose options, object and Qt menu are read below.
    auto* shown = dynamic_cast<ZStudioHost::PopupMenuImpl*>(menu.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->option(0));
    EXPECT_FALSE(shown->option(1));
    ZUtils::Ptr<ZUtils::Unknown> aboutUnknown;
    // Interface pointers to one object may differ, so the object is compared through its Unknown
    // pointer, which stands for its identity.
    aboutUnknown.query(about.get());
    EXPECT_EQ(shown->object(), aboutUnknown.get());

    ZUtils::Ptr<ZStudio::CommandItem> item =
        ZStudio::createCommandMenuItem(kCountingCommandClass, nullptr, "Count", nullptr, nullptr);
    // A null item is not an error; it puts a separator in the menu.
    menu->addItem(nullptr, 0, 0);
    menu->addItem(item.get(), 0, 0);
    const QList<QAction*> actions = shown->menu()->actions();
    // Stops the test on a wrong count, since the next lines index the list.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1]->text(), "Count");
    CountingCommand::runs = 0;
    // Triggering the action does what a click on the item would, without showing the menu.
    actions[1]->trigger();
    EXPECT_EQ(CountingCommand::runs, 1);
    EXPECT_FALSE(actions[1]->isCheckable());

    // An on/off command's item shows the state the command was made with.
    for (const bool on : {true, false}) {
        ZUtils::Ptr<ZStudio::ToggleCommandBase<>> toggle = ZUtils::make<ZStudio::ToggleCommandBase<>>();
        // Set before the item is made, because the item takes its check mark from the command at
        // that point.
        toggle->setChecked(on);
        menu->addItem(ZStudio::createCommandMenuItem(toggle.get(), nullptr, "Toggle", nullptr).get(), 0, 0);
        // The menu keeps its earlier items, so the one just added is the last.
        QAction* added = shown->menu()->actions().back();
        EXPECT_TRUE(added->isCheckable());
        EXPECT_EQ(added->isChecked(), on);
    }
}

TEST(EditorHost, CommandContextsCarryTheirFields)
{
    ZUtils::Ptr<ZStudio::Variant> value = ZStudio::createIntVariant(7);
    // Fields are passed as pairs of an id and a value. Here they are a class id, an object and a
    // number, which are read back below through the matching getters.
    ZUtils::Ptr<ZMessage::Message> create =
        ZStudio::makeCreateContext(ZStudio::kClassIdField, kCountingCommandClass, ZStudio::kCreateParentField,
                                   value.get(), ZStudio::kFlagsField, 1);
    ASSERT_TRUE(create);
    EXPECT_EQ(create->getType(), ZStudio::kCommandContextMessage);
    ZUtils::Ptr<ZMessage::Field> field;
    ASSERT_EQ(create->getField(ZStudio::kClassIdField, field.put()), ZUtils::kSuccess);
    ZUtils::UUID id{};
    field->getUUID(id);
    EXPECT_EQ(id, kCountingCommandClass);
    ASSERT_EQ(create->getField(ZStudio::kCreateParentField, field.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> parent;
    field->getObject(parent.put());

    ZUtils::Ptr<ZUtils::Unknown> valueUnknown;
    // The field gives back an Unknown pointer, so the variant is queried for its own before the
    // two are compared.
    valueUnknown.query(value.get());
    EXPECT_EQ(parent.get(), valueUnknown.get());
    ASSERT_EQ(create->getField(ZStudio::kFlagsField, field.put()), ZUtils::kSuccess);
    EXPECT_EQ(field->getInt(), 1);

    // The object is null here, and the flag after it must still arrive.
    ZUtils::Ptr<ZMessage::Message> flagged =
        ZStudio::makeCommandContextFlagged(ZStudio::kEntryField, nullptr, ZStudio::kDoubleClickField, true);
    ASSERT_EQ(flagged->getField(ZStudio::kDoubleClickField, field.put()), ZUtils::kSuccess);
    EXPECT_TRUE(field->getBool());
}

// A host message from a sender reaches its listeners with the interface it is about and
// the fields it was given; the plain form carries the type alone.
TEST(EditorHost, AHostMessageCarriesItsInterfaceAndTheFieldsItIsGiven)
{
    // Adds one entry to each list for a message, so the same index in the three lists speaks of
    // the same message.
    class Listener final : public ZUtils::Implement<ZMessage::Receiver> {
    public:
        ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
        {
            types.push_back(message->getType());
            interfaces.push_back(message->getInterfaceId());
            ZUtils::Ptr<ZMessage::Field> field;
            // Checked from left to right: the lookup, then the pointer, then the value. A message
            // without field 7 is therefore recorded as false.
            flags.push_back(ZUtils::succeeded(message->getField(7, field.put())) && field && field->getBool());
            return ZUtils::kSuccess;
        }
        std::vector<uint32_t> types;
        std::vector<ZUtils::UUID> interfaces;
        std::vector<bool> flags;
    };
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(messages);
    ZUtils::Ptr<ZStudio::TextValue> sender(ZStudio::kTextValueClass);
    ZUtils::Ptr<Listener> listener = ZUtils::make<Listener>();
    ASSERT_TRUE(sender && listener);
    messages->subscribe(sender.get(), listener.get());
    // The function passed last receives the message before it is sent, which is the moment to add
    // fields.
    EXPECT_EQ(ZStudio::sendHostMessage(sender.get(), 0x7A01, ZStudio::Value::kIID,
                                       [](ZMessage::Message* message) { message->addBoolField(7, true); }),
              ZUtils::kSuccess);
    // An empty function is accepted, and the message goes out without extra fields.
    EXPECT_EQ(ZStudio::sendHostMessage(sender.get(), 0x7A02, ZStudio::Entry::kIID, {}), ZUtils::kSuccess);
    EXPECT_EQ(ZStudio::sendHostMessage(sender.get(), 0x7A03), ZUtils::kSuccess);
    messages->unsubscribe(sender.get(), listener.get());
    // The lists are read straight after sending, with no event loop run in between, so delivery
    // must take place within the send call.
    EXPECT_EQ(listener->types, (std::vector<uint32_t>{0x7A01, 0x7A02, 0x7A03}));
    ASSERT_EQ(listener->interfaces.size(), 3u);
    EXPECT_EQ(listener->interfaces[0], ZStudio::Value::kIID);
    EXPECT_EQ(listener->interfaces[1], ZStudio::Entry::kIID);
    // The first message alone was given field 7.
    EXPECT_EQ(listener->flags, (std::vector<bool>{true, false, false}));
}

// An entry's change is told from the host's entry manager.
TEST(EditorHost, AnAnnouncedChangeComesFromTheEntryManager)
{
    ZUtils::Ptr<TestLamp::DialEntry> entry =
        ZUtils::make<TestLamp::DialEntry>("dial", ZUtils::make<TestLamp::DialImpl>());
    // Must be the host's shared manager, since listeners are attached to a particular sender and a
    // different object would hear nothing.
    ZUtils::Ptr<ZStudio::EntryManager> entries(ZStudio::kEntryManagerClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(entries && messages);
    auto counter = ZUtils::make<ZStudioHostTest::MessageCounter>(ZStudio::kEntryChangedMessage);
    // The subscription is to the manager and not to the entry, so a message sent from the entry
    // itself would leave the count at 0.
    messages->subscribe(entries.get(), counter.get());
    ZStudio::announceEntryChanged(entry.get());
    messages->unsubscribe(entries.get(), counter.get());
    EXPECT_EQ(counter->count, 1);
}

using TestLamp::boundSetting;
using TestLamp::DialEntry;
using TestLamp::DialImpl;

using ZStudioHostTest::MessageCounter;

TEST(EditorHost, ABoundValueChangesThroughTheValueChangeServiceAsOneUndoStep)
{
    ZUtils::Ptr<DialEntry> entry = ZUtils::make<DialEntry>("lamp", ZUtils::make<DialImpl>());
    ZUtils::Ptr<ZStudio::Value> value = boundSetting(entry.get(), "zstudio:scene:TestLevel", "Level");
    ZUtils::Ptr<ZStudio::ValueChanger> changer;
    // The service that changes the value is reached by asking the value itself for another
    // interface.
    ASSERT_EQ(changer.query(value.get()), ZUtils::kSuccess);
    ZUtils::Ptr<MessageCounter> counter = ZUtils::make<MessageCounter>(ZStudio::kValueChangedMessage);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ZUtils::Ptr<ZUtils::Unknown> source;
    // Listeners are attached to the value's Unknown pointer, the one address that stands for the
    // whole object.
    source.query(value.get());
    messages->subscribe(source.get(), counter.get());
    ZUtils::Ptr<ZStudio::ActionManager> actions = ZStudio::createActionManager();
    // Steps left by other tests are dropped, so the canUndo checks below speak of this test's
    // steps alone.
    actions->clear();

    // Taken as asked: 0x50018 sent, the setter's result, one undo step.
    EXPECT_EQ(changer->changeValue(ZStudio::createFloatVariant(5.0f).get()), ZUtils::kSuccess);
    EXPECT_EQ(entry->object->getSetting(), 5.0f);
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(actions->canUndo());

    // Clamped by the object: the read-back differs, so the answer is 1.
    EXPECT_EQ(changer->changeValue(ZStudio::createFloatVariant(20.0f).get()), ZStudio::kValueAdjusted);
    // The object's upper limit is 10, so a request for 20 is stored as 10. It still counts as a
    // change, with its own message and undo step.
    EXPECT_EQ(entry->object->getSetting(), 10.0f);
    EXPECT_EQ(counter->count, 2);

    // The value it holds already: no message, no step.
    EXPECT_EQ(changer->changeValue(ZStudio::createFloatVariant(10.0f).get()), ZUtils::kSuccess);
    // The count is unchanged, since the value was 10 before the request.
    EXPECT_EQ(counter->count, 2);

    // Two changes left two steps. The first undo goes from 10 back to 5 and the second from 5 to
    // the starting 2. A step recorded for the repeated 10 would have left the value at 10 after
    // the first undo.
    EXPECT_EQ(actions->undo(), ZUtils::kSuccess);
    EXPECT_EQ(entry->object->getSetting(), 5.0f);
    EXPECT_EQ(actions->undo(), ZUtils::kSuccess);
    EXPECT_EQ(entry->object->getSetting(), 2.0f);
    EXPECT_FALSE(actions->canUndo());

    messages->unsubscribe(source.get(), counter.get());
    // Undone steps could still be redone, so they are dropped before the next test.
    actions->clear();
}

} // namespace
