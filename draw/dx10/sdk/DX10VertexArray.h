// The driver's vertex array: the shared Direct3D one, with nothing to do after a draw and no stream of
// per-instance data.
#pragma once

#include "DX10Api.h"
#include "DX10InputBuffer.h"
#include "DX10Resource.h"
#include "zdrawd3d/D3DVertexArray.h"

namespace ZDraw {

extern template class D3DVertexArray<DX10Api>;

class DX10VertexArray : public D3DVertexArray<DX10Api> {
public:
    using D3DVertexArray::D3DVertexArray;

    ZUtils::Result endDraw() override { return ZUtils::kSuccess; }
    bool hasInstanceStreams() override { return false; }
};

} // namespace ZDraw
