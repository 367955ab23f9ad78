// The tick broadcaster: registrations with delays and periods, order, removal during a
// tick, the engine's shared handles and private broadcasters.
#include "MessageTestSupport.h"

namespace MessageTest {
namespace {

using ZMessage::TickBroadcaster;
using ZUtils::Ptr;

// A private broadcaster: advance detaches it from the engine's listeners, so each test
// drives its own clock.
Ptr<TickBroadcaster> makePrivateBroadcaster()
{
    // Converts to the plain Ptr on return. A failed creation passes through as null, so a caller
    // has to check the result before using it.
    ZMessage::CTickBroadcaster broadcaster;
    // Zero seconds detach the handle without moving its clock, so a delay or period registered
    // afterwards counts from its first real step.
    if (broadcaster)
        broadcaster->advance(0.0f);
    return broadcaster;
}

// Keeps arrival order, so one vector comparison checks the number of ticks, their order and their
// lengths together.
std::vector<float> secondsOf(const RecordingListener& listener)
{
    std::vector<float> seconds;
    for (const RecordingListener::Tick& tick : listener.ticks)
        seconds.push_back(tick.seconds);
    return seconds;
}

TEST(TickBroadcaster, ListenersGetTheTicksTheirRegistrationAsksFor)
{
    struct Case {
        const char* name;
        // Without kPeriodic this is the delay before the first tick, after which each tick
        // arrives. With it, this is the time to gather before each call.
        float interval;
        uint32_t flags;
        std::vector<float> expected; // over ticks of 0.25, 0.25, 0.25, 0.25, 1.0, 0.125
    };
    // The 0.6 delay is passed by the third step (0.25 + 0.25 + 0.25 = 0.75), and that call carries
    // its own 0.25, not the time waited. A period of 0.5 reports the gathered time instead: 0.5
    // after two steps, 0.5 after four, then one call of 1.0 for the long step rather than two of
    // 0.5. The last 0.125 stays short of a period.
    const Case cases[] = {
        {"every tick", 0.0f, 0, {0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 0.125f}},
        {"negative interval counts as 0", -3.0f, 0, {0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 0.125f}},
        {"delay 0.6, then every tick", 0.6f, 0, {0.25f, 0.25f, 1.0f, 0.125f}},
        {"every 0.5 s", 0.5f, TickBroadcaster::kPeriodic, {0.5f, 0.5f, 1.0f}},
        {"periodic 0 is every tick", 0.0f, TickBroadcaster::kPeriodic, {0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 0.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new broadcaster for each case, so that no gathered time carries over from the one
        // before.
        Ptr<TickBroadcaster> broadcaster = makePrivateBroadcaster();
        ASSERT_TRUE(broadcaster);
        Ptr<RecordingListener> listener = make<RecordingListener>();
        ASSERT_EQ(broadcaster->addListener(listener.get(), 0x10001C3, c.interval, 0, c.flags), ZUtils::kSuccess);
        for (float step : {0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 0.125f})
            broadcaster->advance(step);
        // Exact comparison works because the steps and their sums are binary fractions that a
        // float holds without rounding.
        EXPECT_EQ(secondsOf(*listener), c.expected);
        for (const RecordingListener::Tick& tick : listener->ticks) {
            EXPECT_EQ(tick.broadcaster, broadcaster.get());
            EXPECT_EQ(tick.tag, 0x10001C3u);
        }
        broadcaster->removeListener(listener.get());
    }
}

TEST(TickBroadcaster, OrderValueThenRegistrationOrder)
{
    Ptr<TickBroadcaster> broadcaster = makePrivateBroadcaster();
    std::vector<int> calls;
    std::vector<Ptr<RecordingListener>> listeners;
    for (int i = 0; i < 3; ++i) {
        listeners.push_back(make<RecordingListener>());
        // The index is captured by value because i changes with each pass; calls is shared by
        // reference.
        listeners.back()->onTick = [&calls, i](TickBroadcaster*) { calls.push_back(i); };
    }
    // Registered first but with order 1000, so it is called last. The other two tie at 0 and keep
    // their registration order, which gives 1, 2, 0.
    broadcaster->addListener(listeners[0].get(), 0, 0.0f, 1000, 0);
    broadcaster->addListener(listeners[1].get(), 0, 0.0f, 0, 0);
    broadcaster->addListener(listeners[2].get(), 0, 0.0f, 0, 0);
    broadcaster->tick(0.1f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 0}));
    for (auto& listener : listeners)
        broadcaster->removeListener(listener.get());
}

TEST(TickBroadcaster, RemovalsEndTheRegistrationsTheyMatch)
{
    Ptr<TickBroadcaster> broadcaster = makePrivateBroadcaster();
    Ptr<RecordingListener> listener = make<RecordingListener>();
    broadcaster->addListener(listener.get(), 1, 0.0f, 0, 0);
    broadcaster->addListener(listener.get(), 2, 0.0f, 0, 0);
    broadcaster->advance(0.1f);
    EXPECT_EQ(listener->ticks.size(), 2u); // one tick per registration

    // A removal with a tag ends just the registration carrying it. Repeating it finds no match and
    // returns kFailure, while tag 2 goes on ticking.
    EXPECT_EQ(broadcaster->removeListener(listener.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(broadcaster->removeListener(listener.get(), 1), ZUtils::kFailure);
    broadcaster->advance(0.1f);
    ASSERT_EQ(listener->ticks.size(), 3u);
    EXPECT_EQ(listener->ticks[2].tag, 2u);

    // Tags 2 and 3 are now registered. The removal without a tag ends both, so the next one fails
    // and the count stays at 3.
    broadcaster->addListener(listener.get(), 3, 0.0f, 0, 0);
    EXPECT_EQ(broadcaster->removeListener(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(broadcaster->removeListener(listener.get()), ZUtils::kFailure);
    broadcaster->advance(0.1f);
    EXPECT_EQ(listener->ticks.size(), 3u);
}

TEST(TickBroadcaster, ChangesDuringATickAreSafe)
{
    Ptr<TickBroadcaster> broadcaster = makePrivateBroadcaster();
    Ptr<RecordingListener> selfRemoving = make<RecordingListener>();
    Ptr<RecordingListener> removedByOther = make<RecordingListener>();
    Ptr<RecordingListener> addedDuring = make<RecordingListener>();
    // Order 0 runs before removedByOther at order 1, so that removal lands before its turn in the
    // same tick. The new listener's order of -1 sorts ahead of the running one, yet it has to wait
    // for the next tick.
    selfRemoving->onTick = [&](TickBroadcaster* through) {
        through->removeListener(selfRemoving.get());
        through->removeListener(removedByOther.get());
        through->addListener(addedDuring.get(), 0, 0.0f, -1, 0);
    };
    broadcaster->addListener(selfRemoving.get(), 0, 0.0f, 0, 0);
    broadcaster->addListener(removedByOther.get(), 0, 0.0f, 1, 0);

    broadcaster->advance(0.1f);
    EXPECT_EQ(selfRemoving->ticks.size(), 1u);
    EXPECT_TRUE(removedByOther->ticks.empty());
    EXPECT_TRUE(addedDuring->ticks.empty());

    broadcaster->advance(0.2f);
    EXPECT_EQ(selfRemoving->ticks.size(), 1u);
    ASSERT_EQ(addedDuring->ticks.size(), 1u);
    // 0.2 and not 0.3: the step during which it was added is not counted.
    EXPECT_EQ(addedDuring->ticks[0].seconds, 0.2f);
    broadcaster->removeListener(addedDuring.get());
}

TEST(TickBroadcaster, AListenerMayDropItsLastReferenceInItsTick)
{
    Ptr<TickBroadcaster> broadcaster = makePrivateBroadcaster();
    Ptr<RecordingListener> listener = make<RecordingListener>();
    bool destroyed = false;
    listener->onDestroy = [&] { destroyed = true; };
    // Captures by reference: a copied Ptr inside the listener's own callback would keep the
    // listener alive and destroyed would stay false.
    listener->onTick = [&](TickBroadcaster* through) {
        // The raw pointer is taken first because listener is null two lines later.
        RecordingListener* self = listener.get();
        through->removeListener(self);
        listener = nullptr; // the broadcaster holds it until the tick returns
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(self->ticks.size(), 1u);
    };
    broadcaster->addListener(listener.get(), 0, 0.0f, 0, 0);
    broadcaster->advance(0.1f);
    EXPECT_TRUE(destroyed);
}

TEST(TickBroadcaster, EngineHandlesShareTheirListeners)
{
    ZMessage::CTickBroadcaster addedThrough;
    ZMessage::CTickBroadcaster screen;
    ASSERT_TRUE(addedThrough && screen);
    EXPECT_NE(addedThrough.get(), screen.get()); // each creation is a handle of its own

    Ptr<RecordingListener> label = make<RecordingListener>();
    addedThrough->addListener(label.get(), 0, 0.0f, 0, 0);
    // The registration belongs to the shared listeners, not to the handle it was made through, so
    // it outlives this reset.
    addedThrough.reset();
    screen->tick(1.0f / 60.0f);
    ASSERT_EQ(label->ticks.size(), 1u);
    EXPECT_EQ(label->ticks[0].seconds, 1.0f / 60.0f);
    // A listener is told the handle that was ticked, not the one it was added through.
    EXPECT_EQ(label->ticks[0].broadcaster, screen.get());

    ZMessage::CTickBroadcaster removedThrough;
    EXPECT_EQ(removedThrough->removeListener(label.get()), ZUtils::kSuccess);
    screen->tick(0.1f);
    EXPECT_EQ(label->ticks.size(), 1u);
}

TEST(TickBroadcaster, APrivateBroadcasterAndTheEngineTickApart)
{
    ZMessage::CTickBroadcaster watchList;
    ZMessage::CTickBroadcaster screen;
    Ptr<RecordingListener> watch = make<RecordingListener>();
    Ptr<RecordingListener> engineListener = make<RecordingListener>();
    // Added while the handle is still the engine's: it moves with the handle.
    watchList->addListener(watch.get(), 0, 0.5f, 0, TickBroadcaster::kPeriodic);
    screen->addListener(engineListener.get(), 0, 0.0f, 0, 0);

    // This first advance detaches watchList and takes its registration along. 0.75 exceeds the 0.5
    // period once, so a single call carries all of it.
    watchList->advance(0.75f);
    EXPECT_EQ(secondsOf(*watch), (std::vector<float>{0.75f}));
    EXPECT_TRUE(engineListener->ticks.empty());

    // 0.5 would fill another period for watch, so its unchanged count shows that the engine's tick
    // no longer reaches it.
    screen->tick(0.5f);
    EXPECT_EQ(watch->ticks.size(), 1u);
    EXPECT_EQ(engineListener->ticks.size(), 1u);

    // The engine's handles no longer see the private registration.
    EXPECT_EQ(screen->removeListener(watch.get()), ZUtils::kFailure);
    EXPECT_EQ(watchList->removeListener(watch.get()), ZUtils::kSuccess);
    EXPECT_EQ(screen->removeListener(engineListener.get()), ZUtils::kSuccess);
}

TEST(TickBroadcaster, AddingWithoutAListenerIsRefused)
{
    Ptr<TickBroadcaster> broadcaster = makePrivateBroadcaster();
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    EXPECT_EQ(broadcaster->addListener(nullptr, 0, 0.0f, 0, 0), ZUtils::kFailure);
}

} // namespace
} // namespace MessageTest
