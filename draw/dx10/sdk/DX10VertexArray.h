// A vertex array: one interleaved vertex buffer described by its components. Static
// arrays are written through a staging copy that the last unlock uploads whole;
// dynamic arrays map the vertex buffer itself and pad their stride to 32 bytes.
#pragma once

#include <stdint.h>

#include <vector>

#include "DX10Api.h"
#include "DX10InputBuffer.h"
#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/Geometry.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10RendererImpl;

class DX10VertexArray : public ZUtils::Implement<VertexArray, DX10InputBuffer, DX10VertexArrayIdentity>,
                        public DX10Resource {
public:
    DX10VertexArray(DX10RendererImpl* renderer, uint32_t usage);
    ~DX10VertexArray() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    uint32_t getVertexCount() override { return mVertexCount; }
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mComponents.size()); }
    ZUtils::Result getComponent(uint32_t number, uint32_t& type, uint32_t& usage, uint32_t& usageIndex) override;
    // Appends a component at the current vertex size; a type or usage without a size,
    // format or name is refused (it could never make an input layout).
    ZUtils::Result setComponent(uint32_t type, uint32_t usage, uint32_t usageIndex) override;
    // Makes new buffers for the count (the old ones are released).
    ZUtils::Result setVertexCount(uint32_t count) override;
    void* lock(uint32_t usage, uint32_t usageIndex, uint32_t firstVertex, uint32_t vertexCount, uint32_t lockKind,
               uint32_t& stride) override;
    ZUtils::Result unlock(uint32_t usage, uint32_t usageIndex) override;
    ZUtils::Result reservedVertexOperation(uint32_t) override { return ZUtils::kNotImplemented; }

    void releaseDeviceObjects() override { dropBuffers(); }
    void detachRenderer() override { mRenderer = nullptr; }

    ID3D10InputLayout* createInputLayout(const void* code, size_t length) override;
    // Binds the vertex buffer at slot 0.
    ZUtils::Result bindVertexBuffers() override;
    ZUtils::Result endDraw() override { return ZUtils::kSuccess; }
    bool isInstanced() override { return false; }

    uint32_t stride() const { return mStride; }
    ID3D10Buffer* vertexBuffer() const { return mBuffer.get(); }
    // The element type and byte offset of a component; false when there is none.
    bool findComponent(uint32_t usage, uint32_t usageIndex, uint32_t& type, uint32_t& offset);

private:
    struct Component {
        uint32_t type;
        uint32_t usage;
        uint32_t usageIndex;
        uint32_t offset;
        bool locked;
    };
    Component* find(uint32_t usage, uint32_t usageIndex);
    // Unbinds and drops the vertex buffer and its staging copy.
    void dropBuffers();

    DX10RendererImpl* mRenderer;
    uint32_t mUsage;
    std::vector<Component> mComponents;
    uint32_t mStride = 0;
    uint32_t mVertexCount = 0;
    D3DSharedMapping<DX10Api> mMapping;
    ComPtr<ID3D10Buffer> mStaging;
    ComPtr<ID3D10Buffer> mBuffer;
};

} // namespace ZDraw
