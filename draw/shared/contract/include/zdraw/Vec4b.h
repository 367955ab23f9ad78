// Four unsigned bytes: a colour or four small values of a console state, or a vertex
// field such as bone indices or a packed normal.
#pragma once

#include <stdint.h>

namespace ZDraw {

struct Vec4b {
    uint8_t x = 0;
    uint8_t y = 0;
    uint8_t z = 0;
    uint8_t w = 0;
};

} // namespace ZDraw
