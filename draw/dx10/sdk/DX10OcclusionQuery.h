// The driver's occlusion query: the shared Direct3D one, over queries that run
// themselves.
#pragma once

#include "DX10Api.h"
#include "zdrawd3d/D3DOcclusionQuery.h"

namespace ZDraw {

using DX10OcclusionQuery = D3DOcclusionQuery<DX10Api>;

} // namespace ZDraw
