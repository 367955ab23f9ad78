// The key of one chunk of a planet: texture group, level (0 for a group's root chunk,
// each level halving the side), x index along u and y index along v, each 0 to
// 2^level - 1. All four 0xFFFFFFFF is the unset key, which sorts last.
//
//     HV::ChunkKey key{4, 3, 5, 2};
//     float corner[2] = {0.0f, 0.0f}, inRoot[2];
//     HV::ChunkKey::mapPointToAncestor(key, 3, corner, inRoot);   // (0.625, 0.25)
#pragma once

#include <stdint.h>

#include <tuple>

#include "zio/Persistent.h"
#include "zmath/Matrix.h"

namespace HV {

struct ChunkKey {
    uint32_t group = 0xFFFFFFFFu;
    uint32_t level = 0xFFFFFFFFu;
    uint32_t x = 0xFFFFFFFFu;
    uint32_t y = 0xFFFFFFFFu;

    bool operator==(const ChunkKey& other) const = default;
    bool operator<(const ChunkKey& other) const
    {
        return std::tie(group, level, x, y) < std::tie(other.group, other.level, other.x, other.y);
    }

    bool isSet() const { return *this != ChunkKey{}; }
    ChunkKey parent() const { return {group, level - 1, x >> 1, y >> 1}; }
    // The child covering u in [i/2, (i + 1)/2] and v in [j/2, (j + 1)/2].
    ChunkKey child(uint32_t i, uint32_t j) const { return {group, level + 1, 2 * x + i, 2 * y + j}; }

    // The four values "group", "level", "x", "y" in this order, in no group of their
    // own; the first that fails ends the sequence with its code.
    ZUtils::Result persist(ZIO::Codec* codec)
    {
        ZUtils::Result result = codec->codeUInt32("group", &group);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("level", &level);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("x", &x);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("y", &y);
        return result;
    }

    // A point of the chunk's unit square in the unit square of the ancestor `levels`
    // levels up: per level the point is halved and moved by 0.5 along u when the x
    // index is odd, along v when the y index is odd. out may be in.
    static void mapPointToAncestor(const ChunkKey& key, uint32_t levels, const float in[2], float out[2])
    {
        float u = in[0], v = in[1];
        uint32_t bx = key.x, by = key.y;
        for (uint32_t i = 0; i < levels; ++i) {
            u = u * 0.5f + ((bx & 1) ? 0.5f : 0.0f);
            v = v * 0.5f + ((by & 1) ? 0.5f : 0.0f);
            bx >>= 1;
            by >>= 1;
        }
        out[0] = u;
        out[1] = v;
    }
    // Both corners (rect[0], rect[1]) and (rect[2], rect[3]) mapped as points.
    static void mapRectToAncestor(const ChunkKey& key, uint32_t levels, const float rect[4], float out[4])
    {
        const float first[2] = {rect[0], rect[1]};
        const float second[2] = {rect[2], rect[3]};
        mapPointToAncestor(key, levels, first, out);
        mapPointToAncestor(key, levels, second, out + 2);
    }
    // The same mapping as a matrix on (u, v, 1) row vectors.
    static void ancestorMatrix(const ChunkKey& key, uint32_t levels, ZMath::Matrix3f& out)
    {
        out.setIdentity();
        uint32_t bx = key.x, by = key.y;
        for (uint32_t i = 0; i < levels; ++i) {
            const ZMath::Matrix3f step({0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f},
                                       {(bx & 1) ? 0.5f : 0.0f, (by & 1) ? 0.5f : 0.0f, 1.0f});
            out *= step;
            bx >>= 1;
            by >>= 1;
        }
    }
};

} // namespace HV
