// Blend spaces: weights interpolated (and extrapolated) from the blender's parameters,
// blended durations and values, shared playouts and stored parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "zanimation/Blend.h"
#include "ziotest/DamagedCount.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"

using namespace AnimationTest;
using ZAnimation::kKeyLinear;

namespace {

constexpr uint32_t kSpeed = 0x7B001;
constexpr uint32_t kTurnRate = 0x7B002;

ZUtils::Ptr<ZAnimation::AnimationBlendPoint> point(ZAnimation::Animation* animation,
                                                   std::vector<std::pair<uint32_t, float>> coordinates)
{
    ZAnimation::CAnimationBlendPoint p;
    std::vector<uint32_t> ids;
    std::vector<float> values;
    for (auto [id, value] : coordinates) {
        ids.push_back(id);
        values.push_back(value);
    }
    p->setCoordinates(static_cast<uint32_t>(ids.size()), ids.data(), values.data());
    p->setAnimation(animation);
    return p;
}

// A walk (height 0 to 10 over 1 s) at speed 0 and a run (0 to 20 over 0.6 s) at 4.
struct Gait {
    ZAnimation::CAnimationBlender blender;
    ZAnimation::CAnimationBlendSpace space;
    ZUtils::Ptr<ZAnimation::TrackAnimation> walk = ramp(0.0f, 10.0f, 1.0f);
    ZUtils::Ptr<ZAnimation::TrackAnimation> run = ramp(0.0f, 20.0f, 0.6f);
    ZUtils::Ptr<ZAnimation::Animation> blended;
    ZUtils::Ptr<ZShell::Attribute> speed;
    std::unique_ptr<Sampler> height;

    Gait()
    {
        space->addPoint(point(walk.get(), {{kSpeed, 0.0f}}).get());
        space->addPoint(point(run.get(), {{kSpeed, 4.0f}}).get());
        blender->createBlendedAnimation(space.get(), blended.put());
        blender->getAttribute(kSpeed, 0, speed.put());
    }
    // The blended height at a fraction of the blended duration.
    float heightAt(float fraction)
    {
        if (!height)
            height = std::make_unique<Sampler>(blended.get(), kHeight, 0);
        return height->at(fraction * blended->getDuration());
    }
};

} // namespace

TEST(Blend, WeightsFollowTheParameter)
{
    Gait g;
    ASSERT_TRUE(g.speed);
    g.speed->setFloat(1.0f);
    EXPECT_NEAR(g.blended->getDuration(), 0.75f * 1.0f + 0.25f * 0.6f, 1e-5f);
    // Half way through: the walk at 0.5 s (5), the run at 0.3 s (10).
    EXPECT_NEAR(g.heightAt(0.5f), 0.75f * 5.0f + 0.25f * 10.0f, 1e-4f);
    g.speed->setFloat(3.0f);
    EXPECT_NEAR(g.blended->getDuration(), 0.25f * 1.0f + 0.75f * 0.6f, 1e-5f);
    // Past the end (the fraction is taken of the duration of the previous read), both
    // hold their last values.
    EXPECT_NEAR(g.heightAt(2.0f), 0.25f * 10.0f + 0.75f * 20.0f, 1e-4f);
}

TEST(Blend, ExtrapolatesBeyondThePointsAndKeepsTheLastWeightsFarOut)
{
    Gait g;
    g.speed->setFloat(10.0f);
    EXPECT_FLOAT_EQ(g.blended->getDuration(), 0.01f) << "-1.5 x 1.0 + 2.5 x 0.6 is raised to 0.01";
    EXPECT_NEAR(g.heightAt(1.0f), -1.5f * 10.0f + 2.5f * 20.0f, 1e-3f);
    g.speed->setFloat(1.0e7f);
    EXPECT_FLOAT_EQ(g.blended->getDuration(), 0.01f);
    EXPECT_NEAR(g.heightAt(1.0f), -1.5f * 10.0f + 2.5f * 20.0f, 1e-3f) << "outside the cover the weights stay";
}

TEST(Blend, ExtrapolationThatNeverCoversTheBoxIsGivenUp)
{
    // At the corners of a square, the two corners off the diagonal have no interior
    // edge and never move out: however far the others go, the box around the square is
    // never covered. The search gives up after a bounded number of doublings, and the
    // square itself still blends.
    ZAnimation::CAnimationBlender blender;
    ZAnimation::CAnimationBlendSpace space;
    const float heights[4] = {10.0f, 20.0f, 40.0f, 80.0f};
    const float corners[4][2] = {{0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 4.0f}, {4.0f, 4.0f}};
    std::vector<ZUtils::Ptr<ZAnimation::TrackAnimation>> ramps;
    for (int i = 0; i < 4; ++i) {
        ramps.push_back(ramp(heights[i], heights[i], 1.0f));
        space->addPoint(point(ramps.back().get(), {{kSpeed, corners[i][0]}, {kTurnRate, corners[i][1]}}).get());
    }
    ZUtils::Ptr<ZAnimation::Animation> blended;
    ASSERT_EQ(blender->createBlendedAnimation(space.get(), blended.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> speed, turnRate;
    ASSERT_EQ(blender->getAttribute(kSpeed, 0, speed.put()), ZUtils::kSuccess);
    ASSERT_EQ(blender->getAttribute(kTurnRate, 0, turnRate.put()), ZUtils::kSuccess);
    Sampler height(blended.get(), kHeight, 0);

    // Half way along the square's lower edge, whichever diagonal splits it.
    speed->setFloat(2.0f);
    turnRate->setFloat(0.0f);
    EXPECT_NEAR(height.at(0.5f), 0.5f * 10.0f + 0.5f * 20.0f, 1e-3f);
    // Outside the square, off the diagonal: nothing was extrapolated, the weights stay.
    speed->setFloat(-2.0f);
    turnRate->setFloat(6.0f);
    EXPECT_NEAR(height.at(0.5f), 0.5f * 10.0f + 0.5f * 20.0f, 1e-3f);
}

TEST(Blend, PlayoutIsSharedAndFollowsChangesOfTheWeightedSet)
{
    Gait g;
    auto stand = ramp(50.0f, 50.0f, 2.0f);
    g.space->addPoint(point(stand.get(), {{kSpeed, 8.0f}}).get());
    ZUtils::Ptr<ZAnimation::Animation> three;
    g.blender->createBlendedAnimation(g.space.get(), three.put());
    ZUtils::Ptr<ZAnimation::Playout> first, second;
    three->createPlayout(kHeight, 0, first.put());
    three->createPlayout(kHeight, 0, second.put());
    EXPECT_EQ(first.get(), second.get()) << "one blend playout per attribute";
    float time = 0.0f;
    first->setTimeSource(clock(&time).get());
    // Read far past the end, where every animation holds its last value.
    g.speed->setFloat(2.0f);
    time = 10.0f;
    EXPECT_NEAR(first->getFloat(), 15.0f, 1e-4f);
    // Now the run and the stand are weighted, no longer the walk: the first read
    // after the change already blends the new pair.
    g.speed->setFloat(6.0f);
    time = 20.0f;
    EXPECT_NEAR(first->getFloat(), 0.5f * 20.0f + 0.5f * 50.0f, 1e-4f);
}

TEST(Blend, PointsNamingOtherDimensionsSitAtZeroInThem)
{
    ZAnimation::CAnimationBlender blender;
    ZAnimation::CAnimationBlendSpace space;
    auto walk = ramp(10.0f, 10.0f, 1.0f);
    auto run = ramp(20.0f, 20.0f, 1.0f);
    auto turn = ramp(40.0f, 40.0f, 1.0f);
    space->addPoint(point(walk.get(), {{kSpeed, 0.0f}}).get());
    space->addPoint(point(run.get(), {{kSpeed, 4.0f}}).get());
    space->addPoint(point(turn.get(), {{kTurnRate, 1.0f}}).get());
    ZUtils::Ptr<ZAnimation::Animation> blended;
    blender->createBlendedAnimation(space.get(), blended.put());
    ZUtils::Ptr<ZShell::Attribute> speed, turnRate;
    ASSERT_EQ(blender->getAttribute(kSpeed, 0, speed.put()), ZUtils::kSuccess);
    ASSERT_EQ(blender->getAttribute(kTurnRate, 0, turnRate.put()), ZUtils::kSuccess);
    EXPECT_EQ(blender->getAttribute(kTurnRate, 1, nullptr), ZUtils::kFailure);
    EXPECT_EQ(blender->getAttribute(kHeight, 0, nullptr), ZUtils::kFailure);
    Sampler height(blended.get(), kHeight, 0);
    // (speed 1, turn 0.5): inside the triangle (0,0) walk, (4,0) run, (0,1) turn.
    speed->setFloat(1.0f);
    turnRate->setFloat(0.5f);
    EXPECT_NEAR(height.at(0.5f), 0.25f * 10.0f + 0.25f * 20.0f + 0.5f * 40.0f, 1e-3f);
    ZUtils::Ptr<ZUtils::UnknownCollector> parameters;
    blender->getAttributes(parameters.put());
    EXPECT_EQ(parameters->remaining(), 2u);
}

// The identity and a rotation given in the opposite hemisphere, weighted equally:
// the blend is half way along the short arc, unit length.
TEST(Blend, QuaternionsAreAlignedAndVec3fKeepsOne)
{
    ZAnimation::CAnimationBlender blender;
    ZAnimation::CAnimationBlendSpace space;
    const ZMath::Quat4f turns[] = {ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f), ZMath::Quat4f(0.0f, -0.6f, 0.0f, -0.8f)};
    for (int i = 0; i < 2; ++i) {
        float sign = i == 0 ? -1.0f : 1.0f;
        ZAnimation::CQuat4fKeyTrack turn;
        turn->addKey(kKeyLinear, 0.0f, turns[i], nullptr);
        ZAnimation::CVec3fKeyTrack place;
        place->addKey(kKeyLinear, 0.0f, ZMath::Vec3<float>(sign, 2.0f, 3.0f), nullptr);
        ZAnimation::CTrackSet set;
        set->setTrack(kTurn, 0, turn.get());
        set->setTrack(kPlace, 0, place.get());
        ZAnimation::CTrackAnimation animation;
        animation->setTrackSet(set.get());
        animation->setEnd(1.0f);
        space->addPoint(point(animation.get(), {{kSpeed, sign}}).get());
    }
    ZUtils::Ptr<ZAnimation::Animation> blended;
    blender->createBlendedAnimation(space.get(), blended.put());
    float time = 0.0f;
    ZUtils::Ptr<ZAnimation::Playout> turn, place;
    blended->createPlayout(kTurn, 0, turn.put());
    blended->createPlayout(kPlace, 0, place.put());
    turn->setTimeSource(clock(&time).get());
    place->setTimeSource(clock(&time).get());
    EXPECT_EQ(turn->getType(), ZShell::kAttributeQuat4f);
    ZMath::Vec4f q(0.0f), p(0.0f);
    turn->getVec4f(q);
    EXPECT_NEAR(q.length(), 1.0f, 1e-4f);
    float norm = std::sqrt(0.36f + 1.8f * 1.8f);
    EXPECT_NEAR(std::fabs(q.y), 0.6f / norm, 1e-3f) << "aligned before the weights are summed";
    EXPECT_NEAR(std::fabs(q.w), 1.8f / norm, 1e-3f);
    place->getVec4f(p);
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.w, 1.0f);
}

TEST(Blend, AnimatorsShareTheBlendPlayout)
{
    Gait g;
    g.speed->setFloat(1.0f);
    auto puppet = makePuppet();
    ZAnimation::CAnimator a, b;
    a->setAnimating(puppet.get());
    b->setAnimating(puppet.get());
    a->play(g.blended.get(), 1.0f);
    tick(0.0f);
    auto first = generatorOf(puppet.get(), kHeight);
    b->play(g.blended.get(), 1.0f);
    tick(0.0f);
    EXPECT_EQ(generatorOf(puppet.get(), kHeight).get(), first.get());
    a->stop();
    b->stop();
}

TEST(Blend, StoredParametersAndSpace)
{
    Gait g;
    g.speed->setFloat(2.5f);
    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(g.blender.get());
    auto blender = roundTripAs<ZAnimation::AnimationBlender>(stored.get());
    ASSERT_TRUE(blender);
    ZUtils::Ptr<ZShell::Attribute> speed;
    ASSERT_EQ(blender->getAttribute(kSpeed, 0, speed.put()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(speed->getFloat(), 2.5f);
    std::string xml = xmlOf(stored.get());
    EXPECT_NE(xml.find("vaue"), std::string::npos) << "the stored name of a parameter's value: " << xml;

    stored.query(g.blended.get());
    auto blended = roundTrip(stored.get());
    ASSERT_TRUE(blended);
    blended->onLoaded();
    ZUtils::Ptr<ZAnimation::Animation> animation;
    ASSERT_EQ(animation.query(blended.get()), ZUtils::kSuccess);
    EXPECT_NEAR(animation->getDuration(), 0.375f * 1.0f + 0.625f * 0.6f, 1e-5f)
        << "loaded with its blender's parameter and set up";
}

// A parameter attribute kept after its blender is gone refuses writes.
TEST(Blend, ParameterOutlivingItsBlender)
{
    ZUtils::Ptr<ZShell::Attribute> speed;
    {
        Gait g;
        speed = g.speed;
    }
    EXPECT_EQ(speed->setFloat(2.0f), ZUtils::kFailure);
    EXPECT_FLOAT_EQ(speed->getFloat(), 0.0f);
}

TEST(Blend, BlendedAnimationsForASetOfSpaces)
{
    Gait g;
    ZShell::CObjectSet spaces, animations;
    spaces->addObject(1, g.space.get());
    spaces->addObject(2, g.space.get());
    animations->addObject(2, g.walk.get());
    ASSERT_EQ(g.blender->createBlendedAnimations(spaces.get(), animations.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZAnimation::Animation> one, two;
    ASSERT_EQ(animations->getObject(1, ZAnimation::Animation::kIID, one.putVoid()), ZUtils::kSuccess);
    ASSERT_TRUE(one);
    g.speed->setFloat(1.0f);
    EXPECT_NEAR(one->getDuration(), 0.9f, 1e-5f);
    animations->getObject(2, ZAnimation::Animation::kIID, two.putVoid());
    EXPECT_EQ(two.get(), static_cast<ZAnimation::Animation*>(g.walk.get())) << "a key present keeps its object";
}

// A stored blend point whose count claims a million coordinates with one behind it ends
// at the first coordinate that fails to read, with one failure, not a million.
TEST(AnimationBlendPoint, ADamagedCountEndsTheCoordinatesAtTheFirstFailure)
{
    auto stored = point(nullptr, {{kSpeed, 1.0f}});
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(stored.get()), ZUtils::kSuccess);
    ZIOTest::expectDamagedCountEndsGroup(persistent.get(), "point");
}

// A blend space whose points are objects of their own in the same XML database, stored
// before it: saved, opened again, it holds the stored points in their order (they are
// delivered into the space's own slots once their database has loaded them).
TEST(AnimationBlendSpace, ItsStoredPointsOfItsDatabaseAreReadBack)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + (folder / "space.zml2");
    ZStore::CDatabaseManager manager;
    ASSERT_TRUE(manager);
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZAnimation::AnimationBlendPoint> slow, fast;
        ZUtils::Ptr<ZAnimation::AnimationBlendSpace> space;
        for (auto [name, made] : {std::pair{"slow", &slow}, std::pair{"fast", &fast}})
            ASSERT_EQ(database->createObject(0, name, ZAnimation::CAnimationBlendPoint::kCLSID,
                                             ZAnimation::AnimationBlendPoint::kIID, made->putVoid()),
                      ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "space", ZAnimation::CAnimationBlendSpace::kCLSID,
                                         ZAnimation::AnimationBlendSpace::kIID, space.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(space->addPoint(slow.get()), ZUtils::kSuccess);
        ASSERT_EQ(space->addPoint(fast.get()), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        slow = fast = nullptr;
        space = nullptr;
        manager->disconnect(database.get());
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_TRUE(database && ZUtils::succeeded(database->getNameIndex(names.put())));
    ZUtils::Ptr<ZAnimation::AnimationBlendSpace> space;
    ZUtils::Ptr<ZAnimation::AnimationBlendPoint> slow, fast;
    ASSERT_EQ(names->getObject("space", ZAnimation::AnimationBlendSpace::kIID, space.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject("slow", ZAnimation::AnimationBlendPoint::kIID, slow.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject("fast", ZAnimation::AnimationBlendPoint::kIID, fast.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UnknownCollector> points;
    ASSERT_EQ(space->getPoints(points.put()), ZUtils::kSuccess);
    std::vector<ZUtils::Unknown*> held;
    ZUtils::forEachItem(points.get(), [&](ZUtils::Unknown* item) { held.push_back(item); });
    EXPECT_EQ(held, (std::vector<ZUtils::Unknown*>{slow.get(), fast.get()}));
    points = nullptr;
    space = nullptr;
    slow = fast = nullptr;
    names = nullptr;
    manager->disconnect(database.get());
}
