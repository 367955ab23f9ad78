/*
 * Breaks a UTF-8 text into lines that fit a layer and, on request, builds a textured quad per
 * glyph. The text is split at line feeds, and breakParagraph cuts the paragraphs by the widths
 * that advanceWidth measures. The content size follows from the lines and is written to the
 * placement where the style sizes an axis automatically. The placement's rectangle is asked for
 * after that, so the quads are positioned in the final size.
 */
#include "zscene/TextLayout.h"

#include <float.h>

#include <algorithm>

#include "zutils/String.h"

namespace ZScene {

namespace {

using CodePoints = std::vector<uint32_t>;

// The largest pen x reached over [begin, end), scaled to layer units.
float advanceWidth(const FontTables& font, float scale, const uint32_t* begin, const uint32_t* end)
{
    // Starting from 0 keeps the result from going negative and gives 0 for an empty range. Taking
    // the maximum matters when kerning or an advance moves the pen back.
    float pen = 0.0f, widest = 0.0f;
    uint32_t previous = 0;
    for (const uint32_t* c = begin; c != end; ++c) {
        ZMath::Vec2<float> offset;
        if (previous != 0 && font.getKerning(previous, *c, offset))
            pen += scale * offset.x;
        GlyphMetrics m;
        font.getGlyphMetrics(*c, m);
        pen += scale * m.advance.x;
        widest = std::max(widest, pen);
        previous = *c;
    }
    return widest;
}

// Greedy breaking: the line grows by one character until it is too wide, then ends at the last
// space seen. With characters 1 wide and 5 available, "ab cde" is too wide at p = 6, so "ab" is
// cut at the space and "cde" follows. An empty paragraph still gives one empty line.
void breakParagraph(const FontTables& font, float scale, float available, const CodePoints& text,
                    std::vector<CodePoints>& lines)
{
    const uint32_t* chars = text.data();
    size_t count = text.size(), start = 0;
    size_t breakAt = SIZE_MAX;
    for (size_t p = start + 1; p <= count; ++p) {
        if (advanceWidth(font, scale, chars + start, chars + p) > available) {
            size_t lineStart = start, lineEnd;
            if (breakAt != SIZE_MAX) {
                lineEnd = breakAt; // the space at the break is dropped
                start = breakAt + 1;
            } else if (p - start >= 2) {
                // No space to break at: the character that did not fit starts the next line, so
                // "abcdefg" with room for 5 gives "abcde" and "fg".
                lineEnd = start = p - 1;
            } else {
                continue; // one character wider than the line stands alone
            }
            lines.emplace_back(chars + lineStart, chars + lineEnd);
            breakAt = SIZE_MAX;
            // The loop's increment turns this into start + 1, so measuring resumes with the new
            // line's first character.
            p = start;
            continue;
        }
        if (p < count && chars[p] == ' ')
            breakAt = p;
    }
    lines.emplace_back(chars + start, chars + count);
}

} // namespace

bool TextLayout::layout(const FontTables& font, const char* utf8, const TextStyle& style, LayerPlacement& placement,
                        bool buildQuads)
{
    float wrap = style.autoWidth ? FLT_MAX : style.wrapping;
    wrap = std::max(wrap, placement.extent.x);
    // Margins that leave no room fail before the lines, the quads or the placement are touched.
    if (2.0f * style.margin >= wrap)
        return false;
    float scale = style.pointSize / font.height;
    float lineStep = style.pointSize + style.lineSpacing;

    std::vector<CodePoints> paragraphs(1);
    ZUtils::String text(utf8);
    for (ZUtils::StringIterator it = text.begin(); it.valid(); ++it) {
        if (*it == 10) {
            ZUtils::StringIterator next = it;
            // A line feed at the very end opens no paragraph: "a\n" stays one line, while "a\nb"
            // gives two.
            if ((++next).valid())
                paragraphs.emplace_back();
        } else {
            paragraphs.back().push_back(*it);
        }
    }

    lines.clear();
    for (const CodePoints& paragraph : paragraphs)
        breakParagraph(font, scale, wrap - 2.0f * style.margin, paragraph, lines);

    std::vector<float> widths;
    float widest = 0.0f;
    for (const CodePoints& line : lines) {
        widths.push_back(advanceWidth(font, scale, line.data(), line.data() + line.size()));
        widest = std::max(widest, widths.back());
    }
    // A line step is counted for the last line too: 3 lines of 20 points with spacing 4 and margin
    // 5 are 10 + 72 = 82 high.
    contentSize = {2.0f * style.margin + widest, 2.0f * style.margin + float(lines.size()) * lineStep};
    if (style.autoWidth)
        placement.extent.x = contentSize.x;
    if (style.autoHeight)
        placement.extent.y = contentSize.y;
    if (!buildQuads)
        return true;

    vertices.clear();
    indices.clear();
    LayerRectangle r = placement.rectangle();
    float baseline = r.y1 - scale * font.ascender - style.margin;
    for (size_t i = 0; i < lines.size(); ++i, baseline -= lineStep) {
        float x = 0.0f;
        switch (style.justification) {
        case TextStyle::Left: x = r.x0 + style.margin; break;
        case TextStyle::Right: x = r.x1 - widths[i] - style.margin; break;
        case TextStyle::Centered: x = (r.x0 + r.x1 - widths[i]) / 2.0f; break;
        default: break;
        }
        float y = baseline;
        uint32_t previous = 0;
        for (uint32_t code : lines[i]) {
            ZMath::Vec2<float> offset;
            if (previous != 0 && font.getKerning(previous, code, offset)) {
                x += scale * offset.x;
                y += scale * offset.y;
            }
            previous = code;
            GlyphMetrics m;
            GlyphImage image;
            if (!font.getGlyph(code, m, image, true))
                continue;
            // Checked before the four vertices are added, so no glyph gets part of a quad.
            // Reaching the limit still counts as success, with the lines and the content size
            // complete.
            if (vertices.size() + 4 > kMaxVertices)
                return true;
            uint16_t base = uint16_t(vertices.size());
            float left = x + scale * m.extentMin.x, right = x + scale * m.extentMax.x;
            float top = y + scale * m.extentMax.y, bottom = y + scale * m.extentMin.y;
            vertices.push_back({left, top, image.min.x, image.min.y});
            vertices.push_back({right, top, image.max.x, image.min.y});
            vertices.push_back({right, bottom, image.max.x, image.max.y});
            vertices.push_back({left, bottom, image.min.x, image.max.y});
            // Two triangles share the diagonal from top left to bottom right; the second glyph,
            // with base 4, gets 4, 5, 6, 4, 6, 7.
            for (uint16_t k : {0, 1, 2, 0, 2, 3})
                indices.push_back(uint16_t(base + k));
            x += scale * m.advance.x;
        }
    }
    return true;
}

} // namespace ZScene
