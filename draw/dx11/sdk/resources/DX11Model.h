// A model of this device (the shared Direct3D model).
#pragma once

#include "DX11Api.h"
#include "DX11BufferEntry.h"
#include "DX11InputBuffer.h"
#include "DX11MultiVertexArray.h"
#include "DX11Resource.h"
#include "zdrawd3d/D3DModel.h"

namespace ZDraw {

class DX11Model final : public D3DModel<DX11Api> {
public:
    using D3DModel::D3DModel;
};

} // namespace ZDraw
