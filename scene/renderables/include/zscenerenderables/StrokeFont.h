// The built-in vector font: line-drawn glyphs for the character codes 32 to 127, kept
// as Hershey text records (the public Roman simplex glyphs) and turned into vertex and
// segment lists when first asked for. Glyph units: ascent 26, descent -12, y upwards.
// Codes outside 32 to 127 draw an open rectangle. One process-wide instance, made on
// first use on the main task.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "zmath/Vector.h"

namespace ZScene {

class StrokeFont {
public:
    static constexpr float kAscent = 26.0f;
    static constexpr float kDescent = -12.0f;

    struct Glyph {
        float x0 = 0.0f, y0 = kDescent, x1 = 0.0f, y1 = kAscent;
        float advance = 0.0f;
        float height = kAscent - kDescent;
        std::vector<ZMath::Vec2<float>> vertices;
        std::vector<std::pair<uint16_t, uint16_t>> segments;
    };

    static StrokeFont& instance();

    // The glyph of a character code; the fallback rectangle outside 32 to 127.
    const Glyph& glyph(uint32_t code);

    // A glyph from one Hershey text record: columns 1-5 the glyph number, 6-8 the pair
    // count, 9 and 10 the left and right bounds, then coordinate pairs (letter R is 0,
    // y downwards; " R" lifts the pen).
    static Glyph fromRecord(const char* record);

private:
    StrokeFont();

    std::unique_ptr<Glyph> mGlyphs[128];
    Glyph mFallback;
};

} // namespace ZScene
