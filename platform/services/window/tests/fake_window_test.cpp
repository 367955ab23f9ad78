// The fake window system that the draw window's tests drive: its windows behave as
// SDL's do (client rectangles, full screen and back, child windows, limits) and report
// every change through queued events.
#include <gtest/gtest.h>

#include "zwindow/FakeWindowSystem.h"

namespace {

using ZWindow::Event;
using ZWindow::EventType;
using ZWindow::Rect;

// Each test makes hidden windows in a fake system, changes them through the window's own calls or
// through simulated user actions, and then compares the window's state with the events that were
// queued. Taking the events empties the queue, so a second look shows just what happened since the
// first. The expected counts also rely on the making of a hidden window queueing nothing.
class FakeWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<ZWindow::Window> makeWindow(const Rect& rect, bool fullscreen = false,
                                                ZWindow::Window* parent = nullptr)
    {
        ZWindow::WindowParams params;
        params.title = "test";
        params.clientRect = rect;
        params.fullscreen = fullscreen;
        params.visible = false;
        params.parent = parent;
        return fake.createWindow(params);
    }
    // The events waiting, taken from the queue.
    std::vector<Event> drain()
    {
        std::vector<Event> events;
        Event event;
        while (fake.pollEvent(event))
            events.push_back(event);
        return events;
    }

    // As a member of the fixture it outlives the windows, which the test bodies hold in local
    // variables.
    ZWindow::FakeWindowSystem fake;
};

TEST_F(FakeWindowTest, FullScreenCoversTheDisplayAndLeavingItRestoresTheWindowedRectangle)
{
    auto window = makeWindow(Rect::fromSize(100, 50, 800, 600));
    EXPECT_TRUE(window->setFullscreen(true));
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_EQ(window->clientRect(), Rect::fromSize(0, 0, 1920, 1080));
    EXPECT_EQ(window->frameExtents(), ZWindow::FrameExtents{});
    std::vector<Event> events = drain();
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::Moved);
    EXPECT_EQ(events[1].type, EventType::Resized);
    EXPECT_EQ(events[1].width, 1920);

    EXPECT_TRUE(window->setFullscreen(false));
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(window->clientRect(), Rect::fromSize(100, 50, 800, 600));
    // The frame is back as well: it was empty while the window covered the display.
    EXPECT_EQ(window->frameExtents(), (ZWindow::FrameExtents{8, 31, 8, 8}));
    EXPECT_EQ(drain().size(), 2u);
}

TEST_F(FakeWindowTest, AWindowMadeFullScreenReturnsToTheRectangleItWasAskedFor)
{
    // The window never had its windowed size on screen, so the rectangle from the parameters must
    // be kept from the start for the return.
    auto window = makeWindow(Rect::fromSize(30, 40, 640, 480), true);
    EXPECT_EQ(window->clientRect(), Rect::fromSize(0, 0, 1920, 1080));
    window->setFullscreen(false);
    EXPECT_EQ(window->clientRect(), Rect::fromSize(30, 40, 640, 480));
}

TEST_F(FakeWindowTest, AChildLiesInItsParentsClientAreaAndCannotBeFullScreen)
{
    auto parent = makeWindow(Rect::fromSize(200, 100, 800, 600));
    auto child = makeWindow(Rect::fromSize(0, 0, 320, 240), false, parent.get());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parent(), parent.get());
    // The child asked for (0, 0), which counts from the parent's client area at (200, 100), while
    // clientRect() answers in screen coordinates.
    EXPECT_EQ(child->clientRect(), Rect::fromSize(200, 100, 320, 240));
    EXPECT_EQ(child->frameExtents(), ZWindow::FrameExtents{});
    EXPECT_FALSE(child->setFullscreen(true));
    // Nothing is called on the child here; its screen position follows from the parent's new one.
    fake.userMove(*parent, 300, 150);
    EXPECT_EQ(child->clientRect(), Rect::fromSize(300, 150, 320, 240));
}

TEST_F(FakeWindowTest, ChangesAreLimitedAndReportedOnlyWhenSomethingChanged)
{
    auto window = makeWindow(Rect::fromSize(0, 0, 400, 300));
    fake.setMaximumClientSize(1000, 700);
    // Just the width is over the limit and is cut from 1200 to 1000. The height of 300 stays, and
    // so does the new left edge of 10.
    window->setClientRect(Rect::fromSize(10, 0, 1200, 300));
    EXPECT_EQ(window->clientRect(), Rect::fromSize(10, 0, 1000, 300));
    std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::Moved);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[1].type, EventType::Resized);
    EXPECT_EQ(events[1].width, 1000);
    EXPECT_EQ(events[1].height, 300);
    // Setting the rectangle it already has must queue nothing, or code that answers a resize by
    // setting the size again could go on forever.
    window->setClientRect(window->clientRect());
    EXPECT_TRUE(drain().empty());
}

TEST_F(FakeWindowTest, FocusMovesBetweenWindowsWithEvents)
{
    auto first = makeWindow(Rect::fromSize(0, 0, 100, 100));
    auto second = makeWindow(Rect::fromSize(0, 0, 100, 100));
    first->focus();
    second->focus();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(first->hasFocus());
    fake.userMinimize(*second);
    EXPECT_TRUE(second->isMinimized());
    EXPECT_EQ(fake.focusedWindow(), 0u);
    std::vector<EventType> types;
    for (const Event& event : drain())
        types.push_back(event.type);
    // The first focus() gives one gain. The second gives a loss for the old window and then a gain
    // for the new one. Minimizing the focused window reports the minimizing before the loss, and
    // no other window takes the focus, hence the id 0 above.
    EXPECT_EQ(types, (std::vector<EventType>{EventType::FocusGained, EventType::FocusLost, EventType::FocusGained,
                                             EventType::Minimized, EventType::FocusLost}));
}

TEST_F(FakeWindowTest, RefusedWindowsAndForeignParentsGiveNoWindow)
{
    // Declared before the window it makes, so that the window is destroyed first.
    ZWindow::FakeWindowSystem other;
    auto foreign = other.createWindow({});
    EXPECT_EQ(makeWindow(Rect::fromSize(0, 0, 10, 10), false, foreign.get()), nullptr);
    fake.refuseWindows(true);
    EXPECT_EQ(makeWindow(Rect::fromSize(0, 0, 10, 10)), nullptr);
    EXPECT_FALSE(fake.lastError().empty());
}

TEST_F(FakeWindowTest, TheCursorIsWhereTheUserMovedItAndUnknownBefore)
{
    int32_t x = -1, y = -1;
    EXPECT_FALSE(fake.cursorPosition(x, y));
    // The point is left of the display and below its 1080 rows, and it must come back without
    // being clamped.
    fake.userMoveCursor(-20, 1100); // off the display: the system still tells
    ASSERT_TRUE(fake.cursorPosition(x, y));
    EXPECT_EQ(x, -20);
    EXPECT_EQ(y, 1100);
}

} // namespace
