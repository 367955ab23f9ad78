// Vertex data and models: interleaved vertex arrays, multi-stream vertex arrays and the
// models that draw from them. Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"

namespace ZDraw {

// Vertices whose components lie one after the other in one block.
class VertexArray : public Resource {
public:
    Z_INTERFACE(VertexArray, Resource, "{B205CF91-FC20-11D8-B851-0050DADF7A2A}");
    virtual uint32_t getVertexCount() = 0;
    virtual uint32_t getComponentCount() = 0;
    virtual ZUtils::Result getComponent(uint32_t number, uint32_t& type, uint32_t& semantic,
                                        uint32_t& semanticIndex) = 0;
    // Appends a component at the current stride; the stride grows by its size.
    virtual ZUtils::Result setComponent(uint32_t type, uint32_t semantic, uint32_t semanticIndex) = 0;
    // Storage for that many vertices of the current stride.
    virtual ZUtils::Result setVertexCount(uint32_t count) = 0;
    // The address of the component in the first vertex (null on failure); stride is
    // the distance between vertices.
    virtual void* lock(uint32_t semantic, uint32_t semanticIndex, uint32_t firstVertex, uint32_t vertexCount,
                       uint32_t lockMode, uint32_t& stride) = 0;
    virtual ZUtils::Result unlock(uint32_t semantic, uint32_t semanticIndex) = 0;
    virtual ZUtils::Result reservedVertexOperation(uint32_t word) = 0;
};

// Vertices made of components, each an interleaved vertex array of a stream category.
class MultiVertexArray : public Resource {
public:
    Z_INTERFACE(MultiVertexArray, Resource, "{32D2CF00-FF46-11D9-839E-00A0C9302C7B}");
    // The vertex count shared by the components of the category.
    virtual uint32_t getVertexCount(uint32_t category) = 0;
    virtual uint32_t getComponentCount() = 0;
    virtual ZUtils::Result setComponent(uint32_t number, uint32_t category, VertexArray* array) = 0;
    virtual ZUtils::Result getComponent(uint32_t number, uint32_t& category, VertexArray** array) = 0;
    virtual ZUtils::Result setField(uint32_t semantic, uint32_t semanticIndex, uint32_t number, uint32_t first,
                                    uint32_t second) = 0;
    virtual ZUtils::Result getField(uint32_t semantic, uint32_t semanticIndex, uint32_t number, uint32_t& first,
                                    uint32_t& second) = 0;
    virtual ZUtils::Result setInstanceStepRate(uint32_t number, uint32_t rate) = 0;
    virtual ZUtils::Result getInstanceStepRate(uint32_t number, uint32_t& rate) = 0;
};

// Primitives drawn from a vertex array, with or without indices.
class Model : public Resource {
public:
    Z_INTERFACE(Model, Resource, "{B205CF92-FC20-11D8-B851-0050DADF7A2A}");
    // The count given to allocateIndices (vertices drawn for a model without indices).
    virtual uint32_t getIndexCount() = 0;
    virtual uint32_t getPrimitiveType() = 0;
    virtual bool isIndexed() = 0;
    // 1, 2 or 4.
    virtual uint32_t getBytesPerIndex() = 0;
    virtual ZUtils::Result allocateIndices(uint32_t count, uint32_t bytesPerIndex) = 0;
    // The address of the first index (null on failure).
    virtual void* lockIndices(uint32_t first, uint32_t count, uint32_t lockMode) = 0;
    virtual ZUtils::Result unlockIndices() = 0;
    // Called by a builder when the model is complete.
    virtual ZUtils::Result releaseVertexData() = 0;
    virtual ZUtils::Result getMultiVertexArray(MultiVertexArray** array) = 0;
    virtual ZUtils::Result getVertexArray(VertexArray** array) = 0;
    virtual ZUtils::Result reservedModelOperation(uint32_t first, uint32_t second) = 0;
    // Restricts drawing to the indices first to last.
    virtual ZUtils::Result setIndexRange(uint32_t first, uint32_t last) = 0;
    virtual ZUtils::Result setBoundingBox(const ZMath::Box3f& box) = 0;
    virtual ZUtils::Result invalidateBoundingBox() = 0;
    // An invalid box when none was set.
    virtual ZUtils::Result getBoundingBox(ZMath::Box3f& box) = 0;
};

} // namespace ZDraw
