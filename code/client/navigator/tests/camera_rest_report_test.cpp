// The camera's rest report: one line when the camera first holds still for half a second
// and three frames, none while it keeps still, one again after it moved or after an input
// asked for the next rest (where it did not move); the line gives
// its height over the body's ground, its view's angle from straight down, the horizon's
// tilt and the up vector's lean along the vertical.
#include <gtest/gtest.h>

#include <string>

#include "CameraRestReport.h"
#include "navigatortest/InertClickable.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "ztest/LogRecorder.h"

namespace {

using Vec3f = ZMath::Vec3<float>;

// A body of radius 1 centred on the origin, named "Ball".
class Ball final : public NavigatorTest::InertClickable {
public:
    ZUtils::Result getRegionWorldCenter(Vec3f& out) override
    {
        out = Vec3f(0.0f, 0.0f, 0.0f);
        return ZUtils::kSuccess;
    }
    float getRegionSurfaceRadius(const Vec3f&) override { return 1.0f; }
};

ZMath::Matrix4f pose(const Vec3f& position, const Vec3f& direction, const Vec3f& up)
{
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    m.setRotation(ZMath::Quat4f(direction, up));
    m.setPosition(position);
    return m;
}

// The report with the ball under it and the log it writes to; `hold` steps frames of a
// tenth of a second with the camera still at the pose.
class CameraRestReport : public ::testing::Test {
protected:
    void hold(const ZMath::Matrix4f& at, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            report.step(0.1f, at, at, ball.get(), "Ball");
    }

    decltype(ZUtils::make<Ball>()) ball = ZUtils::make<Ball>();
    HV::CameraRestReport report;
    ZTest::LogRecorder log;
    // Three above the centre, looking straight down, the horizon level.
    const ZMath::Matrix4f above = pose(Vec3f(0, 3, 0), Vec3f(0, -1, 0), Vec3f(0, 0, 1));
};

TEST_F(CameraRestReport, LogsEachRestOnceWithTheViewOverTheGround)
{
    hold(above, 10);
    EXPECT_EQ(log.count("Camera at rest over Ball: 2.00 above the ground, 0.0 degrees from looking straight down, "
                        "horizon tilted 0.0 degrees, up 0.00 along the vertical"),
              1u)
        << log.matching("Camera");
    // Beside it, looking along the ground with the horizon on end.
    const ZMath::Matrix4f onEnd = pose(Vec3f(0, 0, 2), Vec3f(1, 0, 0), Vec3f(0, 1, 0));
    hold(onEnd, 2);
    EXPECT_EQ(log.count("Camera at rest"), 1u) << "not before half a second and three frames";
    hold(onEnd, 10);
    EXPECT_EQ(log.count("Camera at rest over Ball: 1.00 above the ground, 90.0 degrees from looking straight down, "
                        "horizon tilted 90.0 degrees, up 0.00 along the vertical"),
              1u)
        << log.matching("Camera");
}

// An input that left the camera where it was (a view reset already at its place) gets its
// rest logged too, once, after the same half second and three frames.
TEST_F(CameraRestReport, LogsTheNextRestAskedForWhereTheCameraDidNotMove)
{
    hold(above, 10);
    ASSERT_EQ(log.count("Camera at rest over Ball"), 1u);
    report.reportNextRest();
    hold(above, 2);
    EXPECT_EQ(log.count("Camera at rest over Ball"), 1u) << "not before half a second and three frames";
    hold(above, 20);
    EXPECT_EQ(log.count("Camera at rest over Ball: 2.00 above the ground"), 2u) << log.matching("Camera");
}

} // namespace
