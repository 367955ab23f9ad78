// The programmable shader of this device (the shared Direct3D one).
#pragma once

#include "DX10Api.h"
#include "DX10BufferEntry.h"
#include "DX10Model.h"
#include "DX10ProgramImpl.h"
#include "DX10Sampler.h"
#include "DX10StateBlock.h"
#include "DX10TextureBase.h"
#include "zdraw/DX10Program.h"
#include "zdrawd3d/D3DProgrammableShader.h"

namespace ZDraw {

using DX10ShaderImpl = D3DProgrammableShader<DX10Api, DX10ProgrammableShader>;

} // namespace ZDraw
