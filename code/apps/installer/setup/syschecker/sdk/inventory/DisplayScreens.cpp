// The X headers' macros (Status, None, Bool ...) would reach the files compiled beside
// this one: it is compiled on its own.
#include "DisplayScreens.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace ZSetup {

std::vector<SystemSources::Screen> displayScreens(const std::string& name)
{
    using Screen = SystemSources::Screen;
    std::vector<Screen> found;
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return found;
    int event = 0, error = 0, major = 0, minor = 0;
    // Monitors came with RandR 1.5; asking an older server would be a protocol error.
    if (XRRQueryExtension(display, &event, &error) && XRRQueryVersion(display, &major, &minor) &&
        (major > 1 || (major == 1 && minor >= 5))) {
        int count = 0;
        XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
        for (int i = 0; monitors && i < count; ++i)
            found.push_back({static_cast<uint32_t>(monitors[i].width), static_cast<uint32_t>(monitors[i].height),
                             static_cast<uint32_t>(monitors[i].mwidth), static_cast<uint32_t>(monitors[i].mheight)});
        if (monitors)
            XRRFreeMonitors(monitors);
    }
    if (found.empty()) {
        int screen = DefaultScreen(display);
        found.push_back({static_cast<uint32_t>(DisplayWidth(display, screen)),
                         static_cast<uint32_t>(DisplayHeight(display, screen)),
                         static_cast<uint32_t>(DisplayWidthMM(display, screen)),
                         static_cast<uint32_t>(DisplayHeightMM(display, screen))});
    }
    XCloseDisplay(display);
    return found;
}

} // namespace ZSetup
