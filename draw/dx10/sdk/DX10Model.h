// A model of this device (the shared Direct3D model).
#pragma once

#include "DX10Api.h"
#include "DX10BufferEntry.h"
#include "DX10InputBuffer.h"
#include "DX10MultiVertexArray.h"
#include "DX10Resource.h"
#include "zdrawd3d/D3DModel.h"

namespace ZDraw {

class DX10Model final : public D3DModel<DX10Api> {
public:
    using D3DModel::D3DModel;
};

} // namespace ZDraw
