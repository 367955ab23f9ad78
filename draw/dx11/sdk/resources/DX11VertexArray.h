// The driver's vertex array: the shared Direct3D one, with no stream of per-instance data.
#pragma once

#include "DX11Api.h"
#include "DX11InputBuffer.h"
#include "DX11Resource.h"
#include "zdrawd3d/D3DVertexArray.h"

namespace ZDraw {

extern template class D3DVertexArray<DX11Api>;

class DX11VertexArray : public D3DVertexArray<DX11Api> {
public:
    using D3DVertexArray::D3DVertexArray;

    bool hasInstanceStreams() override { return false; }
};

} // namespace ZDraw
