// The tangent-frame tracker along a known path.
#include <gtest/gtest.h>

#include <math.h>

#include "DirectionBase.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

void expectNear(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The nines stand for "not written": a component of a unit vector cannot exceed 1, so an output
// the tracker leaves alone still reads 9.
struct Frame {
    Vec3 side{9.0f, 9.0f, 9.0f}, forward{9.0f, 9.0f, 9.0f}, up{9.0f, 9.0f, 9.0f};
    ZMath::Vec2<float> angles{9.0f, 9.0f};
};

Frame step(HV::DirectionBase& tracker, const Vec3& p)
{
    // A fresh frame for each update keeps values of an earlier step from passing as output of this
    // one.
    Frame f;
    tracker.update(p, f.side, f.forward, f.up, f.angles);
    return f;
}

TEST(DirectionBase, FirstFrameHangsOffTheWorldYAxis)
{
    HV::DirectionBase tracker;
    const Frame f = step(tracker, {0.0f, 0.0f, 10.0f});
    // Up is p / |p|. Side is (0, 1, 0) x (0, 0, 1) = (1, 0, 0), and forward is up x side = (0, 1,
    // 0).
    expectNear(f.up, {0.0f, 0.0f, 1.0f});
    expectNear(f.side, {1.0f, 0.0f, 0.0f});
    expectNear(f.forward, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(f.angles.x, 0.0f);
    EXPECT_EQ(f.angles.y, 0.0f);
    EXPECT_TRUE(tracker.isInitialised());
}

TEST(DirectionBase, AccumulatesTheArcAlongAPathAndTurnsContinuously)
{
    HV::DirectionBase tracker;
    step(tracker, {0.0f, 0.0f, 10.0f});
    Frame f = step(tracker, {1.0f, 0.0f, 10.0f});
    const float len = sqrtf(101.0f);
    // The move (1, 0, 0) is measured along the side held before this update, giving exactly 1, and
    // divided by the new distance from the centre, sqrt(101). Using the updated side would give
    // 0.995 and miss the tolerance.
    EXPECT_NEAR(f.angles.x, -atan2f(1.0f, len), 1e-6f);
    EXPECT_NEAR(f.angles.x, -0.0991f, 1e-4f);
    EXPECT_EQ(f.angles.y, 0.0f);
    expectNear(f.up, Vec3(1.0f, 0.0f, 10.0f) * (1.0f / len));
    // side = forward(0, 1, 0) x up, forward = up x side.
    Vec3 side;
    ZMath::normalize(side, ZMath::cross(Vec3(0.0f, 1.0f, 0.0f), f.up));
    expectNear(f.side, side);
    Vec3 forward;
    ZMath::normalize(forward, ZMath::cross(f.up, side));
    expectNear(f.forward, forward);

    // Moving along forward adds to the second angle only.
    f = step(tracker, {1.0f, 2.0f, 10.0f});
    EXPECT_NEAR(f.angles.x, -atan2f(1.0f, len), 1e-6f);
    // The move (0, 2, 0) has no part along side, so the first angle stays. Along the previous
    // forward it is 2 * forward.y, at the new distance sqrt(1 + 4 + 100).
    EXPECT_NEAR(f.angles.y, -atan2f(2.0f * forward.y, sqrtf(105.0f)), 1e-6f);
    EXPECT_NEAR(ZMath::dot(f.side, f.up), 0.0f, 1e-6f);
    EXPECT_NEAR(ZMath::dot(f.forward, f.up), 0.0f, 1e-6f);
}

TEST(DirectionBase, AtAPoleTheTrackerWaitsForTheNextUpdate)
{
    HV::DirectionBase tracker;
    // Here up is parallel to the world Y axis, so their cross product vanishes and no side can be
    // derived.
    Frame f = step(tracker, {0.0f, 5.0f, 0.0f});
    expectNear(f.side, {0.0f, 0.0f, 0.0f});
    expectNear(f.forward, {0.0f, 0.0f, 0.0f});
    expectNear(f.up, {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(tracker.isInitialised());
    f = step(tracker, {0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(tracker.isInitialised());
    expectNear(f.side, {1.0f, 0.0f, 0.0f});
    // The pole does not count as a start: the next update sets the first frame, with no arc added.
    EXPECT_EQ(f.angles.x, 0.0f);
}

TEST(DirectionBase, AtTheCentreTheStoredFrameIsGivenAndUpLeftAlone)
{
    HV::DirectionBase tracker;
    Frame f = step(tracker, {0.0f, 0.0f, 0.0f});
    expectNear(f.side, {0.0f, 0.0f, 0.0f});
    expectNear(f.up, {9.0f, 9.0f, 9.0f});
    EXPECT_FALSE(tracker.isInitialised());

    step(tracker, {0.0f, 0.0f, 10.0f});
    step(tracker, {1.0f, 0.0f, 10.0f});
    // Repeating the position adds no arc, so this frame is the state that the visit to the centre
    // must preserve.
    const Frame before = step(tracker, {1.0f, 0.0f, 10.0f});
    f = step(tracker, {0.0f, 0.0f, 0.0f});
    expectNear(f.side, before.side);
    expectNear(f.forward, before.forward);
    expectNear(f.up, {9.0f, 9.0f, 9.0f});
    EXPECT_EQ(f.angles.x, before.angles.x);
    // The state is unchanged: the next step measures from the last real position.
    f = step(tracker, {1.0f, 0.0f, 10.0f});
    EXPECT_EQ(f.angles.x, before.angles.x);
}

} // namespace
