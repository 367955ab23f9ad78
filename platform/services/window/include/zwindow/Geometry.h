// Rectangles and frame sizes of windows and displays, in pixels. Screen coordinates
// grow to the right and downwards; right and bottom lie just outside the rectangle.
#pragma once

#include <stdint.h>

namespace ZWindow {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    static constexpr Rect fromSize(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        return {x, y, x + width, y + height};
    }
    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    // The same size with the top-left corner at x, y.
    constexpr Rect movedTo(int32_t x, int32_t y) const { return fromSize(x, y, width(), height()); }
    constexpr bool operator==(const Rect&) const = default;
};

// What a window system draws around a window's client area (title bar, borders).
struct FrameExtents {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr bool operator==(const FrameExtents&) const = default;
    // The outer rectangle of a window whose client area is `client`.
    constexpr Rect around(const Rect& client) const
    {
        return {client.left - left, client.top - top, client.right + right, client.bottom + bottom};
    }
    // The client area of a window whose outer rectangle is `outer`.
    constexpr Rect inside(const Rect& outer) const
    {
        return {outer.left + left, outer.top + top, outer.right - right, outer.bottom - bottom};
    }
};

} // namespace ZWindow
