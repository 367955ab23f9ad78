/*
 * Breaks text into lines by measuring ever longer pieces of it with the font. The work is done on
 * code points, so that a break can't fall inside a UTF-8 sequence; each piece is converted back
 * with utf8Of() just to be measured.
 */
#include "TextWrapping.h"

#include "zutils/String.h"
#include "zutils/StringIterator.h"

namespace HV {

namespace {

constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kBlank = U' ';

// The pen's advance over the characters [first, last).
float advanceOf(ZScene::Font* font, const std::u32string& text, size_t first, size_t last)
{
    ZScene::TextBounds bounds{};
    font->measureText(utf8Of(text.substr(first, last - first)).c_str(), bounds);
    return bounds.advanceExtent.x;
}

} // namespace

std::u32string codePoints(const char* utf8)
{
    std::u32string out;
    // A null pointer gives the same result as an empty text.
    const ZUtils::String text(utf8 ? utf8 : "");
    for (ZUtils::StringIterator it = text.begin(); it.valid(); ++it)
        out.push_back(*it);
    return out;
}

std::string utf8Of(const std::u32string& text)
{
    if (text.empty())
        return std::string();
    // The length is in bytes, not characters: 5 code points are passed as 20.
    const ZUtils::String converted(text.data(), uint32_t(text.size() * sizeof(char32_t)), ZUtils::String::UTF32);
    return std::string(converted.utf8());
}

std::u32string wrapText(ZScene::Font* font, const std::u32string& text, float maxWidth)
{
    std::u32string wrapped;
    size_t paragraph = 0;
    // The comparison includes the end, so an empty text yields one empty line and "a\n" yields two
    // lines, the second empty.
    while (paragraph <= text.size()) {
        size_t end = text.find(kLineFeed, paragraph);
        if (end == std::u32string::npos)
            end = text.size();
        size_t lineStart = paragraph;
        size_t lastSpace = std::u32string::npos;
        // The measured piece stops before p, so p has to reach `end` for the last character to be
        // counted.
        for (size_t p = paragraph; p <= end; ++p) {
            if (advanceOf(font, text, lineStart, p) > maxWidth) {
                // With characters 1 wide and a width of 3, "ab cd" overflows at p = 4; "ab" is
                // emitted and the next line starts at "c". A blank at the very start of a line is
                // no break, as it would give an empty line.
                if (lastSpace != std::u32string::npos && lastSpace > lineStart) {
                    wrapped += text.substr(lineStart, lastSpace - lineStart) + kLineFeed;
                    lineStart = lastSpace + 1;
                    // The loop's increment moves p on to the new line start, so the characters
                    // after the blank are measured again.
                    p = lastSpace;
                    lastSpace = std::u32string::npos;
                    continue;
                }
                // "abcde" at width 3 overflows at p = 4 and becomes "abc" and "de". A single
                // character that is too wide stays on its line, since breaking before it would
                // only add an empty one.
                if (p - lineStart >= 2) {
                    wrapped += text.substr(lineStart, p - 1 - lineStart) + kLineFeed;
                    lineStart = p - 1;
                    lastSpace = std::u32string::npos;
                }
                continue;
            }
            if (p < end && text[p] == kBlank)
                lastSpace = p;
        }
        wrapped += text.substr(lineStart, end - lineStart) + kLineFeed;
        if (end == text.size())
            break;
        paragraph = end + 1;
    }
    return wrapped;
}

} // namespace HV
