// The interactive controller driven by injected input around a spherical target of
// radius 100 (near bumper 110, reorient distance 150, far bumper 1000) on a 1024 × 768
// screen: what it refuses while not enabled, the zoom that decays step by step, the
// drags that stop at the poles and at the y limit, the bumpers, the momentum after a
// drag, north kept up from afar and the tilt that stops at straight down near the
// surface.
#include <gtest/gtest.h>
#include <math.h>

#include <memory>

#include "OriginTarget.h"
#include "camerapatrol/CameraPatrol.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "planetshape/PlanetShape.h"
#include "zmath/Matrix.h"
#include "zscenerenderables/Camera.h"
#include "zscenetest/NullDevice.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

constexpr float kRegion = 100.0f;
constexpr float kNearBumper = 110.0f;
// Divides the two ways of steering. The tests at 500 from the centre are beyond it, where north is
// kept up and drags turn the globe; those at 120 are within it, where up is away from the centre
// and the camera tilts and travels over the ground.
constexpr float kReorient = 150.0f;
constexpr float kFarBumper = 1000.0f;

// A target whose region and near bumper are spheres around the frame's origin.
class TargetDouble final : public CameraPatrolTest::OriginTarget {
public:
    // Height above the region, not distance from the centre: a point at 300 gives 200. Inside the
    // region it stays 0 instead of going negative.
    float getDistance(const Vec3f& point) override { return std::max(point.length() - kRegion, 0.0f); }
    float getFarBumperDistance() override { return farBumper; }
    float getReorientDistance() override { return kReorient; }
    bool isYLimitEnabled() override { return yLimit; }
    float getNearBumperSurfaceRadius(const Vec3f&) override { return nearBumper; }
    float getRegionSurfaceRadius(const Vec3f&) override { return kRegion; }
    // Hands out a reference of the caller's own: the temporary Ptr adds one and detach() passes it
    // on, so the member keeps its own. Without a shape the output is null and the call fails, and
    // the controller has only the plain radius to go by.
    ZUtils::Result getNearBumper(HV::Shape** out) override
    {
        *out = Ptr<HV::Shape>(bumper).detach();
        return bumper ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    // Open for tests to change. The roads test changes the bumper fields for each case and then
    // calls setTarget() again.
    bool yLimit = false;
    float nearBumper = kNearBumper;
    float farBumper = kFarBumper;
    Ptr<HV::Shape> bumper;
};

// The camera as read back from the transform, the only place where the tests see what the
// controller did.
struct Pose {
    Vec3f position;
    Vec3f direction;
    Vec3f up;
};

Vec3f unit(const Vec3f& v)
{
    Vec3f out;
    ZMath::normalize(out, v);
    return out;
}

// Each test gets a new camera, transform, target and controller, already attached and enabled;
// only the screen is shared by the suite. A test places the camera, feeds input to the controller,
// calls update() to let it take effect and then reads pose().
class InteractiveControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sScreen = std::make_unique<ZSceneTest::RunningScreen>(1024, 768); }
    static void TearDownTestSuite() { sScreen.reset(); }

    void SetUp() override
    {
        // The angles and the frustum have the screen's shape: 1.0 to 0.75 is 4:3, like 1024 to
        // 768, and the frustum spans the same 1.0 by 0.75.
        camera->setHAngle(1.0f);
        camera->setVAngle(0.75f);
        camera->setFrontClip(1.0f);
        camera->setFrustumScreen(ZMath::Box2f(-0.5f, -0.375f, 0.5f, 0.375f));
        // The order matters: setEnabled(true) fails until both an attachment and a target are
        // there.
        ASSERT_EQ(controller->attach(camera.get(), transform.get()), ZUtils::kSuccess);
        ASSERT_EQ(controller->setTarget(target.get()), ZUtils::kSuccess);
        ASSERT_EQ(controller->setEnabled(true), ZUtils::kSuccess);
    }

    // Puts the camera at the position looking along the direction (up: the rule's).
    void place(const Vec3f& position, const Vec3f& direction, const Vec3f& up)
    {
        // Writes straight into the transform, past the controller. Tests that compare against a
        // starting pose therefore run one update first, so that a correction made by the
        // controller itself is not taken for the effect of the input.
        transform->setPosition(position);
        transform->setOrientation(ZMath::Quat4f(direction, up));
    }

    Pose pose()
    {
        Pose out;
        ZMath::Quat4f orientation;
        transform->getPosition(out.position);
        transform->getOrientation(orientation);
        ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
        matrix.setRotation(orientation);
        out.direction = matrix.direction();
        out.up = matrix.up();
        return out;
    }

    void updates(int count, float timeStep = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            controller->update(timeStep);
    }

    // Released when the suite ends, not left to the destruction of statics at exit.
    static inline std::unique_ptr<ZSceneTest::RunningScreen> sScreen;
    Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    Ptr<ZScene::Transform> transform{ZScene::CTransform::kCLSID};
    Ptr<TargetDouble> target = ZUtils::make<TargetDouble>();
    Ptr<HV::InteractiveController> controller{HV::CInteractiveController::kCLSID};
};

void expectNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(InteractiveControllerTest, NothingMovesWhileDisabledOrWithoutTime)
{
    // A controller of its own, since the fixture's is already attached and enabled. It gains one
    // precondition at a time, while switching off succeeds even without a target.
    Ptr<HV::InteractiveController> fresh(HV::CInteractiveController::kCLSID);
    EXPECT_EQ(fresh->attach(nullptr, transform.get()), ZUtils::kFailure);
    EXPECT_EQ(fresh->attach(camera.get(), nullptr), ZUtils::kFailure);
    EXPECT_EQ(fresh->setEnabled(true), ZUtils::kFailure) << "not attached";
    fresh->attach(camera.get(), transform.get());
    EXPECT_EQ(fresh->setEnabled(true), ZUtils::kFailure) << "no target";
    EXPECT_EQ(fresh->setEnabled(false), ZUtils::kSuccess);

    place(Vec3f(0.0f, 0.0f, 400.0f), Vec3f(0.0f, 0.0f, -1.0f), Vec3f(0.0f, 1.0f, 0.0f));
    using Operation = ZUtils::Result (*)(HV::InteractiveController*);
    // Lambdas without captures convert to plain function pointers, so one loop can check that each
    // of these inputs is refused while the controller is disabled.
    const Operation operations[] = {
        [](HV::InteractiveController* c) { return c->resetView(); },
        [](HV::InteractiveController* c) { return c->faceTarget(); },
        [](HV::InteractiveController* c) { return c->beginDrag(); },
        [](HV::InteractiveController* c) { return c->endDrag(); },
        [](HV::InteractiveController* c) { return c->beginLook(); },
        [](HV::InteractiveController* c) { return c->endLook(); },
        [](HV::InteractiveController* c) { return c->recentre(); },
        [](HV::InteractiveController* c) { return c->dragX(10.0f); },
        [](HV::InteractiveController* c) { return c->dragY(10.0f); },
        [](HV::InteractiveController* c) { return c->lookX(10.0f); },
        [](HV::InteractiveController* c) { return c->lookY(10.0f); },
        [](HV::InteractiveController* c) { return c->zoom(1.0f); },
    };
    // The zoom is accepted, but an update of zero length must not apply it. It is still pending
    // when the controller is disabled, and the three updates at the end show that it does not move
    // the camera then either.
    controller->zoom(4.0f);
    controller->update(0.0f);
    expectNear(pose().position, Vec3f(0.0f, 0.0f, 400.0f));
    controller->setEnabled(false);
    for (Operation operation : operations)
        EXPECT_EQ(operation(controller.get()), ZUtils::kFailure);
    updates(3);
    expectNear(pose().position, Vec3f(0.0f, 0.0f, 400.0f));
}

TEST_F(InteractiveControllerTest, ResetViewLooksAtTheCentreFromHalfTheFarBumper)
{
    // Starts off to the side and not facing the centre, so each part of the pose has to change.
    // The expected place is on the +z axis at 1000 * 0.5 = 500, reached without any update.
    place(Vec3f(300.0f, 50.0f, 0.0f), Vec3f(-1.0f, 0.0f, 0.0f), Vec3f(0.0f, 1.0f, 0.0f));
    ASSERT_EQ(controller->resetView(), ZUtils::kSuccess);
    const Pose now = pose();
    expectNear(now.position, Vec3f(0.0f, 0.0f, kFarBumper * 0.5f));
    expectNear(now.direction, Vec3f(0.0f, 0.0f, -1.0f));
    expectNear(now.up, Vec3f(0.0f, 1.0f, 0.0f));
}

// Each factor has the form (2 - q) / (2 + q). One step gives q = 0.06 in the first update, and q
// falls to a fifth with each further 0.1 s: 0.012, 0.0024, 0.00048. From a height of 200 this
// leads to about 188.3 and then 186.1. A hundred steps give only q = 0.48, eight times that of one
// step, so large input is capped. Negative steps give the inverse factors.
TEST_F(InteractiveControllerTest, TheZoomMultipliesTheHeightAndDecays)
{
    controller->resetView();
    struct Case {
        float steps;
        // The height above the region after each of five updates of 0.1 s, as a
        // factor of the one before.
        float factors[5];
    };
    for (const Case& c :
         {Case{1.0f, {1.94f / 2.06f, 1.988f / 2.012f, 1.9976f / 2.0024f, 1.99952f / 2.00048f, 1.0f}},
          Case{100.0f, {1.52f / 2.48f, 1.904f / 2.096f, 1.9808f / 2.0192f, 1.99616f / 2.00384f, 1.999232f / 2.000768f}},
          Case{-100.0f,
               {2.48f / 1.52f, 2.096f / 1.904f, 2.0192f / 1.9808f, 2.00384f / 1.99616f, 2.000768f / 1.999232f}}}) {
        // Comes before place(), as it moves the camera itself and would undo the start at 300.
        controller->resetView();
        place(Vec3f(0.0f, 0.0f, 300.0f), Vec3f(0.0f, 0.0f, -1.0f), Vec3f(0.0f, 1.0f, 0.0f));
        controller->zoom(c.steps);
        // The factors apply to the height above the region, here 200, and not to the distance of
        // 300 from the centre.
        float height = 300.0f - kRegion;
        for (int i = 0; i < 5; ++i) {
            controller->update(0.1f);
            const float now = pose().position.length() - kRegion;
            EXPECT_NEAR(now / height, c.factors[i], 1e-4f) << "zoom " << c.steps << ", update " << i;
            height = now;
        }
    }
}

TEST_F(InteractiveControllerTest, TheBumpersHoldTheDistance)
{
    // A distance of -1 marks the case without a fixed end: there the camera only has to get below
    // the near bumper. The far bumper holds in both of its cases, so setBumperEnabled() governs
    // the near one alone.
    struct Case {
        bool bumper;
        float zoom;
        float distance;
    };
    for (const Case& c : {Case{true, 8.0f, kNearBumper}, Case{false, 8.0f, -1.0f}, Case{true, -8.0f, kFarBumper},
                          Case{false, -8.0f, kFarBumper}}) {
        place(Vec3f(0.0f, 0.0f, 300.0f), Vec3f(0.0f, 0.0f, -1.0f), Vec3f(0.0f, 1.0f, 0.0f));
        controller->setBumperEnabled(c.bumper);
        // Zooming anew before each update makes up for the decay, so the camera is pressed against
        // the bumper instead of coming to rest before it.
        for (int i = 0; i < 40; ++i) {
            controller->zoom(c.zoom);
            controller->update(0.1f);
        }
        const float distance = pose().position.length();
        if (c.distance > 0.0f) {
            EXPECT_NEAR(distance, c.distance, 0.01f) << c.bumper << " " << c.zoom;
        } else {
            EXPECT_LT(distance, kNearBumper) << "without the bumper the camera sinks toward the region";
        }
    }
}

TEST_F(InteractiveControllerTest, FarDragsTurnTheGlobeWithNorthUpAndStopAtThePoles)
{
    struct Case {
        Vec3f from;
        float dx, dy;
        // Expected sign of the change of the position's y (0: unchanged).
        int ySign;
        // False means "not checked" rather than "unchanged": a move north along the globe changes
        // z as well as y.
        bool xzMoves;
    };
    // The polar cases start at a latitude of about 80 degrees (atan(490 / 90)), not at 90: the
    // drag toward the pole is already stopped there.
    const Case cases[] = {
        {{0.0f, 0.0f, 500.0f}, 0.0f, -100.0f, 1, false}, // dragging up moves north
        {{0.0f, 0.0f, 500.0f}, 0.0f, 100.0f, -1, false},  {{0.0f, 0.0f, 500.0f}, 100.0f, 0.0f, 0, true},
        {{0.0f, 490.0f, 90.0f}, 0.0f, -100.0f, 0, false}, // at the north pole: no further north
        {{0.0f, -490.0f, 90.0f}, 0.0f, 100.0f, 0, false}, // at the south pole: no further south
    };
    for (const Case& c : cases) {
        // The centre is the origin, so the negated position points at it.
        const Vec3f to = -c.from;
        place(c.from, to, Vec3f(0.0f, 1.0f, 0.0f));
        controller->setTarget(target.get());
        // Lets the controller settle the view before the starting pose is taken.
        updates(1);
        const Pose before = pose();
        controller->beginDrag();
        for (int i = 0; i < 5; ++i) {
            controller->dragX(c.dx);
            controller->dragY(c.dy);
            controller->update(0.05f);
        }
        controller->endDrag();
        const Pose after = pose();
        const float dy = after.position.y - before.position.y;
        if (c.ySign == 0) {
            EXPECT_NEAR(dy, 0.0f, 0.01f) << c.from.y << " " << c.dy;
        } else {
            // Multiplying by the expected sign lets one check serve both directions: a change of
            // -30 with sign -1 becomes 30 and passes.
            EXPECT_GT(dy * float(c.ySign), 1.0f) << c.from.y << " " << c.dy;
        }
        const float xz = fabsf(after.position.x - before.position.x) + fabsf(after.position.z - before.position.z);
        if (c.xzMoves) {
            EXPECT_GT(xz, 1.0f);
        }
        // North stays up: the up vector lies in the plane of the direction and the y axis.
        EXPECT_NEAR(ZMath::dot(after.up, unit(ZMath::cross(after.direction, Vec3f(0.0f, 1.0f, 0.0f)))), 0.0f, 1e-3f);
    }
}

TEST_F(InteractiveControllerTest, TheYLimitDropsRotationsBelowTheEquator)
{
    target->yLimit = true;
    // Starts just above the equator, at y = 0.5. Dragging down moves the camera south, as the far
    // drags show, and 200 pixels in each of five updates would carry it across; y has to stay
    // positive all the same.
    place(Vec3f(0.0f, 0.5f, 500.0f), Vec3f(0.0f, 0.0f, -1.0f), Vec3f(0.0f, 1.0f, 0.0f));
    updates(1);
    controller->beginDrag();
    for (int i = 0; i < 5; ++i) {
        controller->dragY(200.0f);
        controller->update(0.05f);
    }
    EXPECT_GE(pose().position.y, 0.001f);
}

TEST_F(InteractiveControllerTest, AfterADragTheGlobeKeepsTurningAndSlowsDown)
{
    place(Vec3f(0.0f, 0.0f, 500.0f), Vec3f(0.0f, 0.0f, -1.0f), Vec3f(0.0f, 1.0f, 0.0f));
    updates(1);
    controller->beginDrag();
    for (int i = 0; i < 5; ++i) {
        controller->dragX(50.0f);
        controller->update(0.05f);
    }
    controller->endDrag();
    float previous = 0.0f;
    Vec3f before = pose().position;
    // No input comes after endDrag(), so each step is momentum alone. The updates have equal
    // length, which makes the distances comparable: each must be shorter than the one before, yet
    // not vanish within four seconds.
    for (int i = 0; i < 4; ++i) {
        controller->update(1.0f);
        const Vec3f now = pose().position;
        const float step = ZMath::distance(now, before);
        EXPECT_GT(step, 0.01f) << "update " << i;
        if (i > 0) {
            EXPECT_LT(step, previous) << "update " << i;
        }
        previous = step;
        before = now;
    }
}

TEST_F(InteractiveControllerTest, NearTheSurfaceTheTiltStopsAtStraightDownWithTheHorizonLevel)
{
    // At 120, within the reorient distance, up is away from the centre, here +z, so the camera
    // starts out looking along the horizon.
    const Vec3f position(0.0f, 0.0f, 120.0f);
    place(position, Vec3f(0.0f, 1.0f, 0.0f), Vec3f(0.0f, 0.0f, 1.0f));
    updates(1);
    // Keeps tilting well beyond what is needed, so the view would swing past the vertical if
    // nothing stopped it. The position has to stay put, since a look only turns the camera.
    for (int i = 0; i < 10; ++i) {
        controller->lookY(200.0f);
        controller->update(0.05f);
    }
    const Pose down = pose();
    expectNear(down.position, position, 0.01f);
    expectNear(unit(down.direction), Vec3f(0.0f, 0.0f, -1.0f), 0.01f);
    EXPECT_NEAR(ZMath::dot(down.up, unit(position)), 0.0f, 1e-3f) << "the horizon stays level";
}

TEST_F(InteractiveControllerTest, AnUpOffItsRuleTurnsBackAtOneRadianPerSecond)
{
    // From afar north is up; the camera starts rolled by 0.5 rad about its view axis.
    const Vec3f direction(0.0f, 0.0f, -1.0f);
    // North (0, 1, 0) turned by 0.5 rad about the z axis, which is the view axis here.
    const Vec3f rolled(sinf(0.5f), cosf(0.5f), 0.0f);
    place(Vec3f(0.0f, 0.0f, 500.0f), direction, rolled);
    // At 1 rad/s an update of 0.1 s takes off 0.1 rad. The last two zeros show that the turn ends
    // at north and does not swing past it.
    const float left[] = {0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        controller->update(0.1f);
        // Rounding can lift the dot product slightly above 1, where acosf gives NaN. Near 1 acosf
        // also magnifies small errors, hence the wider tolerance below.
        const float angle = acosf(std::clamp(ZMath::dot(unit(pose().up), Vec3f(0.0f, 1.0f, 0.0f)), -1.0f, 1.0f));
        EXPECT_NEAR(angle, left[i], 2e-3f) << "update " << i;
    }
}

TEST_F(InteractiveControllerTest, FaceTargetLooksAtTheCentreOnlyFromAfar)
{
    struct Case {
        Vec3f position;
        Vec3f direction;
        Vec3f after;
    };
    const Vec3f sideways(1.0f, 0.0f, 0.0f);
    for (const Case& c :
         {Case{{0.0f, 0.0f, 500.0f}, sideways, {0.0f, 0.0f, -1.0f}}, Case{{0.0f, 0.0f, 120.0f}, sideways, sideways}}) {
        // The up points away from the centre and so is square to the sideways view in both cases.
        place(c.position, c.direction, unit(c.position));
        updates(1);
        // Succeeds in both cases; close to the surface it simply leaves the view as it is, so the
        // result does not tell whether the camera turned.
        ASSERT_EQ(controller->faceTarget(), ZUtils::kSuccess);
        expectNear(unit(pose().direction), c.after);
    }
}
TEST_F(InteractiveControllerTest, NearTheSurfaceDragsCarryTheCameraForwardAndStopTheLook)
{
    place(Vec3f(0.0f, 0.0f, 120.0f), Vec3f(0.0f, 1.0f, 0.0f), Vec3f(0.0f, 0.0f, 1.0f));
    updates(1);

    // A look keeps turning after its release, until a drag begins.
    controller->beginLook();
    for (int i = 0; i < 5; ++i) {
        controller->lookX(100.0f);
        controller->update(0.1f);
    }
    controller->endLook();
    // Taken after the release, so the turn measured next is momentum and not input.
    Pose before = pose();
    controller->update(0.1f);
    EXPECT_GT(ZMath::distance(unit(pose().direction), unit(before.direction)), 1e-4f);
    controller->beginDrag();
    // Taken again after beginDrag(), which has to end the look's momentum at once: the next update
    // may turn the view by no more than rounding.
    before = pose();
    controller->update(0.1f);
    expectNear(unit(pose().direction), unit(before.direction), 1e-5f);

    // Dragging the pointer up moves the camera along its horizontal view direction.
    const Vec3f ahead = unit(before.direction);
    // Upward drags have negative y, as in the far case, but here they carry the camera along its
    // view.
    for (int i = 0; i < 5; ++i) {
        controller->dragY(-50.0f);
        controller->update(0.05f);
    }
    controller->endDrag();
    const Pose after = pose();
    // The movement is projected on the old view direction, so a slide sideways would not count.
    // The camera circles the centre, which is why its distance stays 120 while it moves ahead.
    EXPECT_GT(ZMath::dot(after.position - before.position, ahead), 0.1f);
    EXPECT_NEAR(after.position.length(), 120.0f, 0.01f) << "at the same height";
}

// Near the fixed point of the Earth, while roads are drawn, the camera may come down to
// 50 above the planet's surface instead of the near bumper's full clearance; elsewhere,
// without roads, or above another planet the bumper holds.
TEST_F(InteractiveControllerTest, NearTheEarthsRoadsTheBumperLetsTheCameraDownTo50)
{
    const Vec3f earthPoint(547704.3125f, 5169575.0f, 3683116.25f);
    const float surface = earthPoint.length();
    constexpr float kOffset = 1000.0f;
    // Declared before the database, so it is destroyed after it and the file's folder lasts as
    // long as the database is in use.
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("bodies.z2");
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<HV::Planet> earth, moon;
    // The two planets are created alike except for their names, so nothing but the name can make
    // the controller treat the Earth differently.
    ASSERT_EQ(database->createObject(0, "Earth", HV::kPlanetClass, HV::Planet::kIID, earth.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(database->createObject(0, "Moon", HV::kPlanetClass, HV::Planet::kIID, moon.putVoid()), ZUtils::kSuccess);
    Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
    ASSERT_TRUE(planets);
    // The roads switch belongs to the planet manager and not to this fixture, so its value is
    // remembered here and put back at the end.
    const bool roadsBefore = planets->getRoads();

    // Between 14156 and 79590 from the point the allowed height rises linearly from 50 to the full
    // offset of 1000. The halfway case lies at 46873 and so expects (50 + 1000) / 2 = 525. The
    // last two cases stand at the point itself and lack one condition each.
    const struct {
        const char* name;
        HV::Planet* planet;
        bool roads;
        float sideways; // distance from the fixed point, across the surface
        float height;   // expected height above the surface after the clamp
    } cases[] = {
        {"at the point", earth.get(), true, 0.0f, 50.0f},
        {"halfway out", earth.get(), true, (14156.0f + 79590.0f) * 0.5f, 525.0f},
        {"beyond", earth.get(), true, 90000.0f, kOffset},
        {"without roads", earth.get(), false, 0.0f, kOffset},
        {"another planet", moon.get(), true, 0.0f, kOffset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<HV::PlanetShape> shape(HV::kPlanetShapeClass);
        ASSERT_TRUE(shape);
        shape->setOffset(kOffset);
        shape->setPlanet(c.planet);
        target->bumper = Ptr<HV::Shape>(shape.get());
        // The radius agrees with the shape's offset, so the full clearance is 1000 by either
        // measure. The far bumper lies at twice the surface radius, well out of the way of these
        // heights.
        target->nearBumper = surface + kOffset;
        target->farBumper = 2.0f * surface;
        planets->setRoads(c.roads);
        ASSERT_EQ(controller->setTarget(target.get()), ZUtils::kSuccess);
        // On the surface beside the point, looking down.
        const Vec3f side = unit(ZMath::cross(earthPoint, Vec3f(0.0f, 1.0f, 0.0f)));
        // Going sideways along the tangent leaves the sphere, so the point is brought back to the
        // surface radius. The camera thus starts at height 0, below each expected height, and a
        // single update has to lift it to the limit.
        const Vec3f at = unit(earthPoint + side * c.sideways) * surface;
        place(at, -unit(at), side);
        updates(1);
        // At a radius of about 6.37 million, neighbouring floats are 0.5 apart, so the height is
        // only good to about a unit.
        EXPECT_NEAR(pose().position.length() - surface, c.height, 2.0f);
    }
    planets->setRoads(roadsBefore);
}

} // namespace
