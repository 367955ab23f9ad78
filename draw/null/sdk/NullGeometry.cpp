/*
 * Keeps vertex and index data in plain byte vectors, so that callers can lock and fill them as
 * they would real buffers. A vertex array is built in order: setComponent lays out the interleaved
 * vertex, setVertexCount allocates storage for that layout, and lock then returns addresses inside
 * it. A model allocates index bytes only when it is indexed, and otherwise just records a count.
 */
#include "NullGeometry.h"

#include <algorithm>

namespace ZDraw {

ZUtils::Result NullVertexArray::getComponent(uint32_t number, uint32_t& type, uint32_t& semantic,
                                             uint32_t& semanticIndex)
{
    if (number >= mComponents.size()) {
        return ZUtils::kFailure;
    }
    const Component& component = mComponents[number];
    type = component.type;
    semantic = component.semantic;
    semanticIndex = component.semanticIndex;
    return ZUtils::kSuccess;
}

ZUtils::Result NullVertexArray::setComponent(uint32_t type, uint32_t semantic, uint32_t semanticIndex)
{
    const uint32_t size = fieldSize(type);
    if (size == 0) {
        return ZUtils::kInvalidData;
    }
    // The stride so far is the new component's offset, so components are packed in call order: at
    // stride 12, a 4-byte field gets offset 12 and the stride becomes 16.
    mComponents.push_back(Component{type, semantic, semanticIndex, mStride, false});
    mStride += size;
    return ZUtils::kSuccess;
}

ZUtils::Result NullVertexArray::setVertexCount(uint32_t count)
{
    // Storage is sized from the stride at this moment, so the components must be declared before.
    // Each call zeroes the contents and can move them, which ends the use of addresses from
    // earlier locks.
    mStorage.assign(static_cast<size_t>(count) * mStride, 0);
    mVertexCount = count;
    return ZUtils::kSuccess;
}

NullVertexArray::Component* NullVertexArray::find(uint32_t semantic, uint32_t semanticIndex)
{
    auto found = std::find_if(mComponents.begin(), mComponents.end(), [&](const Component& c) {
        return c.semantic == semantic && c.semanticIndex == semanticIndex;
    });
    return found != mComponents.end() ? &*found : nullptr;
}

void* NullVertexArray::lock(uint32_t semantic, uint32_t semanticIndex, uint32_t firstVertex, uint32_t vertexCount,
                            uint32_t, uint32_t& stride)
{
    Component* component = find(semantic, semanticIndex);
    // A component the array lacks, or vertices past the storage, give no address.
    if (component == nullptr || static_cast<uint64_t>(firstVertex) + vertexCount > mVertexCount) {
        return nullptr;
    }
    // The caller steps by the whole vertex, not by the component's own size.
    stride = mStride;
    component->locked = true;
    // With stride 16, first vertex 2 and offset 12, the address is 44 bytes into the storage.
    return mStorage.data() + static_cast<size_t>(firstVertex) * mStride + component->offset;
}

ZUtils::Result NullVertexArray::unlock(uint32_t semantic, uint32_t semanticIndex)
{
    Component* component = find(semantic, semanticIndex);
    if (component == nullptr) {
        return ZUtils::kFailure;
    }
    component->locked = false;
    return ZUtils::kSuccess;
}

uint32_t NullModel::getIndexCount()
{
    if (!indexed()) {
        return mIndexCount;
    }
    return mBytesPerIndex == 0 ? 0 : static_cast<uint32_t>(mIndices.size() / mBytesPerIndex);
}

ZUtils::Result NullModel::allocateIndices(uint32_t count, uint32_t bytesPerIndex)
{
    // Without indices there is nothing to store, so bytesPerIndex is not even checked.
    if (!indexed()) {
        mIndexCount = count;
        return ZUtils::kSuccess;
    }
    if (bytesPerIndex != 1 && bytesPerIndex != 2 && bytesPerIndex != 4) {
        return ZUtils::kInvalidData;
    }
    // Six indices of 2 bytes take 12 bytes, from which getIndexCount later gets 6 back.
    mIndices.resize(static_cast<size_t>(count) * bytesPerIndex);
    mBytesPerIndex = bytesPerIndex;
    return ZUtils::kSuccess;
}

void* NullModel::lockIndices(uint32_t first, uint32_t count, uint32_t)
{
    // Indices past the allocation (or before any) give no address.
    if (mBytesPerIndex == 0 || static_cast<uint64_t>(first) + count > mIndices.size() / mBytesPerIndex) {
        return nullptr;
    }
    return mIndices.data() + static_cast<size_t>(first) * mBytesPerIndex;
}

// The temporary Ptr takes a reference of its own and detach passes it to the caller. A model made
// from a single vertex array has no streams, so it returns null and kFailure.
ZUtils::Result NullModel::getMultiVertexArray(MultiVertexArray** array)
{
    *array = ZUtils::Ptr<MultiVertexArray>(mStreams).detach();
    return *array != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result NullModel::getVertexArray(VertexArray** array)
{
    *array = ZUtils::Ptr<VertexArray>(mVertices).detach();
    return *array != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZDraw
