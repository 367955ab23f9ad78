// Triangle records in their plane frame, tree-node groups, and the check of a stored tree.
#include "zscenerenderables/IntersectionTreeRecords.h"
#include "zscenehelp/SceneLog.h"

#include <math.h>

#include "zio/Persistent.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// An edge whose every component lies within this of zero makes a degenerate triangle.
constexpr float kDegenerate = 0.001f;

} // namespace

// All rejections come before the first member is written, so a refused triangle leaves the record
// as it was.
bool IntersectionTriangleRecord::set(const ZMath::Vec3<float>& p0, const ZMath::Vec3<float>& p1,
                                     const ZMath::Vec3<float>& p2)
{
    ZMath::Vec3<float> edge = p1 - p0;
    auto tiny = [](const ZMath::Vec3<float>& e) {
        return fabsf(e.x) <= kDegenerate && fabsf(e.y) <= kDegenerate && fabsf(e.z) <= kDegenerate;
    };
    if (tiny(edge) || tiny(p2 - p0))
        return false;
    ZMath::Vec3<float> normal = ZMath::cross(edge, p2 - p0);
    float length = sqrtf(ZMath::dot(normal, normal));
    // Corners on one line can pass the edge test but give a zero cross product here. The negated
    // comparison also catches NaN, and isfinite catches an overflowed length.
    if (!(length > 0.0f) || !isfinite(length))
        return false;
    normal *= 1.0f / length;
    // The first edge fixes the turn within the plane and the normal becomes the up axis, which
    // triangleRecordCorner reads back with direction.up().
    direction.setRotation(edge, normal);
    // Signed so that dot(normal, p) + distance is zero on the plane: normal (0, 1, 0) through y =
    // 2 gives -2.
    distance = -ZMath::dot(normal, p0);
    // Corners in the frame: the frame's side and direction axes through the plane point.
    ZMath::Matrix4f frame;
    getFrame(direction, ZMath::Vec4f(normal, 0.0f), frame);
    ZMath::Matrix4f inverse;
    // The cheaper inverse is enough, as the frame holds just a rotation and a translation.
    inverse.invertOrthonormal(frame);
    ZMath::Vec2<float>* corners[] = {&x, &y, &z};
    const ZMath::Vec3<float>* points[] = {&p0, &p1, &p2};
    for (int i = 0; i < 3; ++i) {
        ZMath::Vec4f local = ZMath::Vec4f(*points[i], 1.0f) * inverse;
        *corners[i] = ZMath::Vec2<float>(local.x, local.z);
    }
    return true;
}

// Places the frame at the plane's point nearest the mesh origin: distance -2 with normal (0, 1, 0)
// gives (0, 2, 0). The normal must be the rotation's up axis.
void IntersectionTriangleRecord::getFrame(const ZMath::Quat4f& rotation, const ZMath::Vec4f& normal,
                                          ZMath::Matrix4f& out) const
{
    out.setIdentity();
    out.setRotation(rotation);
    ZMath::Vec4f origin = normal * -distance;
    out.setPosition(ZMath::Vec3<float>(origin.x, origin.y, origin.z));
}

// Field names and their order are the stored layout. The normal is left out because direction
// yields it.
ZUtils::Result IntersectionTriangleRecord::persist(ZIO::Codec* codec, const char* name)
{
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->beginGroup(name)) ||
        ZUtils::failed(result = codec->codeQuat4f("direction", &direction)) ||
        ZUtils::failed(result = codec->codeFloat("distance", &distance)) ||
        ZUtils::failed(result = codec->codeVec2f("x", &x)) || ZUtils::failed(result = codec->codeVec2f("y", &y)) ||
        ZUtils::failed(result = codec->codeVec2f("z", &z)))
        return result;
    return codec->endGroup(name);
}

// The two words are stored raw, packed bits included, so the bit layout of a node is part of the
// stored form.
ZUtils::Result IntersectionTreeNode::persist(ZIO::Codec* codec, const char* name)
{
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->beginGroup(name)) ||
        ZUtils::failed(result = codec->codeFloat("split", &split)) ||
        ZUtils::failed(result = codec->codeUInt16("child_1", &child_1)) ||
        ZUtils::failed(result = codec->codeUInt16("child_2", &child_2)))
        return result;
    return codec->endGroup(name);
}

// Intersection code indexes nodes and records without further checks, so a stored tree has to pass
// here first. A count of zero passes as an empty tree.
ZUtils::Result checkIntersectionTree(const IntersectionTreeNode* nodes, uint32_t nodeCount, uint32_t recordCount)
{
    if (nodeCount > IntersectionTreeNode::kMaxIndex + 1)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Stored count out of range", sceneCategory().id());
    for (uint32_t i = 0; i < nodeCount; ++i) {
        const IntersectionTreeNode& node = nodes[i];
        bool sound;
        // The sum is formed in 64 bits so that it cannot wrap: with 100 records, a run of 10 from
        // 90 is accepted and a run of 11 is refused.
        if (node.isLeaf()) {
            // A leaf's first word is its run's start, with no axis bits.
            sound = (node.child_2 & 0x4000) == 0 && node.child_1 <= IntersectionTreeNode::kIndexMask &&
                    static_cast<uint64_t>(node.getFirstTriangle()) + node.getTriangleCount() <= recordCount;
        } else {
            // Children must come after their parent, which rules out cycles, so a descent through
            // the nodes has to end. An axis above 2 would name no coordinate.
            sound = node.getAxis() <= 2 && (node.child_2 & 0xC000) == 0 && node.getChild(0) > i &&
                    node.getChild(0) < nodeCount && node.getChild(1) > i && node.getChild(1) < nodeCount;
        }
        if (!sound)
            return ZUtils::raiseErrorf(ZUtils::kInvalidData, sceneCategory().id(), "Invalid intersection tree node %u",
                                       i);
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
