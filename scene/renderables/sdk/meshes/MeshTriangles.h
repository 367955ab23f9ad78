// The triangle store of mesh data: indexed triangles of one index width (1, 2 or 4
// bytes), with their stored group "triangles".
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "zmath/Triangle.h"
#include "zutils/Result.h"

namespace ZIO {
class Codec;
}
namespace ZMath {
class Rayf;
}

namespace ZScene {

class VertexStream;

class MeshTriangles {
public:
    virtual ~MeshTriangles() = default;

    // A store of that width (1, 2 or 4); null for any other.
    static std::unique_ptr<MeshTriangles> create(uint8_t bytesPerIndex);

    virtual uint8_t bytesPerIndex() const = 0;
    // The largest index the width holds.
    virtual uint32_t maxIndex() const = 0;
    virtual void clear() = 0;
    virtual uint32_t count() const = 0;
    // kInvalidData when an index does not fit the width.
    virtual ZUtils::Result add(uint32_t a, uint32_t b, uint32_t c, uint32_t& index) = 0;
    // kInvalidData for a triangle out of range or an index that does not fit the width.
    virtual ZUtils::Result set(uint32_t triangle, uint32_t a, uint32_t b, uint32_t c) = 0;
    virtual ZUtils::Result get(uint32_t triangle, uint32_t& a, uint32_t& b, uint32_t& c) const = 0;
    // Every index in triangle order as values of the width into `out`; lowers
    // `smallest` and raises `largest` to the indices met.
    virtual void copyIndices(void* out, uint32_t& smallest, uint32_t& largest) const = 0;
    // The group "triangles"; a stored count above `limit` is refused.
    virtual ZUtils::Result persist(ZIO::Codec* codec, uint32_t limit) = 0;

    // The ray against triangle i with its corners read from `positions`; 0 on a hit
    // within [near, far]. A corner past the positions misses.
    unsigned int intersectTriangle(uint32_t triangle, const VertexStream& positions, const ZMath::Rayf& ray, float near,
                                   float far, ZMath::TriangleHit& hit) const;
};

} // namespace ZScene
