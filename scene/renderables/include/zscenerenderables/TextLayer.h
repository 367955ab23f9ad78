// The text layer: a layer that shows a UTF-8 text inside its rectangle, laid out with
// a point size, line spacing, margin and justification, wrapped at spaces, with
// right-to-left paragraphs reordered and string-table markers ("<!<name>!>")
// replaced. It draws with a texture font, one quad per glyph, or without one with the
// built-in stroke font; the text is clipped to the rectangle and can be scrolled.
//
//     ZUtils::Ptr<ZScene::TextLayer> label(ZScene::CTextLayer::kCLSID);
//     label->setExtent(ZMath::Vec2<float>(0, 0));   // grows to fit its text
//     label->setPointSize(24.0f);
//     label->setText("Score: <!<ScoreLabel>!>");
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/Layer.h"

namespace ZRender {
class UIShader;
}

namespace ZScene {

// The scroll offset of a text layer (two floats).
inline constexpr uint32_t kAttrScrollOffset = 0x3003A;

class TextLayer : public Layer {
public:
    Z_INTERFACE(TextLayer, Layer, "{06793FC3-FEEE-11D7-80CF-000D6104A52E}");

    enum Justification : uint8_t { Left = 0, Right = 1, Centered = 2 };

    // UTF-8, owned by the layer.
    virtual const char* getText() = 0;
    // Line feeds separate paragraphs.
    virtual ZUtils::Result setText(const char* utf8) = 0;
    // *out is written only when a font is set.
    virtual ZUtils::Result getFont(Font** out) = 0;
    // Null draws with the stroke font.
    virtual ZUtils::Result setFont(Font* font) = 0;
    virtual float getPointSize() = 0;
    virtual ZUtils::Result setPointSize(float size) = 0;
    virtual float getLineSpacing() = 0;
    virtual ZUtils::Result setLineSpacing(float spacing) = 0;
    virtual float getMargin() = 0;
    virtual ZUtils::Result setMargin(float margin) = 0;
    virtual uint8_t getJustification() = 0;
    virtual ZUtils::Result setJustification(uint8_t justification) = 0;
    // Four channels 0 to 1.
    virtual ZUtils::Result getColor(ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result setColor(const ZMath::Vec4f& color) = 0;
    virtual bool isCameraAligned() = 0;
    virtual ZUtils::Result setCameraAligned(bool aligned) = 0;
    // The text's size with margins (measured first when not yet known).
    virtual ZUtils::Result getTextExtent(ZMath::Vec2<float>& out) = 0;
    virtual float getWrapping() = 0;
    // Lines wrap at this width when it is wider than the extent.
    virtual ZUtils::Result setWrapping(float width) = 0;
    virtual ZUtils::Result getScroll(ZMath::Vec2<float>& out) = 0;
    // Clamped to [0, extent]; 1 when the clamped offset is the one held.
    virtual ZUtils::Result setScroll(const ZMath::Vec2<float>& offset) = 0;
    virtual ZUtils::Result setIntersectable(bool intersectable) = 0;
    virtual bool isIntersectable() = 0;
    // The layer's UI shader, made when first asked for.
    virtual ZUtils::Result getShader(ZRender::UIShader** out) = 0;
};

struct CTextLayer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{06793FC5-FEEE-11D7-80CF-000D6104A52E}");
};

} // namespace ZScene
