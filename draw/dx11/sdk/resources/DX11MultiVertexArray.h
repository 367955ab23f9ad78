// The driver's multi-stream vertex array: the shared Direct3D one, binding all streams
// (slots 0-31) in one call.
#pragma once

#include <vector>

#include "DX11Api.h"
#include "DX11InputBuffer.h"
#include "DX11Resource.h"
#include "DX11VertexArray.h"
#include "zdrawd3d/D3DMultiVertexArray.h"

namespace ZDraw {

extern template class D3DMultiVertexArray<DX11Api>;

class DX11MultiVertexArray : public D3DMultiVertexArray<DX11Api> {
public:
    using D3DMultiVertexArray::D3DMultiVertexArray;

    ZUtils::Result bindVertexBuffers() override;

    void releaseDeviceObjects() override;

private:
    std::vector<ID3D11Buffer*> mBindBuffers;
    std::vector<UINT> mBindStrides;
    std::vector<UINT> mBindOffsets;
};

} // namespace ZDraw
