// The puppet node: when it runs its machine, what it refuses while running, the
// messages it passes on, its stored form and its copies.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "zanimation/Puppet.h"
#include "zmessage/MessageManager.h"
#include "zscene/CloneContext.h"
#include "zscene/Transform.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

using namespace AnimationTest;
using namespace ZAnimation;

namespace {

using ZTest::symbol;

class Inbox final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override
    {
        received.emplace_back(sender, message ? message->getType() : 0);
        return ZUtils::kSuccess;
    }
    std::vector<std::pair<ZUtils::Unknown*, uint32_t>> received;
};

// A puppet node driving the height of a target with a two-state machine.
struct Staged {
    ZUtils::Ptr<AnimationTest::Puppet> target = makePuppet();
    ZShell::CObjectSet animations;
    CMachine machine;
    CPuppet puppet;

    Staged()
    {
        animations->addObject(symbol("rise"), ramp(0.0f, 1.0f, 1.0f).get());
        animations->addObject(symbol("jump"), ramp(10.0f, 11.0f, 1.0f).get());
        EXPECT_EQ(readZAM(machine.get(),
                          "machine body { binding = all start = rest modes { hop }\n"
                          "  state rest { sequence = rise transitions { hop: changeState(up) } }\n"
                          "  state up { sequence = jump + event(landed) } }",
                          nullptr),
                  ZUtils::kSuccess);
        puppet->setAttributeProvider(target.get());
        puppet->setAnimations(animations.get());
        puppet->setMachine(machine.get());
    }
    // Makes a transform node the puppet's target in place of the test puppet (a target
    // that the stored form and copies follow), and gives it back.
    ZUtils::Ptr<ZShell::AttributeProvider> targetTransform()
    {
        ZScene::CTransform transform;
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        EXPECT_EQ(provider.query(transform.get()), ZUtils::kSuccess);
        puppet->setAttributeProvider(provider.get());
        return provider;
    }
    bool hasExecution()
    {
        ZUtils::Ptr<MachineExecution> execution;
        puppet->getExecution(execution.put());
        return static_cast<bool>(execution);
    }
};

} // namespace

TEST(PuppetNode, RunsItsMachineWhileExecutingAndActive)
{
    Staged s;
    ASSERT_EQ(s.puppet->setExecuting(true), ZUtils::kSuccess);
    EXPECT_FALSE(s.hasExecution()) << "not active yet";
    EXPECT_EQ(s.puppet->setMode(symbol("hop")), ZUtils::kFailure) << "no execution";
    s.puppet->activate();
    ASSERT_TRUE(s.hasExecution());
    tick(0.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(s.target->readHeight(), 0.5f) << "the first layer starts in its start state";

    auto inbox = ZUtils::make<Inbox>();
    ZMessage::CMessageManager messages;
    messages->subscribe(s.puppet.get(), inbox.get());
    ASSERT_EQ(s.puppet->setMode(symbol("hop")), ZUtils::kSuccess);
    tick(0.0f);
    EXPECT_FLOAT_EQ(s.target->readHeight(), 10.0f);
    tick(1.25f);
    ASSERT_EQ(inbox->received.size(), 1u);
    EXPECT_EQ(inbox->received[0].first, static_cast<ZUtils::Unknown*>(s.puppet.get())) << "the puppet is the source";
    EXPECT_EQ(inbox->received[0].second, symbol("landed"));
    messages->unsubscribe(s.puppet.get(), inbox.get());

    s.puppet->deactivate();
    EXPECT_FALSE(s.hasExecution());
    EXPECT_TRUE(s.puppet->isExecuting());
    s.puppet->activate();
    EXPECT_TRUE(s.hasExecution()) << "a fresh execution";
    ASSERT_EQ(s.puppet->setExecuting(false), ZUtils::kSuccess);
    EXPECT_FALSE(s.hasExecution());
}

TEST(PuppetNode, SettingsAreRefusedWhileExecuting)
{
    Staged s;
    ASSERT_EQ(s.puppet->setExecuting(true), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    ZShell::CObjectSet others;
    CMachine otherMachine;
    EXPECT_EQ(s.puppet->setAttributeProvider(makePuppet().get()), ZUtils::kFailure);
    EXPECT_EQ(s.puppet->setAnimations(others.get()), ZUtils::kFailure);
    EXPECT_EQ(s.puppet->setMachine(otherMachine.get()), ZUtils::kFailure);
    EXPECT_EQ(s.puppet->setMachine(s.machine.get()), ZUtils::kSuccess) << "the same machine";
    EXPECT_EQ(log.count("when puppet"), 3u);
    ZUtils::Ptr<Machine> held;
    s.puppet->getMachine(held.put());
    EXPECT_EQ(held.get(), s.machine.get());

    CPuppet empty;
    EXPECT_EQ(empty->setExecuting(true), ZUtils::kFailure) << "no settings";
    CMachine layerless;
    Staged bare;
    bare.puppet->setMachine(layerless.get());
    EXPECT_EQ(bare.puppet->setExecuting(true), ZUtils::kFailure);
    EXPECT_EQ(log.count("must have at least one layer"), 1u);
    EXPECT_FALSE(bare.puppet->isExecuting());
}

TEST(PuppetNode, StoredPuppetsKeepTheirSettings)
{
    Staged s;
    ASSERT_TRUE(s.targetTransform());
    ASSERT_EQ(s.puppet->setExecuting(true), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(s.puppet.get()), ZUtils::kSuccess);
    auto loaded = roundTripAs<ZAnimation::Puppet>(persistent.get());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->isExecuting());
    ZUtils::Ptr<Machine> machine;
    ZUtils::Ptr<ZShell::ObjectSet> animations;
    loaded->getMachine(machine.put());
    loaded->getAnimations(animations.put());
    ASSERT_TRUE(machine && animations);
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    loaded->getAttributeProvider(provider.put());
    EXPECT_TRUE(provider);
    ZUtils::Ptr<ZIO::Persistent> storedMachine;
    storedMachine.query(machine.get());
    storedMachine->onLoaded();
    EXPECT_EQ(zamOf(machine.get()), zamOf(s.machine.get()));
    EXPECT_EQ(persistent->persist(nullptr, 2), ZUtils::kFailure);
}

TEST(PuppetNode, CopiesShareTheMachineAndStartWhenActivated)
{
    Staged s;
    ZUtils::Ptr<ZShell::AttributeProvider> movable = s.targetTransform();
    ASSERT_TRUE(movable);
    s.puppet->setExecuting(true);
    s.puppet->activate();
    ZUtils::Ptr<ZScene::CloneContext> context;
    ASSERT_EQ(context.create(ZScene::CDBCloneContext::kCLSID), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    ASSERT_EQ(cloneable.query(s.puppet.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(cloneable->clone(context.get(), made.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZAnimation::Puppet> copy;
    ASSERT_EQ(copy.query(made.get()), ZUtils::kSuccess);
    EXPECT_TRUE(copy->isExecuting());
    ZUtils::Ptr<MachineExecution> execution;
    copy->getExecution(execution.put());
    EXPECT_FALSE(execution);
    ZUtils::Ptr<Machine> machine;
    copy->getMachine(machine.put());
    EXPECT_EQ(machine.get(), s.machine.get());
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    copy->getAttributeProvider(provider.put());
    EXPECT_TRUE(provider && provider.get() != movable.get()) << "the cloneable target is copied";
    copy->activate();
    copy->getExecution(execution.put());
    EXPECT_TRUE(execution);
}
