// The cached geometry of one control, in the control's own pixels (origin at its
// top-left corner, y downwards): coloured lines, rectangles with a colour per corner
// and textured rectangles (pictures and glyphs). It is drawn as at most one line
// model, one coloured triangle model and one textured model per texture.
//
//     ZUtils::Ptr<HV::UIDrawBlock> block(HV::kUIDrawBlockClass);
//     block->addRect(ZMath::Box2f(...), ZMath::Vec4f(0.2f, 0.3f, 0.45f, 1.0f));
//     block->addText(box, white, font, 17.5f, "Settings", HV::kTextLeft | HV::kTextTop);
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Vector.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class RenderContext;
class ShaderProfile;
class Texture;
} // namespace ZRender
namespace ZScene {
class Font;
}

namespace HV {

// Alignment of UIDrawBlock::addText: bits 0-1 horizontal, bits 2-3 vertical.
enum UITextAlignment : uint32_t {
    kTextLeft = 0,
    kTextCentred = 1,
    kTextRight = 2,
    kTextTop = 0,
    kTextMiddle = 4,
    kTextBottom = 8,
};

class UIDrawBlock : public ZUtils::Unknown {
public:
    Z_INTERFACE(UIDrawBlock, ZUtils::Unknown, "{8F762DAB-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    virtual ZUtils::Result addLine(const ZMath::Vec2<float>& from, const ZMath::Vec2<float>& to,
                                   const ZMath::Vec4f& fromColour, const ZMath::Vec4f& toColour) = 0;
    virtual ZUtils::Result addGradientRect(const ZMath::Box2f& rectangle, const ZMath::Vec4f& topLeft,
                                           const ZMath::Vec4f& topRight, const ZMath::Vec4f& bottomLeft,
                                           const ZMath::Vec4f& bottomRight) = 0;
    virtual ZUtils::Result addRect(const ZMath::Box2f& rectangle, const ZMath::Vec4f& colour) = 0;
    // Each character is looked up by its code point (the font's substitute glyph for
    // those it lacks); a line feed starts the next line at x = 0.
    virtual ZUtils::Result addText(const ZMath::Box2f& rectangle, const ZMath::Vec4f& colour, ZScene::Font* font,
                                   float scale, const char* utf8, uint32_t alignment) = 0;
    // The texture's v axis runs opposite to y: the rectangle's top edge samples the
    // texture rectangle's maximum v.
    virtual ZUtils::Result addTexturedRect(const ZMath::Box2f& rectangle, const ZMath::Box2f& textureRectangle,
                                           const ZMath::Vec4f& colour, ZRender::Texture* texture) = 0;
    // Draws the block with the render pass's arguments, multiplied by `opacity`.
    virtual ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, uint32_t phase, float opacity) = 0;
};

inline constexpr ZUtils::UUID kUIDrawBlockClass = ZUtils::UUID::literal("{8F762DAC-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
