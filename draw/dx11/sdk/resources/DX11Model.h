// A model: a primitive type over a vertex array, optional indices with the lock
// protocol of vertex arrays, a draw range, a bounding box and the draw call itself.
#pragma once

#include <stdint.h>

#include "zdrawd3d/ComPtr.h"
#include "DX11Resource.h"
#include <map>

#include "DX11BufferEntry.h"
#include "DX11InputBuffer.h"
#include "DX11VertexArray.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Geometry.h"
#include "zdrawstates/ModelFields.h"
#include "zmath/Box.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11Model : public ModelFields<ZUtils::Implement<Model, DX11ModelIdentity>>, public DX11Resource {
public:
    DX11Model(DX11RendererImpl* renderer, uint32_t usage, uint32_t primitiveType, bool indexed,
              DX11InputBuffer* vertices);
    ~DX11Model() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    uint32_t getIndexCount() override { return mElementCount; }
    uint32_t getBytesPerIndex() override { return mBytesPerIndex; }
    ZUtils::Result allocateIndices(uint32_t count, uint32_t bytesPerIndex) override;
    void* lockIndices(uint32_t first, uint32_t count, uint32_t lockMode) override;
    ZUtils::Result unlockIndices() override;
    ZUtils::Result releaseVertexData() override { return ZUtils::kSuccess; }
    ZUtils::Result getMultiVertexArray(MultiVertexArray** array) override;
    ZUtils::Result getVertexArray(VertexArray** array) override;
    ZUtils::Result reservedModelOperation(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result setIndexRange(uint32_t first, uint32_t last) override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    // For shaders: whether the box (when there is one) is in view, and the draw.
    bool isModelVisible();
    ZUtils::Result drawModel();
    uint32_t primitiveCount() const { return mPrimitiveCount; }
    DX11InputBuffer* vertexInput() const { return mVertices.get(); }
    // The holders of the model's "_M" buffers and of each instance's "_I" buffers.
    DX11BufferProvider& buffers() { return mBuffers; }
    DX11BufferProvider& instanceBuffers(uint32_t instance) { return mInstanceBuffers[instance]; }

    // The primitive types that have a Direct3D topology.
    static bool knownPrimitiveType(uint32_t type) { return type <= kPrimitiveTriangleStrip; }

private:
    void countPrimitives();
    // Unbinds and drops the index buffer and its staging copy.
    void dropIndexBuffers();

    DX11RendererImpl* mRenderer;
    uint32_t mUsage;
    D3D11_PRIMITIVE_TOPOLOGY mTopology;
    uint32_t mBytesPerIndex = 0;
    uint32_t mElementCount = 0;
    ZUtils::Ptr<DX11InputBuffer> mVertices;
    uint32_t mRangeStart = 0;
    uint32_t mRangeCount = 0;
    uint32_t mPrimitiveCount = 0;
    DX11SharedMapping mMapping;
    ComPtr<ID3D11Buffer> mStaging;
    ComPtr<ID3D11Buffer> mIndices;
    DX11BufferProvider mBuffers;
    std::map<uint32_t, DX11BufferProvider> mInstanceBuffers;
};

} // namespace ZDraw
