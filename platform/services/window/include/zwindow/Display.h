// Displays (monitors): where they lie on the screen, the part left to windows, their
// physical size and their display modes.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zwindow/Geometry.h"

namespace ZWindow {

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    // Storage bits of a pixel, as display settings count them: a 24-bit colour kept in
    // four bytes counts 32.
    uint32_t bitsPerPixel = 0;
    // Hertz; 0 when the system does not say.
    uint32_t refreshRate = 0;

    constexpr bool operator==(const DisplayMode&) const = default;
};

struct Display {
    std::string name;
    // The display's area in screen coordinates.
    Rect bounds;
    // The part of bounds that windows may use (without panels and docks).
    Rect workArea;
    // Physical size in millimetres; 0 when unknown.
    uint32_t widthMm = 0;
    uint32_t heightMm = 0;
    // The mode the desktop runs in.
    DisplayMode desktopMode;
    // Every mode the display offers, in the system's order.
    std::vector<DisplayMode> modes;
};

// The index of the display nearest to the rectangle: the one sharing the largest area
// with it; when it touches none, the one closest to it (the first at equal distance);
// -1 without displays.
int nearestDisplay(const std::vector<Display>& displays, const Rect& rect);

} // namespace ZWindow
