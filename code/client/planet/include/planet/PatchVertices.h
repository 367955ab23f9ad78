// The vertex layout of the planet's patches and of shells drawn over them: a position of
// four floats, the texture coordinate and, as a second texture coordinate, the normal.
// A vertex array of the layout is made on a device and written through a lock of its
// three streams, undone when the lock goes; a model over it takes a triangle list:
//
//     ZUtils::Ptr<ZDraw::VertexArray> vertices;
//     if (ZUtils::succeeded(HV::createPatchVertices(device, count, vertices))) {
//         HV::PatchVertexLock lock(vertices.get());
//         if (lock.locked())
//             memcpy(lock.position(0), position, 4 * sizeof(float));
//     }
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <utility>
#include <vector>

#include "zdraw/DrawTypes.h"
#include "zdraw/LockedComponent.h"
#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace HV {

// An array of `count` vertices of the layout on the device.
inline ZUtils::Result createPatchVertices(ZDraw::Renderer* device, uint32_t count, ZUtils::Ptr<ZDraw::VertexArray>& out)
{
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    ZUtils::Result result = device->createVertexArray(0, vertices.put());
    if (ZUtils::failed(result))
        return result;
    vertices->setComponent(ZDraw::kFieldVec4f, ZDraw::kSemanticPosition, 0);
    vertices->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0);
    vertices->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticTexture, 1);
    if (ZUtils::succeeded(result = vertices->setVertexCount(count)))
        out = std::move(vertices);
    return result;
}

// A model of the 16-bit triangle list over the vertices.
inline ZUtils::Result createPatchModel(ZDraw::Renderer* device, ZDraw::VertexArray* vertices,
                                       const std::vector<uint16_t>& triangles, ZUtils::Ptr<ZDraw::Model>& out)
{
    ZUtils::Ptr<ZDraw::Model> model;
    ZUtils::Result result = device->createModel(0, ZDraw::kPrimitiveTriangles, true, vertices, model.put());
    const auto count = static_cast<uint32_t>(triangles.size());
    if (ZUtils::succeeded(result))
        result = model->allocateIndices(count, 2);
    if (ZUtils::failed(result))
        return result;
    auto* indices = static_cast<uint16_t*>(model->lockIndices(0, count, ZDraw::kLockWrite));
    if (!indices)
        return ZUtils::kFailure;
    memcpy(indices, triangles.data(), triangles.size() * sizeof(uint16_t));
    if (ZUtils::succeeded(result = model->unlockIndices()))
        out = std::move(model);
    return result;
}

// The three streams of a patch vertex array locked for writing.
class PatchVertexLock {
public:
    explicit PatchVertexLock(ZDraw::VertexArray* vertices)
        : mPositions(vertices, ZDraw::kSemanticPosition, 0), mTexCoords(vertices, ZDraw::kSemanticTexture, 0),
          mNormals(vertices, ZDraw::kSemanticTexture, 1)
    {}

    // All three streams locked.
    bool locked() const { return mPositions && mTexCoords && mNormals; }
    // The vertex's four position floats, two texture floats and three normal floats.
    float* position(size_t vertex) const { return mPositions.at(vertex); }
    float* texCoord(size_t vertex) const { return mTexCoords.at(vertex); }
    float* normal(size_t vertex) const { return mNormals.at(vertex); }

private:
    ZDraw::LockedComponent mPositions, mTexCoords, mNormals;
};

} // namespace HV
