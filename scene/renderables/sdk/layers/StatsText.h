// The texts of a statistics row: the statistics layer lays out rows of a key text and
// a value text and leaves laying out and drawing the text itself to text layers. A
// StatsText is one such text layer node as the statistics layer drives it (tests give
// texts of a fixed measure instead).
#pragma once

#include <stdint.h>

#include <memory>

#include "zmath/Vec4f.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/Layer.h"
#include "zutils/Ptr.h"

namespace ZScene {

// What every text of a statistics layer shares.
struct StatsTextStyle {
    // Null for the stroke font.
    Font* font = nullptr;
    float pointSize = 0.0f;
    float lineSpacing = 0.0f;
    float margin = 0.0f;
    ZMath::Vec4f color;
    uint32_t phase = 0;
    uint32_t sortKey = 0;
};

class StatsText {
public:
    virtual ~StatsText() = default;

    // The text layer node (not counted: the text holds it).
    virtual Layer* layer() = 0;
    // Font, point size, line spacing, margin, colour, phase and sort key.
    virtual void setStyle(const StatsTextStyle& style) = 0;
    // A single line that does not wrap.
    virtual void setUnwrapped() = 0;
    virtual void setText(const char* text) = 0;
    // The width and height the laid-out text takes.
    virtual ZMath::Vec2<float> textExtent() = 0;
};

// Makes one text of a row; null when no text layer can be made.
using StatsTextMaker = std::unique_ptr<StatsText> (*)();

// The maker the statistics layers of the factory use: a new text layer.
std::unique_ptr<StatsText> makeTextLayerText();

} // namespace ZScene
