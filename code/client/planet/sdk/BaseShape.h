// The base shape: a regular icosahedron whose 20 faces are paired into 10 texture
// groups. Each group is a rhombus of two faces laid onto the unit square of (u, v),
// the root of one chunk grid. One shared shape of radius 1 is built when the library
// loads and only read afterwards (no locks).
//
//     const HV::BaseShape& shape = HV::BaseShape::shared();
//     uint32_t group;
//     ZMath::Matrix4f flip;
//     uint8_t swapped;
//     shape.getNeighbour(0, {1, 0}, group, flip, swapped);   // across u = 1: group 2
//
// Neighbour slots: the 3 x 3 cells around a group's square, slot = (du + 1) + 3 (dv + 1)
// for offsets du, dv in -1..1. A point of this group continued past its square, minus
// the slot's offset, goes into the neighbour's coordinates as (u, v, 0, 1) times the
// flip matrix, then with u and v exchanged when the swap flag is set.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Result.h"

namespace HV {

// getNeighbour's answer for slot 4: the neighbour is the group itself.
inline constexpr ZUtils::Result kNeighbourIsSelf = 1;
// The neighbour of a slot that has none.
inline constexpr uint8_t kNoNeighbour = 255;

class BaseShape {
public:
    // Orientation code bits of a neighbour slot.
    static constexpr uint32_t FlipU = 1;
    static constexpr uint32_t FlipV = 2;
    static constexpr uint32_t SwapUV = 4;
    // One outer edge of a group while the neighbour tables are built.
    struct GroupEdge;

    // The shape of the planet library, built with radius 1 when the library loads.
    static const BaseShape& shared();

    // Builds the vertices, faces, group frames and neighbour tables anew.
    BaseShape& buildIcosahedron(float radius);
    uint32_t addFace(int32_t a, int32_t b, int32_t c, const ZMath::Vec2<float>& ta, const ZMath::Vec2<float>& tb,
                     const ZMath::Vec2<float>& tc, uint32_t group);

    uint32_t getVertexCount() const { return static_cast<uint32_t>(mVertices.size()); }
    // The index must be below the vertex count.
    const ZMath::Vec4f& getVertex(uint32_t index) const { return mVertices[index]; }

    uint32_t getFaceCount() const { return static_cast<uint32_t>(mFaces.size()); }
    // The face queries answer false, writing nothing, for an index out of range.
    bool getFacePositions(uint32_t face, ZMath::Vec4f& a, ZMath::Vec4f& b, ZMath::Vec4f& c) const;
    bool getFaceVertices(uint32_t face, int32_t& a, int32_t& b, int32_t& c) const;
    bool getFaceTexCoords(uint32_t face, ZMath::Vec2<float>& a, ZMath::Vec2<float>& b, ZMath::Vec2<float>& c) const;
    bool getFaceGroup(uint32_t face, uint8_t& group) const;
    bool getFaceNormal(uint32_t face, ZMath::Vec3<float>& normal) const;

    uint32_t getGroupCount() const { return static_cast<uint32_t>(mGroupCount); }
    // The group must be below the group count. An offset outside -1..1 is refused
    // (logged, 0x80000003 raised, nothing written). kNeighbourIsSelf for (0, 0), else 0.
    ZUtils::Result getNeighbour(uint32_t group, const ZMath::Vec2<int32_t>& offset, uint32_t& neighbour,
                                ZMath::Matrix4f& flip, uint8_t& swapped) const;
    // The group's frame: rows side, up, centre direction, position (0, 0, 0, 1).
    ZUtils::Result getGroupMatrix(uint32_t group, ZMath::Matrix4f& out) const;
    // The arc of a chunk edge at the level for the radius; the group does not matter.
    float getChunkEdgeLength(uint32_t group, uint32_t level, float radius) const;

    // The flip matrix of an orientation code (SwapUV is not part of it).
    static ZMath::Matrix4f flipMatrix(uint32_t code);

private:
    struct Face {
        int32_t vertices[3];
        ZMath::Vec2<float> texCoords[3];
        uint32_t group;
    };
    using EdgeList = std::vector<GroupEdge>;

    ZUtils::Result buildNeighbours();
    void fillCorner(uint32_t group, const std::vector<EdgeList>& edges, int corner, int firstSlot, int secondSlot);
    ZMath::Vec3<float> faceNormal(const Face& face) const;

    std::vector<ZMath::Vec4f> mVertices;
    std::vector<Face> mFaces;
    int32_t mGroupCount = 0;
    std::vector<std::vector<uint8_t>> mNeighbours;
    std::vector<std::vector<uint32_t>> mCodes;
    std::vector<std::vector<ZMath::Matrix4f>> mFlips;
    std::vector<ZMath::Matrix4f> mFrames;
};

} // namespace HV
