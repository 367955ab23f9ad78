// The transform pages' angles in degrees: each orientation of the table, turned into
// a quaternion and back, is the same rotation, and away from the poles the same
// angles; at the poles the roll is folded into the yaw.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "zmath/Matrix.h"
#include "zsframework/EulerAngles.h"

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

struct EulerCase {
    float x, y, z;    // given, degrees
    float bx, by, bz; // read back, degrees
};

// Rows of the rotation matrices agree within the tolerance.
void expectSameRotation(const ZMath::Quat4f& a, const ZMath::Quat4f& b, const char* what)
{
    const ZMath::Matrix3f ma(a), mb(b);
    for (int row = 0; row < 3; ++row) {
        const ZMath::Vec3<float>& ra = row == 0 ? ma.side() : row == 1 ? ma.up() : ma.direction();
        const ZMath::Vec3<float>& rb = row == 0 ? mb.side() : row == 1 ? mb.up() : mb.direction();
        EXPECT_NEAR(ra.x, rb.x, 2e-3f) << what << " row " << row;
        EXPECT_NEAR(ra.y, rb.y, 2e-3f) << what << " row " << row;
        EXPECT_NEAR(ra.z, rb.z, 2e-3f) << what << " row " << row;
    }
}

TEST(EulerAngles, EachOrientationOfTheTableComesBackAsTheSameRotation)
{
    const EulerCase cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 90, 0, 0, 90, 0},
        {30, 0, 0, 30, 0, 0},
        {0, 0, 45, 0, 0, 45},
        {20, -60, 10, 20, -60, 10},
        {-45, 135, -30, -45, 135, -30},
        {89, 10, 5, 89, 10, 5},
        {-89, -10, 5, -89, -10, 5},
        {0, -179, 0, 0, -179, 0},
        {0, 179, 0, 0, 179, 0},
        // Pitch at the poles: yaw and roll turn about the same axis.
        {90, 30, 0, 90, 30, 0},
        {90, 30, 20, 90, 10, 0},
        {-90, 30, 0, -90, 30, 0},
        {-90, 30, 20, -90, 50, 0},
        {90, 0, 0, 90, 0, 0},
        {-90, 0, 0, -90, 0, 0},
    };
    for (const EulerCase& c : cases) {
        const ZMath::Quat4f q = ZStudio::fromEulerAngles({c.x * kDegree, c.y * kDegree, c.z * kDegree});
        const ZMath::Vec3<float> back = ZStudio::toEulerAngles(q);
        const std::string what = std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z);
        EXPECT_NEAR(back.x / kDegree, c.bx, 0.1f) << what;
        EXPECT_NEAR(back.y / kDegree, c.by, 0.1f) << what;
        EXPECT_NEAR(back.z / kDegree, c.bz, 0.1f) << what;
        EXPECT_LE(std::abs(back.x), std::numbers::pi_v<float> / 2.0f + 1e-6f) << what;
        expectSameRotation(ZStudio::fromEulerAngles(back), q, what.c_str());
    }
}

TEST(EulerAngles, AYawIsARotationAboutTheUpAxisOnly)
{
    const ZMath::Quat4f q = ZStudio::fromEulerAngles({0.0f, 90.0f * kDegree, 0.0f});
    expectSameRotation(q, ZMath::Quat4f(ZMath::Vec3<float>{0.0f, 1.0f, 0.0f}, 90.0f * kDegree), "yaw");
    const ZMath::Matrix3f m(q);
    EXPECT_NEAR(m.up().y, 1.0f, 1e-6f);
    EXPECT_NEAR(m.direction().x, 1.0f, 1e-6f);
}

} // namespace
