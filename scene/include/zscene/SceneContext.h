// The scene context: the stored description of what the main loop runs: the render
// node that draws the frame, the update nodes updated every frame, the simulation
// centres, the shader profile and the extent of the default two-dimensional view.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Vector.h"
#include "zrender/Renderable.h"
#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

class SceneContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneContext, ZUtils::Unknown, "{0155E6E0-3C9A-11D9-B681-000102B9122C}");

    // Whether a simulation centre lies within `distance` of the point / the box.
    virtual bool isNearPoint(const ZMath::Vec3<float>& point, float distance) = 0;
    virtual bool isNearBox(const ZMath::Box3f& box, float distance) = 0;
    virtual ZUtils::Result addSimulationCenter(ZUtils::Unknown* object) = 0;
    // kFailure when the object is no centre.
    virtual ZUtils::Result removeSimulationCenter(ZUtils::Unknown* object) = 0;
    virtual ZUtils::Result getSimulationCenters(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result clearSimulationCenters() = 0;
    virtual ZUtils::Result setExtent(float width, float height) = 0;
    virtual ZUtils::Result getExtent(float& width, float& height) = 0;
    // Adds the node once; the first update node of a context without a render node
    // becomes its render node too.
    virtual ZUtils::Result addUpdateNode(Node* node) = 0;
    virtual ZUtils::Result removeUpdateNode(Node* node) = 0;
    // Every update node, loaded when needed, in order.
    virtual ZUtils::Result getUpdateNodes(ZUtils::UnknownCollector** out) = 0;
    // The update nodes already in memory, in order; nothing is loaded.
    virtual ZUtils::Result getLoadedUpdateNodes(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result setRenderNode(Node* node) = 0;
    // The render node, loaded when needed; null when none is set.
    virtual ZUtils::Result getRenderNode(Node** out) = 0;
    // The render node when in memory, otherwise the loader that loads it; kFailure
    // when none is set.
    virtual ZUtils::Result getRenderNodeAsync(Node** out, ZUtils::WorkItem** loader) = 0;
    virtual ZUtils::Result getRenderNodeId(uint32_t* oid, ZUtils::UUID* databaseId) = 0;
    virtual ZUtils::Result setProfile(ZRender::ShaderProfile* profile) = 0;
    virtual ZUtils::Result getProfile(ZRender::ShaderProfile** out) = 0;
    virtual ZUtils::Result getProfileAsync(ZRender::ShaderProfile** out, ZUtils::WorkItem** loader) = 0;
    virtual ZUtils::Result getProfileId(uint32_t* oid, ZUtils::UUID* databaseId) = 0;
    // A render node is set and there is at least one update node.
    virtual bool isValid() = 0;
};

class CSceneContext : public ZUtils::Ptr<SceneContext> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{31A190F0-3C9A-11D9-B681-000102B9122C}");
    CSceneContext() : Ptr(kCLSID) {}
};

} // namespace ZScene
