/*
 * Wraps queries that answer through out-parameters and result codes so that callers get lists,
 * pointers and booleans instead. A failed query, a null node or a missing interface comes back as
 * an empty list, a null pointer or false. readVec3 and readQuat both go through attributeOf, and
 * their result must be checked before the value is used.
 */
#include "ModuleSupport.h"

#include <math.h>

#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"

namespace ZScene {

std::vector<ZUtils::Ptr<MeshData>> meshDataOf(Mesh* mesh)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    if (!mesh || ZUtils::failed(mesh->getMeshDatas(list.put())) || !list)
        return {};
    return ZUtils::objectsOf<MeshData>(list.get());
}

std::vector<ZUtils::Ptr<SceneGraphNode>> downstreamNodes(SceneGraphNode* root, const ZUtils::UUID& classId)
{
    return modelNodes([&](ZUtils::UnknownCollector** out) { return root->getDownstreamNodesWithCLSID(classId, out); });
}

ZUtils::Ptr<Node> sceneNodeOf(SceneGraphNode* model)
{
    ZUtils::Ptr<Node> node;
    if (model)
        model->getNode(node.put());
    return node;
}

ZUtils::Ptr<ZShell::Attribute> attributeOf(ZUtils::Unknown* node, uint32_t id, uint32_t slot)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (node && ZUtils::succeeded(provider.query(node)))
        provider->getAttribute(id, slot, attribute.put());
    return attribute;
}

bool readVec3(ZUtils::Unknown* node, uint32_t id, ZMath::Vec3<float>& out, uint32_t slot)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = attributeOf(node, id, slot);
    return attribute && ZUtils::succeeded(attribute->getVec3f(out));
}

bool readQuat(ZUtils::Unknown* node, uint32_t id, ZMath::Quat4f& out, uint32_t slot)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = attributeOf(node, id, slot);
    return attribute && ZUtils::succeeded(attribute->getQuat4f(out));
}

// With a tolerance of 0.001 the scale (1.0005, 1, 0.9995) passes and (1, 1.01, 1) does not. A NaN
// component fails, because comparisons with NaN are false.
bool isUnitScale(const ZMath::Vec3<float>& scale, float tolerance)
{
    return fabsf(scale.x - 1.0f) <= tolerance && fabsf(scale.y - 1.0f) <= tolerance &&
           fabsf(scale.z - 1.0f) <= tolerance;
}

} // namespace ZScene
