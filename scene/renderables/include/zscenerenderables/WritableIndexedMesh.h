// Geometry that mesh builders (generators, importers) write into: vertices with typed
// fields and indexed triangles.
#pragma once

#include <stdint.h>

#include "zdraw/Vec4b.h"
#include "zmath/Color.h"
#include "zmath/Vec4f.h"
#include "zutils/Unknown.h"

namespace ZDraw {

// Builds a mesh step by step through indices: addVertex hands one back through its reference
// parameter, setVertexField uses it to say which vertex a value belongs to, and addTriangle takes
// three of them. A vertex therefore has to be added before it can be filled or joined into a
// triangle. Each call also returns a Result, separate from the index it writes.
class WritableIndexedMesh : public ZUtils::Unknown {
public:
    Z_INTERFACE(WritableIndexedMesh, ZUtils::Unknown, "{5F40F3C2-8B5B-11DF-947A-00FF361665FD}");

    virtual ZUtils::Result addVertex(uint32_t& index) = 0;
    // `index` is 0xFFFFFFFF when the triangle was refused.
    virtual ZUtils::Result addTriangle(uint32_t a, uint32_t b, uint32_t c, uint32_t& index) = 0;
    // The C++ type of `value` selects the overload and is the only statement of the element type,
    // since no type code is passed beside the semantic pair. Color4b and Vec4b stay separate
    // overloads for this reason.
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Color4b& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const Vec4b& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Vec2<float>& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, float value) = 0;
};

} // namespace ZDraw
