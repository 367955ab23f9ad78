/*
 * Turns a UTF-8 text into lines, a content size and, on request, indexed glyph vertices in layer
 * units. The public overloads wrap their font in a small glyph adapter and pass it to one shared
 * template, which splits the text into paragraphs, breaks these into lines, measures them and then
 * places the glyphs. Measuring comes first because automatic extents and the justification depend
 * on the line widths. Both passes scale font units by the same factor, and the measured extent
 * goes back to the caller through the placement.
 */
#include "zscenerenderables/TextLayout.h"

#include <float.h>

#include <algorithm>

#include "zscenerenderables/BidiParagraph.h"
#include "zutils/String.h"

namespace ZScene {

namespace {

using CodePoints = std::vector<uint32_t>;

// These overloads hide that font tables expose fields and a font object exposes methods, so one
// TextureGlyphs template serves both.
float heightOf(const FontTables& font)
{
    return font.height;
}
float heightOf(Font& font)
{
    return font.getHeight();
}
float ascenderOf(const FontTables& font)
{
    return font.ascender;
}
float ascenderOf(Font& font)
{
    return font.getAscender();
}

// Glyphs of a texture font (its tables, or a font object): kerning, metrics with the
// white-rectangle fallback, and one textured quad (two triangles) per glyph.
template <typename TextureFont>
struct TextureGlyphs {
    TextureFont& font;

    float height() const { return heightOf(font); }
    float ascender() const { return ascenderOf(font); }
    bool kerning(uint32_t previous, uint32_t code, ZMath::Vec2<float>& offset) const
    {
        return font.getKerning(previous, code, offset);
    }
    float advance(uint32_t code) const
    {
        GlyphMetrics m;
        font.getGlyphMetrics(code, m);
        return m.advance.x;
    }
    // False when the vertices would overflow 16-bit indices.
    bool emit(uint32_t code, float& x, float y, float scale, TextLayout& out) const
    {
        GlyphMetrics m;
        GlyphImage image;
        // A glyph that cannot be had is passed over without a quad or a pen move; true lets the
        // rest of the line go on.
        if (!font.getGlyph(code, m, image, true))
            return true;
        // Checked before anything is written, so a glyph is either complete or absent.
        if (out.vertices.size() + 4 > TextLayout::kMaxVertices)
            return false;
        uint16_t base = uint16_t(out.vertices.size());
        float left = x + scale * m.extentMin.x, right = x + scale * m.extentMax.x;
        // Layer y points up, so the larger y is the top edge, and it is paired with the image's
        // min.y.
        float top = y + scale * m.extentMax.y, bottom = y + scale * m.extentMin.y;
        out.vertices.push_back({left, top, image.min.x, image.min.y});
        out.vertices.push_back({right, top, image.max.x, image.min.y});
        out.vertices.push_back({right, bottom, image.max.x, image.max.y});
        out.vertices.push_back({left, bottom, image.min.x, image.max.y});
        // Two triangles share the diagonal from corner 0 to corner 2. The third quad has base 8
        // and adds 8, 9, 10 and 8, 10, 11.
        for (uint16_t k : {0, 1, 2, 0, 2, 3})
            out.indices.push_back(uint16_t(base + k));
        // x is the caller's pen, moved on for the next glyph; y is a copy and stays.
        x += scale * m.advance.x;
        return true;
    }
};

// Glyphs of the stroke font: no kerning, one line list per glyph.
struct StrokeGlyphs {
    StrokeFont& font;

    float height() const { return StrokeFont::kAscent - StrokeFont::kDescent; }
    float ascender() const { return StrokeFont::kAscent; }
    bool kerning(uint32_t, uint32_t, ZMath::Vec2<float>&) const { return false; }
    float advance(uint32_t code) const { return font.glyph(code).advance; }
    bool emit(uint32_t code, float& x, float y, float scale, TextLayout& out) const
    {
        const StrokeFont::Glyph& glyph = font.glyph(code);
        // The vertex count differs by glyph, so the whole glyph is checked at once.
        if (out.vertices.size() + glyph.vertices.size() > TextLayout::kMaxVertices)
            return false;
        uint16_t base = uint16_t(out.vertices.size());
        for (const ZMath::Vec2<float>& point : glyph.vertices)
            out.vertices.push_back({x + scale * point.x, y + scale * point.y, 0.0f, 0.0f});
        // Segments number the points within their glyph; adding base turns them into positions in
        // the shared vertex list, two per line.
        for (const auto& segment : glyph.segments) {
            out.indices.push_back(uint16_t(base + segment.first));
            out.indices.push_back(uint16_t(base + segment.second));
        }
        x += scale * glyph.advance;
        return true;
    }
};

// The largest pen x reached over [begin, end), scaled to layer units.
template <typename Glyphs>
float advanceWidth(const Glyphs& glyphs, float scale, const uint32_t* begin, const uint32_t* end)
{
    // The maximum is kept because negative kerning or advances can pull the pen back. Advances of
    // 10 and 8 with a kerning of -3 give 15 at scale 1. A previous code of 0 means there is no
    // pair to kern yet.
    float pen = 0.0f, widest = 0.0f;
    uint32_t previous = 0;
    for (const uint32_t* c = begin; c != end; ++c) {
        ZMath::Vec2<float> offset;
        if (previous != 0 && glyphs.kerning(previous, *c, offset))
            pen += scale * offset.x;
        pen += scale * glyphs.advance(*c);
        widest = std::max(widest, pen);
        previous = *c;
    }
    return widest;
}

// Half-open positions in the paragraph's code points: end is not part of the line.
struct LineRange {
    size_t begin, end;
};

// Fills each line greedily and breaks at the last space that fitted. With characters 10 wide and
// 35 available, "ab cd" overflows at "ab c" and gives [0, 2) and [3, 5). Without a space the line
// breaks before the overflowing character: "abcd" in 25 gives [0, 2) and [2, 4).
template <typename Glyphs>
std::vector<LineRange> breakParagraph(const Glyphs& glyphs, float scale, float available, const CodePoints& text)
{
    std::vector<LineRange> lines;
    const uint32_t* chars = text.data();
    size_t count = text.size(), start = 0;
    size_t breakAt = SIZE_MAX;
    for (size_t p = start + 1; p <= count; ++p) {
        if (advanceWidth(glyphs, scale, chars + start, chars + p) > available) {
            size_t lineStart = start, lineEnd;
            if (breakAt != SIZE_MAX) {
                lineEnd = breakAt; // the space at the break is dropped
                start = breakAt + 1;
            } else if (p - start >= 2) {
                lineEnd = start = p - 1;
            } else {
                continue; // one character wider than the line stands alone
            }
            lines.push_back({lineStart, lineEnd});
            breakAt = SIZE_MAX;
            // The loop's increment moves on to start + 1, so the new line is measured from its
            // first character.
            p = start;
            continue;
        }
        // p is at least start + 1 here, so a break at a space never leaves an empty line before
        // it.
        if (p < count && chars[p] == ' ')
            breakAt = p;
    }
    // Added even when nothing is left, so an empty paragraph still takes up one line.
    lines.push_back({start, count});
    return lines;
}

// The lines of one paragraph in display order: a paragraph with right-to-left text is
// broken from its logical order and each line reordered on its own.
template <typename Glyphs>
void paragraphLines(const Glyphs& glyphs, float scale, float available, const CodePoints& paragraph,
                    std::vector<CodePoints>& lines)
{
    if (!BidiParagraph::needsReordering(paragraph)) {
        for (LineRange line : breakParagraph(glyphs, scale, available, paragraph))
            lines.emplace_back(paragraph.begin() + long(line.begin), paragraph.begin() + long(line.end));
        return;
    }
    // The ranges count positions in bidi.text(), so the lines must be taken from this same object.
    BidiParagraph bidi(paragraph);
    for (LineRange line : breakParagraph(glyphs, scale, available, bidi.text()))
        lines.push_back(bidi.visualLine(line.begin, line.end));
}

template <typename Glyphs>
bool layoutWith(const Glyphs& glyphs, TextLayout& out, const char* utf8, const TextStyle& style,
                LayerPlacement& placement, bool buildQuads)
{
    // With automatic width only newlines break lines. Otherwise the larger value wins: a wrapping
    // of 50 in an extent of 200 breaks at 200.
    float wrap = style.autoWidth ? FLT_MAX : style.wrapping;
    wrap = std::max(wrap, placement.extent.x);
    // Margins of 10 in a width of 20 leave no room. This returns before the output or the
    // placement is touched, so the previous layout stays.
    if (2.0f * style.margin >= wrap)
        return false;
    float scale = style.pointSize / glyphs.height();
    float lineStep = style.pointSize + style.lineSpacing;

    // Starts with one paragraph, so an empty text still has one line and a height.
    std::vector<CodePoints> paragraphs(1);
    ZUtils::String text(utf8);
    for (ZUtils::StringIterator it = text.begin(); it.valid(); ++it) {
        // A newline opens a paragraph only if something follows: "a\n" is one paragraph, "a\n\n"
        // is two, the second empty.
        if (*it == 10) {
            ZUtils::StringIterator next = it;
            if ((++next).valid())
                paragraphs.emplace_back();
        } else {
            paragraphs.back().push_back(*it);
        }
    }

    out.lines.clear();
    for (const CodePoints& paragraph : paragraphs)
        paragraphLines(glyphs, scale, wrap - 2.0f * style.margin, paragraph, out.lines);

    std::vector<float> widths;
    float widest = 0.0f;
    for (const CodePoints& line : out.lines) {
        widths.push_back(advanceWidth(glyphs, scale, line.data(), line.data() + line.size()));
        widest = std::max(widest, widths.back());
    }
    // Every line counts a full step, the last included: three lines at point size 12, spacing 2
    // and margin 4 give 8 + 3 * 14 = 50.
    out.contentSize = {2.0f * style.margin + widest, 2.0f * style.margin + float(out.lines.size()) * lineStep};
    if (style.autoWidth)
        placement.extent.x = out.contentSize.x;
    if (style.autoHeight)
        placement.extent.y = out.contentSize.y;
    // When only measuring, the vertices, indices and truncated flag of the last full build stay as
    // they are.
    if (!buildQuads)
        return true;

    out.vertices.clear();
    out.indices.clear();
    out.truncated = false;
    // Taken after the automatic extents were filled in, since the rectangle is derived from them.
    LayerRectangle r = placement.rectangle();
    // The first baseline lies below the top edge by the margin and the scaled ascender: y1 = 100,
    // ascender 40, scale 0.25 and margin 4 give 86. Each line then goes down by lineStep.
    float baseline = r.y1 - scale * glyphs.ascender() - style.margin;
    for (size_t i = 0; i < out.lines.size(); ++i, baseline -= lineStep) {
        float x = 0.0f;
        switch (style.justification) {
        case TextStyle::Left:
            x = r.x0 + style.margin;
            break;
        case TextStyle::Right:
            x = r.x1 - widths[i] - style.margin;
            break;
        case TextStyle::Centered:
            x = (r.x0 + r.x1 - widths[i]) / 2.0f;
            break;
        default:
            break;
        }
        // Restarts for each line, so vertical kerning shifts add up within a line but do not carry
        // over.
        float y = baseline;
        uint32_t previous = 0;
        for (uint32_t code : out.lines[i]) {
            ZMath::Vec2<float> offset;
            if (previous != 0 && glyphs.kerning(previous, code, offset)) {
                x += scale * offset.x;
                y += scale * offset.y;
            }
            previous = code;
            if (!glyphs.emit(code, x, y, scale, out)) {
                // Glyphs placed so far remain valid and can be drawn, so this is a success with a
                // flag, not a failure.
                out.truncated = true;
                return true;
            }
        }
    }
    return true;
}

} // namespace

bool TextLayout::layout(const FontTables& font, const char* utf8, const TextStyle& style, LayerPlacement& placement,
                        bool buildQuads)
{
    return layoutWith(TextureGlyphs<const FontTables>{font}, *this, utf8, style, placement, buildQuads);
}

bool TextLayout::layout(Font& font, const char* utf8, const TextStyle& style, LayerPlacement& placement,
                        bool buildQuads)
{
    return layoutWith(TextureGlyphs<Font>{font}, *this, utf8, style, placement, buildQuads);
}

// Here the indices form pairs for a line list, not triangles, so the caller must draw them with
// the matching primitive.
bool TextLayout::layout(StrokeFont& font, const char* utf8, const TextStyle& style, LayerPlacement& placement,
                        bool buildQuads)
{
    return layoutWith(StrokeGlyphs{font}, *this, utf8, style, placement, buildQuads);
}

} // namespace ZScene
