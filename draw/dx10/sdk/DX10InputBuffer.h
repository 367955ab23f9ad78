// The vertex input of a model: what vertex arrays offer to models (binding their vertex
// buffers before a draw) and to vertex programs (input layouts for their code).
#pragma once

#include <stddef.h>

#include "zd3d11/D3D10.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class DX10InputBuffer : public ZUtils::Unknown {
public:
    Z_INTERFACE(DX10InputBuffer, ZUtils::Unknown, "{6514789E-D0BC-11DB-9AF4-0003C923BD89}");
    // A new input layout for a vertex program's code (the caller owns it), or null.
    virtual ID3D10InputLayout* createInputLayout(const void* code, size_t length) = 0;
    // Binds the vertex buffers for the next draw.
    virtual ZUtils::Result bindVertexBuffers() = 0;
    // After a draw.
    virtual ZUtils::Result endDraw() = 0;
    // Whether a stream of per-instance data has vertices.
    virtual bool hasInstanceStreams() = 0;
    // The same question under the device's own name for it.
    bool isInstanced() { return hasInstanceStreams(); }
};

} // namespace ZDraw
