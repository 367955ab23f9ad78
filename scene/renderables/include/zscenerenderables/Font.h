// A bitmap font already rasterised into one texture, as a stored object: family and
// style names, line metrics, one record per glyph and kerning offsets between pairs of
// characters (FontTables.h), and the texture holding every glyph image. Text layers
// share fonts read-only; the build tools fill them with addGlyph and addKerning.
//
//     ZScene::CFont font;
//     font->setHeight(1.2f);
//     font->addGlyph('A', metrics, image);
//     ZScene::GlyphMetrics m;
//     ZScene::GlyphImage cell;
//     font->getGlyph(0x4E00, m, cell, true); // U+25AF's record when the font lacks U+4E00
#pragma once

#include <stdint.h>

#include "zscenerenderables/FontTables.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZRender {
class Texture;
}

namespace ZScene {

class Font : public ZUtils::Unknown {
public:
    Z_INTERFACE(Font, ZUtils::Unknown, "{94814CC0-BDFF-4F3B-AA12-622DF77DBEA8}");

    // UTF-8 texts owned by the font.
    virtual const char* getFamilyName() = 0;
    virtual const char* getStyleName() = 0;
    virtual float getAscender() = 0;
    virtual float getDescender() = 0;
    virtual float getHeight() = 0;
    virtual ZUtils::Result setFamilyName(const char* utf8) = 0;
    virtual ZUtils::Result setStyleName(const char* utf8) = 0;
    virtual ZUtils::Result setAscender(float value) = 0;
    virtual ZUtils::Result setDescender(float value) = 0;
    virtual ZUtils::Result setHeight(float value) = 0;
    // The first record added for a code wins.
    virtual ZUtils::Result addGlyph(uint32_t code, const GlyphMetrics& metrics, const GlyphImage& image) = 0;
    virtual bool getGlyph(uint32_t code, GlyphMetrics& metrics, GlyphImage& image, bool useFallback) = 0;
    virtual ZUtils::Result addKerning(uint32_t first, uint32_t second, const ZMath::Vec2<float>& offset) = 0;
    virtual bool getKerning(uint32_t first, uint32_t second, ZMath::Vec2<float>& offset) = 0;
    virtual bool getGlyphMetrics(uint32_t code, GlyphMetrics& metrics) = 0;
    virtual void measureText(const char* utf8, TextBounds& bounds) = 0;
    // Null when the font has no texture.
    virtual ZUtils::Result getTexture(ZRender::Texture** out) = 0;
    // Does not mark the font modified.
    virtual ZUtils::Result setTexture(ZRender::Texture* texture) = 0;
    // Every glyph's code, ascending.
    virtual ZUtils::Result getGlyphCodes(ZUtils::UInt32Collector** out) = 0;
};

class CFont : public ZUtils::Ptr<Font> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{32E0B7AD-6E16-4617-9BCD-7DE5424026E1}");
    CFont() : Ptr(kCLSID) {}
};

} // namespace ZScene
