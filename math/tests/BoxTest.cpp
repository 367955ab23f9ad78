/*
 * Checks the axis-aligned boxes Box3f and Box4f: growth, measures, comparison, overlap, clipping
 * of rays and polygons, distance and transformation. Where the two types treat a border case
 * differently, the expected results record both behaviours, so they also document how touching
 * boxes, signed zeros and NaN are handled. The distance tests hold the box's own result against a
 * second computation in this file, built on the clipped ray, and demand equal bits.
 */
#include "TestHelpers.h"

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Ray.h"

using namespace ZMath;
using namespace ZMathTest;

namespace {

// Its corners are exact in binary, so many tests can compare results with == instead of a
// tolerance. Tests that change a box work on a copy.
const Box3f kUnit(0, 0, 0, 1, 1, 1);

// A regular polygon of `count` vertices around `center` in the plane z = center.z.
std::vector<Vec3<float>> circle(Vec3<float> center, float radius, unsigned int count)
{
    std::vector<Vec3<float>> points;
    for (unsigned int i = 0; i < count; ++i) {
        // i / count stays below 1, so the first vertex is not repeated at the end.
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle), center.z);
    }
    return points;
}

} // namespace

TEST(Box3f, EmptyBoxAndGrowth)
{
    Box3f box;
    // The empty box is inside out: min holds the greatest float and max the lowest. Any finite
    // point therefore replaces both corners when it is added, with no special case for the first
    // one.
    box.invalidate();
    EXPECT_FALSE(box.valid());
    EXPECT_EQ(0x7F7FFFFFu, floatBits(box.min.x));
    EXPECT_EQ(0xFF7FFFFFu, floatBits(box.max.z));
    box.add(Vec3<float>(1, -2, 3));
    EXPECT_TRUE(box.min == Vec3<float>(1, -2, 3));
    EXPECT_TRUE(box.max == Vec3<float>(1, -2, 3));
    EXPECT_TRUE(box.valid());
    // The corners move independently on each axis: x becomes -1..1, y becomes -2..0 and z becomes
    // 3..5.
    box.add(Vec3<float>(-1, 0, 5));
    EXPECT_TRUE(box == Box3f(-1, -2, 3, 1, 0, 5));

    Box3f empty;
    empty.invalidate();
    Box3f copy = box;
    // The inverted corners are neutral for minimum and maximum, so a union with an empty box gives
    // the other box, whichever side is empty.
    copy.add(empty);
    EXPECT_TRUE(copy == box);
    empty.add(box);
    EXPECT_TRUE(empty == box);

    // An empty box contains no point and intersects no box.
    Box3f none;
    none.invalidate();
    EXPECT_FALSE(none.contains(Vec3<float>(0, 0, 0)));
    EXPECT_FALSE(none.intersects(kUnit));
}

TEST(Box3f, Measures)
{
    Box3f box(1, 2, 3, 3, 6, 11);
    EXPECT_EQ(2.0f, box.width());
    EXPECT_EQ(4.0f, box.height());
    EXPECT_EQ(8.0f, box.depth());
    EXPECT_EQ(64.0f, box.volume());
    EXPECT_TRUE(box.center() == Vec3<float>(2, 4, 7));
    EXPECT_TRUE(box.dimensions() == Vec3<float>(2, 4, 8));
    EXPECT_TRUE(box[1] == Vec3<float>(3, 6, 11));
    EXPECT_TRUE(box.expandBy(1.0f) == Box3f(0, 1, 2, 4, 7, 12));
    // Every side moves inward by 1, so the width of 2 shrinks to exactly 0 at x = 2 without
    // turning inside out.
    EXPECT_TRUE(box.expandBy(-1.0f) == Box3f(2, 3, 4, 2, 5, 10));
    // Compared by bits because == treats -0 and +0 as the same number.
    Box3f signedZero(-0.0f, 0, 0, 1, 1, 1);
    EXPECT_EQ(floatBits(-0.0f), floatBits(signedZero.expandBy(0.0f).min.x)); // an exact copy
    EXPECT_TRUE(kUnit.isFinite());
    EXPECT_FALSE(Box3f(0, 0, 0, kInf, 1, 1).isFinite());
    EXPECT_TRUE(Box3f(0, 0, 0, kNaN, 1, 1).valid()); // a NaN extent does not invalidate
}

TEST(Box3f, ComparisonsByDifference)
{
    EXPECT_EQ(1, kUnit == Box3f(0, 0, 0, 1, 1, 1));
    // Left minus right is -0 - (+0) = -0 here, and its sign bit counts as a difference. With the
    // operands exchanged, in the next check, it is +0 - (-0) = +0, which counts as equal, so the
    // order of the operands matters.
    EXPECT_EQ(0, Box3f(-0.0f, 0, 0, 1, 1, 1) == kUnit);
    EXPECT_EQ(1, kUnit == Box3f(-0.0f, 0, 0, 1, 1, 1));
    EXPECT_EQ(1, kUnit != Box3f(0, 0, 0, 1, 1, 2));
    EXPECT_EQ(1, kUnit <= Box3f(0, 0, 0, 1, 1, 2));
    // The ordering is not containment: kUnit lies inside this box, yet the result is 0 because its
    // min.x of 0 is greater than -1.
    EXPECT_EQ(0, kUnit <= Box3f(-1, 0, 0, 1, 1, 2));
    // The largest difference is 0.01; the slightly wider tolerance keeps rounding from deciding
    // the outcome.
    EXPECT_EQ(1, equals(kUnit, Box3f(0.01f, 0, -0.005f, 1, 0.995f, 1), 0.0101f));
    EXPECT_EQ(0, equals(kUnit, Box3f(0.02f, 0, 0, 1, 1, 1), 0.01f));
}

TEST(Box3f, ContainmentAndOverlap)
{
    EXPECT_TRUE(kUnit.contains(Vec3<float>(1, 1, 1))); // closed
    EXPECT_FALSE(kUnit.contains(Vec3<float>(1.01f, 0.5f, 0.5f)));
    // A comparison with NaN is false, so a NaN coordinate does not put the point outside; the
    // other two coordinates decide.
    EXPECT_TRUE(kUnit.contains(Vec3<float>(kNaN, 0.5f, 0.5f)));
    EXPECT_TRUE(kUnit.contains(Box3f(0, 0, 0, 0.5f, 1, 1)));
    EXPECT_FALSE(kUnit.contains(Box3f(0, 0, 0, 1.5f, 1, 1)));
    // other.min - min = 0 - (+0) = +0 is inside; -0 - (+0) = -0 counts as outside.
    EXPECT_FALSE(kUnit.contains(Box3f(-0.0f, 0, 0, 1, 1, 1)));

    Box3f touching(1, 1, 1, 2, 2, 2);
    EXPECT_TRUE(kUnit.intersects(touching));
    EXPECT_FALSE(kUnit.intersects(Box3f(1.5f, 0, 0, 2, 1, 1)));
    Box3f overlap = kUnit;
    // The overlap takes the larger of the two minima and the smaller of the two maxima: x is
    // 0.5..1, y is 0..0.5 and z is 0.25..0.75.
    overlap.intersect(Box3f(0.5f, -1, 0.25f, 2, 0.5f, 0.75f));
    EXPECT_TRUE(overlap == Box3f(0.5f, 0, 0.25f, 1, 0.5f, 0.75f));
    Box3f disjoint = kUnit;
    // Boxes that do not meet leave a box of zeros, not the inverted one that invalidate produces.
    disjoint.intersect(Box3f(2, 2, 2, 3, 3, 3));
    EXPECT_TRUE(disjoint == Box3f(0, 0, 0, 0, 0, 0));
}

TEST(Box4f, LanesAndTheWCoordinate)
{
    // Construction and assignment from a Box3f are separate paths, and both have to set w to 1 in
    // the two corners.
    Box4f constructed(kUnit);
    Box4f assigned;
    assigned = kUnit;
    EXPECT_TRUE(constructed.min == Vec4f(0, 0, 0, 1));
    EXPECT_TRUE(assigned.max == Vec4f(1, 1, 1, 1));
    EXPECT_TRUE(constructed.contains(Vec3<float>(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(assigned.contains(Vec3<float>(1, 1, 1)));
    // The Vec4f form tests w as well, and 0 lies outside the range 1..1.
    EXPECT_FALSE(assigned.contains(Vec4f(0.5f, 0.5f, 0.5f, 0)));
    EXPECT_TRUE(Box3f(constructed) == kUnit);

    // Two boxes whose corners both carry w = 1 never pass the strict four-lane test.
    Box4f other(Box3f(0.5f, 0.5f, 0.5f, 2, 2, 2));
    EXPECT_FALSE(constructed.intersects(other));
    Box4f cut = constructed;
    cut.intersect(other);
    EXPECT_TRUE(cut.min == Vec4f(0.0f) && cut.max == Vec4f(0.0f));
    // A w range of 0..2 strictly overlaps the other box's 1..1, so the result depends on x, y and
    // z alone. The overlap then takes w = max(1, 0) = 1 and min(1, 2) = 1.
    Box4f wide(Vec4f(0.5f, 0.5f, 0.5f, 0), Vec4f(2, 2, 2, 2));
    EXPECT_TRUE(constructed.intersects(wide));
    cut = constructed;
    cut.intersect(wide);
    EXPECT_TRUE(cut == Box4f(Vec4f(0.5f, 0.5f, 0.5f, 1), Vec4f(1, 1, 1, 1)));

    // Touching: the Box3f forms are closed, the Box4f form strict.
    Box3f touching(1, 1, 1, 2, 2, 2);
    EXPECT_TRUE(constructed.intersects(touching));
    // The w ranges overlap here, so it is the shared corner at (1, 1, 1) that fails the strict
    // test and gives zeros.
    Box4f touching4(Vec4f(1, 1, 1, 0), Vec4f(2, 2, 2, 2));
    cut = constructed;
    cut.intersect(touching4);
    EXPECT_TRUE(cut.min == Vec4f(0.0f) && cut.max == Vec4f(0.0f));
    EXPECT_TRUE(constructed.contains(Box3f(0, 0, 0, 1, 0.5f, 0.5f)));
    EXPECT_FALSE(constructed.contains(Box3f(-0.1f, 0, 0, 1, 0.5f, 0.5f)));

    Box4f grown;
    grown.invalidate();
    EXPECT_FALSE(grown.valid());
    grown.add(Vec3<float>(1, 2, 3));
    EXPECT_TRUE(grown.min == Vec4f(1, 2, 3, 1) && grown.max == Vec4f(1, 2, 3, 1));
    grown.add(kUnit);
    EXPECT_TRUE(grown == Box4f(Vec4f(0, 0, 0, 1), Vec4f(1, 2, 3, 1)));
    EXPECT_TRUE(grown.valid());
    // The two w values of 1 average to 1 in the centre, a position, and cancel to 0 in the
    // dimensions, a difference.
    EXPECT_TRUE(grown.center() == Vec4f(0.5f, 1, 1.5f, 1));
    EXPECT_TRUE(grown.dimensions() == Vec4f(1, 2, 3, 0));
    EXPECT_EQ(1, constructed <= grown);
    EXPECT_EQ(1, grown != constructed);
}

TEST(BoxRay, SlabTestClipsTheSegment)
{
    Rayf ray(Vec4f(-1, 0.5f, 0.5f, 1), Vec4f(2, 0.5f, 0.5f, 1));
    Rayf clipped;
    // ASSERT, because the checks below read clipped, which means nothing after a miss. The segment
    // runs from x = -1 to 2, so clipping leaves 0 to 1.
    ASSERT_TRUE(kUnit.intersects(ray, &clipped));
    EXPECT_TRUE(clipped.start() == Vec4f(0, 0.5f, 0.5f, 1));
    EXPECT_TRUE(clipped.end() == Vec4f(1, 0.5f, 0.5f, 1));
    EXPECT_TRUE(kUnit.intersects(ray, nullptr));

    Rayf four;
    ASSERT_TRUE(Box4f(kUnit).intersects(ray, &four));
    EXPECT_TRUE(four.start() == clipped.start());
    EXPECT_TRUE(four.end() == clipped.end());
}

TEST(BoxRay, Misses)
{
    // Box3f and Box4f have separate expectations because they differ in one row, the ray within
    // the plane of a face. "too short" stops at x = -0.5, ahead of the box; "pointing away" has
    // the box behind its start; the diagonal enters at (0, 0, 0) and leaves at (1, 1, 1).
    struct Case {
        const char* name;
        Vec3<float> start, end;
        bool box3, box4;
    } cases[] = {
        {"too short", {-1, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, false, false},
        {"passing beside", {-1, 2, 0.5f}, {2, 2, 0.5f}, false, false},
        {"pointing away", {2, 0.5f, 0.5f}, {3, 0.5f, 0.5f}, false, false},
        // Parallel to the face y = min.y and starting in its plane: the Box3f test misses.
        {"in the plane of a face", {-1, 0, 0.5f}, {2, 0, 0.5f}, false, true},
        {"starting inside", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 3}, true, true},
        {"diagonal through a corner region", {-1, -1, -1}, {2, 2, 2}, true, true},
        {"ending on the surface", {-1, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, true, true},
    };
    for (const Case& c : cases) {
        Rayf ray(c.start, c.end);
        EXPECT_EQ(c.box3, kUnit.intersects(ray, nullptr)) << c.name;
        EXPECT_EQ(c.box4, Box4f(kUnit).intersects(ray, nullptr)) << c.name;
    }
}

TEST(BoxPolygon, ClippingAgainstTheFaces)
{
    // The triangle around the corner overlaps the box's bounds but misses the box: its nearest
    // edge lies on x + y = 2.4, while the corner reaches 2. The two planes x = min.x and x = max.x
    // differ on purpose in their expected result. Lists of two points are tested as segments, and
    // the empty list may pass a null pointer along with a count of 0.
    struct Case {
        const char* name;
        std::vector<Vec3<float>> points;
        bool expected;
    } cases[] = {
        {"inside", {{0.2f, 0.2f, 0.5f}, {0.8f, 0.2f, 0.5f}, {0.5f, 0.8f, 0.5f}}, true},
        {"in the plane x = max.x", {{1, 0.2f, 0.2f}, {1, 0.8f, 0.2f}, {1, 0.5f, 0.8f}}, false},
        {"in the plane x = min.x", {{0, -1, 0.5f}, {0, 2, -1}, {0, 2, 2}}, true},
        {"cutting through", {{-5, -5, 0.5f}, {10, -5, 0.5f}, {-5, 10, 0.5f}}, true},
        {"beside", {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, false},
        {"around a corner, missing", {{1.5f, 0.9f, 0.5f}, {0.9f, 1.5f, 0.5f}, {1.5f, 1.5f, 0.5f}}, false},
        {"crossing two faces", {{-1, 0.5f, 0.5f}, {0.5f, -1, 0.5f}, {0.5f, 0.5f, 0.5f}}, true},
        {"two vertices inside", {{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}}, true},
        {"a segment from inside to beyond a face", {{0.5f, 0.5f, 0.5f}, {2, 0.5f, 0.5f}}, true},
        {"no vertex", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, kUnit.intersects(c.points.data(), static_cast<unsigned int>(c.points.size()))) << c.name;
}

TEST(BoxPolygon, LargePolygonsAndThePerCallBuffers)
{
    // More than 32 vertices: buffers sized for the call.
    EXPECT_TRUE(kUnit.intersects(circle(Vec3<float>(0.5f, 0.5f, 0.5f), 3.0f, 100).data(), 100));
    // The centre is about 0.28 from the box's edge at (1, 1), less than the radius of 0.5, so the
    // polygon reaches in. The next one spans 4..6 in x and y, clear of the box.
    EXPECT_TRUE(kUnit.intersects(circle(Vec3<float>(1.2f, 1.2f, 0.5f), 0.5f, 200).data(), 200));
    EXPECT_FALSE(kUnit.intersects(circle(Vec3<float>(5, 5, 0.5f), 1.0f, 64).data(), 64));
    // Exactly 32 vertices, each face adding a vertex.
    EXPECT_TRUE(kUnit.intersects(circle(Vec3<float>(0.5f, 0.5f, 0.5f), 0.7f, 32).data(), 32));

    // A zigzag that crosses the faces x = 0 and x = 1 at every edge, no vertex inside
    // the box: clipping it yields more vertices than it has, which must not overrun the
    // working storage.
    for (unsigned int count : {8u, 32u, 33u, 500u}) {
        std::vector<Vec3<float>> zigzag;
        for (unsigned int i = 0; i < count; ++i) {
            // y and z stay within the box for the whole zigzag, so just the two x faces cut it.
            // The counts 32 and 33 lie on either side of the point where buffers are sized for the
            // call.
            float t = static_cast<float>(i) / static_cast<float>(count);
            zigzag.emplace_back(i % 2 ? 1.5f : -0.5f, t, 0.25f + 0.5f * t);
        }
        EXPECT_TRUE(kUnit.intersects(zigzag.data(), count)) << count;
    }
}

namespace {

// The distance as a clipped ray of the segment from the point to the box's centre gives
// it: the entry point's face, and the distance to that face's edge on the point's side or
// straight to the face. The box's own distance must equal it to the bit.
float distanceThroughClippedRay(const Box3f& box, const Vec3<float>& p)
{
    if (box.contains(p))
        return 0.0f;
    Rayf entry;
    // Without an entry point the reference reports the greatest float, and distanceTo has to do
    // the same.
    if (!box.intersects(Rayf(p, box.center()), &entry))
        return kFloatMax;
    const Vec3<float>& e = entry.start().xyz();
    const Vec3<float>& min = box.min;
    const Vec3<float>& max = box.max;
    int face = 0;
    float largest = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // The entry's distance from the middle of the box, relative to its extent: 0 at the middle
        // and 1 on a face. For kUnit and an entry at (1, 0.7, 0.5) the offsets are 1, 0.4 and 0,
        // so x is the face entered.
        float offset = std::fabs(2.0f * e[axis] - (min[axis] + max[axis])) / (max[axis] - min[axis]);
        // Ties keep the earlier axis. x is taken unconditionally, so if it gives NaN, as the 0 / 0
        // of a box flat in x does, no later axis compares greater and x stays the face.
        if (axis == 0 || offset > largest) {
            face = axis;
            largest = offset;
        }
    }
    const int a1 = face == 0 ? 1 : 0;
    const int a2 = face == 2 ? 1 : 2;
    // Measures to the edge of the entered face on the point's side along `across`. Clamping t to
    // 0..1 ends the edge at its corners, which covers a point that is beyond the face on both
    // axes.
    auto edgeDistance = [&](int across, int along) {
        Vec3<float> from, to;
        from[face] = to[face] = e[face];
        from[across] = to[across] = p[across] > max[across] ? max[across] : min[across];
        from[along] = min[along];
        to[along] = max[along];
        Vec3<float> edge = to - from;
        float t = clamp(dot(p - from, edge) / edge.squaredLength(), 0.0f, 1.0f);
        return (p - (from + edge * t)).length();
    };
    // The order counts, since a point beyond both axes is measured to the edge chosen by a1. For
    // kUnit and (2, 2, 0.5) x and y tie, so the face is x, a1 is y, and the edge from (1, 1, 0) to
    // (1, 1, 1) gives the square root of 2.
    if (p[a1] > max[a1] || p[a1] < min[a1])
        return edgeDistance(a1, a2);
    if (p[a2] > max[a2] || p[a2] < min[a2])
        return edgeDistance(a2, a1);
    return std::fabs(e[face] - p[face]);
}

// Equal bit patterns (a NaN equals a NaN).
void expectSameDistance(const Box3f& box, const Vec3<float>& point)
{
    const float expected = distanceThroughClippedRay(box, point);
    const float got = box.distanceTo(point);
    // A value that differs from itself is NaN. Bits are not compared in that case, as NaN has many
    // bit patterns.
    if (expected != expected) {
        EXPECT_NE(got, got) << "NaN expected";
        return;
    }
    uint32_t expectedBits, gotBits;
    // Comparing the bits catches a difference in the last place or in the sign of zero, which a
    // tolerance or == would let through.
    memcpy(&expectedBits, &expected, 4);
    memcpy(&gotBits, &got, 4);
    EXPECT_EQ(gotBits, expectedBits) << "box (" << box.min.x << ", " << box.min.y << ", " << box.min.z << ") - ("
                                     << box.max.x << ", " << box.max.y << ", " << box.max.z << "), point (" << point.x
                                     << ", " << point.y << ", " << point.z << "): " << got << " for " << expected;
}

TEST(BoxDistance, IsTheClippedRaysToTheBitForEveryKindOfPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The half extents 1, 2 and 0.5 all differ, so mixing up two axes changes the result.
    const Box3f unit(-1.0f, -2.0f, -0.5f, 1.0f, 2.0f, 0.5f);
    // Zero extents in x here, and on all axes in the next box, lead to 0 / 0 in the choice of the
    // face.
    const Box3f flat(0.0f, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f);
    const Box3f point(0.25f, 0.5f, 0.75f, 0.25f, 0.5f, 0.75f);
    // Extents of 0.0001 to 0.0002 at coordinates near 0.577 make differences of corners lose most
    // of their leading digits, so another order of operations would show in the bits.
    const Box3f node(0.5773f, 0.5771f, 0.5774f, 0.5775f, 0.5772f, 0.5776f);
    const struct {
        const char* name;
        Box3f box;
        Vec3<float> point;
    } cases[] = {
        {"inside", unit, {0.3f, -1.1f, 0.2f}},
        {"the centre", unit, {0.0f, 0.0f, 0.0f}},
        {"on a face", unit, {1.0f, 0.3f, 0.1f}},
        {"on a corner", unit, {1.0f, 2.0f, 0.5f}},
        {"over a face", unit, {3.0f, 0.5f, -0.25f}},
        {"over a face, level with the centre", unit, {0.0f, 0.0f, 2.5f}},
        {"beyond an edge", unit, {3.0f, 4.0f, 0.1f}},
        {"beyond an edge, level with the centre on one axis", unit, {0.0f, 5.0f, 3.0f}},
        {"beyond a corner", unit, {-3.0f, 4.0f, -2.0f}},
        {"far beyond a corner", unit, {-3.0e6f, 4.0e6f, -2.0e6f}},
        {"level with a face, off the box", unit, {3.0f, 2.0f, 0.0f}},
        {"beside a flat box", flat, {2.0f, 0.5f, -0.5f}},
        {"level with a flat box", flat, {0.0f, 3.0f, 0.0f}},
        {"beside a single point", point, {1.0f, 0.5f, 0.75f}},
        {"off a single point", point, {1.0f, -1.0f, 2.0f}},
        {"at a single point", point, {0.25f, 0.5f, 0.75f}},
        {"a NaN coordinate", unit, {nan, 5.0f, 0.0f}},
        {"a NaN box", Box3f(nan, 0.0f, 0.0f, nan, 1.0f, 1.0f), {2.0f, 3.0f, 4.0f}},
        {"a deep node seen from just above", node, {0.5774f, 0.5772f, 0.57751f}},
        {"a deep node seen from afar", node, {1.2f, 0.7f, 0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameDistance(c.box, c.point);
    }
}

TEST(BoxDistance, IsTheClippedRaysToTheBitOverSmallBoxesAtPlanetScales)
{
    // A fixed seed repeats the generator's sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const float scale : {1.0f, 6.4e6f}) {
        // Levels 0, 3, up to 18 halve the size that often: at scale 6.4e6 the last one bounds the
        // half extents by about 24. With 400 boxes a level and three points a box, both scales
        // make 16800 comparisons.
        for (int level = 0; level < 20; level += 3) {
            const float size = scale * ldexpf(1.0f, -level);
            for (int i = 0; i < 400; ++i) {
                const Vec3<float> centre(unit(random) * scale, unit(random) * scale, unit(random) * scale);
                // fabsf keeps the half extents from going negative, which would turn the box
                // inside out.
                const Vec3<float> half(fabsf(unit(random)) * size, fabsf(unit(random)) * size,
                                       fabsf(unit(random)) * size);
                const Box3f box(centre - half, centre + half);
                // Camera places from inside the box to a few planet radii away.
                const float reach = i % 2 ? size * 3.0f : scale * 2.0f;
                const Vec3<float> camera(centre.x + unit(random) * reach, centre.y + unit(random) * reach,
                                         centre.z + unit(random) * reach);
                expectSameDistance(box, camera);
                // Level with the box's centre on one axis, and with one of its faces.
                expectSameDistance(box, Vec3<float>(centre.x, camera.y, camera.z));
                // Taking the coordinate from the box makes it equal max.y exactly, which tests the
                // strict comparisons at the border between "over the face" and "beyond its edge".
                expectSameDistance(box, Vec3<float>(camera.x, box.max.y, camera.z));
            }
        }
    }
}

} // namespace

TEST(BoxDistance, ToTheEnteredFace)
{
    EXPECT_EQ(0.0f, kUnit.distanceTo(Vec3<float>(0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(0.0f, kUnit.distanceTo(Vec3<float>(1, 0.5f, 0.5f)));
    EXPECT_NEAR(1.0f, kUnit.distanceTo(Vec3<float>(2, 0.5f, 0.5f)), 1e-6f);
    EXPECT_NEAR(std::sqrt(2.0f), kUnit.distanceTo(Vec3<float>(2, 2, 0.5f)), 1e-6f); // to the edge
    // x = 3 is 1 beyond the face at x = 2, while y and z lie within the box, so the distance runs
    // straight to the face.
    EXPECT_NEAR(1.0f, Box3f(0, 0, 10, 2, 2, 12).distanceTo(Vec3<float>(3, 1, 11.5f)), 1e-6f);
    EXPECT_NEAR(4.0f, kUnit.distanceTo(Vec3<float>(0.5f, -4, 0.5f)), 1e-6f);
    // The point is 2 above the face z = 1, which squares to 4.
    EXPECT_NEAR(4.0f, kUnit.distanceToSquared(Vec3<float>(0.5f, 0.5f, 3)), 1e-5f);

    // A flat box whose plane holds the point: no entry point is found.
    Box3f flat(0, 0, 0, 1, 1, 0);
    EXPECT_EQ(kFloatMax, flat.distanceTo(Vec3<float>(3, 0.5f, 0)));
    // Squaring the greatest float overflows, so a missing entry point shows up as infinity here.
    EXPECT_EQ(kInf, flat.distanceToSquared(Vec3<float>(3, 0.5f, 0)));
}

TEST(BoxTransform, AroundTheTransformedCorners)
{
    Matrix4f m = Matrix4f::identity;
    // An eighth of a turn about z takes the square's corners to (0, 0), (0.707, 0.707), (0, 1.414)
    // and (-0.707, 0.707). The new box has to enclose all of them, so it grows from 1 to 1.414 in
    // x and y.
    m.setRotation(Vec3<float>(0, 0, 1), kPi / 4);
    Box3f box = kUnit.transform(m);
    float diagonal = std::sqrt(2.0f);
    EXPECT_NEAR(-diagonal / 2, box.min.x, 1e-6f);
    EXPECT_NEAR(diagonal / 2, box.max.x, 1e-6f);
    EXPECT_NEAR(0.0f, box.min.y, 1e-6f);
    EXPECT_NEAR(diagonal, box.max.y, 1e-6f);
    EXPECT_TRUE(Box3f(0, 0, 0, 1, 1, 1).transform(Matrix4f::identity) == kUnit);
}
