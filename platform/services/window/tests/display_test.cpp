// Displays: the nearest display to a rectangle, and the display tables a window system
// reports (work areas, physical sizes, modes).
#include <gtest/gtest.h>

#include "zwindow/FakeWindowSystem.h"

namespace {

using ZWindow::Display;
using ZWindow::DisplayMode;
using ZWindow::Rect;

// Builds small display tables and checks which display a rectangle is matched to, first by a
// direct call to the nearest-display search and then through a fake window system that holds the
// same table. Each built display has a 30-pixel strip taken off the top of its work area, so a
// test can tell the work area from the bounds. The last test reads a table back from the fake,
// with sizes and modes filled in by hand.
Display displayAt(int32_t x, int32_t y, int32_t width, int32_t height)
{
    Display display;
    display.bounds = Rect::fromSize(x, y, width, height);
    display.workArea = Rect::fromSize(x, y + 30, width, height - 30);
    return display;
}

// Two displays side by side, and a third one below the second with a gap.
std::vector<Display> threeDisplays()
{
    // The gap runs from y 1024, the bottom of the second, to y 1200, the top of the third, so a
    // rectangle can lie there and touch no display.
    return {displayAt(0, 0, 1920, 1080), displayAt(1920, 0, 1280, 1024), displayAt(1920, 1200, 800, 600)};
}

TEST(NearestDisplay, PicksTheDisplaySharingMostAreaElseTheClosest)
{
    // The 640-wide rectangle at x 1800 has 120 columns on the first display and 520 on the second.
    // At x 1500 it has 420 and 220, so the first wins. The one in the gap ends at y 1190, 10 above
    // the third display but 126 below the second. The empty one shares no area with anything, so
    // its position has to decide.
    struct Case {
        const char* what;
        Rect rect;
        int expected;
    } cases[] = {
        {"inside the first", Rect::fromSize(100, 100, 640, 480), 0},
        {"inside the second", Rect::fromSize(2000, 100, 640, 480), 1},
        {"mostly on the second", Rect::fromSize(1800, 100, 640, 480), 1},
        {"mostly on the first", Rect::fromSize(1500, 100, 640, 480), 0},
        {"in the gap, nearer the third", Rect::fromSize(2000, 1150, 100, 40), 2},
        {"left of everything", Rect::fromSize(-900, 100, 640, 480), 0},
        {"far below", Rect::fromSize(2000, 5000, 10, 10), 2},
        {"an empty rectangle on the second", Rect::fromSize(2500, 500, 0, 0), 1},
    };
    std::vector<Display> displays = threeDisplays();
    for (const Case& c : cases)
        EXPECT_EQ(ZWindow::nearestDisplay(displays, c.rect), c.expected) << c.what;
    EXPECT_EQ(ZWindow::nearestDisplay({}, Rect::fromSize(0, 0, 10, 10)), -1);
}

TEST(WindowSystemDisplays, WorkAreaAndDisplayOfTheNearestDisplay)
{
    ZWindow::FakeWindowSystem fake;
    fake.setDisplays(threeDisplays());
    EXPECT_EQ(fake.displayNearest(Rect::fromSize(2100, 1300, 50, 50)), 2);
    // The strip moves the top from 1200 to 1230 and leaves 570 of the 600 rows.
    EXPECT_EQ(fake.workAreaNearest(Rect::fromSize(2100, 1300, 50, 50)), Rect::fromSize(1920, 1230, 800, 570));
    EXPECT_EQ(fake.workAreaNearest(Rect::fromSize(1800, 100, 640, 480)), Rect::fromSize(1920, 30, 1280, 994));
    // With no displays there is no index to give and no area to place a window in.
    fake.setDisplays({});
    EXPECT_EQ(fake.displayNearest(Rect::fromSize(0, 0, 10, 10)), -1);
    EXPECT_TRUE(fake.workAreaNearest(Rect::fromSize(0, 0, 10, 10)).empty());
}

TEST(WindowSystemDisplays, TheFakeDisplayTableComesBackAsSet)
{
    ZWindow::FakeWindowSystem fake;
    ASSERT_EQ(fake.displays().size(), 1u);
    const Display standard = fake.displays()[0];
    EXPECT_EQ(standard.bounds, Rect::fromSize(0, 0, 1920, 1080));
    EXPECT_EQ(standard.workArea, Rect::fromSize(0, 0, 1920, 1040));
    EXPECT_EQ(standard.widthMm, 531u);
    EXPECT_EQ(standard.heightMm, 299u);
    EXPECT_EQ(standard.desktopMode, (DisplayMode{1920, 1080, 32, 60}));
    EXPECT_EQ(standard.modes.size(), 4u);

    // A 4:3 desktop on a wide monitor, with modes of several depths and rates.
    Display wide = displayAt(0, 0, 1024, 768);
    wide.widthMm = 510;
    wide.heightMm = 287;
    wide.desktopMode = {1024, 768, 32, 60};
    // Entries that differ only in depth or rate must stay apart, and the comparison below also
    // holds their order.
    wide.modes = {{1920, 1080, 32, 60}, {1920, 1080, 32, 75}, {1024, 768, 16, 60}, {1024, 768, 32, 60}};
    fake.setDisplays({wide, displayAt(1024, 0, 800, 600)});
    std::vector<Display> reported = fake.displays();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].widthMm, 510u);
    EXPECT_EQ(reported[0].heightMm, 287u);
    EXPECT_EQ(reported[0].modes, wide.modes);
    EXPECT_EQ(reported[1].workArea, Rect::fromSize(1024, 30, 800, 570));
    EXPECT_EQ(reported[1].widthMm, 0u) << "unknown physical size";
}

} // namespace
