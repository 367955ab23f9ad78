// What the input of a draw device's window is handed to. The input manager answers it;
// the Screen gives it the draw device's native window at begin, through the device's
// visitWindowCallback:
//
//     ZUtils::Ptr<ZDraw::WindowInputSink> sink;
//     if (ZUtils::succeeded(sink.query(inputManager)))
//         sink->attachWindow(nativeWindow);
#pragma once

#include "zutils/Unknown.h"

namespace ZDraw {

class WindowInputSink : public ZUtils::Unknown {
public:
    Z_INTERFACE(WindowInputSink, ZUtils::Unknown, "{14965DBF-F529-4CA5-8734-2BEDDD9E009F}");

    // The device's native window: the ZWindow::Window it draws into (null for none).
    virtual ZUtils::Result attachWindow(void* nativeWindow) = 0;
};

} // namespace ZDraw
