// Making the draw window: placement in the work area, hidden and full-screen windows,
// child windows, adopted windows and a window system that refuses.
#include "DrawWindowTestSupport.h"

namespace DrawWindowTest {
namespace {

using ZWindow::Rect;

// Asks the window system's own window, while DrawWindow::clientRect() gives the rectangle the draw
// window keeps. The two part in full screen, so the tests read both. The window must have been
// made, since the pointer is followed unchecked.
Rect clientOf(ZDraw::DrawWindow& window)
{
    return window.window()->clientRect();
}

TEST_F(DrawWindowTest, AFramedWindowIsPlacedByItsFrameAndFittedIntoTheWorkArea)
{
    // Frame: 8 pixels, 31 at the top. Work area of the display: 0, 0 to 1920, 1040.
    struct Case {
        // The requested rectangle gives the frame's corner and the client area's size, so 100, 100
        // becomes a client origin of 108, 131. For the third case the frame measures 816 by 639:
        // it is moved back to 1104, 401 to end at 1920, 1040, which puts the client at 1112, 432.
        // Only a window too large to be moved inside is cut: 1920 - 16 = 1904 and 1040 - 39 =
        // 1001.
        const char* what;
        Rect requested;
        Rect client;
    } cases[] = {
        {"inside", Rect::fromSize(100, 100, 800, 600), Rect::fromSize(108, 131, 800, 600)},
        {"starting left of and above the work area", Rect::fromSize(-50, -20, 800, 600),
         Rect::fromSize(8, 31, 800, 600)},
        {"ending beyond its right and bottom", Rect::fromSize(1500, 700, 800, 600),
         Rect::fromSize(1112, 432, 800, 600)},
        {"larger than the work area", Rect::fromSize(100, 100, 2400, 1200), Rect::fromSize(8, 31, 1904, 1001)},
    };
    for (const Case& c : cases) {
        auto window = makeWindow(nullptr, c.requested);
        ASSERT_TRUE(window->window()) << c.what;
        EXPECT_EQ(clientOf(*window), c.client) << c.what;
        EXPECT_EQ(window->clientRect(), c.client) << c.what;
        EXPECT_TRUE(window->ownsWindow());
        EXPECT_TRUE(window->window()->isVisible());
        EXPECT_FALSE(window->isFullscreen());
        EXPECT_EQ(fakeOf(*window).title(), "Draw window");
    }
}

TEST_F(DrawWindowTest, AWindowIsFittedIntoTheWorkAreaOfTheNearestDisplay)
{
    // The second display lies to the right of the first, with a work area that starts 24 pixels
    // down. The requested left edge of 2900 falls inside its 1920 to 3200, so that display's work
    // area is the one that limits the window.
    ZWindow::Display left = fake.displays()[0];
    ZWindow::Display right = left;
    right.bounds = Rect::fromSize(1920, 0, 1280, 1024);
    right.workArea = Rect::fromSize(1920, 24, 1280, 1000);
    fake.setDisplays({left, right});
    auto window = makeWindow(nullptr, Rect::fromSize(2900, 100, 640, 480));
    // Outer 2900..3556 is cut back by 356 to end at 3200; the top moves below the panel.
    EXPECT_EQ(clientOf(*window), Rect::fromSize(2552, 131, 640, 480));
}

TEST_F(DrawWindowTest, WithoutShowTheWindowIsMadeHidden)
{
    // The third argument asks for full screen, the fourth for the window to be shown.
    auto window = makeWindow(nullptr, Rect::fromSize(0, 0, 320, 240), false, false);
    ASSERT_TRUE(window->window());
    EXPECT_FALSE(window->window()->isVisible());
    EXPECT_TRUE(pump().empty());
}

TEST_F(DrawWindowTest, AFullScreenWindowCoversItsDisplayHidesTheCursorAndKeepsItsRectangle)
{
    auto window = makeWindow(nullptr, Rect::fromSize(100, 100, 1024, 768), true);
    ASSERT_TRUE(window->window());
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_TRUE(window->window()->isFullscreen());
    // The whole display of 1080 lines is covered, not the work area of 1040.
    EXPECT_EQ(clientOf(*window), Rect::fromSize(0, 0, 1920, 1080));
    // The kept rectangle is the requested one as it stands, without the frame's shift to 108, 131
    // that a framed window gets.
    EXPECT_EQ(window->clientRect(), Rect::fromSize(100, 100, 1024, 768));
    EXPECT_FALSE(fake.isCursorVisible());
    // The cursor comes back when the window ends, so the window has to go before the fake is
    // asked.
    window.reset();
    EXPECT_TRUE(fake.isCursorVisible()) << "a destroyed window leaves the cursor as it found it";
}

TEST_F(DrawWindowTest, ASetupRecordWithAParentMakesAVisibleChildAtItsOrigin)
{
    ZWindow::WindowParams parentParams;
    parentParams.clientRect = Rect::fromSize(300, 200, 1000, 700);
    auto parent = fake.createWindow(parentParams);
    // The fields in order: a window to adopt, a parent, whether the draw window pumps messages,
    // and whether it takes the focus.
    ZDraw::WindowSetup setup{nullptr, parent.get(), 1, 0};
    // Both the position 50, 60 and the wish for full screen are dropped for a child; only the size
    // is used.
    auto window = makeWindow(&setup, Rect::fromSize(50, 60, 640, 480), true);
    ASSERT_TRUE(window->window());
    EXPECT_EQ(window->parent(), parent.get());
    EXPECT_EQ(window->window()->parent(), parent.get());
    EXPECT_EQ(fakeOf(*window).localRect(), Rect::fromSize(0, 0, 640, 480));
    // The kept rectangle is in screen coordinates: local 0, 0 in a parent whose client area starts
    // at 300, 200.
    EXPECT_EQ(window->clientRect(), Rect::fromSize(300, 200, 640, 480));
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_FALSE(window->isFullscreen()) << "a child is never full screen";
    EXPECT_FALSE(window->takesFocus());
    EXPECT_TRUE(window->pumpsMessages());
    EXPECT_FALSE(window->setFullscreen(true));
    EXPECT_FALSE(window->isFullscreen());
}

TEST_F(DrawWindowTest, AnAdoptedWindowIsNeitherMovedNorListenedToNorDestroyed)
{
    ZWindow::WindowParams params;
    params.clientRect = Rect::fromSize(10, 20, 300, 200);
    auto host = fake.createWindow(params);
    // Empties the queue of what making the host left there, so that the later pump tells only of
    // the close and the resize.
    pump();
    const ZDraw::WindowSetup setup{host.get(), nullptr, 0, 0};
    // Counted after the host is made, so an equal count later proves that adopting made no window
    // of its own.
    int made = fake.windowsCreated();
    auto window = makeWindow(&setup, Rect::fromSize(0, 0, 800, 600));
    EXPECT_EQ(fake.windowsCreated(), made);
    EXPECT_EQ(window->window(), host.get());
    EXPECT_FALSE(window->ownsWindow());
    EXPECT_FALSE(window->pumpsMessages());
    EXPECT_EQ(host->clientRect(), Rect::fromSize(10, 20, 300, 200));
    EXPECT_EQ(setup.window, host.get());

    // Both events are the adopted window's, and neither may turn into a message.
    fake.userClose(*host);
    fake.userResize(*host, 500, 400);
    EXPECT_TRUE(pump().empty());

    // The id is taken while the host is known to exist; looking it up at the end shows that the
    // window system still has the window after the draw window is gone.
    uint32_t id = host->id();
    window->destroyWindow();
    // An adopted window stays set after destroyWindow, where an owned one becomes null.
    EXPECT_EQ(window->window(), host.get());
    window.reset();
    EXPECT_EQ(fake.findWindow(id), host.get());
}

TEST_F(DrawWindowTest, WhenNoWindowCanBeMadeTheWindowStaysNull)
{
    fake.refuseWindows(true);
    // The draw window object exists even so; only the window inside it is missing, and each method
    // has to cope with that.
    auto window = makeWindow(nullptr, Rect::fromSize(0, 0, 640, 480));
    EXPECT_EQ(window->window(), nullptr);
    EXPECT_FALSE(window->ownsWindow());
    EXPECT_EQ(window->clientRectOnScreen(), Rect{});
    EXPECT_FALSE(window->resizeClient(320, 240));
    // Without a window the change of mode still reports success, while the resize above reports
    // failure.
    EXPECT_TRUE(window->setFullscreen(true));
    // Neither call has a window to work on; they must simply return and send nothing.
    window->destroyWindow();
    window->pumpMessages();
    EXPECT_TRUE(recorder->received.empty());
}

} // namespace
} // namespace DrawWindowTest
