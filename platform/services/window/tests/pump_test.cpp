// The event pump: events reach their window's listeners newest first, consumed events
// stop, system events go where they belong, and listeners may change the scene while
// events are delivered. The cursor's display count.
#include <gtest/gtest.h>

#include <functional>

#include "zwindow/FakeWindowSystem.h"

namespace {

using ZWindow::Event;
using ZWindow::EventType;
using ZWindow::Rect;
using ZWindow::Window;

// Listeners that write each delivery into one shared list let the tests check who was called, for
// which window and in what order. A test registers them on windows or on the system, queues
// simulated user actions, runs the pump once and compares the list. Nothing is delivered until the
// pump runs, so several actions can be queued first and their order checked afterwards.
struct Seen {
    std::string listener;
    uint32_t window; // 0 for the system's listeners
    EventType type;
};

// A listener that notes each call, then runs an optional callback, and then answers whether the
// event is consumed.
class Recorder : public ZWindow::EventListener {
public:
    Recorder(std::string name, std::vector<Seen>& seen, bool consume = false)
        : mName(std::move(name)), mSeen(seen), mConsume(consume)
    {}
    bool handleEvent(Window* window, const Event& event) override
    {
        // Noted before the callback runs, since a callback may destroy the window and its id could
        // not be read afterwards.
        mSeen.push_back({mName, window ? window->id() : 0, event.type});
        if (onEvent)
            onEvent(event);
        return mConsume;
    }
    std::function<void(const Event&)> onEvent;

private:
    std::string mName;
    // Shared by all recorders of a test, which is what makes the order between different listeners
    // visible. The list must outlive them.
    std::vector<Seen>& mSeen;
    bool mConsume;
};

class PumpTest : public ::testing::Test {
protected:
    std::unique_ptr<Window> makeWindow(Window* parent = nullptr)
    {
        ZWindow::WindowParams params;
        params.clientRect = Rect::fromSize(10, 10, 100, 100);
        params.visible = false;
        params.parent = parent;
        return fake.createWindow(params);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            out.push_back(s.listener);
        return out;
    }

    ZWindow::FakeWindowSystem fake;
    std::vector<Seen> seen;
};

using Names = std::vector<std::string>;

TEST_F(PumpTest, NewestListenerFirstAndAConsumedEventStops)
{
    auto window = makeWindow();
    Recorder procedure("procedure", seen), subclass("subclass", seen, true), observer("observer", seen);
    window->addListener(&procedure);
    window->addListener(&subclass);
    fake.userClose(*window);
    fake.pumpEvents();
    // The one added last is asked first and consumes the event, so the older listener never hears
    // of it.
    EXPECT_EQ(names(), Names{"subclass"});

    seen.clear();
    window->removeListener(&subclass);
    window->addListener(&observer);
    window->addListener(&observer); // once only
    fake.userClose(*window);
    fake.pumpEvents();
    // A double registration would show here as a second "observer".
    EXPECT_EQ(names(), (Names{"observer", "procedure"}));
    EXPECT_EQ(seen[0].window, window->id());
    EXPECT_EQ(seen[0].type, EventType::CloseRequested);
}

TEST_F(PumpTest, EventsArriveInOrderAndOnlyForTheirWindow)
{
    auto first = makeWindow();
    auto second = makeWindow();
    Recorder a("a", seen), b("b", seen);
    first->addListener(&a);
    second->addListener(&b);
    fake.userActivate(*first);
    fake.userActivate(*second);
    fake.userClose(*first);
    fake.pumpEvents();
    // Activating the second window makes two events, a loss for the first and a gain for the
    // second, so three actions give four entries.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].listener, "a");
    EXPECT_EQ(seen[0].type, EventType::FocusGained);
    EXPECT_EQ(seen[1].listener, "a");
    EXPECT_EQ(seen[1].type, EventType::FocusLost);
    EXPECT_EQ(seen[2].listener, "b");
    EXPECT_EQ(seen[2].type, EventType::FocusGained);
    EXPECT_EQ(seen[3].listener, "a");
    EXPECT_EQ(seen[3].type, EventType::CloseRequested);
    Event none;
    EXPECT_FALSE(fake.pollEvent(none)) << "the pump leaves nothing waiting";
}

TEST_F(PumpTest, DisplayChangesReachEveryTopLevelWindowThenTheSystemListeners)
{
    auto first = makeWindow();
    auto second = makeWindow();
    auto child = makeWindow(first.get());
    Recorder a("a", seen), b("b", seen), c("child", seen), system("system", seen);
    first->addListener(&a);
    second->addListener(&b);
    child->addListener(&c);
    fake.addListener(&system);
    fake.changeDisplays(fake.displays());
    fake.pumpEvents();
    // The child's listener is missing from the list: a display change goes to top-level windows
    // alone. The table set is the same as before, and the change is reported all the same.
    EXPECT_EQ(names(), (Names{"a", "b", "system"}));
    EXPECT_EQ(seen[2].window, 0u);
    EXPECT_EQ(seen[2].type, EventType::DisplayChanged);
    // The fixture's window system outlives this local recorder and would be left with a pointer to
    // a destroyed object.
    fake.removeListener(&system);
}

TEST_F(PumpTest, QuitComesAfterTheWaitingEventsAndReachesOnlyTheSystemListeners)
{
    auto window = makeWindow();
    Recorder procedure("procedure", seen), system("system", seen);
    window->addListener(&procedure);
    fake.addListener(&system);
    int32_t exitCode = -1;
    system.onEvent = [&](const Event& event) { exitCode = event.code; };
    // Posted before the close, yet delivered after it. The exit code travels in the event, and the
    // starting -1 would show that no quit arrived.
    fake.postQuit(3);
    fake.userClose(*window);
    fake.pumpEvents();
    EXPECT_EQ(names(), (Names{"procedure", "system"}));
    EXPECT_EQ(seen[1].type, EventType::Quit);
    EXPECT_EQ(exitCode, 3);
    fake.removeListener(&system);
}

TEST_F(PumpTest, ListenersMayRemoveOthersAndDestroyTheWindowDuringDelivery)
{
    auto window = makeWindow();
    auto other = makeWindow();
    Recorder last("last", seen), middle("middle", seen), first("first", seen), next("next", seen);
    window->addListener(&last);
    window->addListener(&middle);
    window->addListener(&first);
    other->addListener(&next);
    // Runs while the pump is going through this window's listeners, before "middle" has had its
    // turn, so the removal must take effect within the same delivery.
    first.onEvent = [&](const Event&) { window->removeListener(&middle); };
    middle.onEvent = [&](const Event&) { ADD_FAILURE() << "a removed listener was called"; };
    // Added first and so called last. It destroys the window in the middle of its own event, with
    // a second close for it still queued.
    last.onEvent = [&](const Event&) { window.reset(); };
    fake.userClose(*window);
    fake.userClose(*window);
    // Queued behind the dropped event, to show that the pump carries on with the other window.
    fake.userClose(*other);
    fake.pumpEvents();
    EXPECT_EQ(names(), (Names{"first", "last", "next"})) << "the second close of a destroyed window is dropped";
    EXPECT_EQ(window, nullptr);
}

TEST_F(PumpTest, TheCursorIsShownWhileItsDisplayCountIsNotNegative)
{
    EXPECT_TRUE(fake.isCursorVisible());
    // The count starts at 0 and each call returns the new value. Two hides take it to -2, the
    // first show brings it to -1, still hidden, and the second to 0, where the cursor appears
    // again.
    EXPECT_EQ(fake.showCursor(false), -1);
    EXPECT_FALSE(fake.cursorShownOnScreen());
    EXPECT_EQ(fake.showCursor(false), -2);
    EXPECT_EQ(fake.showCursor(true), -1);
    EXPECT_FALSE(fake.cursorShownOnScreen()) << "two hides need two shows";
    EXPECT_EQ(fake.showCursor(true), 0);
    EXPECT_TRUE(fake.cursorShownOnScreen());
    // The count is not capped at 0, so extra shows add up too.
    EXPECT_EQ(fake.showCursor(true), 1);
    EXPECT_TRUE(fake.isCursorVisible());
}

TEST_F(PumpTest, TheInstalledWindowSystemIsTheOneInUseForItsScope)
{
    ZWindow::FakeWindowSystem inner;
    {
        ZWindow::ScopedWindowSystem useOuter(fake);
        EXPECT_EQ(&ZWindow::windowSystem(), &fake);
        {
            ZWindow::ScopedWindowSystem useInner(inner);
            EXPECT_EQ(&ZWindow::windowSystem(), &inner);
        }
        // Leaving the inner scope must bring back the system that was installed before it.
        EXPECT_EQ(&ZWindow::windowSystem(), &fake);
    }
}

} // namespace
