// The box of a node under a matrix: to the bit the box ZMath::Box3f::transform makes
// from the eight transformed corners, for turned, mirrored, sheared, scaled and moved
// boxes of node sizes from the first level to the deepest.
#include <gtest/gtest.h>

#include "BoxUnderRows.h"

namespace {

using Vec3f = ZMath::Vec3<float>;

ZMath::Matrix4f turned(const Vec3f& axis, float angle)
{
    Vec3f unit;
    ZMath::normalize(unit, axis);
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    m.setRotation(unit, angle);
    return m;
}

// Points are row vectors, so each row is the image of one box axis. Multiplying the rows therefore
// scales the box along its own axes before the turn. The matrix comes by value, so the caller's
// copy stays as it was.
ZMath::Matrix4f scaled(ZMath::Matrix4f m, float x, float y, float z)
{
    m[0] = m[0] * x;
    m[1] = m[1] * y;
    m[2] = m[2] * z;
    return m;
}

TEST(BoxUnderRows, IsTheBoxOfTheEightTransformedCorners)
{
    ZMath::Matrix4f sheared = ZMath::Matrix4f::identity;
    sheared[0] = ZMath::Vec4f(0.9f, 0.31f, -0.27f, 0.0f);
    sheared[1] = ZMath::Vec4f(-0.13f, 1.7f, 0.41f, 0.0f);
    sheared[2] = ZMath::Vec4f(0.6f, -0.05f, 1.1f, 0.0f);
    const struct {
        const char* name;
        ZMath::Matrix4f rows;
    } matrices[] = {
        {"identity", ZMath::Matrix4f::identity},
        {"turned", turned(Vec3f(0.3f, 1.0f, -0.2f), 0.7f)},
        {"turned and scaled by a planet radius",
         scaled(turned(Vec3f(1.0f, 0.0f, 1.0f), -2.1f), 6.4e6f, 6.4e6f, 6.4e6f)},
        {"mirrored", scaled(turned(Vec3f(0.0f, 0.0f, 1.0f), 0.4f), -1.0f, 1.0f, -3.0f)},
        {"sheared", sheared},
    };
    // The boxes are about one unit across, a few millionths across, and one with bounds lying
    // exactly on zero.
    const ZMath::Box3f boxes[] = {
        {-0.61f, -0.2f, -0.48f, 0.59f, 0.31f, 0.52f},
        {-3.1e-6f, -1.7e-6f, -2.2e-6f, 2.9e-6f, 1.4e-6f, 3.3e-6f},
        {0.0f, -1.0f, -0.25f, 0.5f, 0.0f, 0.25f},
    };
    const ZMath::Vec4f translations[] = {
        {0.0f, 0.0f, 0.0f, 1.0f}, {0.57f, -0.81f, 0.12f, 1.0f}, {-3.2e6f, 5.1e6f, 0.7e6f, 1.0f}};
    for (const auto& matrix : matrices) {
        for (const ZMath::Box3f& box : boxes) {
            for (const ZMath::Vec4f& translation : translations) {
                SCOPED_TRACE(testing::Message()
                             << matrix.name << ", box from " << box.min.x << ", moved by " << translation.x);
                ZMath::Matrix4f full = matrix.rows;
                // The reference takes the translation as the matrix's last row, while boxUnderRows
                // receives it as a separate argument.
                full[3] = translation;
                const ZMath::Box3f expected = box.transform(full);
                const ZMath::Box3f result = HV::boxUnderRows(box, matrix.rows, translation);
                for (int axis = 0; axis < 3; ++axis) {
                    // The comparison has no tolerance, even with translations in the millions. A
                    // change to the order of the additions or multiplications in boxUnderRows can
                    // round differently and fail here.
                    EXPECT_EQ(result.min[axis], expected.min[axis]) << "axis " << axis;
                    EXPECT_EQ(result.max[axis], expected.max[axis]) << "axis " << axis;
                }
            }
        }
    }
}

} // namespace
