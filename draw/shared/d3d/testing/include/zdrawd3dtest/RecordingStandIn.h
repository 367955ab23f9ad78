// What the tests of the Direct3D devices run on, for as long as the object lives: a
// fake window system in use and the recording stand-in of Direct3D switched on.
#pragma once

#include "zd3d11/Recording.h"
#include "zwindow/FakeWindowSystem.h"

namespace ZDrawD3DTest {

struct RecordingStandIn {
    RecordingStandIn() : use(fake) {}

    // Adds "Fake display 2" right of the first display (1920 x 1080 at x = 1920, its
    // panel taking the bottom 40 rows).
    void addSecondDisplay();

    ZWindow::FakeWindowSystem fake;
    ZWindow::ScopedWindowSystem use;
    ZD3D11::ScopedRecording recording;
};

} // namespace ZDrawD3DTest
