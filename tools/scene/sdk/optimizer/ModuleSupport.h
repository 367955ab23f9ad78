// What the optimisation modules share: their common operations (priority, name, class
// id), collections read into lists, and transform values read and written as
// attributes of a node.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscenetools/SceneOptimizer.h"
#include "zshell/Attribute.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace ZScene {

class Mesh;
class MeshData;

class OptimizerModuleBase : public ZUtils::Implement<SceneOptimizerModule> {
public:
    OptimizerModuleBase(uint32_t priority, const char* name, const ZUtils::UUID& classId)
        : mPriority(priority), mName(name), mClassId(classId)
    {}
    uint32_t getPriority() override { return mPriority; }
    const char* getName() override { return mName; }
    ZUtils::Result getClassId(ZUtils::UUID* out) override
    {
        *out = mClassId;
        return ZUtils::kSuccess;
    }

private:
    uint32_t mPriority;
    const char* mName;
    ZUtils::UUID mClassId;
};

// The model nodes the call hands out (empty when it fails).
template <class Call>
std::vector<ZUtils::Ptr<SceneGraphNode>> modelNodes(Call&& call)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    if (ZUtils::failed(call(list.put())) || !list)
        return {};
    return ZUtils::objectsOf<SceneGraphNode>(list.get());
}

// The connections the call hands out.
template <class Call>
std::vector<ZUtils::Ptr<SceneGraphNodeConnection>> connections(Call&& call)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    if (ZUtils::failed(call(list.put())) || !list)
        return {};
    return ZUtils::objectsOf<SceneGraphNodeConnection>(list.get());
}

// The model nodes of the class below the root (empty when the root cannot list them).
std::vector<ZUtils::Ptr<SceneGraphNode>> downstreamNodes(SceneGraphNode* root, const ZUtils::UUID& classId);

// Runs `attempt` on each model node of the class below the root that is still in the
// scene and may be removed; whether any attempt changed the scene.
template <class Attempt>
bool attemptOnRemovable(SceneGraphNode* root, const ZUtils::UUID& classId, Attempt&& attempt)
{
    bool changed = false;
    for (auto& node : downstreamNodes(root, classId))
        if (!node->isRemoved() && node->canBeRemoved() && attempt(node.get()))
            changed = true;
    return changed;
}

// The mesh data of a mesh (empty without a mesh or when it cannot list them).
std::vector<ZUtils::Ptr<MeshData>> meshDataOf(Mesh* mesh);

// The scene node of a model node, or null.
ZUtils::Ptr<Node> sceneNodeOf(SceneGraphNode* model);

// The node's attribute (id, slot), or null.
ZUtils::Ptr<ZShell::Attribute> attributeOf(ZUtils::Unknown* node, uint32_t id, uint32_t slot = 0);

// Transform values as attributes; false when the node has no such attribute.
bool readVec3(ZUtils::Unknown* node, uint32_t id, ZMath::Vec3<float>& out, uint32_t slot = 0);
bool readQuat(ZUtils::Unknown* node, uint32_t id, ZMath::Quat4f& out, uint32_t slot = 0);

// Whether every component lies within `tolerance` of one.
bool isUnitScale(const ZMath::Vec3<float>& scale, float tolerance);

} // namespace ZScene
