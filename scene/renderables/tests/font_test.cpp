// The font class: defaults, glyph codes in ascending order, and the stored form in
// both codecs: names, metrics, glyphs and kerning back as written, old fixed-size
// names read, unknown versions refused, empty names written without a value.
#include <gtest/gtest.h>

#include <string.h>

#include "CodecRoundTrip.h"
#include "FontImpl.h"
#include "ziotest/DamagedCount.h"

namespace {

using ZScene::FontImpl;
using ZScene::GlyphImage;
using ZScene::GlyphMetrics;

ZUtils::Ptr<FontImpl> makeFont()
{
    return ZUtils::make<FontImpl>(nullptr);
}

// The box reaches from -0.1 below the baseline to 0.7 above it; only width and advance vary.
GlyphMetrics metrics(float width, float advance)
{
    return GlyphMetrics{{0.0f, -0.1f}, {width, 0.7f}, {advance, 1.0f}};
}
GlyphImage cell(float u)
{
    return GlyphImage{{u, 0.0f}, {u + 0.1f, 0.5f}};
}

std::vector<uint32_t> glyphCodes(FontImpl& font)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> codes;
    EXPECT_EQ(font.getGlyphCodes(codes.put()), ZUtils::kSuccess);
    // The collector says how many codes are left, which sizes the buffer; afterwards it is cut to
    // the number really fetched. A font without glyphs gives an empty list.
    std::vector<uint32_t> out(codes->remaining());
    uint32_t fetched = 0;
    codes->next(uint32_t(out.size()), out.data(), &fetched);
    out.resize(fetched);
    return out;
}

TEST(Font, NewFontAndGlyphCodes)
{
    auto font = makeFont();
    EXPECT_EQ(font->getAscender(), 1.0f);
    EXPECT_EQ(font->getDescender(), 0.0f);
    EXPECT_EQ(font->getHeight(), 1.0f);
    EXPECT_STREQ(font->getFamilyName(), "");
    ZUtils::Ptr<ZRender::Texture> texture;
    // Having no texture is not an error: the call succeeds and hands back null.
    EXPECT_EQ(font->getTexture(texture.put()), ZUtils::kSuccess);
    EXPECT_FALSE(texture);
    EXPECT_TRUE(glyphCodes(*font).empty());

    // Out of order and with 65 twice, so the list below shows both the sorting and the dropped
    // duplicate.
    for (uint32_t code : {66u, 65u, 67u, 65u})
        font->addGlyph(code, metrics(0.5f, float(code)), cell(0.0f));
    EXPECT_EQ(glyphCodes(*font), (std::vector<uint32_t>{65, 66, 67}));
    // A CJK character the font lacks draws as the white rectangle once the font has one.
    GlyphMetrics m;
    GlyphImage image;
    // The fallback is allowed here, but the font has no glyph for it yet, so the lookup still
    // fails.
    EXPECT_FALSE(font->getGlyph(0x4E00, m, image, true));
    font->addGlyph(0x25AF, metrics(0.4f, 0.5f), cell(0.9f));
    ASSERT_TRUE(font->getGlyph(0x4E00, m, image, true));
    EXPECT_EQ(image.min.x, 0.9f);
}

// The parameter is the class id of the codec, so each test runs against both stored forms.
class FontStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(FontStored, GlyphsAndKerningComeBackAsWritten)
{
    auto font = makeFont();
    font->setFamilyName("Sans \xC3\x9C"); // UTF-8 survives
    font->setStyleName("Italic");
    font->setAscender(0.8f);
    font->setDescender(-0.2f);
    font->setHeight(1.25f);
    font->addGlyph('V', metrics(0.6f, 0.65f), cell(0.2f));
    // Added after V but expected before it when read back, since the codes come in ascending
    // order.
    font->addGlyph('A', metrics(0.6f, 0.7f), cell(0.1f));
    font->addKerning('A', 'V', {-0.1f, 0.0f});
    font->addKerning('V', 'A', {-0.08f, 0.0f});
    std::string bytes = RenderablesTest::writeFields(
        GetParam(), [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, font.get(), 2); });
    ASSERT_FALSE(bytes.empty());

    auto back = makeFont();
    // A name already in the font must be replaced by the stored one.
    back->setFamilyName("old");
    ASSERT_EQ(RenderablesTest::readFields(
                  GetParam(), bytes, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, back.get(), 2); }),
              ZUtils::kSuccess);
    EXPECT_STREQ(back->getFamilyName(), "Sans \xC3\x9C");
    EXPECT_STREQ(back->getStyleName(), "Italic");
    // These values are compared exactly, so the XML form must write floats with enough digits to
    // give back the same bits.
    EXPECT_EQ(back->getAscender(), 0.8f);
    EXPECT_EQ(back->getDescender(), -0.2f);
    EXPECT_EQ(back->getHeight(), 1.25f);
    EXPECT_EQ(glyphCodes(*back), (std::vector<uint32_t>{'A', 'V'}));
    GlyphMetrics m;
    GlyphImage image;
    ASSERT_TRUE(back->getGlyph('V', m, image, false));
    EXPECT_EQ(m.advance.x, 0.65f);
    EXPECT_EQ(image.min.x, 0.2f);
    ZMath::Vec2<float> offset;
    // The two directions of a pair are separate records with different offsets; mixing them up
    // would give -0.1 here.
    ASSERT_TRUE(back->getKerning('V', 'A', offset));
    EXPECT_EQ(offset.x, -0.08f);
    ASSERT_TRUE(back->getKerning('A', 'V', offset));
    EXPECT_EQ(offset.x, -0.1f);
}

TEST_P(FontStored, VersionsOtherThanOneAndTwoAreRefused)
{
    auto font = makeFont();
    font->setFamilyName("Kept");
    RenderablesTest::expectNextVersionRefused(GetParam(), font.get(), 2);
    // The refused read must leave the font as it was.
    EXPECT_STREQ(font->getFamilyName(), "Kept");
    // Version 1 is for reading old data only.
    EXPECT_TRUE(RenderablesTest::writeFields(GetParam(), [&](ZIO::Codec* c) { return font->persist(c, 1); }).empty());
}

TEST_P(FontStored, VersionOneNamesAreFixedFields)
{
    // An old font: names in 100-byte fields, then the metrics and empty tables.
    std::string bytes = RenderablesTest::writeFields(GetParam(), [](ZIO::Codec* c) {
        // The initializer fills the rest of the 100 bytes with zeros, so the whole field has
        // defined content when it is written.
        char family[100] = "Serif";
        char style[100] = "Bold";
        float ascender = 0.9f, descender = -0.3f, height = 1.1f;
        size_t none = 0;
        void* texture = nullptr;
        // The old layout is written out by hand because the font no longer writes it. Group names,
        // field names and their order have to match what the font reads at version 1.
        ZUtils::Result r = c->beginGroup("object");
        r = ZUtils::failed(r) ? r : c->codeString("familyName", 100, family);
        r = ZUtils::failed(r) ? r : c->codeString("styleName", 100, style);
        r = ZUtils::failed(r) ? r : c->codeFloat("ascender", &ascender);
        r = ZUtils::failed(r) ? r : c->codeFloat("descender", &descender);
        r = ZUtils::failed(r) ? r : c->codeFloat("height", &height);
        // Each table is a group that starts with its entry count; with a count of 0 nothing
        // follows.
        for (const char* list : {"glyphs", "kerning"}) {
            r = ZUtils::failed(r) ? r : c->beginGroup(list);
            r = ZUtils::failed(r) ? r : c->codeSizeT("size", &none);
            r = ZUtils::failed(r) ? r : c->endGroup(list);
        }
        // A null object is stored for the texture, so the field is there even though the font has
        // none.
        r = ZUtils::failed(r) ? r : c->codeObject("texture", nullptr, ZRender::Texture::kIID, &texture, 1);
        return ZUtils::failed(r) ? r : c->endGroup("object");
    });
    ASSERT_FALSE(bytes.empty());
    auto font = makeFont();
    ASSERT_EQ(RenderablesTest::readFields(
                  GetParam(), bytes, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, font.get(), 1); }),
              ZUtils::kSuccess);
    EXPECT_STREQ(font->getFamilyName(), "Serif");
    EXPECT_STREQ(font->getStyleName(), "Bold");
    // The height comes after the two fixed-size names in the stored data, so a name read with the
    // wrong length would upset it in the binary form.
    EXPECT_EQ(font->getHeight(), 1.1f);
}

TEST(FontStoredXML, EmptyNamesHaveNoValueAndGlyphCountsAreBounded)
{
    // The family name is left unset on purpose; the style name serves as the counterpart that does
    // have a value.
    auto font = makeFont();
    font->setStyleName("Regular");
    std::string xml = RenderablesTest::writeFields(
        ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, font.get(), 2); });
    size_t family = xml.find("familyName"), style = xml.find("styleName");
    ASSERT_NE(family, std::string::npos);
    ASSERT_NE(style, std::string::npos);
    // The text between the two names belongs to the family name's entry, which works because that
    // name is stored first.
    EXPECT_EQ(xml.substr(family, style - family).find("value"), std::string::npos) << xml;
    EXPECT_NE(xml.find("value", style), std::string::npos);

    // A stored glyph count far beyond any font is refused before anything is sized.
    const std::string hostile = ZIOTest::withGroupCount(xml, "glyphs", 4000000000u);
    // Makes sure that the count was really replaced. Otherwise the text would still be a valid
    // font and the check below would fail for a misleading reason.
    ASSERT_NE(hostile, xml) << xml;
    auto victim = makeFont();
    EXPECT_EQ(
        RenderablesTest::readFields(ZIO::CXMLCodec::kCLSID, hostile,
                                    [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, victim.get(), 2); }),
        ZUtils::kInvalidData);
}

INSTANTIATE_TEST_SUITE_P(Codecs, FontStored, ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
