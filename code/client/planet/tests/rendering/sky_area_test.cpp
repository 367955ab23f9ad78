// The part of the target a sphere covers, against the outline found by projecting many
// points of its surface: the area holds every point with the margin to spare and is no
// more than a pixel beyond that on each side; a sphere around or behind the viewer,
// beside the target or across the viewer's plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SkyArea.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 180;
constexpr float kMargin = 2.0f;
constexpr float kPi = 3.14159265f;

// A projection as the cameras make it: row vectors, depth from 0 at the near plane to
// 1 at the far plane, w the distance ahead.
ZMath::Matrix4f perspective(float aspect, float nearClip, float farClip)
{
    const float q = farClip / (farClip - nearClip);
    return ZMath::Matrix4f(ZMath::Vec4f(1.0f / aspect, 0, 0, 0), ZMath::Vec4f(0, 1, 0, 0), ZMath::Vec4f(0, 0, q, 1),
                           ZMath::Vec4f(0, 0, -nearClip * q, 0));
}

ZMath::Matrix4f orthographic(float halfWidth, float halfHeight)
{
    return ZMath::Matrix4f(ZMath::Vec4f(1.0f / halfWidth, 0, 0, 0), ZMath::Vec4f(0, 1.0f / halfHeight, 0, 0),
                           ZMath::Vec4f(0, 0, 0.001f, 0), ZMath::Vec4f(0, 0, 0, 1));
}

// The view from `eye` turned `yaw` radians about the vertical.
ZMath::Matrix4f viewFrom(const ZMath::Vec3<float>& eye, float yaw)
{
    const float c = std::cos(yaw), s = std::sin(yaw);
    const ZMath::Matrix4f world(ZMath::Vec4f(c, 0, -s, 0), ZMath::Vec4f(0, 1, 0, 0), ZMath::Vec4f(s, 0, c, 0),
                                ZMath::Vec4f(eye, 1.0f));
    ZMath::Matrix4f view;
    view.invert(world);
    return view;
}

struct Outline {
    float minX = 2.0f, minY = 2.0f, maxX = -2.0f, maxY = -2.0f;
};

// The bounds, in the unit square, of points spread over the sphere's surface.
Outline projectedOutline(const ZMath::Matrix4f& view, const ZMath::Matrix4f& projection,
                         const ZMath::Vec3<float>& centre, float radius)
{
    Outline outline;
    constexpr int kRings = 400, kSteps = 800;
    for (int i = 0; i <= kRings; ++i) {
        const float polar = kPi * float(i) / kRings;
        for (int j = 0; j < kSteps; ++j) {
            const float around = 2.0f * kPi * float(j) / kSteps;
            const ZMath::Vec3<float> point =
                centre + ZMath::Vec3<float>(std::sin(polar) * std::cos(around), std::cos(polar),
                                            std::sin(polar) * std::sin(around)) *
                             radius;
            const ZMath::Vec4f clip = ZMath::Vec4f(point, 1.0f) * view * projection;
            const float x = (clip.x / clip.w + 1.0f) * 0.5f, y = (clip.y / clip.w + 1.0f) * 0.5f;
            outline.minX = std::min(outline.minX, x);
            outline.maxX = std::max(outline.maxX, x);
            outline.minY = std::min(outline.minY, y);
            outline.maxY = std::max(outline.maxY, y);
        }
    }
    return outline;
}

TEST(SkyArea, TheAreaHoldsTheOutlineWithTheMarginAndLittleMore)
{
    struct Case {
        const char* name;
        ZMath::Matrix4f projection;
        ZMath::Vec3<float> eye;
        float yaw;
        ZMath::Vec3<float> centre;
        float radius;
    };
    const float aspect = float(kWidth) / float(kHeight);
    const Case cases[] = {
        {"far ahead", perspective(aspect, 1.0f, 1e5f), {0, 0, 0}, 0.0f, {0, 0, 5000}, 600},
        {"near, filling the height", perspective(aspect, 1.0f, 1e5f), {0, 0, 0}, 0.0f, {0, 0, 1300}, 1050},
        {"to the side and up, seen turned",
         perspective(aspect, 1.0f, 1e5f),
         {100, -50, 20},
         0.4f,
         {1400, 600, 3000},
         500},
        {"a planet's scale", perspective(aspect, 10.0f, 1e8f), {0, 0, -2.1e7f}, 0.0f, {0, 0, 0}, 6.7e6f},
        {"without perspective", orthographic(400, 225), {0, 0, 0}, 0.0f, {120, -40, 500}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZMath::Matrix4f view = viewFrom(c.eye, c.yaw);
        float area[4] = {};
        ASSERT_EQ(HV::sphereArea(view, c.projection, c.centre, c.radius, kWidth, kHeight, kMargin, area),
                  HV::AreaCovered::Some);
        const Outline outline = projectedOutline(view, c.projection, c.centre, c.radius);
        // Whole pixels.
        for (int i = 0; i < 4; ++i) {
            const float pixels = area[i] * float(i % 2 ? kHeight : kWidth);
            EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << i;
        }
        const float dx = kMargin / kWidth, dy = kMargin / kHeight;
        const float px = 1.0f / kWidth, py = 1.0f / kHeight;
        EXPECT_LE(area[0], std::max(outline.minX - dx, 0.0f) + 1e-4f);
        EXPECT_LE(area[1], std::max(outline.minY - dy, 0.0f) + 1e-4f);
        EXPECT_GE(area[2], std::min(outline.maxX + dx, 1.0f) - 1e-4f);
        EXPECT_GE(area[3], std::min(outline.maxY + dy, 1.0f) - 1e-4f);
        EXPECT_GE(area[0], std::max(outline.minX - dx - px, 0.0f) - 1e-3f);
        EXPECT_GE(area[1], std::max(outline.minY - dy - py, 0.0f) - 1e-3f);
        EXPECT_LE(area[2], std::min(outline.maxX + dx + px, 1.0f) + 1e-3f);
        EXPECT_LE(area[3], std::min(outline.maxY + dy + py, 1.0f) + 1e-3f);
    }
}

TEST(SkyArea, ASphereAroundBehindOrBesideTheViewerIsAllOrNothing)
{
    struct Case {
        const char* name;
        ZMath::Vec3<float> centre;
        float radius;
        uint32_t width;
        HV::AreaCovered expected;
    };
    const Case cases[] = {
        {"the viewer inside", {0, -900, 0}, 1000, kWidth, HV::AreaCovered::All},
        {"reaching behind the viewer", {0, -1200, 300}, 1000, kWidth, HV::AreaCovered::All},
        {"wholly behind", {0, 0, -3000}, 1000, kWidth, HV::AreaCovered::None},
        {"beside the view", {9000, 0, 2000}, 1000, kWidth, HV::AreaCovered::None},
        {"a target without pixels", {0, 0, 5000}, 600, 0, HV::AreaCovered::All},
    };
    const ZMath::Matrix4f projection = perspective(float(kWidth) / float(kHeight), 1.0f, 1e5f);
    const ZMath::Matrix4f view = viewFrom({0, 0, 0}, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float area[4] = {-1, -1, -1, -1};
        EXPECT_EQ(HV::sphereArea(view, projection, c.centre, c.radius, c.width, kHeight, kMargin, area), c.expected);
        if (c.expected == HV::AreaCovered::All) {
            EXPECT_EQ(area[0], 0.0f);
            EXPECT_EQ(area[1], 0.0f);
            EXPECT_EQ(area[2], 1.0f);
            EXPECT_EQ(area[3], 1.0f);
        }
    }
}

} // namespace
