// The driver's multi-stream vertex array: the shared Direct3D one, binding each
// stream's vertex buffer at its slot (slots 0-15).
#pragma once

#include "DX10Api.h"
#include "DX10InputBuffer.h"
#include "DX10Resource.h"
#include "DX10VertexArray.h"
#include "zdrawd3d/D3DMultiVertexArray.h"

namespace ZDraw {

extern template class D3DMultiVertexArray<DX10Api>;

class DX10MultiVertexArray : public D3DMultiVertexArray<DX10Api> {
public:
    using D3DMultiVertexArray::D3DMultiVertexArray;

    // Binds every stream's vertex buffer at its slot.
    ZUtils::Result bindVertexBuffers() override;
    ZUtils::Result endDraw() override { return ZUtils::kSuccess; }

    void releaseDeviceObjects() override { forgetCounts(); }
};

} // namespace ZDraw
