// The pair tracker: begin and end messages exactly when the overlap of a pair changes.
#include <gtest/gtest.h>

#include "PairTrackerImpl.h"
#include "SceneTestSupport.h"
#include "zmessage/Field.h"

namespace {

using SceneTest::Leaf;

// The leaf as the one object the tracker is given (Leaf has several Unknown bases).
ZScene::Node* n(const ZUtils::Ptr<Leaf>& leaf)
{
    return leaf.get();
}

// Records every message as "<type> <first> <second>" with the leaves' names, and the
// message objects themselves.
struct Listener final : ZUtils::Implement<ZMessage::Receiver> {
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // Runs for every message of every test that uses this listener, so a message of another
        // interface fails wherever it turns up.
        EXPECT_EQ(message->getInterfaceId(), ZScene::PairTracker::kIID);
        seen.push_back(std::to_string(message->getType()) + " " + nameOf(message, 0) + " " + nameOf(message, 1));
        // Keeps the object alive and in step with the text at the same position, which lets a test
        // compare message identities later.
        messages.emplace_back(message);
        // Called after recording, so messages that the hook itself causes are listed behind this
        // one.
        if (onReceive)
            onReceive();
        return ZUtils::kSuccess;
    }
    // A missing field or an empty one gives "?", so a bad message shows up as a text mismatch and
    // does not crash the test. A node found there must be a Leaf.
    static std::string nameOf(ZMessage::Message* message, uint32_t field)
    {
        ZUtils::Ptr<ZMessage::Field> value;
        if (ZUtils::failed(message->getField(field, value.put())))
            return "?";
        ZUtils::Ptr<ZScene::Node> node;
        value->getObject<ZScene::Node>(node.put());
        return node ? static_cast<Leaf*>(node.get())->name() : "?";
    }
    std::vector<std::string> seen;
    std::vector<ZUtils::Ptr<ZMessage::Message>> messages;
    std::function<void()> onReceive;
};

struct PairTrackerTest : ::testing::Test {
    ZUtils::Ptr<Leaf> boxed(const char* name, float x)
    {
        auto leaf = ZUtils::make<Leaf>(name, &log);
        leaf->giveBox = true;
        place(leaf.get(), x);
        return leaf;
    }
    // A unit box starting at x.
    static void place(Leaf* leaf, float x) { leaf->box = ZMath::Box3f(x, 0, 0, x + 1, 1, 1); }

    // Must stay ahead of the leaves: their initialisers already pass its address through boxed(),
    // and they are destroyed before it.
    std::vector<std::string> log;
    ZUtils::Ptr<ZScene::PairTrackerImpl> tracker = ZUtils::make<ZScene::PairTrackerImpl>();
    ZUtils::Ptr<Listener> listener = ZUtils::make<Listener>();
    // The boxes cover x 0 to 1 and 0.5 to 1.5, so the pair overlaps from the start.
    ZUtils::Ptr<Leaf> a = boxed("a", 0), b = boxed("b", 0.5f);
};

TEST_F(PairTrackerTest, ReportsBeginAndEndOnlyWhenTheOverlapChanges)
{
    ASSERT_EQ(tracker->trackPair(n(a), n(b), listener.get()), ZUtils::kSuccess);
    tracker->update();
    // The leading number is the message type, 1 for a begin and 2 for an end. The first update has
    // to report a begin although nothing moved.
    EXPECT_EQ(listener->seen, std::vector<std::string>{"1 a b"}) << "a new pair starts as not overlapping";
    place(b.get(), 0.75f);
    tracker->update();
    EXPECT_EQ(listener->seen.size(), 1u) << "still overlapping: nothing";
    // One box ends at x 1 and the other starts there, the limiting case that still counts as
    // overlapping.
    place(b.get(), 1.0f);
    tracker->update();
    EXPECT_EQ(listener->seen.size(), 1u) << "touching boxes overlap";
    place(b.get(), 3.0f);
    tracker->update();
    // The repeated update finds the pair apart as before and must not send a second end.
    tracker->update();
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"1 a b", "2 a b"}));
    b->giveBox = false;
    // At x 0 the two boxes would coincide, so only the missing box can explain the silence.
    place(b.get(), 0.0f);
    tracker->update();
    EXPECT_EQ(listener->seen.size(), 2u) << "a node without a box overlaps nothing";
}

TEST_F(PairTrackerTest, ThePairIsUnorderedAndEachReceiverIsKeptOnce)
{
    auto other = ZUtils::make<Listener>();
    tracker->trackPair(n(a), n(b), listener.get());
    // The same pair in reverse order with the same receiver must change nothing: one pair and,
    // later, one message for this listener.
    tracker->trackPair(n(b), n(a), listener.get());
    tracker->trackPair(n(b), n(a), other.get());
    EXPECT_EQ(tracker->pairCount(), 1u);
    tracker->update();
    ASSERT_EQ(listener->messages.size(), 1u);
    ASSERT_EQ(other->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].get(), other->messages[0].get()) << "both receivers get the same message";
    EXPECT_EQ(other->seen, std::vector<std::string>{"1 a b"}) << "fields keep the first tracking's order";

    // The pair is named in reverse again, and it is overlapping, so the leaving receiver is sent
    // an end at once, without an update.
    EXPECT_EQ(tracker->untrackReceiver(n(b), n(a), other.get()), ZUtils::kSuccess);
    EXPECT_EQ(other->seen, (std::vector<std::string>{"1 a b", "2 a b"})) << "the leaving receiver hears the end";
    EXPECT_EQ(listener->seen.size(), 1u);
    // The receiver is already gone, while the pair itself still exists for the other listener.
    EXPECT_EQ(tracker->untrackReceiver(n(a), n(b), other.get()), ZUtils::kFailure);
    // Dropping the whole pair tells the remaining receiver the end. The one that left before has
    // had its own.
    EXPECT_EQ(tracker->untrackPair(n(b), n(a)), ZUtils::kSuccess);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"1 a b", "2 a b"}));
    EXPECT_EQ(tracker->pairCount(), 0u);
    EXPECT_EQ(tracker->untrackPair(n(a), n(b)), ZUtils::kFailure);
    EXPECT_EQ(tracker->untrackReceiver(n(a), n(b), listener.get()), ZUtils::kFailure);
}

TEST_F(PairTrackerTest, TheLastReceiverTakesThePairAlongWithoutAMessageWhenApart)
{
    // At x 5 the boxes never overlap, so no begin is sent and there is no end to tell when the
    // receiver leaves.
    place(b.get(), 5.0f);
    tracker->trackPair(n(a), n(b), listener.get());
    tracker->update();
    EXPECT_EQ(tracker->untrackReceiver(n(a), n(b), listener.get()), ZUtils::kSuccess);
    // A pair without receivers is not kept, even though nobody untracked the pair itself.
    EXPECT_EQ(tracker->pairCount(), 0u);
    EXPECT_TRUE(listener->seen.empty());
}

TEST_F(PairTrackerTest, ReceiversMayUntrackWhileTheyAreTold)
{
    // Covers x 0.25 to 1.25 and so overlaps the first leaf as well: both pairs begin in the same
    // update.
    auto c = boxed("c", 0.25f);
    tracker->trackPair(n(a), n(b), listener.get());
    tracker->trackPair(n(a), n(c), listener.get());
    listener->onReceive = [&] {
        tracker->untrackPair(n(a), n(b));
        tracker->untrackPair(n(a), n(c));
        listener->onReceive = nullptr;
    };
    tracker->update();
    EXPECT_EQ(tracker->pairCount(), 0u);
    // The ends are told at once, inside the first receive; the frame's second begin
    // message was made before and still arrives after them. Which pair begins first
    // follows the tracker's own order.
    ASSERT_EQ(listener->seen.size(), 4u);
    const std::string first = listener->seen[0];
    ASSERT_TRUE(first == "1 a b" || first == "1 a c") << first;
    // If the pair with b begins first, the full list is "1 a b", "2 a b", "2 a c", "1 a c". In the
    // other case the first and last entries change places and the ends keep their order.
    const std::string second = first == "1 a b" ? "1 a c" : "1 a b";
    EXPECT_EQ(listener->seen, (std::vector<std::string>{first, "2 a b", "2 a c", second}));
}

struct ScreenPairTracker : SceneTest::ScreenFixture {};

// The tracker is never updated by hand here, so the begin message can only come from the screen's
// own frame.
TEST_F(ScreenPairTracker, TheScreenTracksItsPairsEveryFrame)
{
    ZUtils::Ptr<ZUtils::Unknown> any;
    ASSERT_EQ(screen->getPairTracker(any.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::PairTracker> tracker;
    ASSERT_EQ(tracker.query(any.get()), ZUtils::kSuccess);

    // Declared before the leaves, which hold its address, so that it outlives them.
    std::vector<std::string> log;
    auto a = ZUtils::make<Leaf>("a", &log), b = ZUtils::make<Leaf>("b", &log);
    a->giveBox = b->giveBox = true;
    a->box = b->box = ZMath::Box3f(0, 0, 0, 1, 1, 1);
    auto listener = ZUtils::make<Listener>();
    tracker->trackPair(n(a), n(b), listener.get());
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    EXPECT_EQ(listener->seen, std::vector<std::string>{"1 a b"});
    screen->end();
}

} // namespace
