// The standard shader of this device (the shared Direct3D one).
#pragma once

#include "DX11Api.h"
#include "DX11BufferEntry.h"
#include "DX11Model.h"
#include "DX11ProgramImpl.h"
#include "DX11Queries.h"
#include "DX11Sampler.h"
#include "DX11VertexArray.h"
#include "zdrawd3d/D3DStandardShader.h"

namespace ZDraw {

using DX11StandardShader = D3DStandardShader<DX11Api>;

} // namespace ZDraw
