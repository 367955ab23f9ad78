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
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11MultiVertexArray : public ZUtils::Implement<MultiVertexArray, DX11InputBuffer, DX11MultiVertexArrayIdentity>,
                             public DX11Resource {
public:
    static constexpr uint32_t kMaxStreams = 32;
    static constexpr uint32_t kInstanceStream = 2;

    explicit DX11MultiVertexArray(DX11RendererImpl* renderer);
    ~DX11MultiVertexArray() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    uint32_t getVertexCount(uint32_t kind) override;
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mStreams.size()); }
    ZUtils::Result setComponent(uint32_t slot, uint32_t kind, VertexArray* array) override;
    ZUtils::Result getComponent(uint32_t slot, uint32_t& kind, VertexArray** array) override;
    ZUtils::Result setField(uint32_t semantic, uint32_t semanticIndex, uint32_t slot, uint32_t value,
                            uint32_t componentIndex) override;
    ZUtils::Result getField(uint32_t semantic, uint32_t semanticIndex, uint32_t slot, uint32_t& value,
                            uint32_t& componentIndex) override;
    ZUtils::Result setInstanceStepRate(uint32_t slot, uint32_t rate) override;
    ZUtils::Result getInstanceStepRate(uint32_t slot, uint32_t& rate) override;

    ID3D11InputLayout* createInputLayout(const void* byteCode, size_t length) override;
    ZUtils::Result bindVertexBuffers() override;
    bool hasInstanceStreams() override { return getVertexCount(kInstanceStream) != 0; }

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

private:
    struct Stream {
        ZUtils::Ptr<DX11VertexArray> array;
        uint32_t kind = 0;
        uint32_t stepRate = 1;
    };
    struct Field {
        uint32_t type;
        uint32_t semantic;
        uint32_t semanticIndex;
        uint32_t slot;
        uint32_t value;
        uint32_t componentIndex;
        uint32_t offset;
        D3D11_INPUT_CLASSIFICATION slotClass;
        uint32_t stepRate;
    };
    // Takes the vertex count of each kind from its streams; false (logged) when two
    // streams of one kind differ.
    bool validateCounts();

    DX11RendererImpl* mRenderer;
    uint32_t mCounts[3] = {0, 0, 0};
    std::vector<Field> mFields;
    std::vector<Stream> mStreams;
    std::vector<ID3D11Buffer*> mBindBuffers;
    std::vector<UINT> mBindStrides;
    std::vector<UINT> mBindOffsets;
};

} // namespace ZDraw
