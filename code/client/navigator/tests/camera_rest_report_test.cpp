// The camera's rest report: one line when the camera first holds still for half a second
// and three frames, none while it keeps still, one again after it moved; the line gives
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

TEST(CameraRestReport, LogsEachRestOnceWithTheViewOverTheGround)
{
    auto ball = ZUtils::make<Ball>();
    HV::CameraRestReport report;
    ZTest::LogRecorder log;
    // Three above the centre, looking straight down, the horizon level.
    const ZMath::Matrix4f above = pose(Vec3f(0, 3, 0), Vec3f(0, -1, 0), Vec3f(0, 0, 1));
    for (int frame = 0; frame < 10; ++frame)
        report.step(0.1f, above, above, ball.get(), "Ball");
    EXPECT_EQ(log.count("Camera at rest over Ball: 2.00 above the ground, 0.0 degrees from looking straight down, "
                        "horizon tilted 0.0 degrees, up 0.00 along the vertical"),
              1u)
        << log.matching("Camera");
    // Beside it, looking along the ground with the horizon on end.
    const ZMath::Matrix4f onEnd = pose(Vec3f(0, 0, 2), Vec3f(1, 0, 0), Vec3f(0, 1, 0));
    for (int frame = 0; frame < 2; ++frame)
        report.step(0.1f, onEnd, onEnd, ball.get(), "Ball");
    EXPECT_EQ(log.count("Camera at rest"), 1u) << "not before half a second and three frames";
    for (int frame = 0; frame < 10; ++frame)
        report.step(0.1f, onEnd, onEnd, ball.get(), "Ball");
    EXPECT_EQ(log.count("Camera at rest over Ball: 1.00 above the ground, 90.0 degrees from looking straight down, "
                        "horizon tilted 90.0 degrees, up 0.00 along the vertical"),
              1u)
        << log.matching("Camera");
}

} // namespace
