// Up to 8 colour buffers and one depth buffer of one extent (the shared Direct3D render
// target).
#pragma once

#include "DX11Api.h"
#include "zdrawd3d/D3DRenderTarget.h"

namespace ZDraw {

using DX11RenderTarget = D3DRenderTarget<DX11Api>;

} // namespace ZDraw
