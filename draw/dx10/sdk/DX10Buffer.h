// A colour or depth surface (the shared Direct3D one): one level and slice of a 2D
// texture with the view that draws into it.
#pragma once

#include "DX10Api.h"
#include "zdrawd3d/D3DBuffer.h"

namespace ZDraw {

using DX10Buffer = D3DBuffer<DX10Api>;

} // namespace ZDraw
