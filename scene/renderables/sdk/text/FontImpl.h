// The font class: names, line metrics and the glyph and kerning tables, the texture
// reference, and the stored form (version 2 written, 1 and 2 read).
#pragma once

#include "zio/Persistent.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Font.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"

namespace ZScene {

// Forwards glyph, kerning and measuring calls to FontTables and adds what a scene object needs
// around it: change marking, storage and aggregation, for which outer is handed to the base class.
class FontImpl final : public ZUtils::ImplementAggregatable<Font, ZIO::Persistent> {
public:
    explicit FontImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Comes from the member string, so use it before the name is set again or loaded.
    const char* getFamilyName() override { return mFamilyName.utf8(); }
    const char* getStyleName() override { return mStyleName.utf8(); }
    float getAscender() override { return mTables.ascender; }
    float getDescender() override { return mTables.descender; }
    float getHeight() override { return mTables.height; }
    ZUtils::Result setFamilyName(const char* utf8) override;
    ZUtils::Result setStyleName(const char* utf8) override;
    ZUtils::Result setAscender(float value) override;
    ZUtils::Result setDescender(float value) override;
    ZUtils::Result setHeight(float value) override;
    ZUtils::Result addGlyph(uint32_t code, const GlyphMetrics& metrics, const GlyphImage& image) override;
    // With useFallback a missing code gives the kFallbackCode glyph; on false both outputs keep
    // their old values.
    bool getGlyph(uint32_t code, GlyphMetrics& metrics, GlyphImage& image, bool useFallback) override
    {
        return mTables.getGlyph(code, metrics, image, useFallback);
    }
    ZUtils::Result addKerning(uint32_t first, uint32_t second, const ZMath::Vec2<float>& offset) override;
    // Order matters: the pair (first, second) is distinct from (second, first). On false offset is
    // unchanged.
    bool getKerning(uint32_t first, uint32_t second, ZMath::Vec2<float>& offset) override
    {
        return mTables.getKerning(first, second, offset);
    }
    // Tries the fallback glyph without being asked, and on false resets metrics to defaults.
    bool getGlyphMetrics(uint32_t code, GlyphMetrics& metrics) override
    {
        return mTables.getGlyphMetrics(code, metrics);
    }
    void measureText(const char* utf8, TextBounds& bounds) override { mTables.measureText(utf8, bounds); }
    ZUtils::Result getTexture(ZRender::Texture** out) override { return ZUtils::handOut(mTexture, out); }
    ZUtils::Result setTexture(ZRender::Texture* texture) override { return ZUtils::setMember(mTexture, texture); }
    ZUtils::Result getGlyphCodes(ZUtils::UInt32Collector** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing to rebuild, since the tables are searched in the form in which they are loaded.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // The font tables, for layout code inside the library.
    const FontTables& tables() const { return mTables; }

private:
    ZUtils::Result modified();

    ZUtils::String mFamilyName;
    ZUtils::String mStyleName;
    // Also holds ascender, descender and height, which persist() codes ahead of the lists.
    FontTables mTables;
    ZUtils::Ptr<ZRender::Texture> mTexture;
};

} // namespace ZScene
