// The mesh transform absorber (priority 20): removes a transform that exists only to
// place meshes. When every node taking input from the transform is a child mesh whose
// indexed mesh data belong to that mesh alone (by the tool metadata), the transform's
// local matrix is baked into the vertex data (positions as points; normals, tangents
// and binormals as directions that keep their length; bounding boxes; the offsets of
// a blend mesh's shapes), the children
// hang from the transform's parent and the transform goes. Above skins only an
// identity transform is removed.
#pragma once

#include "ModuleSupport.h"
#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"

namespace ZScene {

class IndexedMeshData;
class Mesh;

class MeshTransformAbsorber final : public OptimizerModuleBase {
public:
    MeshTransformAbsorber();
    ZUtils::Result optimizeScene(SceneGraphNode* root, bool* runAgain) override;

    // The vertex data of `data` placed by `matrix`; `normalMatrix` turns directions.
    static void transformMeshData(IndexedMeshData* data, const ZMath::Matrix4f& matrix,
                                  const ZMath::Matrix4f& normalMatrix);
    // The offsets of a blend shape of `base`, after the base itself was placed: each
    // becomes the placed difference between the shaped and the plain base value.
    static void transformBlendTarget(IndexedMeshData* base, IndexedMeshData* target, const ZMath::Matrix4f& matrix,
                                     const ZMath::Matrix4f& normalMatrix);
    // One vertex value of the semantic (row vector times matrix, never divided by w).
    static void transformVertexValue(ZMath::Vec4f& value, uint8_t semantic, const ZMath::Matrix4f& matrix,
                                     const ZMath::Matrix4f& normalMatrix);
    // The transpose of the inverse of the matrix without its translation.
    static ZMath::Matrix4f normalMatrixOf(const ZMath::Matrix4f& matrix);

private:
    bool tryRemovingNode(SceneGraphNode* transform);
    static bool isMeshDataShared(SceneGraphNode* child);
    static void absorbTransformIntoMesh(Mesh* mesh, const ZMath::Matrix4f& matrix);
};

} // namespace ZScene
