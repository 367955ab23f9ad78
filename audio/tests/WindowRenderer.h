// A draw device for the audio tests that shows a window of its own: visitWindow hands
// the visitor the window record (whose first word is the window handle); everything
// else is the null device's.
#pragma once

#include "zdrawnull/ForwardingRenderer.h"
#include "zdrawwindow/DrawWindow.h"

namespace ZAudioTest {

class WindowRenderer : public ZDraw::ForwardingRenderer<ZDraw::Renderer> {
public:
    explicit WindowRenderer(ZDraw::WindowHandle window) { mWindow.window = window; }

    ZUtils::Result visitWindow(ZDraw::NativeWindowVisitor visitor, void* argument) override
    {
        return visitor(&mWindow, argument);
    }

private:
    ZDraw::WindowSetup mWindow;
};

} // namespace ZAudioTest
