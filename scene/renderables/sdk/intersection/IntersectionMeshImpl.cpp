// The intersection mesh: triangles given vertex by vertex, the kd-tree and its
// stored form.
#include "IntersectionMeshImpl.h"

#include <string.h>

#include "StoredReference.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zscene/Intersection.h"
#include "zscenehelp/MeshIntersection.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Collects triangles corner by corner and answers ray queries through a kd-tree built from them.
// Triangles exist in two forms: the plain list that setField extends, and the tree's records, from
// which the list is refilled after a load. setField drops the tree, so an intersectable mesh needs
// applyVertexChanges once its triangles are in. The box grows with the triangles and lets
// intersect turn a ray away before the tree is searched.
bool sameRecord(const IntersectionTriangleRecord& a, const IntersectionTriangleRecord& b)
{
    return memcmp(&a.direction, &b.direction, sizeof a.direction) == 0 && a.distance == b.distance && a.x == b.x &&
           a.y == b.y && a.z == b.z;
}

} // namespace

void IntersectionMeshImpl::modified()
{
    markModified(static_cast<NonIndexedMeshData*>(this));
}

std::vector<IntersectionTriangleRecord>& IntersectionMeshImpl::triangles()
{
    // The tree may hold one triangle in several records, so equal ones are kept once: A, B, A
    // becomes A, B. Comparing each record with those already kept makes the cost quadratic, so the
    // result is cached until persist reads a new tree.
    if (!mHaveTriangles) {
        mTriangles.clear();
        for (const IntersectionTriangleRecord& record : mTree.records()) {
            bool known = false;
            for (const IntersectionTriangleRecord& kept : mTriangles)
                known = known || sameRecord(kept, record);
            if (!known)
                mTriangles.push_back(record);
        }
        mHaveTriangles = true;
    }
    return mTriangles;
}

uint32_t IntersectionMeshImpl::getTriangleCount()
{
    return static_cast<uint32_t>(triangles().size());
}

ZUtils::Result IntersectionMeshImpl::getField(uint32_t position, uint8_t& type, uint8_t& semantic,
                                              uint8_t& semanticIndex)
{
    if (position != 0)
        return ZUtils::raiseError(kNoSuchField, "Invalid index", sceneCategory().id());
    type = kElementVec3f;
    semantic = kSemanticPosition;
    semanticIndex = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::findField(uint8_t semantic, uint8_t semanticIndex, uint8_t& type)
{
    if (semantic != kSemanticPosition || semanticIndex != 0)
        return kNoSuchField;
    type = kElementVec3f;
    return ZUtils::kSuccess;
}

void IntersectionMeshImpl::buildTree()
{
    // A tree with content is taken as current, so whoever changes triangles has to drop it first,
    // or rays go on hitting the old set.
    if (!mTree.empty())
        return;
    // The kd-tree's 14-bit words hold a bounded number of records; a mesh that needs
    // more answers no ray instead of a wrong one.
    if (!mTree.build(triangles(), mBox))
        Z_LOG_ERROR("scene", "Intersection mesh of %d triangles is too large for its tree", getTriangleCount());
}

ZUtils::Result IntersectionMeshImpl::markVerticesChanged()
{
    mFlags |= kMeshVerticesChanged;
    modified();
    if (isIntersectable())
        mTree.drop();
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::applyVertexChanges()
{
    mFlags &= ~kMeshVerticesChanged;
    modified();
    // setField leaves the mesh without a tree; this builds it again from the whole list, once for
    // a batch of triangles instead of once per triangle.
    if (isIntersectable())
        buildTree();
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::getBoundingBox(ZMath::Box3f& box)
{
    box = mBox;
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::setBoundingBox(const ZMath::Box3f& box)
{
    // A valid box is replaced only by one that contains it: with 0 to 10 on each axis, setting 0
    // to 5 changes nothing yet still returns success, while -1 to 11 is taken.
    if (mBox.valid() && !box.contains(mBox))
        return ZUtils::kSuccess;
    mBox = box;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::setIntersectable(bool on)
{
    if (on == isIntersectable())
        return ZUtils::kSuccess;
    if (on) {
        mFlags |= kMeshIntersectable;
        buildTree();
    } else {
        mFlags &= ~kMeshIntersectable;
        mTree.drop();
    }
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::intersect(const ZMath::Rayf& ray, bool nearest, ZUtils::Unknown* node,
                                               const ZMath::Matrix4f& meshToWorld, Intersection** out)
{
    IntersectionTriangleHit found;
    // The cheap tests come first: the flag, then the box, then the tree. A miss returns kFalse and
    // leaves out unwritten.
    if (!isIntersectable() || !ZMath::Box4f(mBox).intersects(ray, nullptr) ||
        !mTree.intersect(ray, nearest ? 1u : 0u, found))
        return ZUtils::kFalse;
    TriangleHit hit{found.point, found.normal, found.distance, 0, nullptr, ZUtils::Ptr<ZUtils::Unknown>(mShader.get())};
    // The hit is in mesh space, so the matrix goes into the record along with it. The detach below
    // hands the reference to the caller.
    ZUtils::Ptr<Intersection> record = ZUtils::make<MeshIntersection>(node, hit, meshToWorld);
    if (!record)
        return ZUtils::raiseError(ZUtils::kFailure);
    *out = record.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::setField(uint32_t triangle, uint32_t vertex, uint8_t semantic,
                                              uint8_t semanticIndex, const ZMath::Vec3<float>& value)
{
    if (semantic != kSemanticPosition || semanticIndex != 0)
        return ZUtils::kNotImplemented;
    // Triangles can only be appended: with five present, index 5 is accepted and any other
    // refused.
    if (triangle != getTriangleCount()) {
        Z_LOG_ERROR("scene", "IntersectionMesh::setField: expected triangle index %d", getTriangleCount());
        return ZUtils::kInvalidData;
    }
    if (vertex > 2) {
        Z_LOG_ERROR("scene", "IntersectionMesh::setField: invalid vertex index %d", vertex);
        return ZUtils::kInvalidData;
    }
    // Corners wait here until vertex 2 arrives, which completes the triangle, so it has to be sent
    // last.
    mStaged[vertex] = value;
    if (vertex != 2)
        return ZUtils::kSuccess;
    // Fetched before the drop, because after a load the tree's records are the only source of the
    // list.
    std::vector<IntersectionTriangleRecord>& list = triangles();
    mTree.drop();
    IntersectionTriangleRecord record;
    const ZMath::Vec3<float>* p = mStaged;
    // A refused triangle is not added; the count stays, so the same index can be sent again with
    // other corners.
    if (!record.set(p[0], p[1], p[2])) {
        Z_LOG_ERROR("scene", "Invalid triangle specified: (%f, %f, %f) - (%f, %f, %f) - (%f, %f, %f)", p[0].x, p[0].y,
                    p[0].z, p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z);
        return ZUtils::kInvalidData;
    }
    list.push_back(record);
    modified();
    // Corners computed back from the record may differ from the given ones by rounding; the box
    // takes in both, so it also encloses what getField returns.
    for (int i = 0; i < 3; ++i) {
        mBox.add(p[i]);
        mBox.add(triangleRecordCorner(record, i));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::getField(uint32_t triangle, uint32_t vertex, uint8_t semantic,
                                              uint8_t semanticIndex, ZMath::Vec3<float>& value)
{
    if (triangle >= getTriangleCount()) {
        Z_LOG_ERROR("scene", "IntersectionMesh::getField: invalid triangle index %d", triangle);
        return ZUtils::kInvalidData;
    }
    if (vertex > 2) {
        Z_LOG_ERROR("scene", "IntersectionMesh::getField: invalid vertex index %d", vertex);
        return ZUtils::kInvalidData;
    }
    if (semantic != kSemanticPosition || semanticIndex != 0) {
        Z_LOG_ERROR("scene", "InvalidArgument::getField: no such field");
        return kNoSuchField;
    }
    value = triangleRecordCorner(triangles()[triangle], static_cast<int>(vertex));
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionMeshImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    bool reading = codec->isReading();
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->codeUInt32("flags", &mFlags)) ||
        ZUtils::failed(result = codeStoredReference(codec, "shader", mShader)) ||
        ZUtils::failed(result = codec->codeBox3f("box", &mBox)))
        return result;
    // The counts come from the tree, not from the triangle list, so a triangle held in two records
    // is stored twice. They precede the entries because the reader sizes its vectors by them.
    size_t treeSize = mTree.records().size();
    auto nodeCount = static_cast<uint32_t>(mTree.nodes().size());
    if (ZUtils::failed(result = codec->codeSizeT("treeSize", &treeSize)) ||
        ZUtils::failed(result = codec->codeUInt32("nodeCount", &nodeCount)))
        return result;
    if (!reading) {
        for (IntersectionTriangleRecord record : mTree.records())
            if (ZUtils::failed(result = record.persist(codec, "triangle")))
                return result;
        for (IntersectionTreeNode node : mTree.nodes())
            if (ZUtils::failed(result = node.persist(codec, "treeNode")))
                return result;
        return ZUtils::kSuccess;
    }
    // Counts past what the tree's 14-bit words address are refused before they size
    // anything; setStored checks every link and run.
    if (ZUtils::failed(result = ZIO::checkStoredCountWithin(treeSize, IntersectionTreeNode::kMaxIndex)) ||
        ZUtils::failed(result = ZIO::checkStoredCountWithin(nodeCount, IntersectionTreeNode::kMaxIndex + 1)))
        return result;
    // Read into locals first: if an entry fails to read, mTree keeps what it had.
    std::vector<IntersectionTriangleRecord> records(treeSize);
    std::vector<IntersectionTreeNode> nodes(nodeCount);
    for (IntersectionTriangleRecord& record : records)
        if (ZUtils::failed(result = record.persist(codec, "triangle")))
            return result;
    for (IntersectionTreeNode& node : nodes)
        if (ZUtils::failed(result = node.persist(codec, "treeNode")))
            return result;
    if (ZUtils::failed(result = mTree.setStored(std::move(records), std::move(nodes), mBox)))
        return result;
    // The old list belongs to the tree just replaced; the next call of triangles() fills it from
    // the new records.
    mHaveTriangles = false;
    return ZUtils::kSuccess;
}

} // namespace ZScene
