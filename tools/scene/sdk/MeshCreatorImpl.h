// The mesh creator (class "ZScene::CMeshCreator"). Its operations are spread over
// files by theme: vertex copies and comparisons (MeshCreatorImpl.cpp), tangent
// frames and vertex-cache ordering (MeshCreatorCache.cpp), skin splitting and joint
// maps (MeshCreatorSkin.cpp) and shadow volumes (MeshCreatorShadow.cpp).
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Vector.h"
#include "zscenetools/MeshCreator.h"
#include "zutils/Implement.h"

namespace ZScene {

class MeshCreatorImpl final : public ZUtils::Implement<MeshCreator> {
public:
    ZUtils::Result buildShadowVolume(Mesh* mesh, IndexedMeshData* target, ZRender::Shader* shader) override;
    ZUtils::Result buildShadowVolume(IndexedMeshData* source, IndexedMeshData* target,
                                     ZRender::Shader* shader) override;
    ZUtils::Result computeTangentSpace(IndexedMeshData* meshData) override;
    uint32_t getSkinSplitCount(IndexedMeshData* meshData, uint32_t jointLimit) override;
    ZUtils::Result splitSkin(IndexedMeshData* source, uint32_t jointLimit, uint32_t count,
                             IndexedMeshData* const* targets, ZRender::Shader* shader) override;
    ZUtils::Result buildJointMap(IndexedMeshData* meshData) override;
    bool hasMatchingFields(IndexedMeshData* a, IndexedMeshData* b) override;
    ZUtils::Result copyVertex(IndexedMeshData* target, uint32_t& vertex, IndexedMeshData* source,
                              uint32_t sourceVertex) override;
    ZUtils::Result appendMeshData(IndexedMeshData* target, IndexedMeshData* source) override;
    ZUtils::Result optimizeVertexCache(IndexedMeshData* meshData, uint32_t* hits, uint32_t* misses) override;
    ZUtils::Result addShaderFields(IndexedMeshData* meshData, bool includeOptional) override;
    ZUtils::Result compareMeshData(MeshData* a, MeshData* b) override;

    // Adds a vertex to `target` with the source vertex's value of every source field;
    // gives the new index. Fields the target lacks stay unset.
    static uint32_t copyVertexFields(IndexedMeshData* target, IndexedMeshData* source, uint32_t sourceVertex);
    // Copies the value of `field` (type, semantic, index) from one vertex to another;
    // a field of unknown type is skipped.
    static void copyFieldValue(IndexedMeshData* target, uint32_t targetVertex, IndexedMeshData* source,
                               uint32_t sourceVertex, uint8_t type, uint8_t semantic, uint8_t index);
    // The in-plane gradients of u (tangent) and v (binormal) at corner P0.
    static void computeCornerGradients(const ZMath::Vec3<float>& p0, const ZMath::Vec3<float>& p1,
                                       const ZMath::Vec3<float>& p2, const ZMath::Vec2<float>& t0,
                                       const ZMath::Vec2<float>& t1, const ZMath::Vec2<float>& t2,
                                       ZMath::Vec3<float>& tangent, ZMath::Vec3<float>& binormal);

    // kInvalidData (raised, naming the triangle) when a triangle names a vertex past
    // the last.
    static ZUtils::Result checkTriangleIndices(IndexedMeshData* meshData);

private:
    static ZUtils::Result compareIndexed(IndexedMeshData* a, IndexedMeshData* b);
};

} // namespace ZScene
