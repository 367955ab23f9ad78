// The level-of-detail group (class "ZScene::CLODHolder"): one node per level of detail,
// from the most detailed (level 0) to the coarsest, each with a switch distance. In
// each view it renders the first level whose switch distance exceeds the distance from
// the view's camera to the group's world box (scaled by the render context's
// level-of-detail scale), once that level is loaded; until then the view keeps what it
// showed. Level nodes stored as objects of their own are loaded on the background work
// queue on demand and released when no view uses them, except the coarsest "resident"
// levels and levels of infinite distance, which stay loaded:
//
//     group->setLevelNode(0, detailed);   group->setLevelDistance(0, 10.0f);
//     group->setLevelNode(1, coarse);     group->setLevelDistance(1, 100.0f);
//     group->setResidentLevelCount(1);
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZScene {

inline constexpr uint32_t kAttrTransitionTime = 0x30016;
inline constexpr uint32_t kAttrResidentLevels = 0x30017;

class LODHolder : public Container {
public:
    Z_INTERFACE(LODHolder, Container, "{B1D0B2A6-F25D-11D7-80CF-000D6104A52E}");

    virtual uint32_t getLevelCount() = 0;
    // The level's node with a reference, loaded at once when needed; kNotAChild when the
    // level has no node. Indices at or beyond the level count fail with kInvalidData.
    virtual ZUtils::Result getLevelNode(uint32_t index, Node** out) = 0;
    // Sets the level's node, growing the levels to index + 1 when needed.
    virtual ZUtils::Result setLevelNode(uint32_t index, Node* node) = 0;
    virtual ZUtils::Result getLevelId(uint32_t index, uint32_t* oid, ZUtils::UUID* databaseId) = 0;
    // 0.0 for an index out of range.
    virtual float getLevelDistance(uint32_t index) = 0;
    // kFailure for a negative distance; grows the levels when needed. 3.4028235e38 is
    // infinite.
    virtual ZUtils::Result setLevelDistance(uint32_t index, float distance) = 0;
    virtual float getTransitionTime() = 0;
    virtual ZUtils::Result setTransitionTime(float seconds) = 0;
    virtual uint32_t getResidentLevelCount() = 0;
    virtual ZUtils::Result setResidentLevelCount(uint32_t count) = 0;
    // Releases every stored level node, whoever uses it.
    virtual ZUtils::Result unloadAll() = 0;
    // The group's optional local box.
    virtual ZUtils::Result getBox(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result setBox(const ZMath::Box3f& box) = 0;
};

class CLODHolder : public ZUtils::Ptr<LODHolder> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B1D0B2A7-F25D-11D7-80CF-000D6104A52E}");
    CLODHolder() : Ptr(kCLSID) {}
};

} // namespace ZScene
