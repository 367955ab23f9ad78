// The null device's vertex arrays and models: vertex and index data kept in memory.
#pragma once

#include <stdint.h>

#include <vector>

#include "NullResources.h"
#include "zdrawstates/ModelFields.h"
#include "zutils/SetMember.h"

namespace ZDraw {

// An interleaved vertex array in memory. Components are found by their semantic and semantic
// index, and share one stride and one block of storage. If the same pair is added twice, find
// returns the first.
class NullVertexArray : public ZUtils::Implement<VertexArray> {
public:
    // The null driver keeps no buffers: the usage hint means nothing to it.
    NullVertexArray(Renderer* device, uint32_t) : mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getVertexCount() override { return mVertexCount; }
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mComponents.size()); }
    ZUtils::Result getComponent(uint32_t number, uint32_t& type, uint32_t& semantic, uint32_t& semanticIndex) override;
    ZUtils::Result setComponent(uint32_t type, uint32_t semantic, uint32_t semanticIndex) override;
    ZUtils::Result setVertexCount(uint32_t count) override;
    void* lock(uint32_t semantic, uint32_t semanticIndex, uint32_t firstVertex, uint32_t vertexCount, uint32_t lockMode,
               uint32_t& stride) override;
    ZUtils::Result unlock(uint32_t semantic, uint32_t semanticIndex) override;
    ZUtils::Result reservedVertexOperation(uint32_t) override { return ZUtils::kNotImplemented; }

private:
    struct Component {
        uint32_t type;
        uint32_t semantic;
        uint32_t semanticIndex;
        // Bytes from the start of a vertex to this component.
        uint32_t offset;
        bool locked;
    };
    Component* find(uint32_t semantic, uint32_t semanticIndex);

    NullDeviceLink mDevice;
    std::vector<Component> mComponents;
    // Sum of the component sizes added so far, in bytes; also the offset the next component will
    // get.
    uint32_t mStride = 0;
    uint32_t mVertexCount = 0;
    // Holds mVertexCount times the stride in force when setVertexCount last ran.
    std::vector<uint8_t> mStorage;
};

// A model over either one vertex array or a set of streams; the device's two createModel forms
// fill one pointer and leave the other null. The indexed flag, fixed at construction, decides
// whether mIndices or mIndexCount carries the index count.
class NullModel : public ModelFields<ZUtils::Implement<Model>> {
public:
    NullModel(Renderer* device, uint32_t, uint32_t primitiveType, bool indexed, VertexArray* vertices,
              MultiVertexArray* streams)
        : ModelFields(primitiveType, indexed), mDevice(device), mVertices(vertices), mStreams(streams)
    {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getIndexCount() override;
    uint32_t getBytesPerIndex() override { return mBytesPerIndex; }
    ZUtils::Result allocateIndices(uint32_t count, uint32_t bytesPerIndex) override;
    void* lockIndices(uint32_t first, uint32_t count, uint32_t lockMode) override;
    ZUtils::Result unlockIndices() override { return ZUtils::kSuccess; }
    // Drops only the model's reference to the single vertex array, after which getVertexArray
    // fails. Streams and indices stay.
    ZUtils::Result releaseVertexData() override { return ZUtils::setMember(mVertices, nullptr); }
    ZUtils::Result getMultiVertexArray(MultiVertexArray** array) override;
    ZUtils::Result getVertexArray(VertexArray** array) override;
    ZUtils::Result reservedModelOperation(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result setIndexRange(uint32_t, uint32_t) override { return ZUtils::kSuccess; }

private:
    NullDeviceLink mDevice;
    ZUtils::Ptr<VertexArray> mVertices;
    ZUtils::Ptr<MultiVertexArray> mStreams;
    // Zero until an indexed model allocates; getIndexCount and lockIndices test for that before
    // dividing by it.
    uint32_t mBytesPerIndex = 0;
    std::vector<uint8_t> mIndices;
    // Used only by models that are not indexed; indexed ones compute their count from the size of
    // mIndices.
    uint32_t mIndexCount = 0;
};

} // namespace ZDraw
