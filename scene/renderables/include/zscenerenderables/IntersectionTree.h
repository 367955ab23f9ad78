// The kd-tree of an intersection mesh: triangle records copied leaf after leaf and tree
// nodes over them, built from a mesh's triangles and walked front to back by a ray.
//
//     ZScene::IntersectionTree tree;
//     if (tree.build(triangles, box)) {                  // triangles: records in order
//         ZScene::IntersectionTriangleHit hit;
//         if (tree.intersect(ray, ZScene::kNearestHit, hit)) ...
//     }
//
// The link words hold 14-bit indices, so a mesh whose tree would need more than 16383
// records, nodes or records per leaf gets no tree (build answers false).
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Box.h"
#include "zmath/Ray.h"
#include "zscene/Intersection.h"
#include "zscenerenderables/IntersectionTreeRecords.h"

namespace ZScene {

struct IntersectionTriangleHit {
    ZMath::Vec3<float> point;
    ZMath::Vec3<float> normal;
    float distance = 0.0f;
};

// The ray against one record within [near, far] along the ray: faces turned away and
// parallel rays miss; an edge value of exactly +0 (a ray along an edge) hits.
bool intersectTriangleRecord(const IntersectionTriangleRecord& record, const ZMath::Rayf& ray, float near, float far,
                             IntersectionTriangleHit& hit);

// Corner i (0 to 2) of a record, rebuilt in mesh space through its frame.
ZMath::Vec3<float> triangleRecordCorner(const IntersectionTriangleRecord& record, int i);

class IntersectionTree {
public:
    // Builds the tree over `triangles` (in list order) inside `box`; false, with no
    // tree, when the tree would not fit the 14-bit link words.
    bool build(const std::vector<IntersectionTriangleRecord>& triangles, const ZMath::Box3f& box);
    // Takes stored arrays after checking every link and run; 0x80000003 when unsound.
    ZUtils::Result setStored(std::vector<IntersectionTriangleRecord> records, std::vector<IntersectionTreeNode> nodes,
                             const ZMath::Box3f& box);
    void drop();
    bool empty() const { return mNodes.empty(); }

    const std::vector<IntersectionTriangleRecord>& records() const { return mRecords; }
    const std::vector<IntersectionTreeNode>& nodes() const { return mNodes; }

    // True with the hit; the low 8 bits of `flags` zero take the first hit found,
    // otherwise the nearest.
    bool intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionTriangleHit& hit) const;

private:
    std::vector<IntersectionTriangleRecord> mRecords;
    std::vector<IntersectionTreeNode> mNodes;
    ZMath::Box4f mBox;
};

} // namespace ZScene
