// The intersection mesh: mesh data that is never drawn and only answers ray tests.
// Triangles are given vertex by vertex and kept as plane-frame records under a kd-tree
// that is stored with the mesh (zscenerenderables/IntersectionTree.h).
//
//     ZUtils::Ptr<ZScene::NonIndexedMeshData> mesh(ZScene::CIntersectionMeshData::kCLSID);
//     for (int v = 0; v < 3; ++v)
//         mesh->setField(mesh->getTriangleCount(), v, 0, 0, corner[v]);
//     ZUtils::Ptr<ZScene::Intersection> hit;
//     mesh->intersect(ray, true, node, worldMatrix, hit.put());
#pragma once

#include <stdint.h>

#include "zscenerenderables/MeshData.h"
#include "zutils/UUID.h"

namespace ZScene {

// Mesh data whose vertex fields are addressed per triangle and vertex.
class NonIndexedMeshData : public MeshData {
public:
    Z_INTERFACE(NonIndexedMeshData, MeshData, "{6658CB7D-FF73-11D9-8F03-000FEAE922AD}");
    using MeshData::getField;

    // Only the position (semantic 0, index 0); the triangle being added is the one at
    // the triangle count, and giving its vertex 2 completes it.
    virtual ZUtils::Result setField(uint32_t triangle, uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                    const ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result getField(uint32_t triangle, uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                    ZMath::Vec3<float>& value) = 0;
};

struct CIntersectionMeshData {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{30D43129-D0EE-11D8-808F-000102AC7283}");
};

} // namespace ZScene
