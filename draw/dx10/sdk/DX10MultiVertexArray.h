// A multi-stream vertex array: vertex arrays of this driver bound as separate input
// streams (slots 0-15) of three kinds, kind 2 holding per-instance data, and fields that
// pick components out of those streams.
#pragma once

#include <stdint.h>

#include <vector>

#include "DX10InputBuffer.h"
#include "DX10Resource.h"
#include "DX10VertexArray.h"
#include "zdraw/Geometry.h"
#include "zdrawd3d/MultiStreamArray.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10RendererImpl;

class DX10MultiVertexArray
    : public MultiStreamArray<ZUtils::Implement<MultiVertexArray, DX10InputBuffer, DX10MultiVertexArrayIdentity>,
                              DX10VertexArray, DX10VertexArrayIdentity>,
      public DX10Resource {
public:
    static constexpr uint32_t kMaxStreams = 16;

    explicit DX10MultiVertexArray(DX10RendererImpl* renderer);
    ~DX10MultiVertexArray() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;

    ID3D10InputLayout* createInputLayout(const void* code, size_t length) override;
    // Binds every stream's vertex buffer at its slot.
    ZUtils::Result bindVertexBuffers() override;
    ZUtils::Result endDraw() override { return ZUtils::kSuccess; }
    bool isInstanced() override { return getVertexCount(kInstanceStream) != 0; }

    void releaseDeviceObjects() override { forgetCounts(); }
    void detachRenderer() override { mRenderer = nullptr; }

private:
    DX10RendererImpl* mRenderer;
};

} // namespace ZDraw
