/*
 * Writes a small stored scene and measures scenes afterwards by node counts and by where their
 * vertices end up in the world. The written scene has a chain of transforms over a mesh, a nested
 * zone, and a skin on two joints, one of them moved out of its bind pose. The measuring side
 * starts from a container, lists its nodes through nested zones and follows world matrix inputs
 * upwards. Vertices are collected under the name of their mesh data, so the results stay
 * comparable when transforms are merged or a skin has become a skin holder.
 */
#include "OptimizerTestScene.h"

#include <gtest/gtest.h>

#include <math.h>

#include "SceneToolsTestSupport.h"
#include "zmath/Quat.h"
#include "zscene/Root.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/Skin.h"
#include "zscenerenderables/SkinHolder.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstoretest/CreateStored.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/EnumWalk.h"

namespace OptimizerTest {

namespace {

using ZMath::Vec3;
using ZUtils::Ptr;

using ZStoreTest::createStored;
using SceneToolsTest::placedTransform;

// A quad of two triangles over the four corners, with a normal and, unless `color` is
// 0, a colour.
Ptr<ZScene::IndexedMeshData> quad(ZStore::Database* database, const char* name, const std::vector<Vec3<float>>& corners,
                                  const Vec3<float>& normal, uint32_t color)
{
    // The corners must be four and run around the rim, because the two triangles share the
    // diagonal from corner 0 to corner 2. With color 0 the colour field is not added at all, so
    // the data has a different vertex layout.
    auto data = createStored<ZScene::IndexedMeshData>(database, name, ZScene::CMeshData::kCLSID);
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    if (color)
        data->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
    ZMath::Box3f box;
    // Starting from an invalid box keeps the bounds to the corners themselves, without a default
    // extent mixed in.
    box.invalidate();
    for (uint32_t v = 0; v < corners.size(); ++v) {
        data->setVertexField(v, ZScene::kSemanticPosition, 0, corners[v]);
        data->setVertexField(v, ZScene::kSemanticNormal, 0, normal);
        if (color)
            data->setVertexField(v, ZScene::kSemanticColor, 0, ZMath::Color4b(color));
        box.add(corners[v]);
    }
    data->setBoundingBox(box);
    data->addTriangle(0, 1, 2);
    data->addTriangle(0, 2, 3);
    return data;
}

Ptr<ZScene::Node> rootOf(ZScene::Container* container)
{
    Ptr<ZScene::Node> root;
    container->getRoot(root.put());
    return root;
}

// An object that is not stored, has no database or has no name gives an empty string. In
// worldVertices all such mesh data would share one entry.
std::string nameOf(ZUtils::Unknown* object)
{
    Ptr<ZStore::Storable> stored;
    Ptr<ZStore::Database> database;
    Ptr<ZStore::Index> names;
    if (ZUtils::failed(stored.query(object)) || ZUtils::failed(stored->getDatabase(database.put())) || !database ||
        ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return {};
    const char* name = names->getName(stored->getOid());
    // A std::string must not be built from a null pointer, hence the test.
    return name ? name : "";
}

ZMath::Matrix4f poseMatrix(const Vec3<float>& position, const ZMath::Quat4f& orientation, const Vec3<float>& scale)
{
    ZMath::Matrix4f scaled = ZMath::Matrix4f::identity;
    scaled[0] = ZMath::Vec4f(scale.x, 0, 0, 0);
    scaled[1] = ZMath::Vec4f(0, scale.y, 0, 0);
    scaled[2] = ZMath::Vec4f(0, 0, scale.z, 0);
    ZMath::Matrix4f rotation = ZMath::Matrix4f::identity;
    rotation.setRotation(orientation);
    rotation.setPosition(position);
    ZMath::Matrix4f pose;
    // With row vectors the left factor acts first: scale, then rotation, then position. At scale 2
    // and position (0, 0, 1) without rotation, the point (1, 0, 0) goes to (2, 0, 1).
    pose.product(scaled, rotation);
    return pose;
}

Vec3<float> placed(const ZMath::Vec4f& point, const ZMath::Matrix4f& matrix)
{
    // Setting w to 1 makes the matrix's translation count whatever the fourth component of the
    // point was when it was read.
    ZMath::Vec4f result = ZMath::Vec4f(point.xyz(), 1.0f) * matrix;
    return result.xyz();
}

} // namespace

// The ASSERT macros return from this function alone, so after a failure the caller carries on with
// a missing or partial scene unless it checks for fatal failures itself.
void writeScene(const std::string& path)
{
    auto database = SceneToolsTest::openDatabase(path, ZStore::ReadWrite);
    ASSERT_TRUE(database);
    auto scene = createStored<ZScene::Zone>(database.get(), "scene", ZScene::CZone::kCLSID);
    ASSERT_TRUE(scene);
    // Positions below are relative to the parent given. This transform feeds three others and the
    // skin directly, while base has arm as its sole dependent.
    auto world = placedTransform(database.get(), scene.get(), "world", nullptr, Vec3<float>(0.5f, 0, 0));
    auto base = placedTransform(database.get(), scene.get(), "base", world.get(), Vec3<float>(0, 0, 1),
                                ZMath::Quat4f(Vec3<float>(0, 1, 0), float(M_PI / 2)));
    auto arm = placedTransform(database.get(), scene.get(), "arm", base.get(), Vec3<float>(1, 0, 0));
    auto box = createStored<ZScene::Mesh>(database.get(), "box", ZScene::CMesh::kCLSID);
    // Upright in the y-z plane, so that the quarter turn shows it to a view along z.
    box->addMeshData(quad(database.get(), "boxData",
                          {{0, -0.5f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {0, -0.5f, 0.5f}}, {1, 0, 0},
                          0xFFFF0000u)
                         .get());
    // A node hangs from a transform by taking its world matrix as input, and that connection is
    // what worldMatrixOf follows. addNode just puts the node into the zone.
    box->setInput(ZScene::kAttrWorldMatrix, 0, arm.get(), ZScene::kAttrWorldMatrix, 0);
    scene->addNode(box.get());

    auto place = placedTransform(database.get(), scene.get(), "place", world.get(), Vec3<float>(-2, 1, 0));
    // The zone itself hangs from place, and its content hangs from the zone's own root. The quad's
    // centre thus lies at (0.5, 0, 0) + (-2, 1, 0) = (-1.5, 1, 0) in the world.
    auto inner = createStored<ZScene::Zone>(database.get(), "inner", ZScene::CZone::kCLSID);
    inner->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    scene->addNode(inner.get());
    auto flat = createStored<ZScene::Mesh>(database.get(), "quad", ZScene::CMesh::kCLSID);
    flat->addMeshData(quad(database.get(), "quadData",
                           {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 0, -1},
                           0xFF00FF00u)
                          .get());
    flat->setInput(ZScene::kAttrWorldMatrix, 0, rootOf(inner.get()).get(), ZScene::kAttrWorldMatrix, 0);
    inner->addNode(flat.get());

    auto hip = placedTransform(database.get(), scene.get(), "hip", world.get(), Vec3<float>(1, -1, 0));
    // The knee is bent away from its bind pose: the lower corners move with it.
    auto knee = placedTransform(database.get(), scene.get(), "knee", hip.get(), Vec3<float>(0.5f, -0.5f, 0));
    auto skeleton = createStored<ZScene::Skeleton>(database.get(), "skeleton", ZScene::CSkeleton::kCLSID);
    skeleton->setJointCount(2);
    // The bind pose is in the figure's space, below world: joint 0 at (1, -1, 0) agrees with hip,
    // and joint 1 is given relative to joint 0. The knee transform differs from it by 0.5 along x.
    skeleton->setJoint(0, Vec3<float>(1, -1, 0), ZMath::Quat4f(0, 0, 0, 1), Vec3<float>(1, 1, 1));
    skeleton->setJointParent(0, -1);
    skeleton->setJoint(1, Vec3<float>(0, -0.5f, 0), ZMath::Quat4f(0, 0, 0, 1), Vec3<float>(1, 1, 1));
    skeleton->setJointParent(1, 0);
    auto figureData =
        quad(database.get(), "figureData",
             {{0.75f, -1.75f, 0}, {0.75f, -0.75f, 0}, {1.25f, -0.75f, 0}, {1.25f, -1.75f, 0}}, {0, 0, -1}, 0);
    figureData->addField(ZScene::kElementFloat, ZScene::kSemanticWeight, 0);
    figureData->addField(ZScene::kElementVec4b, ZScene::kSemanticIndex, 0);
    for (uint32_t v = 0; v < 4; ++v) {
        // The lower corners follow the knee, the upper ones the hip.
        const uint8_t joint = (v == 0 || v == 3) ? 1 : 0;
        // Each vertex follows a single joint with full weight. worldVertices relies on this, as it
        // reads one index and no weights.
        figureData->setVertexField(v, ZScene::kSemanticWeight, 0, 1.0f);
        figureData->setVertexField(v, ZScene::kSemanticIndex, 0, ZDraw::Vec4b{joint, 0, 0, 0});
    }
    figureData->setSkeleton(skeleton.get());
    auto figure = createStored<ZScene::Skin>(database.get(), "figure", ZScene::CSkin::kCLSID);
    figure->addMeshData(figureData.get());
    figure->setInput(ZScene::kAttrWorldMatrix, 0, world.get(), ZScene::kAttrWorldMatrix, 0);
    // The slot number is the joint number: a vertex with index 1 follows whatever is connected to
    // slot 1, so the slots must keep the skeleton's order.
    figure->setInput(ZScene::kAttrJoint, 0, hip.get(), ZScene::kAttrWorldMatrix, 0);
    figure->setInput(ZScene::kAttrJoint, 1, knee.get(), ZScene::kAttrWorldMatrix, 0);
    scene->addNode(figure.get());

    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    ZToolMeta::CDatabaseMeta meta;
    ASSERT_TRUE(meta);
    meta->setDatabase(database.get());
    // Scene and tool metadata share one database, so the markup is written into the scene's own
    // file.
    meta->setMetaDatabase(database.get());
    ASSERT_EQ(meta->markup(), ZUtils::kSuccess);
    meta->setDatabase(nullptr);
    // Replacing the object also gives up the meta database set above, so that this meta no longer
    // refers to the database when it is disconnected.
    meta = ZToolMeta::CDatabaseMeta();
    ZStore::CDatabaseManager manager;
    manager->disconnect(database.get());
}

// Walks depth first, each zone followed directly by its content. The container passed in is not in
// the list, and a null container gives an empty one.
std::vector<Ptr<ZScene::Node>> allNodes(ZScene::Container* container)
{
    std::vector<Ptr<ZScene::Node>> nodes;
    Ptr<ZUtils::UnknownCollector> list;
    if (!container || ZUtils::failed(container->getNodes(list.put())))
        return nodes;
    for (auto& node : ZUtils::objectsOf<ZScene::Node>(list.get())) {
        nodes.push_back(node);
        Ptr<ZScene::Container> inner;
        if (ZUtils::succeeded(inner.query(node.get())))
            for (auto& child : allNodes(inner.get()))
                nodes.push_back(child);
    }
    return nodes;
}

Counts countNodes(ZScene::Container* container)
{
    Counts counts;
    // The container itself counts as a zone, since allNodes leaves it out. For the scene from
    // writeScene the result is 2 zones, 6 transforms, 2 meshes and 1 skin.
    counts.zones = 1;
    for (auto& node : allNodes(container)) {
        Ptr<ZScene::Transform> transform;
        Ptr<ZScene::Zone> zone;
        Ptr<ZScene::Skin> skin;
        Ptr<ZScene::Mesh> mesh;
        Ptr<ZScene::SkinHolder> holder;
        counts.transforms += ZUtils::succeeded(transform.query(node.get()));
        counts.zones += ZUtils::succeeded(zone.query(node.get()));
        // Skin is tested before Mesh so that a skin which also answers to Mesh is counted once.
        if (ZUtils::succeeded(skin.query(node.get())))
            ++counts.skins;
        else
            counts.meshes += ZUtils::succeeded(mesh.query(node.get()));
        counts.skinHolders += ZUtils::succeeded(holder.query(node.get()));
    }
    return counts;
}

// Gives the space the node sits in, without the node's own local matrix. For a transform the
// caller has to multiply that in front, as the recursion here and the joint loop in worldVertices
// do.
ZMath::Matrix4f worldMatrixOf(ZScene::Node* node)
{
    Ptr<ZScene::Node> source;
    uint32_t attribute = 0, slot = 0;
    node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &attribute, &slot);
    // The recursion ends at a node without a world matrix input, such as the outermost zone.
    if (!source)
        return ZMath::Matrix4f::identity;
    Ptr<ZScene::Transform> transform;
    Ptr<ZScene::Root> root;
    if (ZUtils::succeeded(transform.query(source.get()))) {
        ZMath::Matrix4f local;
        transform->getLocalMatrix(local);
        ZMath::Matrix4f world;
        world.product(local, worldMatrixOf(source.get()));
        return world;
    }
    // A root adds no placement of its own; the walk goes on from the zone it belongs to. From the
    // quad it passes inner's root, then inner, then place and world.
    if (ZUtils::succeeded(root.query(source.get()))) {
        Ptr<ZScene::Container> zone;
        source->getContainer(zone.put());
        return zone ? worldMatrixOf(zone.get()) : ZMath::Matrix4f::identity;
    }
    // ADD_FAILURE records the failure without returning, so unlike ASSERT it can be used in a
    // function that returns a value.
    ADD_FAILURE() << "a parent that is neither a transform nor a root";
    return ZMath::Matrix4f::identity;
}

std::map<std::string, std::vector<Vec3<float>>> worldVertices(ZScene::Container* container)
{
    std::map<std::string, std::vector<Vec3<float>>> vertices;
    for (auto& node : allNodes(container)) {
        Ptr<ZScene::Mesh> mesh;
        Ptr<ZScene::Skin> skin;
        Ptr<ZScene::SkinHolder> holder;
        Ptr<ZUtils::UnknownCollector> list;
        // The palette: where each joint (bone) of the skeleton lies in the world.
        std::vector<ZMath::Matrix4f> joints;
        // This stays the identity for anything but a skin, so the palette product below serves
        // skin holders unchanged.
        ZMath::Matrix4f bind = ZMath::Matrix4f::identity;
        if (ZUtils::succeeded(skin.query(node.get()))) {
            skin->getBindMatrix(bind);
            for (uint32_t j = 0; j < skin->getJointCount(); ++j) {
                Ptr<ZScene::Node> jointNode;
                uint32_t attribute = 0, slot = 0;
                skin->getInput(ZScene::kAttrJoint, j, jointNode.put(), &attribute, &slot);
                Ptr<ZScene::Transform> joint;
                ZMath::Matrix4f local = ZMath::Matrix4f::identity, world;
                if (jointNode && ZUtils::succeeded(joint.query(jointNode.get())))
                    joint->getLocalMatrix(local);
                // Since worldMatrixOf leaves out the joint's own matrix, it is multiplied in here.
                // An unconnected slot gets the identity but still takes its place, which keeps the
                // list aligned with the joint numbers.
                world.product(local, jointNode ? worldMatrixOf(jointNode.get()) : ZMath::Matrix4f::identity);
                joints.push_back(world);
            }
            skin->getMeshDatas(list.put());
        } else if (ZUtils::succeeded(mesh.query(node.get()))) {
            mesh->getMeshDatas(list.put());
        } else if (ZUtils::succeeded(holder.query(node.get()))) {
            // Level 0 alone is read, so the mesh data of further levels of detail does not appear
            // in the result.
            holder->getMeshDatas(0, list.put());
        } else {
            continue;
        }
        const ZMath::Matrix4f world = worldMatrixOf(node.get());
        for (auto& data : ZUtils::objectsOf<ZScene::IndexedMeshData>(list.get())) {
            Ptr<ZScene::Skeleton> skeleton;
            data->getSkeleton(skeleton.put());
            // The holder pointer is set only in the last branch above. Its bones are laid out by
            // each mesh data's own skeleton, so the list is rebuilt for each data.
            if (holder && skeleton) {
                joints.clear();
                Ptr<ZShell::AttributeProvider> bones;
                bones.query(holder.get());
                for (uint32_t j = 0; j < skeleton->getJointCount(); ++j) {
                    Ptr<ZShell::Attribute> position, orientation, scale;
                    bones->getAttribute(ZScene::kAttrPosition, j, position.put());
                    bones->getAttribute(ZScene::kAttrOrientation, j, orientation.put());
                    bones->getAttribute(ZScene::kAttrScale, j, scale.put());
                    Vec3<float> p, s;
                    ZMath::Quat4f q;
                    position->getVec3f(p);
                    orientation->getQuat4f(q);
                    scale->getVec3f(s);
                    int32_t parent = -1;
                    skeleton->getJointParent(j, parent);
                    ZMath::Matrix4f bone;
                    // Bones are relative to their parent bone, and a bone without one is relative
                    // to the holder. The parent's matrix must already be in the list, so the
                    // skeleton has to number parents before their children.
                    bone.product(poseMatrix(p, q, s), parent >= 0 ? joints[size_t(parent)] : world);
                    joints.push_back(bone);
                }
            }
            std::vector<Vec3<float>>& points = vertices[nameOf(data.get())];
            for (uint32_t v = 0; v < data->getVertexCount(); ++v) {
                ZMath::Vec4f position;
                data->getVertexField(v, ZScene::kSemanticPosition, 0, position);
                // Mesh data without a skeleton, or without joints to follow, is placed rigidly by
                // the node's world matrix.
                if (!skeleton || joints.empty()) {
                    points.push_back(placed(position, world));
                    continue;
                }
                ZDraw::Vec4b index{};
                data->getVertexField(v, ZScene::kSemanticIndex, 0, index);
                uint8_t joint = index.x;
                // The vertex index may refer to the data's joint map instead of the skeleton. An
                // index beyond the map, or an empty map, leaves it as the skeleton's joint number.
                if (data->getJointMapCount() > joint)
                    data->getJointMapEntry(joint, joint);
                ZMath::Matrix4f inverseBind, bound, palette;
                skeleton->getInverseBindMatrix(joint, inverseBind);
                bound.product(bind, inverseBind);
                // The point goes from mesh space into the joint's bind space and out through the
                // joint's present place. With an identity bind matrix, figure corner 0 at (0.75,
                // -1.75, 0) is (-0.25, -0.25, 0) from the bound knee; the knee now lies at (2,
                // -1.5, 0), which gives (1.75, -1.75, 0).
                palette.product(bound, joints[joint]);
                points.push_back(placed(position, palette));
            }
        }
    }
    return vertices;
}

} // namespace OptimizerTest
