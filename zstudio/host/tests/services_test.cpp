// The host's services as plug-ins reach them by class id: the same service each
// time, the central object's periodic refresh with its elapsed seconds, background
// tasks stepped from the idle loop, commands, viewport tools, preference colours, text
// values, icons found by name.
#include <string>
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#include "zmessage/CallbackQueue.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"
#include "zstudiohost/Host.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace {

// Serves several tests as a subscriber. Each message heard adds its type to types, in order of
// arrival, while elapsed grows only for periodic messages that carry the seconds, so the two lists
// can differ in length.
class Recorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> field;
        // The type is checked before the field is asked for, so another message that has a field
        // under the same id adds nothing to elapsed. The field is read only once getField has
        // succeeded.
        if (message->getType() == ZStudio::kPeriodicMessage &&
            ZUtils::succeeded(message->getField(ZStudio::kElapsedSecondsField, field.put())))
            elapsed.push_back(field->getFloat());
        types.push_back(message->getType());
        return ZUtils::kSuccess;
    }
    std::vector<float> elapsed;
    std::vector<uint32_t> types;
};

TEST(HostServices, AreTheSameServiceEachTime)
{
    const ZUtils::UUID services[] = {
        ZStudio::kCentralObjectClass,     ZStudio::kEntryManagerClass,          ZStudio::kObjectServiceClass,
        ZStudio::kActionManagerClass,     ZStudio::kValueChangeServiceClass,    ZStudio::kSelectionServiceClass,
        ZStudio::kCommandExecutorClass,   ZStudio::kBackgroundTaskServiceClass, ZStudio::kIconRegistryClass,
        ZStudio::kMainWindowServiceClass, ZStudio::kOriginServiceClass,         ZStudio::kWindowHelpClass};
    for (const ZUtils::UUID& service : services) {
        // Both references are held at once. Equal addresses then mean one shared object, not a
        // second object put where a released one had been.
        ZUtils::Ptr<ZUtils::Unknown> first(service), second(service);
        ASSERT_TRUE(first) << service.toString().utf8();
        EXPECT_EQ(first.get(), second.get()) << service.toString().utf8();
    }
    // Variants and descriptions are new each time.
    ZUtils::Ptr<ZStudio::Variant> one(ZStudio::kVariantClass), other(ZStudio::kVariantClass);
    // Both are still alive here, so different addresses prove two separate objects.
    EXPECT_NE(one.get(), other.get());
}

// An icon is found by the name it was registered under, the later of two of a name.
TEST(HostServices, TheIconRegistryFindsAnIconByItsName)
{
    ZUtils::Ptr<ZStudio::IconRegistry> icons(ZStudio::kIconRegistryClass);
    ASSERT_TRUE(icons);
    ZUtils::Ptr<ZStudio::Icon> earlier(ZStudio::kIconClass), later(ZStudio::kIconClass);
    ASSERT_TRUE(earlier && later);
    // The order of this list matters: later is registered last and must win the lookup below. Both
    // calls have to succeed, so a name already taken is no reason to refuse an icon.
    for (ZStudio::Icon* icon : {earlier.get(), later.get()}) {
        icon->setName("test:services:icon");
        ASSERT_EQ(icons->addIcon(icon), ZUtils::kSuccess);
    }
    ZUtils::Ptr<ZStudio::Icon> found;
    ASSERT_EQ(icons->findIcon("test:services:icon", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), later.get());
    // found still holds the icon of the lookup before. The check after this one therefore shows
    // that a failed lookup leaves an empty pointer behind and not the old result.
    EXPECT_EQ(icons->findIcon("test:services:none", found.put()), ZUtils::kFailure);
    EXPECT_FALSE(found);
}

TEST(HostServices, ThePeriodicMessageCarriesTheElapsedSeconds)
{
    ZUtils::Ptr<ZStudio::CentralObject> central(ZStudio::kCentralObjectClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(central && messages);
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>();
    messages->subscribe(central.get(), recorder.get());
    // qWaitFor keeps the event loop running until the condition holds or 5000 ms have passed. Two
    // messages are needed because only the second one's seconds span a gap that lies wholly within
    // this subscription.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder->elapsed.size() >= 2; }, 5000));
    messages->unsubscribe(central.get(), recorder.get());
    ASSERT_GE(recorder->elapsed.size(), 2u);
    // The seconds since the one before: about the period, never nothing.
    EXPECT_GT(recorder->elapsed[1], 0.0f);
    // The limit matches the wait of 5000 ms above: both messages came within it, so the gap
    // between them has to be shorter than that.
    EXPECT_LT(recorder->elapsed[1], 5.0f);
    // Counted only after unsubscribing, so a message that came in before does not matter. The wait
    // of three periods then gives the refresh time to come round again, and a receiver still on
    // the list would show a higher count.
    const size_t received = recorder->elapsed.size();
    QTest::qWait(3 * ZStudioHost::Host::kPeriodMilliseconds);
    EXPECT_EQ(recorder->elapsed.size(), received) << "an unsubscribed receiver hears nothing";
}

// What the engine posts is delivered while the host's event loop runs, with nobody
// polling the engine by hand.
TEST(HostServices, WhatTheEnginePostsIsDeliveredByTheHostsLoop)
{
    class Counted final : public ZUtils::Implement<ZMessage::Callback> {
    public:
        ZUtils::Result invoke() override
        {
            ++calls;
            return ZUtils::kSuccess;
        }
        int calls = 0;
    };
    ZMessage::CCallbackQueue queue;
    ASSERT_TRUE(queue);
    // The test keeps its own reference, so calls can still be read after the queue has let go of
    // the callback.
    ZUtils::Ptr<Counted> posted = ZUtils::make<Counted>();
    ASSERT_EQ(queue->post(posted.get()), ZUtils::kSuccess);
    EXPECT_TRUE(QTest::qWaitFor([&] { return posted->calls == 1; }, 5000));
}

TEST(HostServices, AReceiverLeavingDuringADeliveryIsNotCalledAgain)
{
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ZUtils::Ptr<Recorder> second = ZUtils::make<Recorder>();
    // The source only has to be an object with an identity of its own. A fresh one has no other
    // subscribers, so nobody but the two receivers below takes part in this delivery.
    ZUtils::Ptr<ZUtils::Unknown> source = ZUtils::make<Recorder>();
    // The first receiver takes the second off the list as it hears the message.
    class Leaver final : public ZUtils::Implement<ZMessage::Receiver> {
    public:
        Leaver(ZStudio::MessageService* messages, ZUtils::Unknown* source, ZMessage::Receiver* other)
            : mMessages(messages), mSource(source), mOther(other)
        {}
        ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
        {
            mMessages->unsubscribe(mSource, mOther);
            return ZUtils::kSuccess;
        }

    private:
        // These three are plain pointers and keep nothing alive. The test holds the service, the
        // source and the other receiver in references declared before the Leaver, so they are
        // released after its own reference to it.
        ZStudio::MessageService* mMessages;
        ZUtils::Unknown* mSource;
        ZMessage::Receiver* mOther;
    };
    ZUtils::Ptr<Leaver> first = ZUtils::make<Leaver>(messages.get(), source.get(), second.get());
    // The Leaver has to be subscribed first. The test counts on delivery in the order of
    // subscription: were second called before it, second would have recorded the message before
    // being taken off.
    messages->subscribe(source.get(), first.get());
    messages->subscribe(source.get(), second.get());
    ZMessage::CMessage message;
    message->setType(0x50021);
    messages->send(source.get(), nullptr, message.get());
    EXPECT_TRUE(second->types.empty());
    // Only the first is left to remove, since it took the second off itself during the send.
    messages->unsubscribe(source.get(), first.get());
}

class CountingTask final : public ZUtils::Implement<ZStudio::BackgroundTask> {
public:
    explicit CountingTask(int steps) : mSteps(steps) {}
    // True asks for another step, false says the task is done. With mSteps 3 the calls give 1 < 3,
    // 2 < 3 and 3 < 3, that is true, true, false, so the task is stepped three times. The count
    // goes up before the comparison, so even a task of 0 steps is stepped once.
    bool step() override { return ++taken < mSteps; }
    int taken = 0;

private:
    int mSteps;
};

TEST(HostServices, BackgroundTasksAreSteppedFromTheIdleLoopUntilDone)
{
    ZUtils::Ptr<ZStudio::BackgroundTaskService> tasks(ZStudio::kBackgroundTaskServiceClass);
    ASSERT_TRUE(tasks);
    // The long task is there to be unfinished when the short one ends. With as few steps as the
    // short one it could drop out by itself, and the removal below would prove nothing.
    ZUtils::Ptr<CountingTask> short_ = ZUtils::make<CountingTask>(3), long_ = ZUtils::make<CountingTask>(1000000);
    tasks->addTask(short_.get(), 0);
    tasks->addTask(long_.get(), 0);
    EXPECT_EQ(short_->taken, 0) << "tasks run from the event loop, not inside addTask";
    EXPECT_TRUE(QTest::qWaitFor([&] { return short_->taken == 3; }, 5000));
    // The short task left the service by returning false, without a call to removeTask. The one
    // still counted is the long task.
    EXPECT_EQ(tasks->getTaskCount(), 1u);
    tasks->removeTask(long_.get());
    // Read after the removal, so steps taken up to then are allowed. The 50 ms that follow keep
    // the event loop running, which is where a task still listed would be stepped.
    const int taken = long_->taken;
    QTest::qWait(50);
    EXPECT_EQ(long_->taken, taken) << "a removed task is not stepped again";
    EXPECT_EQ(tasks->getTaskCount(), 0u);
}

class NamedCommand final : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "test:command"; }
    const char* getText() override { return "Command"; }
    bool isEnabled() override { return enabled; }
    ZUtils::Result setEnabled(bool on) override
    {
        enabled = on;
        return ZUtils::kSuccess;
    }
    // The command asks the executor, from inside its own run, which command is current. That state
    // can only be seen here, because the test finds no current command once execute has returned.
    ZUtils::Result execute(ZMessage::Message*) override
    {
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        ZUtils::Ptr<ZStudio::Command> current;
        executor->getCurrentCommand(current.put(), nullptr);
        ranAsCurrent = current.get() == this;
        // A result of the command's own, by which the test can tell that the executor hands back
        // what the command returned.
        return 7;
    }
    bool enabled = true;
    bool ranAsCurrent = false;
};

TEST(HostServices, TheCommandExecutorRunsEnabledCommandsAsTheCurrentOne)
{
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZUtils::Ptr<NamedCommand> command = ZUtils::make<NamedCommand>();
    EXPECT_EQ(executor->execute(command.get(), nullptr), 7);
    EXPECT_TRUE(command->ranAsCurrent);
    ZUtils::Ptr<ZStudio::Command> current;
    // The command is current only for the length of its run; afterwards the executor has none to
    // give and says so with a failure.
    EXPECT_EQ(executor->getCurrentCommand(current.put(), nullptr), ZUtils::kFailure);
    command->enabled = false;
    // The executor has to ask isEnabled before it runs anything. Had the disabled command run, the
    // result would be 7 again.
    EXPECT_EQ(executor->execute(command.get(), nullptr), ZUtils::kFailure);
    // Has to stay in scope during the call below, which is meant to fail: the id is one that no
    // command is expected to be registered under.
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_TRUE(ZUtils::failed(
        executor->executeByClassId(ZUtils::UUID::literal("{00000000-0000-0000-0000-0000000000A1}"), nullptr)));
}

class RecordingTool final : public ZUtils::Implement<ZStudio::Tool> {
public:
    // Neither the log nor the name is copied, so both must outlive the tool. The tools of a test
    // share one log, which is how the order of calls across different tools can be compared.
    explicit RecordingTool(std::vector<std::string>* log, const char* name) : mLog(log), mName(name) {}
    const char* getText() override { return mName; }
    ZUtils::Result activate() override
    {
        mLog->push_back(std::string("activate ") + mName);
        mActive = true;
        return ZUtils::kSuccess;
    }
    ZUtils::Result deactivate() override
    {
        mLog->push_back(std::string("deactivate ") + mName);
        mActive = false;
        return ZUtils::kSuccess;
    }
    bool isActive() override { return mActive; }

private:
    std::vector<std::string>* mLog;
    const char* mName;
    bool mActive = false;
};

TEST(HostServices, TheToolServiceActivatesTheCurrentToolAndDeactivatesTheOneItReplaces)
{
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    ASSERT_TRUE(tools);
    std::vector<std::string> log;
    ZUtils::Ptr<RecordingTool> pointer = ZUtils::make<RecordingTool>(&log, "pointer");
    ZUtils::Ptr<RecordingTool> create = ZUtils::make<RecordingTool>(&log, "create");
    tools->setCurrentTool(1, pointer.get());
    // Setting the tool that is current already must do nothing. The expected log has a single
    // "activate pointer", and "deactivate pointer" appears only when the create tool takes over.
    tools->setCurrentTool(1, pointer.get());
    tools->setCurrentTool(1, create.get());
    ZUtils::Ptr<ZStudio::Tool> current;
    tools->getCurrentTool(1, current.put());
    EXPECT_EQ(current.get(), create.get());
    // Null empties the slot and deactivates the tool in it. It also keeps the service from holding
    // a tool that would write to this test's log after the log is gone.
    tools->setCurrentTool(1, nullptr);
    // The four calls leave four lines: the first activates pointer, the second adds nothing, the
    // third deactivates pointer before it activates create, and the fourth deactivates create.
    EXPECT_EQ(log, (std::vector<std::string>{"activate pointer", "deactivate pointer", "activate create",
                                             "deactivate create"}));
    // current still points to the create tool from the call above, so the check that follows also
    // shows that an empty slot clears the caller's pointer.
    tools->getCurrentTool(1, current.put());
    EXPECT_FALSE(current);
}

TEST(HostServices, PreferenceColoursAreKeptAndTheirChangeIsSent)
{
    ZUtils::Ptr<ZStudio::PreferenceManager> preferences(ZStudio::kPreferenceManagerClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(preferences && messages);
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>();
    messages->subscribe(preferences.get(), recorder.get());
    ZMath::Vec4f colour{0.0f};
    // A colour nobody has set is reported as a failure. This needs a name that nothing else in the
    // test program sets beforehand.
    EXPECT_EQ(preferences->getColour("zstudio:test:Grid", &colour), ZUtils::kFailure);
    // These values are exact in binary floating point, so the colour read back can be compared
    // with == and needs no tolerance.
    const ZMath::Vec4f grid(0.25f, 0.5f, 0.75f, 1.0f);
    preferences->setColour("zstudio:test:Grid", grid);
    // The same colour a second time is no change and must send nothing; the list of types checked
    // at the end would otherwise hold two messages.
    preferences->setColour("zstudio:test:Grid", grid);
    ASSERT_EQ(preferences->getColour("zstudio:test:Grid", &colour), ZUtils::kSuccess);
    EXPECT_TRUE(colour == grid);
    messages->unsubscribe(preferences.get(), recorder.get());
    EXPECT_EQ(recorder->types, (std::vector<uint32_t>{ZStudio::kPaletteChangedMessage})) << "one change, one message";
}

TEST(HostServices, TextValuesAreNewEachTimeAndKeepACopy)
{
    ZUtils::Ptr<ZStudio::TextValue> first(ZStudio::kTextValueClass), second(ZStudio::kTextValueClass);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    std::string name = "in";
    ASSERT_EQ(first->setText(name.c_str()), ZUtils::kSuccess);
    // Overwrites the string whose characters were handed to setText. A value that had kept only
    // the pointer would no longer read "in".
    name = "changed";
    EXPECT_STREQ(first->getText(), "in");
    // A value that was never given a text answers with an empty string, not with null, so callers
    // can use it as it is.
    EXPECT_STREQ(second->getText(), "");
    first->setText(nullptr);
    EXPECT_STREQ(first->getText(), "") << "null is kept as an empty text";
}

} // namespace
