// Laying a UTF-8 text out inside a layer's rectangle with a texture font or the stroke
// font: paragraphs
// split at line feeds, lines broken at the last space that fits (or before the
// character that overflows), paragraphs with right-to-left text reordered line by line
// (BidiParagraph.h), the content size that automatic extents take, the first
// baseline below the top edge, left, right or centred lines, and the glyphs: with a
// texture font one textured quad per glyph (two triangles of 16-bit indices) with
// kerning between neighbours, with the stroke font a line list per glyph.
#pragma once

#include <stdint.h>

#include <vector>

#include "zscenerenderables/Font.h"
#include "zscenerenderables/FontTables.h"
#include "zscenerenderables/LayerPlacement.h"
#include "zscenerenderables/StrokeFont.h"

namespace ZScene {

struct TextStyle {
    enum Justification : uint8_t { Left = 0, Right = 1, Centered = 2 };

    float pointSize = 32.0f;  // character height in layer units
    float lineSpacing = 0.0f; // extra space between lines
    float margin = 0.0f;      // space between the text and each edge
    uint8_t justification = Left;
    float wrapping = 0.0f;   // wrap width when larger than the extent's width
    bool autoWidth = false;  // the extent's width becomes the content width
    bool autoHeight = false; // the extent's height becomes the content height
};

struct TextVertex {
    float x, y;
    float u, v;
};

class TextLayout {
public:
    // One layer's index range: 16-bit indices reach this many vertices.
    static constexpr size_t kMaxVertices = 65536;

    // Lays `utf8` out for `placement` (whose extent takes the content size where the
    // style asks for it). With `buildQuads` the glyph quads are made too. False, with
    // the previous result kept, when the margins leave no room (2 × margin not below
    // the wrap width).
    bool layout(const FontTables& font, const char* utf8, const TextStyle& style, LayerPlacement& placement,
                bool buildQuads);
    bool layout(Font& font, const char* utf8, const TextStyle& style, LayerPlacement& placement, bool buildQuads);
    // The same with the stroke font: glyph units scaled by pointSize / 38, ascent 26,
    // the vertices (texture coordinates 0) joined in pairs by the indices.
    bool layout(StrokeFont& font, const char* utf8, const TextStyle& style, LayerPlacement& placement, bool buildQuads);

    // Each line's code points, top to bottom.
    std::vector<std::vector<uint32_t>> lines;
    ZMath::Vec2<float> contentSize{0.0f, 0.0f};
    std::vector<TextVertex> vertices;
    std::vector<uint16_t> indices;
    // Whether the glyphs stopped at the 16-bit index limit.
    bool truncated = false;
};

} // namespace ZScene
