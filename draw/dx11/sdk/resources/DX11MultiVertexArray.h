// A multi-stream vertex array: vertex arrays of this driver bound as separate input
// streams (slots 0-31) of three kinds, kind 2 holding per-instance data, and named
// fields that map onto components of those streams.
#pragma once

#include <stdint.h>

#include <vector>

#include "DX11InputBuffer.h"
#include "DX11Resource.h"
#include "DX11VertexArray.h"
#include "zdraw/Geometry.h"
#include "zutils/Implement.h"
#include "zdrawd3d/MultiStreamArray.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11MultiVertexArray
    : public MultiStreamArray<ZUtils::Implement<MultiVertexArray, DX11InputBuffer, DX11MultiVertexArrayIdentity>,
                              DX11VertexArray, DX11VertexArrayIdentity>,
      public DX11Resource {
public:
    static constexpr uint32_t kMaxStreams = 32;

    explicit DX11MultiVertexArray(DX11RendererImpl* renderer);
    ~DX11MultiVertexArray() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;

    ID3D11InputLayout* createInputLayout(const void* byteCode, size_t length) override;
    ZUtils::Result bindVertexBuffers() override;
    bool hasInstanceStreams() override { return getVertexCount(kInstanceStream) != 0; }

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

private:
    DX11RendererImpl* mRenderer;
    std::vector<ID3D11Buffer*> mBindBuffers;
    std::vector<UINT> mBindStrides;
    std::vector<UINT> mBindOffsets;
};

} // namespace ZDraw
