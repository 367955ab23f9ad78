// The transition controller flying a camera transform toward a target whose centre is
// the origin, with the target's up along +y and a far bumper of 1000 (so the
// destination is 500 from the centre, level with it): the eased approach, the arc, the
// turn of the view, a change of time scale, and transitions of no length.
#include <gtest/gtest.h>
#include <math.h>

#include <string>

#include "OriginTarget.h"
#include "camerapatrol/CameraPatrol.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zscene/Transform.h"
#include "zscenehelp/WorldMatrix.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

class TargetDouble final : public CameraPatrolTest::OriginTarget {
public:
    float getDistance(const Vec3f&) override { return 0.0f; }
    float getFarBumperDistance() override { return 1000.0f; }
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override
    {
        out = ZMath::Quat4f(Vec3f(0.0f, 0.0f, 1.0f), Vec3f(0.0f, 1.0f, 0.0f));
        return ZUtils::kSuccess;
    }
    ZUtils::Result getNearBumperWorldCenter(Vec3f& out) override
    {
        out = Vec3f(0.0f, 0.0f, 0.0f);
        return ZUtils::kSuccess;
    }
};

struct Pose {
    Vec3f position;
    Vec3f direction;
    Vec3f up;
};

float angleBetween(const Vec3f& a, const Vec3f& b)
{
    return acosf(std::clamp(ZMath::dot(a, b) / (a.length() * b.length()), -1.0f, 1.0f));
}

class TransitionControllerTest : public ::testing::Test {
protected:
    // The camera at the position, looking along the direction with +y up, and the
    // controller attached to it and aimed at the target.
    void placeCamera(const Vec3f& position, const Vec3f& direction)
    {
        transform->setPosition(position);
        transform->setOrientation(ZMath::Quat4f(direction, Vec3f(0.0f, 1.0f, 0.0f)));
        refresh();
        ASSERT_EQ(controller->attach(transform.get(), transform.get()), ZUtils::kSuccess);
        ASSERT_EQ(controller->setTarget(target.get()), ZUtils::kSuccess);
    }
    void refresh()
    {
        ZScene::UpdateState state;
        transform->update(nullptr, state, 0);
    }
    // One scene update: the controller's step, then the transform's world matrix.
    Pose step(float timeStep)
    {
        controller->update(timeStep);
        refresh();
        Ptr<ZShell::AttributeProvider> provider;
        Ptr<ZShell::Attribute> world;
        provider.query(transform.get());
        provider->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put());
        const ZMath::Matrix4f& m = *world->getMatrix4f();
        return {m.position(), m.direction(), m.up()};
    }

    Ptr<ZScene::Transform> transform{ZScene::CTransform::kCLSID};
    Ptr<HV::TransitionController> controller{HV::CTransitionController::kCLSID};
    Ptr<HV::Clickable> target = ZUtils::make<TargetDouble>();
};

TEST_F(TransitionControllerTest, AMovingTransitionEasesOutAndEndsExactlyAtTheDestination)
{
    ASSERT_TRUE(transform && controller);
    // 1000 from the destination (0, 0, 500) at speed 100: ten seconds.
    placeCamera(Vec3f(0.0f, 0.0f, 1500.0f), Vec3f(-1.0f, 0.0f, 0.0f));
    controller->setMoving(true);
    controller->setSpeed(100.0f);
    ASSERT_EQ(controller->start(), ZUtils::kSuccess);
    EXPECT_EQ(controller->start(), ZUtils::kFailure) << "already running";
    EXPECT_EQ(controller->setTarget(nullptr), ZUtils::kFailure) << "the target is locked while running";

    // What is left of the way after each quarter: 0.5625, 0.25, 0.0625, then nothing.
    for (const float left : {562.5f, 250.0f, 62.5f}) {
        EXPECT_EQ(controller->checkRunning(), ZUtils::kSuccess);
        const Pose pose = step(2.5f);
        EXPECT_NEAR(pose.position.z, 500.0f + left, 0.01f);
        EXPECT_NEAR(pose.position.x, 0.0f, 1e-3f);
        EXPECT_NEAR(pose.position.y, 0.0f, 1e-3f);
        EXPECT_NEAR(angleBetween(pose.direction, Vec3f(0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f)
            << "after the first second the view is on the centre";
    }
    const Pose end = step(2.5f);
    EXPECT_EQ(end.position.x, 0.0f);
    EXPECT_EQ(end.position.y, 0.0f);
    EXPECT_EQ(end.position.z, 500.0f);
    EXPECT_NEAR(angleBetween(end.direction, Vec3f(0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(end.up, Vec3f(0.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(controller->checkRunning(), ZUtils::kFailure);
    EXPECT_EQ(step(1.0f).position.z, 500.0f) << "an idle controller moves nothing";
}

TEST_F(TransitionControllerTest, ACameraAboveTheCentreArrivesLevelWithItLookingAtIt)
{
    // The way down runs past the centre: the last view is judged from the destination.
    placeCamera(Vec3f(0.0f, 600.0f, 1500.0f), Vec3f(0.0f, 0.0f, -1.0f));
    controller->setMoving(true);
    controller->setSpeed(100.0f);
    ASSERT_EQ(controller->start(), ZUtils::kSuccess);
    Pose pose;
    for (int i = 0; i < 4; ++i)
        pose = step(3.0f);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(pose.position.x, 0.0f);
    EXPECT_EQ(pose.position.y, 0.0f);
    EXPECT_EQ(pose.position.z, 500.0f);
    EXPECT_NEAR(angleBetween(pose.direction, Vec3f(0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);
}

TEST_F(TransitionControllerTest, TheArcLiftsTheCameraHalfWayAndSetsItDownAtTheEnd)
{
    placeCamera(Vec3f(0.0f, 0.0f, 1500.0f), Vec3f(0.0f, 0.0f, -1.0f));
    controller->setMoving(true);
    controller->setSpeed(100.0f);
    controller->setArcHeight(100.0f);
    ASSERT_EQ(controller->start(), ZUtils::kSuccess);
    struct Expected {
        float y, z;
    };
    // lift(t) = 4 (t - t²) × 100 on top of the straight line.
    for (const Expected& e :
         {Expected{75.0f, 1062.5f}, Expected{100.0f, 750.0f}, Expected{75.0f, 562.5f}, Expected{0.0f, 500.0f}}) {
        const Pose pose = step(2.5f);
        EXPECT_NEAR(pose.position.y, e.y, 0.01f);
        EXPECT_NEAR(pose.position.z, e.z, 0.01f);
    }
    EXPECT_FALSE(controller->isRunning());
}

TEST_F(TransitionControllerTest, ATurnKeepsThePlaceAndPutsTheViewOnTheCentreWithinASecond)
{
    placeCamera(Vec3f(0.0f, 0.0f, 800.0f), Vec3f(-1.0f, 0.0f, 0.0f));
    controller->setMoving(false);
    controller->setSpeed(0.5f);
    ASSERT_EQ(controller->start(), ZUtils::kSuccess);
    // A quarter turn at 0.5 radians per second: pi seconds; the view's angle to the
    // centre is what remains of it, (1 - u)² of the quarter turn.
    const float quarter = 1.5707964f;
    for (const float left : {0.5625f, 0.25f, 0.0625f, 0.0f}) {
        const Pose pose = step(0.25f);
        EXPECT_NEAR(angleBetween(pose.direction, Vec3f(0.0f, 0.0f, -1.0f)), left * quarter, 2e-3f);
        EXPECT_NEAR((pose.position - Vec3f(0.0f, 0.0f, 800.0f)).length(), 0.0f, 1e-3f);
    }
    EXPECT_TRUE(controller->isRunning());
    int updates = 0;
    while (controller->isRunning() && updates < 100) {
        step(0.25f);
        ++updates;
    }
    EXPECT_EQ(updates, 9) << "ends after pi seconds";
}

TEST_F(TransitionControllerTest, ATimeScaleOfTenRunsTheRestTenTimesFaster)
{
    placeCamera(Vec3f(0.0f, 0.0f, 1500.0f), Vec3f(0.0f, 0.0f, -1.0f));
    controller->setMoving(true);
    controller->setSpeed(100.0f);
    controller->start();
    step(1.0f);
    controller->setTimeScale(10.0f);
    EXPECT_NEAR(step(0.4f).position.z, 500.0f + 0.25f * 1000.0f, 0.01f) << "five scaled seconds in all";
    EXPECT_EQ(step(0.5f).position.z, 500.0f);
    EXPECT_FALSE(controller->isRunning());
}

TEST_F(TransitionControllerTest, TransitionsOfNoLengthEndInTheirFirstUpdate)
{
    struct Case {
        const char* name;
        bool moving;
        float timeStep;
    };
    for (const Case& c : {Case{"moving", true, 0.1f}, Case{"turning", false, 0.1f}, Case{"no time", true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        placeCamera(Vec3f(0.0f, 0.0f, 500.0f), Vec3f(0.0f, 0.0f, -1.0f));
        controller->setMoving(c.moving);
        controller->setSpeed(100.0f);
        ASSERT_EQ(controller->start(), ZUtils::kSuccess);
        const Pose pose = step(c.timeStep);
        EXPECT_FALSE(controller->isRunning());
        EXPECT_EQ(pose.position.z, 500.0f);
        for (const float value : {pose.position.x, pose.position.y, pose.direction.x, pose.direction.y,
                                  pose.direction.z, pose.up.x, pose.up.y, pose.up.z})
            EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(angleBetween(pose.direction, Vec3f(0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);
    }
}

TEST_F(TransitionControllerTest, AStepPastAShortTurnLeavesTheViewOnTheCentre)
{
    // A turn of half a second taken in steps of 0.3: the last step overshoots the turn.
    placeCamera(Vec3f(0.0f, 0.0f, 800.0f), Vec3f(-1.0f, 0.0f, 0.0f));
    controller->setMoving(false);
    controller->setSpeed(3.1415927f);
    controller->start();
    step(0.3f);
    const Pose end = step(0.3f);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_NEAR(angleBetween(end.direction, Vec3f(0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);
}

// A planet's clickable has no frame of its own (the node above it places it), so it
// gives no orientation: the flight takes the up of the frame the camera flies in, here
// one turned a quarter about z (its up along -x). The camera arrives level with the
// centre in that frame, upright in it, every pose of the way finite; the target's
// unknown orientation once made the whole flight, and the picture, not a number.
TEST_F(TransitionControllerTest, ATargetWithoutAnOrientationArrivesUprightInTheCamerasFrame)
{
    class Planet final : public CameraPatrolTest::OriginTarget {
    public:
        float getFarBumperDistance() override { return 1000.0f; }
        ZUtils::Result getNearBumperWorldCenter(Vec3f& out) override
        {
            out = Vec3f(0.0f, 0.0f, 0.0f);
            return ZUtils::kSuccess;
        }
    };
    target = ZUtils::make<Planet>();
    Ptr<ZScene::Transform> frame(ZScene::CTransform::kCLSID);
    frame->setOrientation(ZMath::Quat4f(Vec3f(0.0f, 0.0f, 1.0f), 1.5707963f));
    ZScene::UpdateState placed;
    frame->update(nullptr, placed, 0);
    ASSERT_EQ(transform->setInput(ZScene::kAttrWorldMatrix, 0, frame.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    ZMath::Matrix4f frameWorld;
    ASSERT_TRUE(ZScene::worldMatrixOf(frame.get(), frameWorld));
    const Vec3f frameUp = frameWorld.up();

    placeCamera(Vec3f(300.0f, 400.0f, 1200.0f), Vec3f(0.0f, 0.0f, -1.0f));
    controller->setMoving(true);
    controller->setArcHeight(200.0f);
    controller->setSpeed(300.0f);
    ASSERT_EQ(controller->start(), ZUtils::kSuccess);
    Pose pose;
    for (int i = 0; i < 100 && controller->isRunning(); ++i) {
        pose = step(0.1f);
        for (const float value : {pose.position.x, pose.position.y, pose.position.z, pose.direction.x, pose.direction.y,
                                  pose.direction.z, pose.up.x, pose.up.y, pose.up.z})
            ASSERT_TRUE(std::isfinite(value)) << "step " << i;
    }
    EXPECT_FALSE(controller->isRunning());
    EXPECT_NEAR(pose.position.length(), 500.0f, 0.5f);
    EXPECT_NEAR(ZMath::dot(pose.position, frameUp), 0.0f, 0.5f) << "level with the centre in the camera's frame";
    EXPECT_NEAR(angleBetween(pose.direction, -pose.position), 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(pose.up, frameUp), 0.0f, 1e-3f);
}

TEST_F(TransitionControllerTest, StartNeedsAnAttachedIdleController)
{
    EXPECT_EQ(controller->attach(nullptr, transform.get()), ZUtils::kFailure);
    EXPECT_EQ(controller->attach(transform.get(), nullptr), ZUtils::kFailure);
    controller->setTarget(target.get());
    EXPECT_EQ(controller->start(), ZUtils::kFailure) << "not attached";
    placeCamera(Vec3f(0.0f, 0.0f, 1500.0f), Vec3f(0.0f, 0.0f, -1.0f));
    controller->setMoving(true);
    controller->setSpeed(100.0f);
    ASSERT_EQ(controller->start(), ZUtils::kSuccess);
    EXPECT_EQ(controller->start(), ZUtils::kFailure) << "running";
    // A flight cut short (the controller unplugged mid-way) ends: the next one starts.
    EXPECT_EQ(controller->detach(), ZUtils::kSuccess);
    EXPECT_FALSE(controller->isRunning());
    Ptr<HV::Clickable> held;
    controller->getTarget(held.put());
    EXPECT_EQ(held.get(), target.get());
    ASSERT_EQ(controller->attach(transform.get(), transform.get()), ZUtils::kSuccess);
    EXPECT_EQ(controller->start(), ZUtils::kSuccess);
}

} // namespace
