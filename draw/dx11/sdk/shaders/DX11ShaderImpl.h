// The programmable shader of this device: the shared Direct3D one, which also runs
// compute dispatches with its program.
#pragma once

#include "DX11Api.h"
#include "DX11BufferEntry.h"
#include "DX11Model.h"
#include "DX11ProgramImpl.h"
#include "DX11Queries.h"
#include "DX11Sampler.h"
#include "DX11TextureBase.h"
#include "zdraw/DX11Program.h"
#include "zdrawd3d/D3DProgrammableShader.h"

namespace ZDraw {

class DX11ShaderImpl : public D3DProgrammableShader<DX11Api, DX11ProgrammableShader> {
public:
    using D3DProgrammableShader::D3DProgrammableShader;

    ZUtils::Result runCompute(ComputeModel* model) override;
};

} // namespace ZDraw
