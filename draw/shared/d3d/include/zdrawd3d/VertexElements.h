// The vertex element types and semantics of the draw contract as the Direct3D devices
// lay out their input: each element type's size and DXGI format, and each semantic's
// HLSL name.
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"

namespace ZDraw {

// Size in bytes and Direct3D format of a vertex element type; 0 and unknown beyond the
// seven types.
uint32_t vertexElementSize(uint32_t type);
DXGI_FORMAT vertexElementFormat(uint32_t type);
// The HLSL semantic name of a semantic (position 0 is "SV_Position"); null when unknown.
const char* vertexSemanticName(uint32_t semantic, uint32_t semanticIndex);

} // namespace ZDraw
