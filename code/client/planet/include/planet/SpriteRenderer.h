// The sprite renderer ("HV::CSpriteRenderer"): draws one rectangle of the current
// render target with a shader's parameter block. Positions are in the target's unit
// square ((0, 0) its first texel row's first texel, (1, 1) the far corner); the
// texture rectangle gives the first texture coordinate set at those corners.
//
//     ZUtils::Ptr<HV::SpriteRenderer> sprites(HV::kSpriteRendererClass);
//     const float whole[4] = {0, 0, 1, 1};
//     sprites->render(whole, whole, drawShader, renderer);
#pragma once

#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class SpriteRenderer : public ZUtils::Unknown {
public:
    Z_INTERFACE(SpriteRenderer, ZUtils::Unknown, "{0807E860-23CF-11DB-9069-00FF90B54E33}");
    // Rectangles as x0, y0, x1, y1; the shader draws the two triangles with its back
    // faces kept.
    virtual ZUtils::Result render(const float position[4], const float texture[4], ZDraw::Shader* parameters,
                                  ZDraw::Renderer* renderer) = 0;
};

inline constexpr ZUtils::UUID kSpriteRendererClass = ZUtils::UUID::literal("{0807E861-23CF-11DB-9069-00FF90B54E33}");

} // namespace HV
