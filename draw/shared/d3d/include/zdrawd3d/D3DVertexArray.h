// Vertex arrays of the Direct3D devices: one interleaved vertex buffer described by its
// components. Static arrays are written through a staging copy that the last unlock
// uploads whole; dynamic arrays map the vertex buffer itself and pad their stride to 32
// bytes. Written over the API (DeviceApi: Renderer, InputBuffer, VertexArrayIdentity,
// Resource, DeviceBuffer, InputLayout, InputElementDesc, issuer, endOwnMapping); the
// driver's class adds what its input-buffer interface asks beyond this. The member
// functions are defined in D3DVertexArrayImpl.h, instantiated once by each driver.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Geometry.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "zdrawd3d/D3DResource.h"
#include "zutils/Implement.h"

namespace ZDraw {

template <class DeviceApi>
class D3DVertexArray
    : public ZUtils::Implement<VertexArray, typename DeviceApi::InputBuffer, typename DeviceApi::VertexArrayIdentity>,
      public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;

    D3DVertexArray(Device* renderer, uint32_t usage);
    ~D3DVertexArray() override;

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

    typename Api::InputLayout* createInputLayout(const void* code, size_t length) override;
    // Binds the vertex buffer at slot 0.
    ZUtils::Result bindVertexBuffers() override;

    uint32_t stride() const { return mStride; }
    typename Api::DeviceBuffer* vertexBuffer() const { return mBuffer.get(); }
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

    using D3DApiChild<DeviceApi>::mRenderer;

    uint32_t mUsage;
    std::vector<Component> mComponents;
    uint32_t mStride = 0;
    uint32_t mVertexCount = 0;
    D3DSharedMapping<Api> mMapping;
    ComPtr<typename Api::DeviceBuffer> mStaging;
    ComPtr<typename Api::DeviceBuffer> mBuffer;
};

// A new input layout of the elements for a vertex program's code (the caller owns it),
// or null (a failure is reported).
template <class Api>
typename Api::InputLayout* makeInputLayout(typename Api::Device* device,
                                           const std::vector<typename Api::InputElementDesc>& elements,
                                           const void* code, size_t length);

} // namespace ZDraw
