// The skin holder: a self-contained animated figure. It owns one bone per joint of a
// skeleton, offers each bone's local position, orientation and scale as attributes
// (kAttrPosition, kAttrOrientation, kAttrScale with the bone number as slot) for
// animation to drive, computes the bones itself and draws one of several levels of
// detail, each a list of skinned mesh datas, chosen by the camera's distance:
//
//     ZUtils::Ptr<ZScene::SkinHolder> figure(ZScene::CSkinHolder::kCLSID);
//     figure->addMeshData(0, detailed);        // level 0, nearest
//     figure->addMeshData(1, coarse);
//     figure->setLevelDistance(0, 20.0f);      // level 0 up to 20 units away
//
// Each bone's world matrix is offered too, (kAttrWorldMatrix, bone), so that other
// nodes can hang from a bone.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"

namespace ZRender {
class StateBlock;
}

namespace ZScene {

class MeshData;

class SkinHolder : public Node {
public:
    Z_INTERFACE(SkinHolder, Node, "{12982648-7B8E-11D9-8F3A-0003C923BD89}");

    // Levels past the last are made as needed; the first mesh data gives the bones.
    virtual ZUtils::Result addMeshData(uint32_t level, MeshData* data) = 0;
    virtual ZUtils::Result getMeshDatas(uint32_t level, ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result removeMeshData(uint32_t index, uint32_t level) = 0;
    virtual uint32_t getLevelCount() = 0;
    virtual uint32_t getBoneCount() = 0;
    // The distance up to which the level is drawn; 0 for a level that does not exist.
    virtual float getLevelDistance(uint32_t level) = 0;
    virtual ZUtils::Result setLevelDistance(uint32_t level, float distance) = 0;
    virtual ZUtils::Result getExtent(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result setExtent(const ZMath::Box3f& extent) = 0;
    virtual ZUtils::Result setOverrides(ZRender::StateBlock* block) = 0;
    // kFailure without overrides.
    virtual ZUtils::Result getOverrides(ZRender::StateBlock** out) = 0;
};

struct CSkinHolder {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{12982649-7B8E-11D9-8F3A-0003C923BD89}");
};

} // namespace ZScene
