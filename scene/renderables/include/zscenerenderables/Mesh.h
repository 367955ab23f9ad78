// The mesh node: an ordered list of mesh datas placed by its parent's world matrix,
// drawn with the lights that overlap it and an optional block of overriding states.
//
//     ZUtils::Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
//     mesh->addMeshData(data);
//     mesh->setInput(ZScene::kAttrWorldMatrix, 0, transform, ZScene::kAttrWorldMatrix, 0);
//
// The mesh schedules each mesh data with itself as their mesh context
// (ZRender::RenderableContext): while a part draws, the device's world matrix is the
// mesh's and its overrides are pushed. Ray tests go to the mesh datas in list order.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"

namespace ZRender {
class StateBlock;
}

namespace ZScene {

class MeshData;

class Mesh : public Node {
public:
    Z_INTERFACE(Mesh, Node, "{AD5F0258-DC60-11D7-A8BA-000D6104A52E}");

    // Null raises kInvalidData; a mesh data already held is not added again.
    virtual ZUtils::Result addMeshData(MeshData* data) = 0;
    virtual ZUtils::Result getMeshDatas(ZUtils::UnknownCollector** out) = 0;
    // kInvalidData (raised) for one the mesh does not hold.
    virtual ZUtils::Result removeMeshData(MeshData* data) = 0;
    virtual ZUtils::Result removeAllMeshDatas() = 0;
    virtual ZUtils::Result setOverrides(ZRender::StateBlock* block) = 0;
    // kFailure without overrides.
    virtual ZUtils::Result getOverrides(ZRender::StateBlock** out) = 0;
};

struct CMesh {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{804E6EE2-DC61-11D7-A8BA-000D6104A52E}");
};

} // namespace ZScene
