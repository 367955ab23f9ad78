// The camera's viewing volume: defaults, the frustum and angles kept in step, the
// orthographic switch, and the projection and view matrices.
#include <gtest/gtest.h>

#include <math.h>

#include "zscenerenderables/CameraLens.h"

namespace {

using ZMath::Vec2;
using ZMath::Vec4f;
using ZScene::CameraLens;

// Checks the camera's viewing volume as plain data, without a node or a device. The lens has
// public fields, so a change to one of them reaches the others only when the matching update
// method is called. The tests set fields, call that method and compare frustum, angles and scale.
// The matrices are checked by sending known points through them.
void expectFrustum(const CameraLens& lens, float minX, float minY, float maxX, float maxY)
{
    EXPECT_NEAR(lens.frustum.minX, minX, 1e-6f);
    EXPECT_NEAR(lens.frustum.minY, minY, 1e-6f);
    EXPECT_NEAR(lens.frustum.maxX, maxX, 1e-6f);
    EXPECT_NEAR(lens.frustum.maxY, maxY, 1e-6f);
}

TEST(CameraLens, FrustumAndAnglesFollowEachOther)
{
    CameraLens lens;
    EXPECT_EQ(lens.frontClip, 0.3f);
    EXPECT_EQ(lens.backClip, 100.0f);
    EXPECT_FLOAT_EQ(lens.hAngle, 2.0f * atan2f(0.2f, 0.3f));
    EXPECT_EQ(lens.vAngle, lens.hAngle);
    expectFrustum(lens, -0.2f, -0.2f, 0.2f, 0.2f);
    // The scale is half the width over the front clip distance, 0.2 / 0.3.
    EXPECT_NEAR(lens.screenScale, 2.0f / 3.0f, 1e-6f);

    lens.frontClip = 0.0f;
    // The assignment alone leaves 0 in place; this call raises it to the minimum and then rebuilds
    // the frustum at that distance.
    lens.frustumFromAngles();
    EXPECT_EQ(lens.frontClip, CameraLens::kMinFrontClip);
    // The angles are unchanged, so the half width keeps its ratio of 0.2 / 0.3 to the clip
    // distance.
    float half = 0.2f / 0.3f * CameraLens::kMinFrontClip;
    expectFrustum(lens, -half, -half, half, half);

    lens.frontClip = 1.0f;
    lens.frustum = {-1.0f, -0.5f, 1.0f, 0.5f};
    lens.anglesFromFrustum();
    // Half width 1 at distance 1 is 45 degrees to each side, 90 in all. The half height of 0.5
    // gives the smaller vertical angle.
    EXPECT_FLOAT_EQ(lens.hAngle, static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(lens.vAngle, 2.0f * atanf(0.5f));
    EXPECT_FLOAT_EQ(lens.screenScale, 1.0f);

    // Orthographic: the rectangle is the view rectangle and stays when angles change.
    lens.frustum = {-10.0f, -5.0f, 10.0f, 5.0f};
    lens.orthographic = true;
    lens.orthographicChanged();
    EXPECT_EQ(lens.screenScale, 1.0f);
    lens.hAngle = 0.1f;
    lens.frustumFromAngles();
    expectFrustum(lens, -10.0f, -5.0f, 10.0f, 5.0f);
    lens.orthographic = false;
    lens.orthographicChanged();
    // Back in perspective, the scale comes from the rectangle again: 10 / 1.
    EXPECT_FLOAT_EQ(lens.screenScale, 10.0f);
}

// Projects a camera-space point and divides by w.
Vec4f project(const ZMath::Matrix4f& m, float x, float y, float z)
{
    // Points are row vectors on the left of the matrix, so a combined transform reads from left to
    // right and the translation sits in row 3.
    Vec4f p = Vec4f(x, y, z, 1.0f) * m;
    return Vec4f(p.x / p.w, p.y / p.w, p.z / p.w, 1.0f);
}

TEST(CameraLens, ProjectionMapsTheFrustumToTheUnitVolume)
{
    CameraLens lens;
    lens.frustum = {-0.1f, -0.3f, 0.5f, 0.3f}; // off centre
    lens.frontClip = 1.0f;
    lens.backClip = 10.0f;
    ZMath::Matrix4f p = lens.projection(Vec2<float>(200, 100), Vec2<float>(1, 1), false);
    Vec4f corner = project(p, -0.1f, -0.3f, 1.0f);
    EXPECT_NEAR(corner.x, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 0.0f, 1e-5f);
    // At ten times the near distance the frustum is ten times as wide: 0.5 becomes 5 and 0.3
    // becomes 3. Depth runs from 0 at the front clip to 1 at the back clip.
    Vec4f far = project(p, 5.0f, 3.0f, 10.0f);
    EXPECT_NEAR(far.x, 1.0f, 1e-5f);
    EXPECT_NEAR(far.y, 1.0f, 1e-5f);
    EXPECT_NEAR(far.z, 1.0f, 1e-5f);

    // No back plane: depth approaches 1 at infinity.
    lens.backClip = 0.0f;
    p = lens.projection(Vec2<float>(200, 100), Vec2<float>(1, 1), false);
    // These are the limits for a far plane at infinity: the depth factor goes to 1 and the offset
    // to minus the front clip, here -1.
    EXPECT_EQ(p[2].z, 1.0f);
    EXPECT_EQ(p[3].z, -1.0f);

    // Uniform scaling crops the smaller dimension: A = diag(1, 2, 1, 1).
    lens.backClip = 10.0f;
    ZMath::Matrix4f plain = lens.projection(Vec2<float>(200, 100), Vec2<float>(1, 1), false);
    ZMath::Matrix4f uniform = lens.projection(Vec2<float>(200, 100), Vec2<float>(1, 1), true);
    EXPECT_FLOAT_EQ(uniform[0].x, plain[0].x);
    // The factor is 200 / 100. Doubling y pushes the top and bottom of the frustum out of view,
    // while x and depth keep their values.
    EXPECT_FLOAT_EQ(uniform[1].y, 2.0f * plain[1].y);
    EXPECT_FLOAT_EQ(uniform[2].z, plain[2].z);

    // Orthographic: the rectangle and the clip range map to the unit volume.
    lens.orthographic = true;
    lens.frustum = {-4.0f, -2.0f, 4.0f, 2.0f};
    p = lens.projection(Vec2<float>(1, 1), Vec2<float>(1, 1), false);
    Vec4f low = project(p, -4.0f, -2.0f, 1.0f);
    Vec4f high = project(p, 4.0f, 2.0f, 10.0f);
    EXPECT_NEAR(low.x, -1.0f, 1e-5f);
    EXPECT_NEAR(low.y, -1.0f, 1e-5f);
    EXPECT_NEAR(high.x, 1.0f, 1e-5f);
    EXPECT_NEAR(high.y, 1.0f, 1e-5f);
    EXPECT_NEAR(high.z - low.z, 1.0f, 1e-5f);
}

TEST(CameraLens, ViewMatrixUndoesThePlacement)
{
    ZMath::Matrix4f world;
    world.setIdentity();
    world.setRotation(ZMath::Vec3<float>(0, 1, 0), 0.7f);
    world.setPosition(ZMath::Vec3<float>(3, -2, 5));
    // The point goes to world space and then into the camera's space. It returns to its start only
    // if the view matrix is the inverse of the placement, rotation and position together.
    Vec4f point = Vec4f(1, 2, 3, 1) * world * ZScene::cameraViewMatrix(world);
    EXPECT_NEAR(point.x, 1.0f, 1e-5f);
    EXPECT_NEAR(point.y, 2.0f, 1e-5f);
    EXPECT_NEAR(point.z, 3.0f, 1e-5f);
}

} // namespace
