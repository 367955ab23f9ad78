// The mesh creator (class "ZScene::CMeshCreator"): a stateless workbench for the
// vertex and triangle data of mesh data objects. It copies vertices and whole mesh
// data, checks and compares field layouts and values, adds the fields a shader asks
// for, splits skins to a joint limit, builds shadow volumes, computes tangent frames
// and orders triangles for a vertex cache.
//
//     ZScene::CMeshCreator creator;
//     uint32_t hits = 0, misses = 0;
//     creator->optimizeVertexCache(meshData, &hits, &misses);
//
// One instance serves any number of callers: no call keeps anything between calls.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZRender {
class Shader;
}

namespace ZScene {

class Mesh;
class MeshData;
class IndexedMeshData;

class MeshCreator : public ZUtils::Unknown {
public:
    Z_INTERFACE(MeshCreator, ZUtils::Unknown, "{2FFC005E-0355-11DA-8F03-000FEAE922AD}");

    // Appends to `target` a closed shadow volume of the mesh's triangles (all its
    // mesh data static, or all skinned over one skeleton) drawn with `shader`. The
    // target is written only when the volume could be closed; 0x80000003 when a
    // triangle names a missing vertex.
    virtual ZUtils::Result buildShadowVolume(Mesh* mesh, IndexedMeshData* target, ZRender::Shader* shader) = 0;
    virtual ZUtils::Result buildShadowVolume(IndexedMeshData* source, IndexedMeshData* target,
                                             ZRender::Shader* shader) = 0;
    // Tangent 0 and Binormal 0 from positions, normals and Texture 0. A triangle
    // without area is left out (logged); a vertex no triangle reaches gets zero
    // vectors. 0x80000003 (nothing changed) when a triangle names a missing vertex.
    virtual ZUtils::Result computeTangentSpace(IndexedMeshData* meshData) = 0;
    // How many mesh data the skin must be split into so that none uses more than
    // `jointLimit` joints; 1 when it needs no split, 0 when it cannot be split so (a
    // triangle's joints with their neighbours exceed the limit; logged).
    virtual uint32_t getSkinSplitCount(IndexedMeshData* meshData, uint32_t jointLimit) = 0;
    // Fills the `count` targets (exactly getSkinSplitCount of them) with the pieces.
    virtual ZUtils::Result splitSkin(IndexedMeshData* source, uint32_t jointLimit, uint32_t count,
                                     IndexedMeshData* const* targets, ZRender::Shader* shader) = 0;
    // Renumbers the joints the mesh data uses from 0 with a joint map back to the
    // skeleton's: 0 when rewritten, 1 when left unchanged.
    virtual ZUtils::Result buildJointMap(IndexedMeshData* meshData) = 0;
    // True when `a` has every field of `b` with the same element type.
    virtual bool hasMatchingFields(IndexedMeshData* a, IndexedMeshData* b) = 0;
    // Adds a vertex to `target` holding the values of the source vertex in every field
    // both have; its index goes to `vertex`.
    virtual ZUtils::Result copyVertex(IndexedMeshData* target, uint32_t& vertex, IndexedMeshData* source,
                                      uint32_t sourceVertex) = 0;
    // Appends the vertices and triangles of `source` to `target`.
    virtual ZUtils::Result appendMeshData(IndexedMeshData* target, IndexedMeshData* source) = 0;
    // Reorders the triangles for a 32-entry first-in first-out vertex cache and
    // renumbers the vertices in their first use; the new order's hits and misses go to
    // the pointers that are not null. 0x80000003 (nothing changed) when a triangle
    // names a missing vertex.
    virtual ZUtils::Result optimizeVertexCache(IndexedMeshData* meshData, uint32_t* hits, uint32_t* misses) = 0;
    // Adds the vertex fields the shader class of the mesh data's shader declares (the
    // optional ones too when asked); 0x80000003 without such a shader class.
    virtual ZUtils::Result addShaderFields(IndexedMeshData* meshData, bool includeOptional) = 0;
    // 0 when equal in kind, layout and values, 1 when different.
    virtual ZUtils::Result compareMeshData(MeshData* a, MeshData* b) = 0;
};

class CMeshCreator : public ZUtils::Ptr<MeshCreator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4DFDD91A-0355-11DA-8F03-000FEAE922AD}");
    CMeshCreator() : Ptr(kCLSID) {}
};

} // namespace ZScene
