// The think step and the speed and turn controller: the urges of a dinosaur alone,
// resting, fleeing at distances, the nearer of two predators, the chase, the pen, the
// state decisions, and the controller's braking and turning limits.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "DinosaurBehaviour.h"

namespace {

using HV::DinosaurBehaviour;
using HV::Neighbour;
using Vec3f = ZMath::Vec3<float>;

// Absolute, for values of about unit size; larger quantities below are scaled down or given a
// tolerance of their own.
constexpr float kTolerance = 1.0e-4f;

// A behaviour at the origin (the pen's centre) facing +x, whose think runs at every call.
DinosaurBehaviour facingX(uint32_t type)
{
    DinosaurBehaviour behaviour;
    behaviour.dinoType = type;
    behaviour.heading = Vec3f(1.0f, 0.0f, 0.0f);
    return behaviour;
}

// The behaviour's own entry in the neighbour list. The last field is true to mark it as itself, so
// that it isn't taken for another animal.
Neighbour self(const DinosaurBehaviour& behaviour)
{
    return Neighbour{behaviour.position, behaviour.dinoType, behaviour.dinoState,
                     behaviour.heading,  behaviour.speed,    true};
}

// Another animal, facing +x at speed 0.9. These tests vary its type and position, since the urges
// checked here follow from those.
Neighbour other(uint32_t type, const Vec3f& position, uint32_t state = HV::kMoving)
{
    return Neighbour{position, type, state, Vec3f(1.0f, 0.0f, 0.0f), 0.9f, false};
}

// The wanted velocity of the last think step.
Vec3f wanted(const DinosaurBehaviour& behaviour)
{
    // Heading and speed are stored apart; their product is the sum of the urges after capping,
    // which can be compared component by component.
    return behaviour.targetHeading * behaviour.targetSpeed;
}

void expectNear(const Vec3f& actual, const Vec3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(DinosaurBehaviour, StartsFacingAUnitHeadingWithThePenAroundTheOrigin)
{
    DinosaurBehaviour behaviour;
    // The direction itself is left open: only unit length and a level heading are required.
    EXPECT_NEAR(behaviour.heading.length(), 1.0f, kTolerance);
    EXPECT_EQ(behaviour.heading.y, 0.0f);
    EXPECT_EQ(behaviour.targetHeading, behaviour.heading);
    // Near 60000 neighbouring floats are about 0.004 apart, so the usual tolerance would demand an
    // exact match.
    EXPECT_NEAR(behaviour.penLength, 60732.527f, 0.05f);
    // Scaling by 0.001 brings the focus to a size where kTolerance fits; it then stands for 0.1
    // pen units.
    expectNear(behaviour.penFocus1 * 0.001f, Vec3f(1.952339f, -0.267671f, -29.617172f));
    // Opposite foci put the centre of the ellipse at the origin.
    EXPECT_EQ(behaviour.penFocus2, -behaviour.penFocus1);
    EXPECT_NEAR(behaviour.speed, 0.9f, kTolerance);
}

TEST(DinosaurBehaviour, AloneItAmblesForward)
{
    DinosaurBehaviour behaviour = facingX(HV::kGastonia);
    // With no other animal and a position inside the pen, the forward urge of 0.9 is all that
    // remains.
    behaviour.think(0.1f, {self(behaviour)}, 0, nullptr);
    EXPECT_NEAR(behaviour.targetSpeed, 0.9f, kTolerance);
    expectNear(behaviour.targetHeading, Vec3f(1.0f, 0.0f, 0.0f));
}

TEST(DinosaurBehaviour, RestingItWantsNothingAndSlowsToTheFloor)
{
    DinosaurBehaviour behaviour = facingX(HV::kGastonia);
    behaviour.dinoState = HV::kResting;
    behaviour.speed = 1.0f;
    // The neighbour stands close by to show that a resting animal takes no urge from it either.
    behaviour.think(0.1f, {self(behaviour), other(HV::kGastonia, Vec3f(100.0f, 0.0f, 0.0f))}, 3, nullptr);
    EXPECT_EQ(behaviour.targetSpeed, 0.0f);
    EXPECT_EQ(behaviour.targetHeading, behaviour.heading);
    // 1.0 - 0.6 * 0.5 = 0.7.
    behaviour.steer(0.5f);
    EXPECT_NEAR(behaviour.speed, 0.7f, kTolerance); // deceleration 0.6 per second
    // A full second of braking would lead to 0.1; the floor of 0.2 * 3 = 0.6 stops it.
    behaviour.steer(1.0f);
    EXPECT_NEAR(behaviour.speed, 0.6f, kTolerance); // never below 0.2 x speedMax
}

TEST(DinosaurBehaviour, FleesAPredatorByItsDistance)
{
    struct Case {
        float distance;
        float flee;
    };
    // Full weight (speedMax) inside 400, then falling to nothing at 5000.
    const Case cases[] = {{2700.0f, 3.0f * 2300.0f / 4600.0f}, {4000.0f, 3.0f * 1000.0f / 4600.0f}, {5100.0f, 0.0f}};
    // At 2700 the flight urge is 3 * 2300 / 4600 = 1.5; at 5100 the predator is out of range and
    // only the forward urge is left.
    for (const Case& c : cases) {
        DinosaurBehaviour behaviour = facingX(HV::kGastonia);
        behaviour.think(0.1f, {self(behaviour), other(HV::kAcrocanth, Vec3f(0.0f, 0.0f, c.distance))}, 0, nullptr);
        SCOPED_TRACE(c.distance);
        // The predator stands at +z, so the flight points to -z while the forward urge stays on x.
        // Even the longest sum, about 1.75 for (0.9, -1.5), is below the cap of 3, so the parts
        // can be read off unchanged.
        expectNear(wanted(behaviour), Vec3f(0.9f, 0.0f, -c.flee));
    }
}

TEST(DinosaurBehaviour, FleesOnlyTheNearestPredatorMetSoFar)
{
    struct Case {
        float first;
        float second;
        float fledFrom;
    };
    // The same two distances in both orders. A nearer predator met later replaces the first urge,
    // and a farther one met later adds nothing. Both cases expect 1.5, whereas adding the urges
    // would give about 2.15.
    const Case cases[] = {{4000.0f, 2700.0f, 2700.0f}, {2700.0f, 4000.0f, 2700.0f}};
    for (const Case& c : cases) {
        DinosaurBehaviour behaviour = facingX(HV::kGastonia);
        behaviour.think(0.1f,
                        {self(behaviour), other(HV::kAcrocanth, Vec3f(0.0f, 0.0f, c.first)),
                         other(HV::kAcrocanth, Vec3f(0.0f, 0.0f, c.second))},
                        0, nullptr);
        expectNear(wanted(behaviour), Vec3f(0.9f, 0.0f, -3.0f * (5000.0f - c.fledFrom) / 4600.0f));
    }
}

TEST(DinosaurBehaviour, APredatorHeadsForTheNearestPrey)
{
    DinosaurBehaviour behaviour = facingX(HV::kAcrocanth);
    // The nearer prey, at 2000 behind, comes second in the list, so taking the first one found
    // would fail.
    behaviour.think(0.1f,
                    {self(behaviour), other(HV::kGastonia, Vec3f(0.0f, 0.0f, 3000.0f)),
                     other(HV::kGastonia, Vec3f(-2000.0f, 0.0f, 0.0f))},
                    0, nullptr);
    // The chase is the whole vector to the prey, capped at speedMax.
    Vec3f expected;
    // The chase of 3 along -x and the forward 0.9 add up to -2.1: the heading is -x and the wanted
    // speed 2.1.
    ZMath::normalize(expected, Vec3f(0.9f - 3.0f, 0.0f, 0.0f));
    expectNear(behaviour.targetHeading, expected);
    EXPECT_NEAR(behaviour.targetSpeed, 2.1f, kTolerance);
}

TEST(DinosaurBehaviour, ThePenPullsAStrayBackTowardItsCentre)
{
    DinosaurBehaviour behaviour = facingX(HV::kGastonia);
    behaviour.position = Vec3f(8000.0f, 0.0f, 0.0f); // beyond the short half-axis of about 6400
    behaviour.think(0.1f, {self(behaviour)}, 0, nullptr);
    // A point lies outside an ellipse when its distances to the two foci add up to more than the
    // ellipse's constant, here penLength. At x = 8000 the excess is about 743.
    const float excess = (behaviour.position - behaviour.penFocus1).length() +
                         (behaviour.position - behaviour.penFocus2).length() - behaviour.penLength;
    ASSERT_GT(excess, 0.0f);
    // The pull equals the excess but is capped at 3, so the wanted velocity here is 0.9 - 3 = -2.1
    // along x, back to the centre.
    expectNear(wanted(behaviour), Vec3f(0.9f - fminf(excess, 3.0f), 0.0f, 0.0f));
}

TEST(DinosaurBehaviour, NoTimeLeavesEverythingAsItWas)
{
    DinosaurBehaviour behaviour = facingX(HV::kGastonia);
    behaviour.stateTime = 3.0f;
    behaviour.thinkTimer = 0.5f;
    behaviour.targetSpeed = 2.5f;
    // A predator at distance 100 would give a full flight urge if the step were run; with no time
    // passed, neither the clocks nor the target may change.
    behaviour.think(0.0f, {self(behaviour), other(HV::kAcrocanth, Vec3f(0.0f, 0.0f, 100.0f))}, 0, nullptr);
    EXPECT_EQ(behaviour.stateTime, 3.0f);
    EXPECT_EQ(behaviour.thinkTimer, 0.5f);
    EXPECT_EQ(behaviour.targetSpeed, 2.5f);
}

TEST(DinosaurBehaviour, ThinksOnlyWhenItsTimerRunsOut)
{
    DinosaurBehaviour behaviour = facingX(HV::kGastonia);
    behaviour.thinkTimer = 0.05f;
    behaviour.targetSpeed = 2.5f;
    // The timer goes from 0.05 to 0.03, so no thinking takes place, yet the state clock still
    // advances.
    behaviour.think(0.02f, {self(behaviour)}, 0, nullptr);
    EXPECT_EQ(behaviour.targetSpeed, 2.5f);
    EXPECT_NEAR(behaviour.stateTime, 0.02f, kTolerance);
    // 0.04 is more than the 0.03 left, so this call thinks and replaces the preset 2.5.
    behaviour.think(0.04f, {self(behaviour)}, 0, nullptr);
    EXPECT_NEAR(behaviour.targetSpeed, 0.9f, kTolerance);
    // The timer is set again to a value within a range, so the test checks bounds and not one
    // number.
    EXPECT_GE(behaviour.thinkTimer, 0.01f);
    EXPECT_LE(behaviour.thinkTimer, 0.015f);
}

TEST(DinosaurBehaviour, StateDecisions)
{
    struct Case {
        const char* what;
        uint32_t type;
        uint32_t state;
        float stateTime;
        Vec3f otherAt;
        uint32_t otherType;
        uint32_t newState;
        float newStateTime;
    };
    // Near enough to alarm a gastonia, but too far for a predator to have reached its prey; the
    // cases use it in both roles.
    const Vec3f far(0.0f, 0.0f, 3900.0f);
    const Case cases[] = {
        {"a resting gastonia gets up when a predator comes near", HV::kGastonia, HV::kResting, 3.0f, far,
         HV::kAcrocanth, HV::kMoving, 0.0f},
        {"a moving gastonia keeps its clock while a predator is near", HV::kGastonia, HV::kMoving, 20.0f, far,
         HV::kAcrocanth, HV::kMoving, 20.1f},
        {"a predator within reach before 10 s keeps moving", HV::kAcrocanth, HV::kMoving, 9.0f,
         Vec3f(0.0f, 0.0f, 500.0f), HV::kGastonia, HV::kMoving, 9.1f},
        {"a predator within reach after 10 s rests", HV::kAcrocanth, HV::kMoving, 10.0f, Vec3f(0.0f, 0.0f, 500.0f),
         HV::kGastonia, HV::kResting, 0.0f},
        {"a predator short of its reach keeps moving", HV::kAcrocanth, HV::kMoving, 12.0f, far, HV::kGastonia,
         HV::kMoving, 12.1f},
    };
    // An expected time of 0 means that the state changed and its clock restarted; otherwise the
    // step of 0.1 is added. The limit of 10 s is approached from both sides: 9.0 becomes 9.1 and
    // keeps moving, 10.0 becomes 10.1 and rests.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DinosaurBehaviour behaviour = facingX(c.type);
        behaviour.dinoState = c.state;
        behaviour.stateTime = c.stateTime;
        behaviour.think(0.1f, {self(behaviour), other(c.otherType, c.otherAt)}, 0, nullptr);
        EXPECT_EQ(behaviour.dinoState, c.newState);
        EXPECT_NEAR(behaviour.stateTime, c.newStateTime, kTolerance);
    }
}

TEST(DinosaurBehaviour, DecisionsByChanceResetTheClockEitherWay)
{
    // Over many decisions a moving gastonia rests about 2 % of the time, a resting one
    // gets up about 35 %, a resting predator about 50 %.
    struct Case {
        uint32_t type;
        uint32_t state;
        float after;
        double low;
        double high;
    };
    const Case cases[] = {{HV::kGastonia, HV::kMoving, 15.0f, 0.005, 0.04},
                          {HV::kGastonia, HV::kResting, 10.0f, 0.3, 0.4},
                          {HV::kAcrocanth, HV::kResting, 5.0f, 0.45, 0.55}};
    // Each start time passes its limit with the step of 0.1, so every trial makes a decision. The
    // animal is alone, which leaves the outcome to chance.
    for (const Case& c : cases) {
        int changed = 0;
        constexpr int kTrials = 2000;
        for (int i = 0; i < kTrials; ++i) {
            // A new behaviour for each trial, so that no state or clock carries over from the one
            // before.
            DinosaurBehaviour behaviour = facingX(c.type);
            behaviour.dinoState = c.state;
            behaviour.stateTime = c.after;
            behaviour.think(0.1f, {self(behaviour)}, 3, nullptr);
            // Checked in every trial, whether or not the state changed: a decision to stay also
            // restarts the wait.
            EXPECT_EQ(behaviour.stateTime, 0.0f);
            changed += behaviour.dinoState != c.state;
        }
        // For a resting gastonia, 700 changes of 2000 are expected and 600 to 800 exclusive
        // accepted. All three bands reach more than four standard deviations to either side, so a
        // chance failure is rare.
        EXPECT_GT(changed, kTrials * c.low);
        EXPECT_LT(changed, kTrials * c.high);
    }
}

TEST(DinosaurBehaviour, ARestingPredatorStandingOnItsWalkEndsItAtOnce)
{
    DinosaurBehaviour behaviour = facingX(HV::kAcrocanth);
    behaviour.dinoState = HV::kResting;
    behaviour.speed = 0.0f;
    int ends = 0;
    // Resting at speed 0 with 0 as third argument, the callback has to run exactly once.
    behaviour.think(0.1f, {self(behaviour)}, 0, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    // With 2 as third argument the callback must not run again, so the count stays at 1.
    behaviour.think(0.1f, {self(behaviour)}, 2, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
}

TEST(DinosaurBehaviour, SteeringLimits)
{
    struct Case {
        const char* what;
        Vec3f target;
        float speed;
        float targetSpeed;
        float turnRate;
        float dt;
        float newSpeed;
        float newTurnRate;
    };
    const Case cases[] = {
        {"speeds up by acceleration", Vec3f(1.0f, 0.0f, 0.0f), 1.0f, 3.0f, 0.0f, 0.5f, 1.1f, 0.0f},
        {"slows down by deceleration", Vec3f(1.0f, 0.0f, 0.0f), 2.0f, 0.0f, 0.0f, 0.5f, 1.7f, 0.0f},
        // Exactly behind: brakes, and turns the most to the positive side.
        {"brakes for a target behind", Vec3f(-1.0f, 0.0f, 0.0f), 2.0f, 3.0f, 0.0f, 1.0f, 1.4f,
         2.0f + 2.0f * 1.4f / 3.0f},
        // A quarter turn at speed 3 wants maxTurn / 2 = 2, positive when heading x
        // target points up.
        {"turns toward -z", Vec3f(0.0f, 0.0f, -1.0f), 3.0f, 3.0f, 0.0f, 0.1f, 3.0f, 2.0f},
        {"turns toward +z", Vec3f(0.0f, 0.0f, 1.0f), 3.0f, 3.0f, 0.0f, 0.1f, 3.0f, -2.0f},
        {"turn rate changes by 20.2 per second at most", Vec3f(0.0f, 0.0f, -1.0f), 3.0f, 3.0f, -2.0f, 0.05f, 3.0f,
         -2.0f + 20.2f * 0.05f},
    };
    // The speed changes first and the turn limit follows from the new speed: behind the animal,
    // 2.0 brakes to 1.4, which gives 2 + 2 * 1.4 / 3, about 2.93. In the quarter turns a step of
    // 0.1 s allows a change of 2.02, enough to reach 2 at once. In the last case 0.05 s allows
    // 1.01, so the rate gets from -2 only to -0.99.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DinosaurBehaviour behaviour = facingX(HV::kGastonia);
        // Set directly, without a think step, so that the controller is tested apart from the
        // urges.
        behaviour.targetHeading = c.target;
        behaviour.speed = c.speed;
        behaviour.targetSpeed = c.targetSpeed;
        behaviour.turnRate = c.turnRate;
        behaviour.steer(c.dt);
        EXPECT_NEAR(behaviour.speed, c.newSpeed, kTolerance);
        EXPECT_NEAR(behaviour.turnRate, c.newTurnRate, kTolerance);
    }
}

} // namespace
