// The message service: send, post, delayed posts, subscriptions and the quit message.
#include <math.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MessageTestSupport.h"
#include "zsys23.h"

namespace MessageTest {
namespace {

using ZMessage::Message;
using ZUtils::Ptr;
using ZUtils::UUID;
using ZUtils::Unknown;

constexpr UUID kSourceX = UUID::literal("{86A6DD6A-CFBC-48AD-B0A8-B7379B5B4ACD}");
constexpr UUID kSourceY = UUID::literal("{B205CFA0-FC20-11D8-B851-0050DADF7A2A}");
// No subscription in these tests filters on this id, so a message about it reaches only receivers
// subscribed without an interface.
constexpr UUID kSourceZ = UUID::literal("{64094510-F1C9-11D8-9088-0000865D8AAC}");

// The manager is one object for the whole program, so a subscription or message left by one test
// would reach into the next. Tests subscribe through the helper, which notes what TearDown has to
// undo.
class MessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manager); }

    void TearDown() override
    {
        // The results are ignored because a test may already have ended a subscription itself, and
        // then unsubscribe reports kFailure.
        for (auto& [source, receiver] : subscribed)
            manager->unsubscribe(source, receiver.get());
        // Comes after the unsubscribing, so that due messages addressed to subscribers are flushed
        // without reaching the receivers of this test.
        manager->dispatchPosted();
    }

    // Subscribes and keeps the receiver alive until the subscription is ended at the
    // end of the test.
    void subscribe(Unknown* source, RecordingReceiver* receiver, uint32_t type = 0, int32_t order = 0,
                   const UUID* interfaceId = nullptr)
    {
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_EQ(manager->subscribe(source, receiver, type, order, interfaceId), ZUtils::kSuccess);
        // The service does not keep its subscribers alive, so the reference held here does. The
        // source is noted as a bare pointer and is not kept alive by the list.
        subscribed.emplace_back(source, Ptr<ZMessage::Receiver>(receiver));
    }

    ZMessage::CMessageManager manager;
    std::vector<std::pair<Unknown*, Ptr<ZMessage::Receiver>>> subscribed;
};

TEST_F(MessageManagerTest, EveryCreationGivesTheSameService)
{
    ZMessage::CMessageManager other;
    EXPECT_EQ(other.get(), manager.get());
}

TEST_F(MessageManagerTest, SendDeliversBeforeReturningAndTheSenderReadsTheAnswer)
{
    Ptr<RecordingReceiver> opener = make<RecordingReceiver>();
    // The answer travels in the message itself: send passes on the very object it was given, so a
    // field added by a receiver is there for the sender once send returns.
    opener->onReceive = [](Message* message) { message->addBoolField(5, true); };
    subscribe(nullptr, opener.get(), 7, 0, &kSourceX);
    Ptr<RecordingReceiver> otherType = make<RecordingReceiver>();
    // Differs from the first subscription in the type alone, so its empty record shows that the
    // type filter works.
    subscribe(nullptr, otherType.get(), 8, 0, &kSourceX);

    Ptr<Sender> databaseManager = make<Sender>();
    Ptr<Message> needed = makeMessage(7, kSourceX);
    needed->addUUIDField(4, kSourceZ);
    // With no receiver named, the message goes to the matching subscribers.
    EXPECT_EQ(manager->send(databaseManager.get(), nullptr, needed.get()), ZUtils::kSuccess);

    ASSERT_EQ(opener->deliveries.size(), 1u);
    EXPECT_EQ(opener->deliveries[0].service, manager.get());
    EXPECT_EQ(opener->deliveries[0].sender, databaseManager.get());
    EXPECT_EQ(opener->deliveries[0].message, needed.get());
    EXPECT_TRUE(otherType->deliveries.empty());
    Ptr<ZMessage::Field> opened;
    ASSERT_EQ(needed->getField(5, opened.put()), ZUtils::kSuccess);
    EXPECT_TRUE(opened->getBool());

    // Nobody subscribed: nothing answers.
    Ptr<Message> unanswered = makeMessage(7, kSourceY);
    // The type matches the opener's subscription but the interface does not, so field 5 is never
    // added and the lookup below fails.
    manager->send(databaseManager.get(), nullptr, unanswered.get());
    EXPECT_EQ(unanswered->getField(5, opened.put()), ZUtils::kFailure);
}

TEST_F(MessageManagerTest, ANamedReceiverAloneGetsTheMessage)
{
    Ptr<RecordingReceiver> subscriber = make<RecordingReceiver>();
    // Subscribed without a filter, so it would get any message that goes to subscribers. Its empty
    // record shows that naming a receiver bypasses the subscriptions.
    subscribe(nullptr, subscriber.get());
    Ptr<RecordingReceiver> named = make<RecordingReceiver>();

    Ptr<Message> message = makeMessage(1, kSourceX);
    manager->send(nullptr, named.get(), message.get());
    manager->post(nullptr, named.get(), message.get());
    manager->dispatchPosted();
    // One delivery from send and one from post.
    EXPECT_EQ(named->deliveries.size(), 2u);
    EXPECT_TRUE(subscriber->deliveries.empty());
}

TEST_F(MessageManagerTest, PostDeliversFromThePollAfterThePosterReturns)
{
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    subscribe(nullptr, receiver.get(), 0, 0, &kSourceX);
    bool senderGone = false;
    Ptr<Sender> sender = make<Sender>(&senderGone);

    // The temporary pointer to the message goes at the end of this statement, so from then on only
    // the queue's reference keeps the message.
    EXPECT_EQ(manager->post(sender.get(), nullptr, makeMessage(3, kSourceX).get()), ZUtils::kSuccess);
    sender = nullptr;
    EXPECT_TRUE(receiver->deliveries.empty());
    EXPECT_FALSE(senderGone); // the queue holds the sender and the message
    EXPECT_EQ(manager->getPostedCount(), 1u);

    ZIF_PollTasks();
    ASSERT_EQ(receiver->deliveries.size(), 1u);
    EXPECT_EQ(receiver->deliveries[0].type, 3u);
    // Compared with null only: the recorded pointer holds no reference, and the sender is
    // destroyed by the time of this check.
    EXPECT_NE(receiver->deliveries[0].sender, nullptr);
    EXPECT_TRUE(senderGone); // released once delivered
    EXPECT_EQ(manager->getPostedCount(), 0u);

    ZIF_PollTasks();
    EXPECT_EQ(receiver->deliveries.size(), 1u); // once only
}

TEST_F(MessageManagerTest, AMessagePostedDuringARoundWaitsForTheNextRound)
{
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    receiver->onReceive = [this](Message* message) {
        // Only type 1 posts a successor. Reacting to type 2 as well would queue a new message in
        // every round.
        if (message->getType() == 1)
            manager->post(nullptr, nullptr, makeMessage(2, kSourceX).get());
    };
    subscribe(nullptr, receiver.get(), 0, 0, &kSourceX);

    manager->post(nullptr, nullptr, makeMessage(1, kSourceX).get());
    // The count covers this round alone: the message posted by the receiver is queued but neither
    // delivered nor counted until the next call.
    EXPECT_EQ(manager->dispatchPosted(), 1u);
    ASSERT_EQ(receiver->deliveries.size(), 1u);
    EXPECT_EQ(manager->dispatchPosted(), 1u);
    ASSERT_EQ(receiver->deliveries.size(), 2u);
    EXPECT_EQ(receiver->deliveries[1].type, 2u);
}

TEST_F(MessageManagerTest, DelayedPostsComeNoEarlierThanAsked)
{
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    subscribe(nullptr, receiver.get(), 0, 0, &kSourceX);

    // Taken before the posts, so the time measured from here can't be shorter than the delay the
    // service has kept.
    const double start = ZIF_ZeroBasedTime();
    // Posted first but due last, so delivery in mere posting order would fail the checks below.
    manager->postDelayed(nullptr, nullptr, makeMessage(1, kSourceX).get(), 0.05);
    manager->postDelayed(nullptr, nullptr, makeMessage(2, kSourceX).get(), -1.0); // counts as 0
    manager->postDelayed(nullptr, nullptr, makeMessage(3, kSourceX).get(), NAN);  // counts as 0
    // Only types 2 and 3 are due, and with equal delays they keep their posting order. Type 1
    // still has about 0.05 seconds to wait.
    EXPECT_EQ(manager->dispatchPosted(), 2u);
    ASSERT_EQ(receiver->deliveries.size(), 2u);
    EXPECT_EQ(receiver->deliveries[0].type, 2u);
    EXPECT_EQ(receiver->deliveries[1].type, 3u);

    // Waiting idles the thread, which runs the poll callbacks: the delayed message
    // arrives while the test is suspended.
    while (receiver->deliveries.size() < 3 && ZIF_ZeroBasedTime() - start < 2.0)
        ZIF_SuspendFor(0.01);
    // The loop gives up after 2 seconds, so a lost message ends in a failure here and not in an
    // endless wait. The ASSERT also guards the index used next.
    ASSERT_EQ(receiver->deliveries.size(), 3u);
    EXPECT_EQ(receiver->deliveries[2].type, 1u);
    EXPECT_GE(receiver->deliveries[2].time - start, 0.05);
}

TEST_F(MessageManagerTest, EarlierDueMessagesComeFirst)
{
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    subscribe(nullptr, receiver.get(), 0, 0, &kSourceX);
    manager->postDelayed(nullptr, nullptr, makeMessage(1, kSourceX).get(), 0.02);
    manager->postDelayed(nullptr, nullptr, makeMessage(2, kSourceX).get(), 0.01);
    // Due at once, ahead of the 0.01 and 0.02 seconds of the two before it: the order of delivery,
    // 3, 2, 1, is the reverse of the posting order.
    manager->post(nullptr, nullptr, makeMessage(3, kSourceX).get());
    ZIF_SuspendFor(0.03);
    // Polls during the suspension may have delivered some of the messages already; this collects
    // the rest, and the order must be the same either way.
    manager->dispatchPosted();
    ASSERT_EQ(receiver->deliveries.size(), 3u);
    EXPECT_EQ(receiver->deliveries[0].type, 3u);
    EXPECT_EQ(receiver->deliveries[1].type, 2u);
    EXPECT_EQ(receiver->deliveries[2].type, 1u);
}

TEST_F(MessageManagerTest, SubscriptionFiltersBySourceTypeAndInterface)
{
    Ptr<Sender> senderA = make<Sender>();
    Ptr<Sender> senderB = make<Sender>();
    Ptr<RecordingReceiver> all = make<RecordingReceiver>();
    Ptr<RecordingReceiver> fromA = make<RecordingReceiver>();
    Ptr<RecordingReceiver> type7AboutX = make<RecordingReceiver>();
    Ptr<RecordingReceiver> aboutY = make<RecordingReceiver>();
    // A null source, type 0 and no interface each mean that anything matches, so this receiver is
    // expected in every case.
    subscribe(nullptr, all.get());
    subscribe(senderA.get(), fromA.get());
    subscribe(nullptr, type7AboutX.get(), 7, 0, &kSourceX);
    subscribe(nullptr, aboutY.get(), 0, 0, &kSourceY);
    const std::pair<const char*, RecordingReceiver*> receivers[] = {
        {"all", all.get()}, {"fromA", fromA.get()}, {"type7AboutX", type7AboutX.get()}, {"aboutY", aboutY.get()}};

    struct Case {
        Unknown* sender;
        uint32_t type;
        UUID interfaceId;
        std::set<std::string> expected;
    };
    // Every filter of a subscription has to match. Type 7 about X from B misses only fromA, for
    // its source. Type 7 about Y without a sender misses fromA, as null is not A, and type7AboutX,
    // for its interface. Type 8 about X from B is left with the unfiltered receiver.
    const Case cases[] = {
        {senderA.get(), 7, kSourceX, {"all", "fromA", "type7AboutX"}},
        {senderB.get(), 7, kSourceX, {"all", "type7AboutX"}},
        {senderB.get(), 8, kSourceX, {"all"}},
        {senderA.get(), 1, kSourceY, {"all", "fromA", "aboutY"}},
        {nullptr, 7, kSourceY, {"all", "aboutY"}},
        {nullptr, 7, kSourceZ, {"all"}},
    };
    for (const Case& c : cases) {
        // Qualified because plain Message names the service's message here.
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // The records add up over the test, so they are emptied before each case.
        for (auto& [name, receiver] : receivers)
            receiver->deliveries.clear();
        manager->send(c.sender, nullptr, makeMessage(c.type, c.interfaceId).get());
        std::set<std::string> reached;
        for (auto& [name, receiver] : receivers) {
            EXPECT_LE(receiver->deliveries.size(), 1u) << name;
            if (!receiver->deliveries.empty())
                reached.insert(name);
        }
        EXPECT_EQ(reached, c.expected);
        // True even where the filtered receivers don't match, because the unfiltered one is still
        // subscribed. The negative answer is tested after the loop, once that one has gone.
        EXPECT_EQ(manager->hasSubscribers(c.sender, c.type, c.interfaceId), true);
    }
    all->deliveries.clear();
    manager->unsubscribe(nullptr, all.get());
    // Without a sender and about Z, none of the three filtered subscriptions matches. With sender
    // A in the next check, fromA does.
    EXPECT_FALSE(manager->hasSubscribers(nullptr, 7, kSourceZ));
    EXPECT_TRUE(manager->hasSubscribers(senderA.get(), 7, kSourceZ));
}

TEST_F(MessageManagerTest, ReceiversComeInOrderValueThenSubscriptionOrderOnceEach)
{
    std::vector<std::string> calls;
    Ptr<RecordingReceiver> late = make<RecordingReceiver>();
    Ptr<RecordingReceiver> first = make<RecordingReceiver>();
    Ptr<RecordingReceiver> second = make<RecordingReceiver>();
    late->onReceive = [&](Message*) { calls.push_back("late"); };
    first->onReceive = [&](Message*) { calls.push_back("first"); };
    second->onReceive = [&](Message*) { calls.push_back("second"); };
    subscribe(nullptr, late.get(), 0, 1000, &kSourceX);
    subscribe(nullptr, first.get(), 0, 0, &kSourceX);
    subscribe(nullptr, second.get(), 0, 0, &kSourceX);
    // For type 7 both subscriptions of this receiver match. It is called once, at the place of the
    // lower order value: -5 comes before the two zeros.
    subscribe(nullptr, late.get(), 7, -5, &kSourceX); // a second matching subscription

    manager->send(nullptr, nullptr, makeMessage(7, kSourceX).get());
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "first", "second"}));
    calls.clear();
    manager->send(nullptr, nullptr, makeMessage(8, kSourceX).get());
    // For type 8 only the subscription with order 1000 matches, so the same receiver now comes
    // last. The other two share order 0 and keep the order in which they subscribed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(MessageManagerTest, UnsubscribeEndsOnlyWhatItNames)
{
    Ptr<Sender> senderA = make<Sender>();
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    // Three subscriptions of one receiver that overlap: any message from A, type 7 about X from A,
    // and type 9 about X from anyone.
    subscribe(senderA.get(), receiver.get());
    subscribe(senderA.get(), receiver.get(), 7, 0, &kSourceX);
    subscribe(nullptr, receiver.get(), 9, 0, &kSourceX);

    EXPECT_EQ(manager->unsubscribeFiltered(senderA.get(), receiver.get(), 7, 0, &kSourceX), ZUtils::kSuccess);
    EXPECT_EQ(manager->unsubscribeFiltered(senderA.get(), receiver.get(), 7, 0, &kSourceX), ZUtils::kFailure);
    // The filters have to equal those of the subscription. Here a null interface means subscribed
    // without one, and does not stand for any interface, so the subscription about X stays.
    EXPECT_EQ(manager->unsubscribeFiltered(nullptr, receiver.get(), 9, 0, nullptr), ZUtils::kFailure);
    manager->send(senderA.get(), nullptr, makeMessage(7, kSourceX).get());
    EXPECT_EQ(receiver->deliveries.size(), 1u); // still through the unfiltered subscription

    // The source is compared in the same way: ending what was subscribed for A leaves the
    // subscription made with a null source, although that one also receives from A.
    EXPECT_EQ(manager->unsubscribe(senderA.get(), receiver.get()), ZUtils::kSuccess);
    EXPECT_EQ(manager->unsubscribe(senderA.get(), receiver.get()), ZUtils::kFailure);
    // Type 7 now matches nothing, as the remaining subscription wants type 9, so the count stays
    // at 1.
    manager->send(senderA.get(), nullptr, makeMessage(7, kSourceX).get());
    EXPECT_EQ(receiver->deliveries.size(), 1u);
    manager->send(senderA.get(), nullptr, makeMessage(9, kSourceX).get());
    EXPECT_EQ(receiver->deliveries.size(), 2u); // the subscription without a source is left

    EXPECT_EQ(manager->unsubscribe(nullptr, receiver.get()), ZUtils::kSuccess);
    manager->send(senderA.get(), nullptr, makeMessage(9, kSourceX).get());
    EXPECT_EQ(receiver->deliveries.size(), 2u);
}

TEST_F(MessageManagerTest, SubscriptionsChangedDuringADeliveryAreSafe)
{
    Ptr<RecordingReceiver> first = make<RecordingReceiver>();
    Ptr<RecordingReceiver> removed = make<RecordingReceiver>();
    Ptr<RecordingReceiver> added = make<RecordingReceiver>();
    // Runs in the middle of a delivery and changes the set being walked in three ways: it ends a
    // subscription whose turn is still to come, ends its own, and adds one.
    first->onReceive = [&](Message*) {
        manager->unsubscribe(nullptr, removed.get());
        manager->unsubscribe(nullptr, first.get());
        // Order -1 puts the new subscription ahead of the running one. It must not be served by
        // this send, whatever its place.
        subscribe(nullptr, added.get(), 0, -1, &kSourceX);
    };
    subscribe(nullptr, first.get(), 0, 0, &kSourceX);
    subscribe(nullptr, removed.get(), 0, 1, &kSourceX);

    manager->send(nullptr, nullptr, makeMessage(1, kSourceX).get());
    EXPECT_EQ(first->deliveries.size(), 1u);
    // Still in line when the send began, yet skipped, because its subscription ended before its
    // turn.
    EXPECT_TRUE(removed->deliveries.empty());
    EXPECT_TRUE(added->deliveries.empty());

    // Were the receiver reached again, the action would subscribe the added receiver a second
    // time; without it, a wrong delivery shows up only in the count.
    first->onReceive = nullptr;
    manager->send(nullptr, nullptr, makeMessage(2, kSourceX).get());
    EXPECT_EQ(first->deliveries.size(), 1u);
    EXPECT_TRUE(removed->deliveries.empty());
    EXPECT_EQ(added->deliveries.size(), 1u);
}

// A receiver that unsubscribes in its destructor, as the engine's receivers do.
class SelfUnsubscribingReceiver : public RecordingReceiver {
public:
    explicit SelfUnsubscribingReceiver(ZMessage::MessageManager* manager) : mManager(manager)
    {
        // Goes to the manager directly: the fixture's helper would hold a reference, and the
        // destructor could not run during the test.
        mManager->subscribe(nullptr, this, 0, 0, &kSourceY);
    }
    // The service holds no reference for a subscription, so a receiver has to leave before its
    // memory goes.
    ~SelfUnsubscribingReceiver() override { mManager->unsubscribe(nullptr, this); }

private:
    // A bare pointer: the manager has to outlive the receiver, as the fixture's member outlives
    // the locals of a test.
    ZMessage::MessageManager* mManager;
};

TEST_F(MessageManagerTest, AReceiverMayDropItsLastReferenceWhileReceiving)
{
    Ptr<SelfUnsubscribingReceiver> dropping = make<SelfUnsubscribingReceiver>(manager.get());
    Ptr<SelfUnsubscribingReceiver> dropped = make<SelfUnsubscribingReceiver>(manager.get());
    Ptr<RecordingReceiver> after = make<RecordingReceiver>();
    // Order 1 places this receiver behind the two that vanish, so it is reached only if the walk
    // survives their going.
    subscribe(nullptr, after.get(), 0, 1, &kSourceY);
    bool stillAlive = false;
    dropping->onReceive = [&](Message*) {
        // Taken before the pointer is cleared, to look at the object afterwards without holding
        // it.
        SelfUnsubscribingReceiver* self = dropping.get();
        dropping = nullptr; // the last reference but the service's own
        dropped = nullptr;  // destroyed at once; it unsubscribes itself
        // Reads the receiver's own record, which already has this delivery. The object, and the
        // running action stored in it, exist at this point only through the reference the service
        // holds during the call.
        stillAlive = !self->deliveries.empty();
    };

    manager->send(nullptr, nullptr, makeMessage(1, kSourceY).get());
    EXPECT_TRUE(stillAlive);
    EXPECT_FALSE(dropping);
    EXPECT_EQ(after->deliveries.size(), 1u);
    // Both dropped receivers have unsubscribed by now, so this message goes to the remaining one
    // alone.
    manager->send(nullptr, nullptr, makeMessage(2, kSourceY).get());
    EXPECT_EQ(after->deliveries.size(), 2u);
}

TEST_F(MessageManagerTest, CancelPostedDropsTheSendersMessages)
{
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    subscribe(nullptr, receiver.get(), 0, 0, &kSourceX);
    bool goneA = false;
    Ptr<Sender> senderA = make<Sender>(&goneA);
    Ptr<Sender> senderB = make<Sender>();
    manager->post(senderA.get(), nullptr, makeMessage(1, kSourceX).get());
    manager->post(senderB.get(), nullptr, makeMessage(2, kSourceX).get());
    // The long delay keeps this message queued for the whole test, and shows that cancelling also
    // covers messages that are not yet due.
    manager->postDelayed(senderA.get(), nullptr, makeMessage(3, kSourceX).get(), 100.0);
    manager->post(nullptr, nullptr, makeMessage(4, kSourceX).get());

    Sender* rawA = senderA.get();
    // Now the queued messages 1 and 3 hold the only references to the sender, so cancelling both
    // destroys it. The raw pointer serves to name it in the call.
    senderA = nullptr;
    EXPECT_EQ(manager->cancelPosted(rawA), 2u);
    EXPECT_TRUE(goneA);
    // Null names the messages posted without a sender, here number 4, and is no wildcard: number 2
    // from the other sender stays.
    EXPECT_EQ(manager->cancelPosted(nullptr), 1u);
    EXPECT_EQ(manager->getPostedCount(), 1u);
    manager->dispatchPosted();
    ASSERT_EQ(receiver->deliveries.size(), 1u);
    EXPECT_EQ(receiver->deliveries[0].type, 2u);
}

TEST_F(MessageManagerTest, CancellingDuringARoundStopsTheSendersMessagesOfThatRound)
{
    Ptr<Sender> senderA = make<Sender>();
    Ptr<Sender> senderB = make<Sender>();
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    uint32_t cancelled = 0;
    uint32_t queuedAtCancel = 0;
    // Message 1 cancels its own sender's messages while it is being delivered, with 2, 3 and 4
    // still waiting.
    receiver->onReceive = [&](Message* message) {
        if (message->getType() == 1) {
            queuedAtCancel = manager->getPostedCount();
            cancelled = manager->cancelPosted(senderA.get());
        }
    };
    manager->post(senderA.get(), receiver.get(), makeMessage(1, kSourceX).get());
    manager->post(senderA.get(), receiver.get(), makeMessage(2, kSourceX).get());
    manager->post(senderB.get(), receiver.get(), makeMessage(3, kSourceX).get());
    manager->post(senderA.get(), receiver.get(), makeMessage(4, kSourceX).get());

    // Messages 1 and 3 are delivered; 2 and 4 were dropped before their turn and don't count.
    EXPECT_EQ(manager->dispatchPosted(), 2u);
    // The message being delivered has already left the count, so 2, 3 and 4 make three.
    EXPECT_EQ(queuedAtCancel, 3u);
    EXPECT_EQ(cancelled, 2u);
    std::vector<uint32_t> types;
    for (const RecordingReceiver::Delivery& delivery : receiver->deliveries)
        types.push_back(delivery.type);
    EXPECT_EQ(types, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(manager->getPostedCount(), 0u);
}

TEST_F(MessageManagerTest, PostsFromOtherThreadsAreEachDeliveredOnceInTheirOrder)
{
    constexpr uint32_t kThreads = 4;
    constexpr uint32_t kPerThread = 2000;
    Ptr<RecordingReceiver> receiver = make<RecordingReceiver>();
    std::atomic<uint32_t> finished{0};
    std::vector<std::thread> posters;
    for (uint32_t t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop changes it. Everything else is
        // captured by reference and has to live until the threads are joined.
        posters.emplace_back([&, t] {
            for (uint32_t i = 0; i < kPerThread; ++i)
                manager->post(nullptr, receiver.get(), makeMessage(t * kPerThread + i + 1, kSourceX).get());
            // Raised after a thread's last post, so a total of 4 shows that no thread stopped
            // early.
            ++finished;
        });
    }
    // Delivery goes on while the threads post.
    const bool all = pollUntil([&] { return receiver->deliveries.size() == kThreads * kPerThread; }, 30.0);
    // Joined before any check that could leave the test: destroying a thread that is still
    // joinable ends the program.
    for (std::thread& poster : posters)
        poster.join();
    // If the polling ran out of time, this delivers what has been posted since, so the checks
    // below see the full record.
    manager->dispatchPosted();
    EXPECT_TRUE(all);
    EXPECT_EQ(finished.load(), kThreads);
    ASSERT_EQ(receiver->deliveries.size(), size_t(kThreads * kPerThread));
    // Zero means that nothing has been seen from the thread yet. The types start at 1, so the
    // first message of each thread passes the comparison.
    std::vector<uint32_t> lastOfThread(kThreads, 0);
    for (const RecordingReceiver::Delivery& delivery : receiver->deliveries) {
        // Undoes the numbering used for posting: type 2000 gives 1999 / 2000 = 0, the last message
        // of thread 0, and type 2001 gives 1, the first of thread 1.
        const uint32_t thread = (delivery.type - 1) / kPerThread;
        ASSERT_LT(thread, kThreads);
        // Strictly rising numbers rule out repeats as well as a changed order. With 2000 possible
        // numbers per thread and 8000 deliveries in all, none can be missing either. Messages of
        // different threads may mix freely.
        EXPECT_LT(lastOfThread[thread], delivery.type) << "out of order";
        lastOfThread[thread] = delivery.type;
    }
}

TEST_F(MessageManagerTest, TheQuitMessageReachesSubscribersOfTheScreen)
{
    Ptr<RecordingReceiver> mode = make<RecordingReceiver>();
    // Type 0 accepts any type, so the check of the type below tests what postQuit sets and not
    // this filter.
    subscribe(nullptr, mode.get(), 0, 0, &ZMessage::kQuitMessageInterface);
    Ptr<Sender> screen = make<Sender>();

    EXPECT_EQ(manager->postQuit(screen.get()), ZUtils::kSuccess);
    // The quit message goes through the queue: nothing arrives inside postQuit, only with the next
    // poll.
    EXPECT_TRUE(mode->deliveries.empty());
    ZIF_PollTasks();
    ASSERT_EQ(mode->deliveries.size(), 1u);
    EXPECT_EQ(mode->deliveries[0].type, ZMessage::kQuitMessageType);
    // The screen is still held by the test, so the recorded pointer can be compared with it.
    EXPECT_EQ(mode->deliveries[0].sender, screen.get());
}

TEST_F(MessageManagerTest, MissingArgumentsAreRefused)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    EXPECT_EQ(manager->send(nullptr, nullptr, nullptr), ZUtils::kFailure);
    EXPECT_EQ(manager->post(nullptr, nullptr, nullptr), ZUtils::kFailure);
    EXPECT_EQ(manager->subscribe(nullptr, nullptr), ZUtils::kFailure);
    // The refused post must leave nothing in the queue.
    EXPECT_EQ(manager->getPostedCount(), 0u);
}

} // namespace
} // namespace MessageTest
