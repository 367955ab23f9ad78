// The standard shader of this device (the shared Direct3D one).
#pragma once

#include "DX10Api.h"
#include "DX10BufferEntry.h"
#include "DX10Model.h"
#include "DX10ProgramImpl.h"
#include "DX10Sampler.h"
#include "DX10StateBlock.h"
#include "DX10VertexArray.h"
#include "zdrawd3d/D3DStandardShader.h"

namespace ZDraw {

using DX10StandardShader = D3DStandardShader<DX10Api>;

} // namespace ZDraw
