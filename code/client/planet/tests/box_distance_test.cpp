// The distance from a point to a node's box: to the bit the distance
// ZMath::Box3f::distanceTo gives, for points inside, on faces, edges and corners,
// level with a face (a zero direction component), beyond faces, edges and corners,
// for flat and single-point boxes and NaN, and over a sweep of node-sized boxes at
// planet scales.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <limits>
#include <random>

#include "BoxDistance.h"

namespace {

using Vec3f = ZMath::Vec3<float>;

// Equal bit patterns (a NaN equals a NaN).
void expectSameDistance(const ZMath::Box3f& box, const Vec3f& point)
{
    const float expected = box.distanceTo(point);
    const float got = HV::boxDistance(box, point);
    if (expected != expected) {
        EXPECT_NE(got, got) << "NaN expected";
        return;
    }
    uint32_t expectedBits, gotBits;
    memcpy(&expectedBits, &expected, 4);
    memcpy(&gotBits, &got, 4);
    EXPECT_EQ(gotBits, expectedBits) << "box (" << box.min.x << ", " << box.min.y << ", " << box.min.z << ") - ("
                                     << box.max.x << ", " << box.max.y << ", " << box.max.z << "), point (" << point.x
                                     << ", " << point.y << ", " << point.z << "): " << got << " for " << expected;
}

TEST(BoxDistance, IsTheBoxDistanceToTheBitForEveryKindOfPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ZMath::Box3f unit(-1.0f, -2.0f, -0.5f, 1.0f, 2.0f, 0.5f);
    const ZMath::Box3f flat(0.0f, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f);
    const ZMath::Box3f point(0.25f, 0.5f, 0.75f, 0.25f, 0.5f, 0.75f);
    const ZMath::Box3f node(0.5773f, 0.5771f, 0.5774f, 0.5775f, 0.5772f, 0.5776f);
    const struct {
        const char* name;
        ZMath::Box3f box;
        Vec3f point;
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
        {"a NaN box", ZMath::Box3f(nan, 0.0f, 0.0f, nan, 1.0f, 1.0f), {2.0f, 3.0f, 4.0f}},
        {"a deep node seen from just above", node, {0.5774f, 0.5772f, 0.57751f}},
        {"a deep node seen from afar", node, {1.2f, 0.7f, 0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameDistance(c.box, c.point);
    }
}

TEST(BoxDistance, IsTheBoxDistanceToTheBitOverNodeSizedBoxesAtPlanetScales)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const float scale : {1.0f, 6.4e6f}) {
        for (int level = 0; level < 20; level += 3) {
            const float size = scale * ldexpf(1.0f, -level);
            for (int i = 0; i < 400; ++i) {
                const Vec3f centre(unit(random) * scale, unit(random) * scale, unit(random) * scale);
                const Vec3f half(fabsf(unit(random)) * size, fabsf(unit(random)) * size, fabsf(unit(random)) * size);
                const ZMath::Box3f box(centre - half, centre + half);
                // Camera places from inside the box to a few planet radii away.
                const float reach = i % 2 ? size * 3.0f : scale * 2.0f;
                const Vec3f camera(centre.x + unit(random) * reach, centre.y + unit(random) * reach,
                                   centre.z + unit(random) * reach);
                expectSameDistance(box, camera);
                // Level with the box's centre on one axis, and with one of its faces.
                expectSameDistance(box, Vec3f(centre.x, camera.y, camera.z));
                expectSameDistance(box, Vec3f(camera.x, box.max.y, camera.z));
            }
        }
    }
}

} // namespace
