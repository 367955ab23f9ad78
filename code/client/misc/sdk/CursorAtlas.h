// The mouse cursor's shapes: one image holding 4 columns and 4 rows of cursors, each a
// quarter of the image in both directions. Shape i lies in column i mod 4 and row
// i div 4, rows counted from the top (texture v = 1 at the top).
#pragma once

#include <stdint.h>

#include <array>

namespace HV {

inline constexpr int32_t kCursorShapeCount = 16;

// Texture coordinates (u, v) of the layer's four corners for a shape: bottom left,
// top left, top right, bottom right.
using CursorCorners = std::array<std::array<float, 2>, 4>;

inline bool isCursorShape(int32_t shape)
{
    return shape >= 0 && shape < kCursorShapeCount;
}

// The corners of a shape in 0..15.
inline CursorCorners cursorCorners(int32_t shape)
{
    const float u = static_cast<float>(shape % 4) * 0.25f;
    const float top = 1.0f - static_cast<float>(shape / 4) * 0.25f;
    return {{{u, top - 0.25f}, {u, top}, {u + 0.25f, top}, {u + 0.25f, top - 0.25f}}};
}

} // namespace HV
