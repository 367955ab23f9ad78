// The Direct3D 10 draw device: the draw contract (zdraw/Renderer.h) followed by the
// driver's own operations, which the driver declares after these. Its library installs
// no factory; it exports getDX10Renderer, which the class id below is bound to.
#pragma once

#include "zdraw/Renderer.h"

namespace ZDraw {

inline constexpr ZUtils::UUID kDX10RendererClass = ZUtils::UUID::literal("{DE8549E8-381D-11DB-BFDA-0003C923BD89}");

class DX10Renderer : public Renderer {
public:
    Z_INTERFACE(DX10Renderer, Renderer, "{CF38A06B-381D-11DB-BFDA-0003C923BD89}");
};

} // namespace ZDraw
