// A planet's texture groups: the faces of the base shape filed by group, the table of
// which group lies across each side of a group's square (and how it numbers that side),
// and the queries laid over them: carrying a group point that ran off its square into
// the group that holds it, the base face that holds a point, and the point of the unit
// sphere for a point of a chunk.
//
//     HV::TextureGroups groups;
//     groups.build(HV::BaseShape::shared());
//     uint32_t group;
//     ZMath::Vec2<float> point;
//     groups.wrap(0, {1.2f, 0.3f}, group, point);   // group 2, (0.3, 0.8)
//
// Corner numbers of a group's square: 0 = (0, 0), 1 = (1, 0), 2 = (0, 1), 3 = (1, 1); an
// edge from corner a to corner b has the code 4a + b. The sides, in the order of a
// group's records: v = 0 (code 1), u = 1 (7), v = 1 (11), u = 0 (2). A record (m, c)
// says the side is also a side of group m, which numbers it c in this group's direction.
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

#include "planet/ChunkKey.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Result.h"

namespace HV {

class BaseShape;

class TextureGroups {
public:
    struct SideRecord {
        uint32_t neighbour = 0;
        uint32_t code = 0;
    };
    // A face corner as the queries handle it: texture coordinate and position.
    struct Corner {
        ZMath::Vec2<float> texCoord;
        ZMath::Vec4f position;
    };

    // Files the shape's faces by group and builds the side records.
    void build(const BaseShape& shape);
    uint32_t getGroupCount() const { return mGroupCount; }
    const std::vector<uint32_t>& faces(uint32_t group) const { return mGroupFaces[group]; }
    const std::array<SideRecord, 4>& sides(uint32_t group) const { return mSides[group]; }

    // The group whose square holds the point, and the point in its coordinates; a
    // point on a side stays in its group. False, with the walk's last group and point,
    // for a point that is not finite or that no number of steps brings into a square.
    bool wrap(uint32_t group, ZMath::Vec2<float> point, uint32_t& outGroup, ZMath::Vec2<float>& outPoint) const;
    // The first face of the wrapped point's group that holds it: each output given
    // gets its three corner positions, texture coordinates and edge lines (u, v, 1, 0
    // dotted with a line is at most 0 inside), and its face index. kInvalidData raised
    // when the group is not below the group count or no face holds the point.
    ZUtils::Result locate(uint32_t group, const ZMath::Vec2<float>& point, ZMath::Vec4f* positions,
                          ZMath::Vec2<float>* texCoords, ZMath::Vec4f* lines, uint32_t* face) const;
    // The unit-sphere point of a point of the chunk's unit square. kInvalidData raised
    // for a group not below the group count, kFailure raised when neither face of the
    // group holds the point.
    ZUtils::Result spherePoint(const ZMath::Vec2<float>& point, const ChunkKey& key, ZMath::Vec4f& out) const;

    // Interpolates the point's position in the triangle, at `depth` levels of midpoint
    // subdivision of the sphere; false when the point lies outside the triangle.
    static bool subdivideToPoint(const Corner& a, const Corner& b, const Corner& c, const ZMath::Vec2<float>& point,
                                 uint32_t depth, ZMath::Vec4f& out);

private:
    void buildSides();

    const BaseShape* mShape = nullptr;
    uint32_t mGroupCount = 0;
    std::vector<std::vector<uint32_t>> mGroupFaces;
    std::vector<std::array<SideRecord, 4>> mSides;
};

} // namespace HV
