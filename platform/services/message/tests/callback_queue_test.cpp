// The callback queue: one invoke per posting, later, never inside the post.
#include "MessageTestSupport.h"
#include "zsys23.h"

namespace MessageTest {
namespace {

using ZUtils::Ptr;

// The queue is one object for the whole program, so anything a test leaves in it would show up in
// the counts of the next test.
class CallbackQueueTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests use the queue without
    // checking it.
    void SetUp() override { ASSERT_TRUE(queue); }
    void TearDown() override { queue->dispatch(); }

    ZMessage::CCallbackQueue queue;
};

TEST_F(CallbackQueueTest, EveryCreationGivesTheSameQueue)
{
    ZMessage::CCallbackQueue other;
    EXPECT_EQ(other.get(), queue.get());
}

TEST_F(CallbackQueueTest, APostedCallbackIsInvokedOnceFromALaterPoll)
{
    Ptr<CountingCallback> callback = make<CountingCallback>();
    bool insidePost = false;
    // The flag is true only while post runs, so an invoke made from inside post fails here.
    callback->onInvoke = [&] { EXPECT_FALSE(insidePost); };

    insidePost = true;
    EXPECT_EQ(queue->post(callback.get()), ZUtils::kSuccess);
    insidePost = false;
    EXPECT_EQ(callback->invoked, 0);
    ZIF_PollTasks();
    EXPECT_EQ(callback->invoked, 1);
    // A second poll shows that the posting was used up by the first.
    ZIF_PollTasks();
    EXPECT_EQ(callback->invoked, 1);
}

TEST_F(CallbackQueueTest, EachPostingGivesOneInvokeInPostingOrder)
{
    std::vector<int> calls;
    Ptr<CountingCallback> first = make<CountingCallback>();
    Ptr<CountingCallback> second = make<CountingCallback>();
    first->onInvoke = [&] { calls.push_back(1); };
    second->onInvoke = [&] { calls.push_back(2); };
    queue->post(first.get());
    queue->post(second.get());
    // The same callback again while its first posting still waits: the queue counts postings, not
    // callbacks, hence three invokes in the order 1, 2, 1.
    queue->post(first.get());
    EXPECT_EQ(queue->dispatch(), 3u);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(queue->dispatch(), 0u);
}

TEST_F(CallbackQueueTest, ACallbackPostedWhileInvokingWaitsForTheNextDispatch)
{
    Ptr<CountingCallback> callback = make<CountingCallback>();
    callback->onInvoke = [&] {
        // The count is raised before this action runs, so the first invoke sees 1 and posts again,
        // and the second sees 2 and stops.
        if (callback->invoked == 1)
            queue->post(callback.get());
    };
    queue->post(callback.get());
    EXPECT_EQ(queue->dispatch(), 1u);
    EXPECT_EQ(callback->invoked, 1);
    EXPECT_EQ(queue->dispatch(), 1u);
    EXPECT_EQ(callback->invoked, 2);
}

TEST_F(CallbackQueueTest, TheQueueHoldsThePostedCallback)
{
    bool destroyed = false;
    Ptr<CountingCallback> callback = make<CountingCallback>();
    callback->destroyed = &destroyed;
    CountingCallback* raw = callback.get();
    queue->post(raw);
    // Leaves the queue with the only reference; raw stays usable just as long as the queue holds
    // it.
    callback = nullptr;
    EXPECT_FALSE(destroyed);
    // Checks that the reference is kept during the invoke too, and is not dropped when the
    // callback is taken from the queue.
    raw->onInvoke = [&] { EXPECT_FALSE(destroyed); };
    queue->dispatch();
    EXPECT_TRUE(destroyed);
}

// Posts a callback from inside a poll callback, as the socket and file layers do,
// and notes whether the callback ran before that poll callback returned.
struct PollingPoster {
    ZMessage::CallbackQueue* queue;
    CountingCallback* callback;
    bool inside = false;
    bool invokedInside = false;
    bool posted = false;

    static int poll(void* context)
    {
        auto* self = static_cast<PollingPoster*>(context);
        // Polling goes on until the callback has run, so without this flag each poll would post
        // again and the count of 1 would not hold.
        if (self->posted)
            return 0;
        self->posted = true;
        self->inside = true;
        self->queue->post(self->callback);
        self->inside = false;
        return 0;
    }
};

TEST_F(CallbackQueueTest, ACallbackPostedFromAPollCallbackRunsOutsideIt)
{
    Ptr<CountingCallback> callback = make<CountingCallback>();
    PollingPoster poster{queue.get(), callback.get()};
    // Copies the flag at the moment of the invoke: true would mean that the queue ran the callback
    // before poll returned.
    callback->onInvoke = [&] { poster.invokedInside = poster.inside; };
    ZIF_AddPollCallback(&PollingPoster::poll, &poster);

    EXPECT_TRUE(pollUntil([&] { return callback->invoked > 0; }));
    // The poster is a local object registered by address, so it has to be unregistered before the
    // test returns.
    ZIF_RemovePollCallback(&PollingPoster::poll, &poster);
    EXPECT_EQ(callback->invoked, 1);
    EXPECT_FALSE(poster.invokedInside);
}

TEST_F(CallbackQueueTest, PostingNothingIsRefused)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    EXPECT_EQ(queue->post(nullptr), ZUtils::kFailure);
}

} // namespace
} // namespace MessageTest
