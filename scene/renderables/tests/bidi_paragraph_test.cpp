// Bidirectional reordering of one paragraph: right-to-left letters reversed with their
// brackets mirrored, numbers kept left to right, left-to-right text around a Hebrew
// word kept in place, Arabic digits after Arabic letters, and the explicit codes:
// removed, too-deep embeddings ignored, a PDF with nothing open ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zscenerenderables/BidiParagraph.h"
#include "zutils/String.h"

namespace {

using ZScene::BidiParagraph;

std::vector<uint32_t> codePoints(const char* utf8)
{
    std::vector<uint32_t> out;
    ZUtils::String text(utf8);
    for (ZUtils::StringIterator it = text.begin(); it.valid(); ++it)
        out.push_back(*it);
    return out;
}

std::string utf8Of(const std::vector<uint32_t>& codes)
{
    ZUtils::String text;
    for (uint32_t code : codes)
        text += code;
    return text.utf8();
}

std::string visual(const char* utf8)
{
    BidiParagraph paragraph(codePoints(utf8));
    return utf8Of(paragraph.visualLine(0, paragraph.text().size()));
}

TEST(BidiParagraph, VisualOrder)
{
    struct Case {
        const char* logical;
        const char* shown;
    } cases[] = {
        {"\u05D0\u05D1\u05D2", "\u05D2\u05D1\u05D0"},
        // Brackets inside right-to-left text show their mirror image.
        {"\u05D0(\u05D1)\u05D2", "\u05D2(\u05D1)\u05D0"},
        {"\u05D0[\u05D1\u00AB\u05D2\u00BB]", "[\u00AB\u05D2\u00BB\u05D1]\u05D0"},
        // Numbers, also with separators, stay left to right.
        {"\u05D0\u05D1 123 \u05D2\u05D3", "\u05D3\u05D2 123 \u05D1\u05D0"},
        {"\u05D0 1.5", "1.5 \u05D0"},
        // A paragraph that starts left to right keeps its Latin text first.
        {"abc \u05D0\u05D1\u05D2", "abc \u05D2\u05D1\u05D0"},
        {"abc \u05D0\u05D1\u05D2 def", "abc \u05D2\u05D1\u05D0 def"},
        // European digits after an Arabic letter become Arabic numbers.
        {"\u0627 12", "12 \u0627"},
        // An override turns Latin letters right to left; the codes are not shown.
        {"\u202Eabc\u202C", "cba"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visual(c.logical), c.shown) << c.logical;
}

TEST(BidiParagraph, OnlyRightToLeftTextNeedsReordering)
{
    EXPECT_FALSE(BidiParagraph::needsReordering(codePoints("abc 123 (x)")));
    EXPECT_FALSE(BidiParagraph::needsReordering(codePoints("\u202Aabc\u202C")));
    EXPECT_TRUE(BidiParagraph::needsReordering(codePoints("ab\u05D0")));
    EXPECT_TRUE(BidiParagraph::needsReordering(codePoints("\u0627")));
    EXPECT_TRUE(BidiParagraph::needsReordering(codePoints("\u202Bab")));
}

TEST(BidiParagraph, ExplicitLevelsAreBounded)
{
    // Thirty LREs reach level 60, an RLE level 61; a further RLE would need 63 and is
    // ignored, so the Hebrew letter stays at 61.
    std::vector<uint32_t> text(30, 0x202A);
    text.push_back(0x202B);
    text.push_back(0x202B);
    text.push_back(0x05D0);
    BidiParagraph deep(text);
    EXPECT_EQ(deep.text(), std::vector<uint32_t>{0x05D0});
    EXPECT_EQ(deep.levels(), std::vector<uint8_t>{61});

    // A PDF with no embedding open changes nothing and is removed.
    BidiParagraph unmatched(codePoints("\u202Cab\u05D0"));
    EXPECT_EQ(unmatched.text(), codePoints("ab\u05D0"));
    EXPECT_EQ(unmatched.paragraphLevel(), 0);
    EXPECT_EQ(unmatched.levels(), (std::vector<uint8_t>{0, 0, 1}));
}

TEST(BidiParagraph, LinesAreReorderedOnTheirOwn)
{
    // Broken after the first word: each line shows its own characters reversed, and
    // the space that ends the first line goes to its right-to-left paragraph edge.
    BidiParagraph paragraph(codePoints("\u05D0\u05D1 \u05D2\u05D3"));
    EXPECT_EQ(utf8Of(paragraph.visualLine(0, 3)), " \u05D1\u05D0");
    EXPECT_EQ(utf8Of(paragraph.visualLine(3, 5)), "\u05D3\u05D2");
}

} // namespace
