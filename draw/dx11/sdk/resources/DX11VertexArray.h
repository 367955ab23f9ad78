// A vertex array: one interleaved vertex buffer described by its components. Static
// arrays are written through a staging copy that the last unlock uploads whole;
// dynamic arrays map the vertex buffer itself and pad their stride to 32 bytes.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/VertexElements.h"
#include "DX11InputBuffer.h"
#include "DX11Api.h"
#include "DX11Resource.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Geometry.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11VertexArray : public ZUtils::Implement<VertexArray, DX11InputBuffer, DX11VertexArrayIdentity>,
                        public DX11Resource {
public:
    DX11VertexArray(DX11RendererImpl* renderer, uint32_t usage);
    ~DX11VertexArray() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    uint32_t getVertexCount() override { return mVertexCount; }
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mComponents.size()); }
    ZUtils::Result getComponent(uint32_t number, uint32_t& type, uint32_t& semantic, uint32_t& semanticIndex) override;
    ZUtils::Result setComponent(uint32_t type, uint32_t semantic, uint32_t semanticIndex) override;
    ZUtils::Result setVertexCount(uint32_t count) override;
    void* lock(uint32_t semantic, uint32_t semanticIndex, uint32_t firstVertex, uint32_t vertexCount, uint32_t lockMode,
               uint32_t& stride) override;
    ZUtils::Result unlock(uint32_t semantic, uint32_t semanticIndex) override;
    ZUtils::Result reservedVertexOperation(uint32_t) override { return ZUtils::kNotImplemented; }

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    ID3D11InputLayout* createInputLayout(const void* byteCode, size_t length) override;
    // Binds the vertex buffer at slot 0.
    ZUtils::Result bindVertexBuffers() override;
    bool hasInstanceStreams() override { return false; }

    uint32_t stride() const { return mStride; }
    ID3D11Buffer* vertexBuffer() const { return mBuffer.get(); }
    // The element type and byte offset of a component; false when there is none.
    bool findComponent(uint32_t semantic, uint32_t semanticIndex, uint32_t& type, uint32_t& offset);

private:
    struct Component {
        uint32_t type;
        uint32_t semantic;
        uint32_t semanticIndex;
        uint32_t offset;
        bool locked;
    };
    Component* find(uint32_t semantic, uint32_t semanticIndex);
    // Unbinds and drops the vertex buffer and its staging copy.
    void dropBuffers();

    DX11RendererImpl* mRenderer;
    uint32_t mUsage;
    std::vector<Component> mComponents;
    uint32_t mStride = 0;
    uint32_t mVertexCount = 0;
    D3DSharedMapping<DX11Api> mMapping;
    ComPtr<ID3D11Buffer> mStaging;
    ComPtr<ID3D11Buffer> mBuffer;
};

} // namespace ZDraw
