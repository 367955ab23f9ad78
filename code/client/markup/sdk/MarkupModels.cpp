/*
 * Computes two meshes as plain float and index arrays and copies such arrays into device models.
 * hoopTube and unitPole need no device, so their geometry can be examined alone; makeModel then
 * creates the vertex array, fills both components, and builds the indexed model over it. Indices
 * are 16 bits wide throughout, which limits a mesh to 65536 vertices.
 */
#include "MarkupModels.h"

#include <string.h>

#include "zdraw/Geometry.h"
#include "zdraw/Resources.h"
#include "zmath/Matrix.h"

namespace HV {

namespace {

constexpr float kPi = 3.14159265358979f;

// The vertex field type of a component of n floats.
uint32_t fieldOf(uint32_t floats)
{
    return floats == 2 ? ZDraw::kFieldVec2f : floats == 3 ? ZDraw::kFieldVec3f : ZDraw::kFieldVec4f;
}

// Copies one component into a locked vertex array; false means that the lock failed and nothing
// was written.
bool fill(ZDraw::VertexArray* vertices, uint32_t semantic, uint32_t floats, const std::vector<float>& values)
{
    uint32_t stride = 0;
    auto* data = static_cast<uint8_t*>(vertices->lock(semantic, 0, 0, 0, ZDraw::kLockWrite, stride));
    if (!data)
        return false;
    const uint32_t count = uint32_t(values.size() / floats);
    // Copies vertex by vertex because the stride reported by lock may be larger than the
    // component, for instance when position and texture are interleaved.
    for (uint32_t i = 0; i < count; ++i)
        memcpy(data + i * stride, &values[i * floats], floats * sizeof(float));
    vertices->unlock(semantic, 0);
    return true;
}

} // namespace

MarkupGeometry hoopTube()
{
    constexpr uint32_t kRings = 250;
    constexpr uint32_t kSegments = 8;
    MarkupGeometry tube{2, 4, {}, {}, {}};
    tube.positions.reserve(kRings * kSegments * 2);
    tube.textures.reserve(kRings * kSegments * 4);
    for (uint32_t t = 0; t < kRings; ++t) {
        const float u = float(t) / float(kRings - 1);
        // Splits the way round the hoop into segment v and parameter s within it. Ring 100 has u =
        // 100/249 = 0.4016, so 8u = 3.213 gives v = 3 and s = 0.213. The last ring has v = 8 and s
        // = 0, which the wrap below turns into segment 0.
        const int v = int(8.0f * u);
        const float s = 8.0f * u - float(v);
        for (uint32_t k = 0; k < kSegments; ++k) {
            tube.positions.insert(tube.positions.end(), {s, 2.0f * kPi * float(k) / float(kSegments)});
            // The remainder of a negative number is negative in C++, hence the added 8: v = 0 with
            // offset -2 gives -2, then 6. Segment 0 thus uses the points 6, 7, 0 and 1.
            for (int offset = -2; offset <= 1; ++offset)
                tube.textures.push_back(float(((v + offset) % 8 + 8) % 8));
        }
    }
    tube.indices.reserve(6 * kSegments * (kRings - 1));
    for (uint32_t t = 0; t + 1 < kRings; ++t) {
        for (uint32_t k = 0; k < kSegments; ++k) {
            // Only k wraps, from 7 back to 0. t needs no wrap because the last ring lies on the
            // first.
            const uint32_t k2 = (k + 1) % kSegments;
            const uint32_t t2 = t + 1;
            for (uint32_t index : {t * kSegments + k, t * kSegments + k2, t2 * kSegments + k, t2 * kSegments + k,
                                   t * kSegments + k2, t2 * kSegments + k2})
                tube.indices.push_back(uint16_t(index));
        }
    }
    return tube;
}

MarkupGeometry unitPole()
{
    constexpr uint32_t kSides = 20;
    ZMath::Matrix4f turn = ZMath::Matrix4f::identity;
    turn.setRotation(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), 2.0f * kPi / float(kSides));
    ZMath::Vec3<float> ring[kSides];
    ring[0] = ZMath::Vec3<float>(0.0f, 0.0f, 1.0f);
    // Each point is the previous one turned by 18 degrees about y, so y stays 0 and the radius
    // stays 1.
    for (uint32_t i = 1; i < kSides; ++i)
        ring[i] = (ZMath::Vec4f(ring[i - 1], 1.0f) * turn).xyz();

    MarkupGeometry pole{3, 2, {}, {}, {}};
    const auto vertex = [&pole](float x, float y, float z, float u, float v) {
        pole.positions.insert(pole.positions.end(), {x, y, z});
        pole.textures.insert(pole.textures.end(), {u, v});
    };
    // Vertices 0 to 19 and 20 to 39 have the same positions at y = 0 and differ only in texture;
    // 40 to 59 are the ring at y = 1. The centres of the caps follow as 60 and 61. The triangles
    // below rely on these numbers, so the order of these loops matters.
    for (const ZMath::Vec3<float>& p : ring)
        vertex(p.x, p.y, p.z, 0.0f, -1.0f);
    for (const ZMath::Vec3<float>& p : ring)
        vertex(p.x, 0.0f, p.z, 1.0f, 1.0f);
    for (const ZMath::Vec3<float>& p : ring)
        vertex(p.x, 1.0f, p.z, 1.0f, -1.0f);
    vertex(0.0f, 0.0f, 0.0f, 0.0f, -1.0f);
    vertex(0.0f, 1.0f, 0.0f, 1.0f, -1.0f);

    const auto triangle = [&pole](uint32_t a, uint32_t b, uint32_t c) {
        pole.indices.insert(pole.indices.end(), {uint16_t(a), uint16_t(b), uint16_t(c)});
    };
    for (uint32_t i = 0; i < kSides; ++i) {
        const uint32_t n = (i + 1) % kSides;
        // The two caps run round in opposite senses so that they face opposite ways.
        triangle(60, n, i);
        triangle(40 + i, 40 + n, 61);
    }
    for (uint32_t i = 0; i < kSides; ++i) {
        const uint32_t n = (i + 1) % kSides;
        // The first two triangles join the rings that share positions, so they have no area in the
        // model itself; the next two form the wall. With the caps that makes 120 triangles, or 360
        // indices.
        triangle(i, n, 20 + i);
        triangle(n, 20 + n, 20 + i);
        triangle(20 + i, 20 + n, 40 + i);
        triangle(20 + n, 40 + n, 40 + i);
    }
    return pole;
}

ZUtils::Ptr<ZDraw::Model> makeModel(ZDraw::Renderer* device, const MarkupGeometry& geometry)
{
    // Every failure below returns null, and the Ptr objects release whatever was already made.
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    if (ZUtils::failed(device->createVertexArray(ZDraw::kUsageStatic, vertices.put())) || !vertices)
        return nullptr;
    vertices->setComponent(fieldOf(geometry.positionSize), ZDraw::kSemanticPosition, 0);
    vertices->setComponent(fieldOf(geometry.textureSize), ZDraw::kSemanticTexture, 0);
    if (ZUtils::failed(vertices->setVertexCount(geometry.vertexCount())) ||
        !fill(vertices.get(), ZDraw::kSemanticPosition, geometry.positionSize, geometry.positions) ||
        !fill(vertices.get(), ZDraw::kSemanticTexture, geometry.textureSize, geometry.textures))
        return nullptr;
    ZUtils::Ptr<ZDraw::Model> model;
    if (ZUtils::failed(
            device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, true, vertices.get(), model.put())) ||
        !model)
        return nullptr;
    const uint32_t count = uint32_t(geometry.indices.size());
    if (ZUtils::failed(model->allocateIndices(count, 2)))
        return nullptr;
    void* data = model->lockIndices(0, count, ZDraw::kLockWrite);
    if (!data)
        return nullptr;
    memcpy(data, geometry.indices.data(), count * sizeof(uint16_t));
    model->unlockIndices();
    return model;
}

} // namespace HV
