/*
 * Removes transform nodes whose children are all meshes by applying their matrix to the vertices
 * of those meshes. tryRemovingNode() first checks every child, including isMeshDataShared(), and
 * changes the scene only when all of them pass. absorbTransformIntoMesh() then rewrites each mesh
 * data object and, for blend meshes, the offsets of its targets; both paths end in
 * transformVertexValue(), which picks the matrix by vertex semantic. Base data must be transformed
 * before its targets, because the target step reads the base values back.
 */
#include "MeshTransformAbsorber.h"

#include "OptimizerLog.h"
#include "zscene/Transform.h"
#include "zscenerenderables/BlendMesh.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skin.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/EnumWalk.h"

namespace ZScene {

namespace {

// Gives null and leaves *oid untouched when the object is null or cannot be stored, so callers set
// *oid beforehand.
ZUtils::Ptr<ZStore::Database> storedIn(ZUtils::Unknown* object, uint32_t* oid)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (object && ZUtils::succeeded(stored.query(object))) {
        stored->getDatabase(database.put());
        *oid = stored->getOid();
    }
    return database;
}

// Calls visit(vertex, semantic, index) for every vertex and each of the data's Vec3f
// and Vec4f fields.
template <class Visit>
void forEachVectorField(IndexedMeshData* data, Visit visit)
{
    // Both counts are read once before the loops, so the visitor must not add or remove vertices
    // or fields.
    const uint32_t vertices = data->getVertexCount();
    const uint32_t fields = data->getFieldCount();
    for (uint32_t vertex = 0; vertex < vertices; ++vertex)
        for (uint32_t j = 0; j < fields; ++j) {
            uint8_t type = 0, semantic = 0, index = 0;
            if (ZUtils::succeeded(data->getField(j, type, semantic, index)) &&
                (type == kElementVec3f || type == kElementVec4f))
                visit(vertex, semantic, index);
        }
}

} // namespace

MeshTransformAbsorber::MeshTransformAbsorber()
    : OptimizerModuleBase(20, "Mesh Transform Absorber", kMeshTransformAbsorberClass)
{}

ZUtils::Result MeshTransformAbsorber::optimizeScene(SceneGraphNode* root, bool* runAgain)
{
    ZUtils::TraceSection trace("MeshTransformAbsorber::optimizeScene");
    *runAgain = false;
    const bool changed = attemptOnRemovable(root, CTransform::kCLSID,
                                            [this](SceneGraphNode* transform) { return tryRemovingNode(transform); });
    return changed ? ZUtils::kSuccess : ZUtils::kFalse;
}

bool MeshTransformAbsorber::tryRemovingNode(SceneGraphNode* transform)
{
    ZUtils::TraceSection trace("MeshTransformAbsorber::tryRemovingNode");
    ZUtils::Ptr<SceneGraphNode> parent;
    if (ZUtils::failed(transform->getParent(parent.put())) || !parent)
        return false;
    auto children = modelNodes([&](ZUtils::UnknownCollector** out) { return transform->getChildren(out); });
    if (children.empty())
        return false;
    auto outputs = connections([&](ZUtils::UnknownCollector** out) { return transform->getOutputConnections(out); });
    // Each child may account for one output connection. With two children and three outputs,
    // something else depends on the transform, and removing it would break that connection.
    if (outputs.size() != children.size())
        return false;
    ZUtils::Ptr<Transform> node;
    ZMath::Matrix4f matrix;
    if (ZUtils::failed(node.query(sceneNodeOf(transform).get())) || ZUtils::failed(node->getLocalMatrix(matrix)))
        return false;
    // An identity matrix still allows the removal, and it is the one case in which skins are
    // accepted as children.
    const bool identity = !(matrix != ZMath::Matrix4f::identity);
    // This loop only checks. One unsuitable child rejects the whole transform, and since no vertex
    // has been changed by then, no mesh is left half converted.
    for (auto& child : children) {
        ZUtils::Ptr<Node> childNode = sceneNodeOf(child.get());
        ZUtils::Ptr<Mesh> mesh;
        if (!childNode || ZUtils::failed(mesh.query(childNode.get())))
            return false;
        ZUtils::Ptr<Skin> skin;
        if (!identity && ZUtils::succeeded(skin.query(childNode.get()))) {
            Z_LOG_WARNING(kOptimizerCategory, "Cannot absorb non-identity transforms into skin: '%s'",
                          nodeNameOf(child.get()).c_str());
            return false;
        }
        // The vertices are changed in place, so another user of the same data would be moved along
        // with this mesh.
        if (isMeshDataShared(child.get()))
            return false;
        for (auto& data : meshDataOf(mesh.get())) {
            ZUtils::Ptr<IndexedMeshData> indexed;
            if (ZUtils::failed(indexed.query(data.get())))
                return false;
        }
    }
    for (auto& child : children) {
        Z_LOG_INFO(kOptimizerCategory, "Absorbing transform into child mesh: '%s'", nodeNameOf(child.get()).c_str());
        ZUtils::Ptr<Mesh> mesh;
        // The query needs no check here, as the loop above has already made it for each child.
        mesh.query(sceneNodeOf(child.get()).get());
        absorbTransformIntoMesh(mesh.get(), matrix);
        // The child is attached to the transform's parent before the transform is removed, so that
        // it stays in the hierarchy.
        child->remapConnections(transform, parent.get());
    }
    transform->removeFromScene();
    return true;
}

// Answers true whenever sole use cannot be established, which makes the caller keep the transform.
bool MeshTransformAbsorber::isMeshDataShared(SceneGraphNode* child)
{
    ZUtils::TraceSection trace("MeshTransformAbsorber::isMeshDataShared");
    ZUtils::Ptr<Mesh> mesh;
    // A child that is no mesh counts as shared, the answer that prevents a change.
    if (ZUtils::failed(mesh.query(sceneNodeOf(child).get())))
        return true;
    uint32_t meshOid = 0;
    ZUtils::Ptr<ZStore::Database> meshDatabase = storedIn(mesh.get(), &meshOid);
    ZToolMeta::CMetaManager meta;
    for (auto& data : meshDataOf(mesh.get())) {
        uint32_t oid = 0;
        ZUtils::Ptr<ZStore::Storable> stored;
        if (ZUtils::failed(stored.query(data.get())))
            continue;
        ZUtils::Ptr<ZStore::Database> database = storedIn(data.get(), &oid);
        // Data kept in another database than the mesh counts as shared without a look at its
        // users. This includes the case where just one of the two is stored.
        if (database.get() != meshDatabase.get())
            return true;
        // Here neither the mesh nor the data belongs to a database, so there is no record to look
        // up.
        if (!database)
            continue;
        ZUtils::UUID databaseId{};
        database->getDatabaseId(&databaseId);
        ZUtils::Ptr<ZToolMeta::ObjectMeta> record;
        // A missing manager or record means the number of users is unknown, and that is treated
        // like more than one. Only a record with at most one user lets the loop go on.
        if (!meta || ZUtils::failed(meta->getObjectMeta(databaseId, oid, record.put())) || !record ||
            record->getUserCount() > 1)
            return true;
    }
    return false;
}

void MeshTransformAbsorber::absorbTransformIntoMesh(Mesh* mesh, const ZMath::Matrix4f& matrix)
{
    ZUtils::TraceSection trace("MeshTransformAbsorber::absorbTransformIntoMesh");
    // Computed once per mesh and used for all its data objects and blend targets.
    const ZMath::Matrix4f normalMatrix = normalMatrixOf(matrix);
    ZUtils::Ptr<BlendMesh> blend;
    // Stays null for a mesh without blend shapes; the loop then transforms the base data alone.
    blend.query(mesh);
    for (auto& data : meshDataOf(mesh)) {
        ZUtils::Ptr<IndexedMeshData> indexed;
        if (ZUtils::failed(indexed.query(data.get())))
            continue;
        // The base first: its targets' offsets are taken from the placed base values.
        transformMeshData(indexed.get(), matrix, normalMatrix);
        ZUtils::Ptr<ZUtils::UnknownCollector> targets;
        if (!blend || ZUtils::failed(blend->getBlendShapes(data.get(), targets.put())) || !targets)
            continue;
        ZUtils::forEachOffering<IndexedMeshData>(targets.get(), [&](IndexedMeshData* target) {
            transformBlendTarget(indexed.get(), target, matrix, normalMatrix);
        });
    }
}

// Target values are offsets from the base, so they cannot be transformed like positions: the
// translation would be added to each offset. Taking the difference of two transformed values
// cancels it. With a scale of 2 and a translation of 5, a placed base of 7 and an offset of 3 give
// 25 - 19 = 6, which is the offset scaled by 2.
void MeshTransformAbsorber::transformBlendTarget(IndexedMeshData* base, IndexedMeshData* target,
                                                 const ZMath::Matrix4f& matrix, const ZMath::Matrix4f& normalMatrix)
{
    target->markVerticesChanged();
    forEachVectorField(base, [&](uint32_t vertex, uint8_t semantic, uint8_t index) {
        ZMath::Vec4f placed, offset;
        // The fields walked are those of the base; one that the target lacks is skipped, and the
        // walk goes on with the next.
        if (ZUtils::failed(base->getVertexField(vertex, semantic, index, placed)) ||
            ZUtils::failed(target->getVertexField(vertex, semantic, index, offset)))
            return;
        // The offset becomes X(b + t) - X(b), b the base value already placed.
        ZMath::Vec4f blended = placed + offset;
        transformVertexValue(placed, semantic, matrix, normalMatrix);
        transformVertexValue(blended, semantic, matrix, normalMatrix);
        target->setVertexField(vertex, semantic, index, blended - placed);
    });
    target->applyVertexChanges();
}

// Gives the inverse transpose of the matrix without its translation, which keeps normals
// perpendicular to their surface under uneven scaling. A scale of 2 along x turns into 0.5 along
// x.
ZMath::Matrix4f MeshTransformAbsorber::normalMatrixOf(const ZMath::Matrix4f& matrix)
{
    ZMath::Matrix4f linear = matrix;
    linear.clearPosition();
    ZMath::Matrix4f inverse;
    inverse.invert(linear);
    ZMath::Matrix4f normal;
    normal.transpose(inverse);
    return normal;
}

void MeshTransformAbsorber::transformMeshData(IndexedMeshData* data, const ZMath::Matrix4f& matrix,
                                              const ZMath::Matrix4f& normalMatrix)
{
    data->markVerticesChanged();
    ZMath::Box3f box;
    // The stored box is transformed along with the vertices instead of being measured again from
    // them. Data that gives no box is left without a new one.
    if (ZUtils::succeeded(data->getBoundingBox(box)))
        data->setBoundingBox(box.transform(matrix));
    forEachVectorField(data, [&](uint32_t vertex, uint8_t semantic, uint8_t index) {
        ZMath::Vec4f value;
        if (ZUtils::failed(data->getVertexField(vertex, semantic, index, value)))
            return;
        transformVertexValue(value, semantic, matrix, normalMatrix);
        data->setVertexField(vertex, semantic, index, value);
    });
    // Closes the change opened by markVerticesChanged(), after the last vertex has been written.
    data->applyVertexChanges();
}

void MeshTransformAbsorber::transformVertexValue(ZMath::Vec4f& value, uint8_t semantic, const ZMath::Matrix4f& matrix,
                                                 const ZMath::Matrix4f& normalMatrix)
{
    switch (semantic) {
    case kSemanticPosition:
        // Setting w to 1 makes the matrix's translation take effect, whatever w the field held.
        value = ZMath::Vec4f(value.xyz(), 1.0f) * matrix;
        break;
    case kSemanticNormal:
    case kSemanticTangent:
    case kSemanticBinormal: {
        ZMath::Vec4f direction(value.xyz(), 0.0f);
        // The original length is put back at the end, so the matrix changes only the direction.
        // With a scale of 2 along x, the normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0) and, at length
        // 1 again, about (0.35, 0.94, 0).
        const float length = direction.length();
        direction = direction * normalMatrix;
        // A vector this short is not normalised, which avoids dividing by zero; a zero vector
        // stays zero.
        if (direction.length() > 0.001f)
            direction = direction * (1.0f / direction.length());
        value = direction * length;
        break;
    }
    // These do not depend on the mesh's placement, so they pass through unchanged and without the
    // warning below.
    case kSemanticWeight:
    case kSemanticIndex:
    case kSemanticColor:
    case kSemanticTexture:
        break;
    default:
        Z_LOG_WARNING(kOptimizerCategory, "Unhandled vertex semantic: %d", int(semantic));
        break;
    }
}

} // namespace ZScene
