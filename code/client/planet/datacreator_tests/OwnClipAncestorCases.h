// The cases of the tests of which ancestor a chunk without a clip of its own takes its
// map from, the nearest whose own map was made from its own clip: not a nearer one
// that was extrapolated though its clip is cached, and one whose clip is still on the
// server rather than a farther one that the cache holds. Each case in a group of its
// own, so that one planet serves them all.
//
//     for (const PlanetTest::OwnClipAncestorCase& c : PlanetTest::kOwnClipAncestorCases) {
//         c.arrange(clips, served, extrapolated, {4, 4, 0, 1}, {8, 8, 0, 1});
//         ... make c.child(), then look for c.source() and not c.other() ...
//     }
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>

#include "CachedClips.h"
#include "ServedClips.h"
#include "planet/ChunkKey.h"
#include "planet/PlanetFirstExtrapolatedMap.h"

namespace PlanetTest {

// A clip's tile: width x height texels rising along x + y over the value range.
struct ClipTile {
    uint32_t width, height;
    int64_t low, high;
};

struct OwnClipAncestorCase {
    const char* what;
    uint32_t group;
    bool parentCached, parentExtrapolated;
    bool fromParent; // else from the grandparent

    HV::ChunkKey child() const { return {group, 8, 181, 110}; }
    HV::ChunkKey parent() const { return {group, 7, 90, 55}; }
    HV::ChunkKey grandparent() const { return {group, 6, 45, 27}; }
    // The ancestor the child's map comes from, and the one it does not read.
    HV::ChunkKey source() const { return fromParent ? parent() : grandparent(); }
    HV::ChunkKey other() const { return fromParent ? grandparent() : parent(); }
    // The parent's clip in the cache or on the server only, recorded as extrapolated in
    // list 0 when the case says so; the grandparent's in the cache.
    void arrange(CachedClips& clips, ServedClips& served, HV::PlanetFirstExtrapolatedMap* extrapolated,
                 const ClipTile& parentTile, const ClipTile& grandparentTile) const
    {
        if (parentCached)
            clips.add(parent(), parentTile.width, parentTile.height, parentTile.low, parentTile.high);
        else
            served.add(parent(), parentTile.width, parentTile.height, parentTile.low, parentTile.high);
        if (parentExtrapolated) {
            EXPECT_EQ(extrapolated->record(0, parent()), ZUtils::kSuccess);
        }
        clips.add(grandparent(), grandparentTile.width, grandparentTile.height, grandparentTile.low,
                  grandparentTile.high);
    }
};

inline constexpr OwnClipAncestorCase kOwnClipAncestorCases[] = {
    {"the parent was extrapolated, its clip cached", 2, true, true, false},
    {"the parent's clip is on the server only", 3, false, false, true},
};

} // namespace PlanetTest
