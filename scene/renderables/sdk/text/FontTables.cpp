/*
 * Stores glyphs and kerning pairs in sorted vectors and measures text with them. Lookups and
 * inserts share the same binary searches, so both vectors must stay in ascending key order without
 * duplicates; adding keeps that order, while loading does no sorting here. measureText walks the
 * text with a pen, applying kerning and then metrics character by character.
 */
#include "zscenerenderables/FontTables.h"

#include <algorithm>

#include "zio/Persistent.h"
#include "zio/StoredList.h"
#include "zutils/String.h"

namespace ZScene {

namespace {

uint64_t pairKey(uint32_t first, uint32_t second)
{
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. The first code sits
    // in the high half, so pairs sort by first, then second: (65, 86) gives 0x4100000056.
    return (uint64_t(first) << 32) | second;
}

std::vector<Glyph>::const_iterator findGlyph(const std::vector<Glyph>& glyphs, uint32_t code)
{
    return std::lower_bound(glyphs.begin(), glyphs.end(), code,
                            [](const Glyph& glyph, uint32_t wanted) { return glyph.index < wanted; });
}

std::vector<KerningPair>::const_iterator findPair(const std::vector<KerningPair>& pairs, uint64_t key)
{
    return std::lower_bound(pairs.begin(), pairs.end(), key,
                            [](const KerningPair& pair, uint64_t wanted) { return pair.pair < wanted; });
}

ZUtils::Result codeGlyph(ZIO::Codec* codec, Glyph& glyph)
{
    // A failure is carried along and skips the remaining fields.
    ZUtils::Result r = codec->codeUInt32("index", &glyph.index);
    r = ZUtils::failed(r) ? r : codec->codeVec2f("metrics.extent.min", &glyph.metrics.extentMin);
    r = ZUtils::failed(r) ? r : codec->codeVec2f("metrics.extent.max", &glyph.metrics.extentMax);
    r = ZUtils::failed(r) ? r : codec->codeVec2f("metrics.advance", &glyph.metrics.advance);
    r = ZUtils::failed(r) ? r : codec->codeVec2f("image.min", &glyph.image.min);
    return ZUtils::failed(r) ? r : codec->codeVec2f("image.max", &glyph.image.max);
}

ZUtils::Result codeKerningPair(ZIO::Codec* codec, KerningPair& pair)
{
    ZUtils::Result r = codec->codeUInt64("pair", &pair.pair);
    return ZUtils::failed(r) ? r : codec->codeVec2f("offset", &pair.offset);
}

} // namespace

ZUtils::Result FontTables::persistTables(ZIO::Codec* codec)
{
    ZUtils::Result result = ZIO::codeListGroup(codec, "glyphs", mGlyphs, codeGlyph);
    return ZUtils::failed(result) ? result : ZIO::codeListGroup(codec, "kerning", mKerning, codeKerningPair);
}

void FontTables::addGlyph(uint32_t code, const GlyphMetrics& metrics, const GlyphImage& image)
{
    auto at = findGlyph(mGlyphs, code);
    // The search result is also the insertion point, which keeps the order; for a known code the
    // first entry stays.
    if (at == mGlyphs.end() || at->index != code)
        mGlyphs.insert(at, Glyph{code, metrics, image});
}

bool FontTables::getGlyph(uint32_t code, GlyphMetrics& metrics, GlyphImage& image, bool useFallback) const
{
    auto at = findGlyph(mGlyphs, code);
    // The fallback search overwrites code too, so the check below compares against the fallback's
    // code, not the missing one.
    if ((at == mGlyphs.end() || at->index != code) && useFallback && code != kFallbackCode)
        at = findGlyph(mGlyphs, code = kFallbackCode);
    if (at == mGlyphs.end() || at->index != code)
        return false;
    metrics = at->metrics;
    image = at->image;
    return true;
}

bool FontTables::getGlyphMetrics(uint32_t code, GlyphMetrics& metrics) const
{
    GlyphImage scratch;
    if (getGlyph(code, metrics, scratch, true))
        return true;
    // Even the fallback is absent, so a caller that ignores the result, as measureText does, still
    // gets defined values.
    metrics = GlyphMetrics{};
    return false;
}

void FontTables::addKerning(uint32_t first, uint32_t second, const ZMath::Vec2<float>& offset)
{
    uint64_t key = pairKey(first, second);
    auto at = findPair(mKerning, key);
    if (at == mKerning.end() || at->pair != key)
        mKerning.insert(at, KerningPair{key, offset});
}

bool FontTables::getKerning(uint32_t first, uint32_t second, ZMath::Vec2<float>& offset) const
{
    uint64_t key = pairKey(first, second);
    auto at = findPair(mKerning, key);
    if (at == mKerning.end() || at->pair != key)
        return false;
    offset = at->offset;
    return true;
}

void FontTables::measureText(const char* utf8, TextBounds& bounds) const
{
    bounds = TextBounds{};
    ZMath::Vec2<float> pen(0.0f, 0.0f);
    uint32_t previous = 0;
    ZUtils::String text(utf8);
    for (ZUtils::StringIterator it = text.begin(); it.valid(); ++it) {
        uint32_t code = *it;
        if (code == 10) {
            // y grows upwards, so a new line lowers the pen. A trailing newline adds nothing to
            // the bounds, which change only at other characters.
            pen.y -= height;
            pen.x = 0.0f;
            // Prevents kerning across lines; 0 means no previous character.
            previous = 0;
            continue;
        }
        ZMath::Vec2<float> offset;
        if (previous != 0 && getKerning(previous, code, offset)) {
            pen.x += offset.x;
            pen.y += offset.y;
        }
        GlyphMetrics m;
        getGlyphMetrics(code, m);
        bounds.boxMax.x = std::max(bounds.boxMax.x, pen.x + m.extentMax.x);
        bounds.boxMin.x = std::min(bounds.boxMin.x, pen.x + m.extentMin.x);
        bounds.boxMax.y = std::max(bounds.boxMax.y, pen.y + m.extentMax.y);
        bounds.boxMin.y = std::min(bounds.boxMin.y, pen.y + m.extentMin.y);
        pen.x += m.advance.x;
        bounds.advanceExtent.x = std::max(bounds.advanceExtent.x, pen.x);
        // This extent counts downwards: with height 20 and advance.y 20, the second line's pen is
        // at -20 and gives 40.
        bounds.advanceExtent.y = std::max(bounds.advanceExtent.y, m.advance.y - pen.y);
        previous = code;
    }
}

} // namespace ZScene
