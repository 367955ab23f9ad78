// Full screen on and off, resizing the client area, the cursor, and destroying the
// window.
#include "DrawWindowTestSupport.h"

namespace DrawWindowTest {
namespace {

using ZWindow::Rect;

TEST_F(DrawWindowTest, FullScreenOnAndOffKeepsTheWindowedRectangle)
{
    auto window = makeWindow(nullptr, Rect::fromSize(200, 100, 800, 600));
    Rect windowed = window->clientRect();
    // The frame's corner of 200, 100 plus 8 at the left and 31 at the top.
    ASSERT_EQ(windowed, Rect::fromSize(208, 131, 800, 600));

    EXPECT_TRUE(window->setFullscreen(true));
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_FALSE(window->inSizeMove());
    // From here the two rectangles differ: clientRectOnScreen follows the window, while clientRect
    // holds the place to return to.
    EXPECT_EQ(window->clientRectOnScreen(), Rect::fromSize(0, 0, 1920, 1080));
    EXPECT_EQ(window->clientRect(), windowed);
    EXPECT_FALSE(fake.isCursorVisible());
    EXPECT_TRUE(window->setFullscreen(true)) << "the same mode again";
    // One pump covers both calls, the switch and its repetition.
    EXPECT_TRUE(pump().empty());

    EXPECT_TRUE(window->setFullscreen(false));
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_FALSE(window->window()->isFullscreen());
    EXPECT_EQ(window->clientRectOnScreen(), windowed);
    EXPECT_EQ(window->clientRect(), windowed);
    EXPECT_TRUE(fake.isCursorVisible());
    EXPECT_TRUE(pump().empty()) << "the return reports no size or move";
}

// Every activation of a full-screen window hid the cursor once more, so the one show of
// the return to a framed window left it hidden.
TEST_F(DrawWindowTest, RepeatedActivationInFullScreenDoesNotLeaveTheCursorHidden)
{
    auto window = makeWindow(nullptr, Rect::fromSize(0, 0, 800, 600), true);
    // Three rounds, because a hide counted at each activation would then outnumber the single show
    // made on leaving full screen.
    for (int i = 0; i < 3; ++i) {
        fake.userDeactivate(*window->window());
        fake.userActivate(*window->window());
        // Pumped in every round, so that each loss and gain of activation is handled before the
        // next one is queued.
        pump();
    }
    EXPECT_FALSE(fake.isCursorVisible());
    window->setFullscreen(false);
    EXPECT_TRUE(fake.isCursorVisible());
    EXPECT_TRUE(fake.cursorShownOnScreen());
}

TEST_F(DrawWindowTest, ResizingKeepsTheOriginAndSaysWhetherTheWindowTookTheSize)
{
    auto window = makeWindow(nullptr, Rect::fromSize(100, 100, 800, 600));
    Rect before = window->clientRect();
    // True means that the window now has exactly the size asked for.
    EXPECT_TRUE(window->resizeClient(1024, 700));
    EXPECT_EQ(window->clientRect(), Rect::fromSize(before.left, before.top, 1024, 700));
    EXPECT_EQ(window->clientRectOnScreen(), window->clientRect());
    EXPECT_TRUE(pump().empty()) << "the device's own resize reports nothing";

    // The limit makes the window system give less than is asked: 1600 by 900 becomes 1280 by 720.
    // The call returns false, but the rectangle kept is the one the window really has.
    fake.setMaximumClientSize(1280, 720);
    EXPECT_FALSE(window->resizeClient(1600, 900));
    EXPECT_EQ(window->clientRect(), Rect::fromSize(before.left, before.top, 1280, 720));
}

TEST_F(DrawWindowTest, ResizingInFullScreenSetsTheSizeOfTheReturn)
{
    auto window = makeWindow(nullptr, Rect::fromSize(100, 100, 800, 600));
    Rect before = window->clientRect();
    window->setFullscreen(true);
    // False tells of the window's present size only; the 1024 by 768 is still kept for the return
    // to a framed window.
    EXPECT_FALSE(window->resizeClient(1024, 768)) << "the window keeps covering the display";
    EXPECT_EQ(window->clientRectOnScreen(), Rect::fromSize(0, 0, 1920, 1080));
    EXPECT_TRUE(window->resizeClient(1920, 1080)) << "the display's own size";
    // Asked once more so that 1024 by 768 is the last size requested before the return, whatever
    // the request for the display's size did to the kept rectangle.
    window->resizeClient(1024, 768);
    window->setFullscreen(false);
    // Only the size is new; the origin is the one from before full screen.
    EXPECT_EQ(window->clientRectOnScreen(), Rect::fromSize(before.left, before.top, 1024, 768));
}

TEST_F(DrawWindowTest, ResizingAChildKeepsItAtItsParentsOrigin)
{
    ZWindow::WindowParams parentParams;
    parentParams.clientRect = Rect::fromSize(300, 200, 1000, 700);
    auto parent = fake.createWindow(parentParams);
    ZDraw::WindowSetup setup{nullptr, parent.get(), 1, 1};
    auto window = makeWindow(&setup, Rect::fromSize(0, 0, 640, 480));
    EXPECT_TRUE(window->resizeClient(500, 400));
    // The local rectangle is relative to the parent and the kept one to the screen, so 0, 0 here
    // is 300, 200 below.
    EXPECT_EQ(fakeOf(*window).localRect(), Rect::fromSize(0, 0, 500, 400));
    EXPECT_EQ(window->clientRect(), Rect::fromSize(300, 200, 500, 400));
}

// Collects the exit codes of quit events. It listens to the window system directly, because the
// request to quit is an event of the system and not one of the draw window's messages. The fake is
// given a plain pointer, so each test removes the listener before it goes out of scope.
class QuitListener : public ZWindow::EventListener {
public:
    bool handleEvent(ZWindow::Window*, const ZWindow::Event& event) override
    {
        if (event.type == ZWindow::EventType::Quit)
            exitCodes.push_back(event.code);
        return false;
    }
    std::vector<int32_t> exitCodes;
};

TEST_F(DrawWindowTest, DestroyingATopLevelWindowAsksToQuitWithCodeZero)
{
    QuitListener quit;
    fake.addListener(&quit);
    auto window = makeWindow(nullptr, Rect::fromSize(0, 0, 640, 480));
    // Read before the window is destroyed, since there is no window to ask afterwards.
    uint32_t id = window->window()->id();
    window->destroyWindow();
    EXPECT_EQ(window->window(), nullptr);
    EXPECT_EQ(fake.findWindow(id), nullptr);
    EXPECT_EQ(quit.exitCodes, std::vector<int32_t>{0}) << "delivered by the pump of destroyWindow";
    // With the window already gone, neither a second destroyWindow nor the destructor may ask to
    // quit again; the count below stays at 1.
    window->destroyWindow();
    window.reset();
    EXPECT_EQ(quit.exitCodes.size(), 1u);
    fake.removeListener(&quit);
}

TEST_F(DrawWindowTest, AWindowToldNotToQuitEndsWithoutAskingTheProgramToQuit)
{
    QuitListener quit;
    fake.addListener(&quit);
    auto window = makeWindow(nullptr, Rect::fromSize(0, 0, 640, 480));
    // The setting counts at the time the window is destroyed, so it can be changed until then.
    window->setQuitOnDestroy(false);
    window->destroyWindow();
    EXPECT_EQ(window->window(), nullptr);
    EXPECT_TRUE(quit.exitCodes.empty());
    // Told again before the end (the device started), the window asks as usual.
    auto used = makeWindow(nullptr, Rect::fromSize(0, 0, 640, 480));
    used->setQuitOnDestroy(false);
    used->setQuitOnDestroy(true);
    // Ends the window through the destructor this time, which asks to quit just as destroyWindow
    // does.
    used.reset();
    // A single code for two windows: the first one added none.
    EXPECT_EQ(quit.exitCodes, std::vector<int32_t>{0});
    fake.removeListener(&quit);
}

TEST_F(DrawWindowTest, DestroyingAChildWindowAsksNothing)
{
    QuitListener quit;
    fake.addListener(&quit);
    ZWindow::WindowParams parentParams;
    parentParams.clientRect = Rect::fromSize(0, 0, 1000, 700);
    auto parent = fake.createWindow(parentParams);
    ZDraw::WindowSetup setup{nullptr, parent.get(), 1, 1};
    auto window = makeWindow(&setup, Rect::fromSize(0, 0, 640, 480));
    // Only the end of a top-level window asks to quit; the parent here lives on.
    window->destroyWindow();
    EXPECT_EQ(window->window(), nullptr);
    EXPECT_TRUE(quit.exitCodes.empty());
    fake.removeListener(&quit);
}

TEST_F(DrawWindowTest, AWindowThatDoesNotPumpLeavesTheEventsWaiting)
{
    // The third field is 0, so this window is made and owned by the draw window but leaves pumping
    // to others.
    ZDraw::WindowSetup setup{nullptr, nullptr, 0, 1};
    auto window = makeWindow(&setup, Rect::fromSize(0, 0, 640, 480));
    fake.userClose(*window->window());
    // Does nothing for such a window: the close request stays in the queue and no message is sent.
    window->pumpMessages();
    EXPECT_TRUE(recorder->received.empty());
    // Does not pump either, so the quit event is left in the queue instead of being delivered
    // during the call.
    window->destroyWindow();
    std::vector<ZWindow::EventType> waiting;
    ZWindow::Event event;
    // Takes the events out by hand, in the order they were queued: the showing from the window's
    // making, the user's close, then the quit from its end.
    while (fake.pollEvent(event))
        waiting.push_back(event.type);
    EXPECT_EQ(waiting, (std::vector<ZWindow::EventType>{ZWindow::EventType::Shown, ZWindow::EventType::CloseRequested,
                                                        ZWindow::EventType::Quit}));
}

} // namespace
} // namespace DrawWindowTest
