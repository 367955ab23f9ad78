// The vertex input of a model: what vertex arrays and multi-stream vertex arrays offer
// to models (binding their vertex buffers before a draw) and to vertex programs
// (input layouts for their byte code).
#pragma once

#include <stddef.h>

#include "zd3d11/D3D11.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class DX11InputBuffer : public ZUtils::Unknown {
public:
    Z_INTERFACE(DX11InputBuffer, ZUtils::Unknown, "{C3AE4879-EE68-11DF-A76F-90FBA6984601}");
    // A new input layout for a vertex program's byte code (the caller owns it), or null.
    virtual ID3D11InputLayout* createInputLayout(const void* byteCode, size_t length) = 0;
    // Binds the vertex buffers for the next draw.
    virtual ZUtils::Result bindVertexBuffers() = 0;
    // Whether a stream of per-instance data has vertices.
    virtual bool hasInstanceStreams() = 0;
};

} // namespace ZDraw
