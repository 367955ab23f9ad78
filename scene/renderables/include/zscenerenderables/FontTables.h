// The tables of a bitmap font already rasterised into one texture: line metrics, one
// record per glyph (its ink box around the pen, its advance and its cell in the
// texture) kept sorted by code point, and kerning offsets between character pairs kept
// sorted by their 64-bit pair key. All values are in font units (1.0 = the size the
// glyphs were rendered at). Lookups are binary searches; the first record added for a
// code or a pair wins.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Vector.h"
#include "zutils/Result.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

struct GlyphMetrics {
    ZMath::Vec2<float> extentMin; // ink box corners relative to the pen on the baseline
    ZMath::Vec2<float> extentMax;
    ZMath::Vec2<float> advance; // pen movement (x) and line advance (y)
};

struct GlyphImage {
    ZMath::Vec2<float> min; // texture coordinates of the ink box's top-left corner
    ZMath::Vec2<float> max; // and of its bottom-right corner (v grows downwards)
};

struct Glyph {
    uint32_t index;
    GlyphMetrics metrics;
    GlyphImage image;
};

struct KerningPair {
    uint64_t pair; // first (left) code in the high half, second in the low half
    ZMath::Vec2<float> offset;
};

struct TextBounds {
    ZMath::Vec2<float> boxMin;
    ZMath::Vec2<float> boxMax;
    ZMath::Vec2<float> advanceExtent;
};

class FontTables {
public:
    // U+25AF WHITE VERTICAL RECTANGLE, drawn for codes the font lacks.
    static constexpr uint32_t kFallbackCode = 0x25AF;

    float ascender = 1.0f;
    float descender = 0.0f;
    float height = 1.0f;

    void addGlyph(uint32_t code, const GlyphMetrics& metrics, const GlyphImage& image);
    // The glyph of `code`, or with `useFallback` that of U+25AF; false (outputs
    // untouched) when neither is there.
    bool getGlyph(uint32_t code, GlyphMetrics& metrics, GlyphImage& image, bool useFallback) const;
    // getGlyph with the fallback; six zeros when that finds nothing.
    bool getGlyphMetrics(uint32_t code, GlyphMetrics& metrics) const;

    void addKerning(uint32_t first, uint32_t second, const ZMath::Vec2<float>& offset);
    // False (offset untouched) when the pair has no entry.
    bool getKerning(uint32_t first, uint32_t second, ZMath::Vec2<float>& offset) const;

    // The ink box and advance extent of a UTF-8 text in font units; line feeds move the
    // pen down by the height and back to x = 0.
    void measureText(const char* utf8, TextBounds& bounds) const;

    // The stored "glyphs" and "kerning" lists (a group each holding "size" and then
    // every element's fields). Reading bounds the counts before anything is sized and
    // drops elements whose fields fail; writing stops at the first failing element.
    ZUtils::Result persistTables(ZIO::Codec* codec);

    const std::vector<Glyph>& glyphs() const { return mGlyphs; }
    const std::vector<KerningPair>& kerning() const { return mKerning; }

private:
    std::vector<Glyph> mGlyphs;
    std::vector<KerningPair> mKerning;
};

} // namespace ZScene
