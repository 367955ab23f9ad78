// Chains and tweeners: tweens from the bound pose into the next animation, static and
// active, quaternions, and their stored forms.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "zanimation/Blend.h"
#include "zanimation/Chain.h"
#include "ziotest/CodecRoundTrip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"

using namespace AnimationTest;
using ZAnimation::kAnimationChained;
using ZAnimation::kAnimationStart;
using ZAnimation::kKeyLinear;

namespace {

// The offset is a fraction of the next animation's own duration, not seconds: 0.25 of a 2 s
// animation means 0.5 s in. `active` picks the kind by class id, and both kinds are then used
// through the one AnimationTweener interface.
ZUtils::Ptr<ZAnimation::AnimationTweener> tweener(bool active, float duration, ZAnimation::Animation* next, float speed,
                                                  float offset)
{
    ZUtils::Ptr<ZAnimation::AnimationTweener> tween(active ? ZAnimation::CActiveAnimationTweener::kCLSID
                                                           : ZAnimation::CStaticAnimationTweener::kCLSID);
    tween->setDuration(duration);
    tween->setNext(next, speed, offset);
    return tween;
}

// The tweener's playout of the height, started from `from`, with its own clock.
struct Tween {
    float time = 0.0f;
    ZUtils::Ptr<ZAnimation::Playout> playout;

    // Drives the playout without an animator: the start value goes in through the DeltaPlayout
    // interface of the same object, before the first sample. The clock holds the address of the
    // `time` member, so a Tween must stay where it was built; a copy would leave the playout
    // reading the old object's time.
    Tween(ZAnimation::AnimationTweener* tween, float from)
    {
        EXPECT_EQ(tween->createPlayout(kHeight, 0, playout.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZAnimation::DeltaPlayout> delta;
        delta.query(playout.get());
        ZShell::CAttribute start;
        start->setFloat(from);
        delta->setStartValue(start.get());
        playout->setTimeSource(clock(&time).get());
    }
    float at(float t)
    {
        time = t;
        return playout->getFloat();
    }
};

} // namespace

// Ticks are steps that add up, not absolute times. After 0.1 s the tween is half done and gives 5
// + 95 * 0.5 = 52.5; after 0.3 s it has been over for 0.1 s, so the ramp of 100 per second stands
// at 110.
TEST(Tweener, StaticTweenThenTheNextAnimation)
{
    auto b = ramp(100.0f, 200.0f, 1.0f);
    auto tween = tweener(false, 0.2f, b.get(), 1.0f, 0.0f);
    auto puppet = makePuppet();
    puppet->height = 5.0f;
    auto recorder = ZUtils::make<Recorder>();
    ZAnimation::CAnimator animator;
    animator->setAnimating(puppet.get());
    animator->addListener(recorder.get());
    animator->play(tween.get(), 1.0f);
    tick(0.0f);
    tick(0.1f);
    EXPECT_NEAR(puppet->readHeight(), 5.0f + (100.0f - 5.0f) * 0.5f, 1e-4f) << "the next animation frozen at 0";
    tick(0.2f);
    EXPECT_NEAR(puppet->readHeight(), 110.0f, 1e-4f);
    EXPECT_EQ(recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationChained, kAnimationStart}));
    animator->removeListener(recorder.get());
    animator->stop();
}

// The next animation rises by 10 per second and starts at 0.25 * 2 s = 0.5 s. At 0.25 s the tween
// has weight 0.5 and the ramp is at 0.75 s, giving 0.5 * 7.5 = 3.75. At 0.5 s the weight is 1 and
// the ramp is at 1 s, giving 10.
TEST(Tweener, ActiveTweenLetsTheNextAnimationRun)
{
    auto b = ramp(0.0f, 20.0f, 2.0f);
    auto tween = tweener(true, 0.5f, b.get(), 1.0f, 0.25f);
    Tween t(tween.get(), 0.0f);
    EXPECT_NEAR(t.at(0.25f), 0.5f * 10.0f * (0.5f + 0.25f), 1e-4f) << "the next animation at 0.5 + t";
    EXPECT_NEAR(t.at(0.5f), 10.0f, 1e-4f);
    EXPECT_NEAR(t.at(3.0f), 10.0f, 1e-4f) << "beyond the tween its end value holds";
    float offset = 0.0f, speed = 0.0f;
    // getNext hands out the offset where the tween leaves off, not the 0.25 that was set: (0.5 s +
    // 0.5 s) / 2 s = 0.5. Outputs that are not wanted may be null.
    tween->getNext(nullptr, &speed, &offset);
    EXPECT_FLOAT_EQ(offset, 0.5f);

    auto puppet = makePuppet();
    ZAnimation::CAnimator animator;
    animator->setAnimating(puppet.get());
    animator->play(tween.get(), 1.0f);
    tick(0.0f);
    // Of the 0.75 s, 0.5 s go to the tween and 0.25 s to the ramp from 1 s on, which gives 12.5.
    // Had the ramp resumed at the set offset of 0.25, it would read 7.5 and the height would jump
    // back.
    tick(0.75f);
    EXPECT_NEAR(puppet->readHeight(), 10.0f * (1.0f + 0.25f), 1e-4f) << "continued from offset 0.5";
    animator->stop();
}

// With speed -1 the ramp runs down from 0.5 s while the tween plays: after 0.25 s it is at 0.25 s
// and gives 0.5 * 2.5 = 1.25, and after the whole 0.5 s it reaches its beginning.
TEST(Tweener, ActiveTweenBackwardsAndClampedOffsets)
{
    auto b = ramp(0.0f, 20.0f, 2.0f);
    auto tween = tweener(true, 0.5f, b.get(), -1.0f, 0.25f);
    Tween t(tween.get(), 0.0f);
    EXPECT_NEAR(t.at(0.25f), 0.5f * 10.0f * (0.5f - 0.25f), 1e-4f) << "the next animation at 0.5 - t";
    float offset = -1.0f;
    tween->getNext(nullptr, nullptr, &offset);
    EXPECT_FLOAT_EQ(offset, 0.0f);
    tween->setNext(b.get(), 1.0f, 0.9f);
    tween->getNext(nullptr, nullptr, &offset);
    EXPECT_FLOAT_EQ(offset, 1.0f) << "(1.8 + 0.5) / 2 is clamped";
    // A static tweener does not move the next animation, so its offset comes back as set, with
    // nothing added.
    auto frozen = tweener(false, 0.5f, b.get(), 1.0f, 0.9f);
    frozen->getNext(nullptr, nullptr, &offset);
    EXPECT_FLOAT_EQ(offset, 0.9f);
}

// The key and the identity have the dot product -0.8, so the key is taken with its sign turned, as
// (0, -0.6, 0, 0.8), which is the same rotation. Half way the sum is (0, -0.3, 0, 0.9), of length
// sqrt(0.9), which gives y = -0.316 and w = 0.949.
TEST(Tweener, QuaternionTweenTakesTheShortWay)
{
    ZAnimation::CQuat4fKeyTrack turn;
    turn->addKey(kKeyLinear, 0.0f, ZMath::Quat4f(0.0f, 0.6f, 0.0f, -0.8f), nullptr);
    ZAnimation::CTrackSet set;
    set->setTrack(kTurn, 0, turn.get());
    ZAnimation::CTrackAnimation b;
    b->setTrackSet(set.get());
    b->setEnd(1.0f);
    auto tween = tweener(false, 1.0f, b.get(), 1.0f, 0.0f);
    ZUtils::Ptr<ZAnimation::Playout> playout;
    ASSERT_EQ(tween->createPlayout(kTurn, 0, playout.put()), ZUtils::kSuccess);
    EXPECT_EQ(playout->getType(), ZShell::kAttributeQuat4f);
    ZUtils::Ptr<ZAnimation::DeltaPlayout> delta;
    delta.query(playout.get());
    ZShell::CAttribute identity;
    identity->setQuat4f(ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f));
    delta->setStartValue(identity.get());
    float time = 0.5f;
    playout->setTimeSource(clock(&time).get());
    ZMath::Vec4f q(0.0f);
    playout->getVec4f(q);
    EXPECT_NEAR(q.length(), 1.0f, 1e-4f);
    EXPECT_GT(q.w, 0.9f) << "half way along the short arc";
    EXPECT_NEAR(q.y, -0.3f / std::sqrt(0.9f), 1e-3f);
}

// The playout keeps its value while the clock reads the same, even if the track below has changed:
// 0.5 * 10 = 5 stays although the value at 0 is now 30. A new time evaluates again, 0.75 * 30 =
// 22.5.
TEST(Tweener, SameTweenTimeIsNotEvaluatedAgain)
{
    auto track = floatTrack({{kKeyLinear, 0.0f, 10.0f}});
    auto b = heightAnimation(track.get(), 0.0f, 1.0f);
    auto tween = tweener(false, 1.0f, b.get(), 1.0f, 0.0f);
    Tween t(tween.get(), 0.0f);
    EXPECT_NEAR(t.at(0.5f), 5.0f, 1e-5f);
    track->addKey(kKeyLinear, 0.0f, 30.0f, nullptr);
    EXPECT_NEAR(t.at(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(t.at(0.75f), 22.5f, 1e-5f);
}

// Without a next animation there is nothing to take attributes or a target value from, so both
// calls fail.
TEST(Tweener, NeedsANextAnimation)
{
    ZAnimation::CStaticAnimationTweener tween;
    EXPECT_FLOAT_EQ(tween->getDuration(), 1.0f);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
    EXPECT_EQ(tween->getAnimatedAttributes(pairs.put()), ZUtils::kFailure);
    ZUtils::Ptr<ZAnimation::Playout> playout;
    EXPECT_EQ(tween->createPlayout(kHeight, 0, playout.put()), ZUtils::kFailure);
}

// The chain's duration is that of the animation it holds, 2 s, not the 3 s of its successor. The
// different lengths also show which animation came back as the next one.
TEST(Chain, PlaysLikeItsAnimationAndStoresItsSuccessor)
{
    auto walk = ramp(0.0f, 1.0f, 2.0f);
    auto run = ramp(0.0f, 1.0f, 3.0f);
    ZAnimation::CAnimationChain chain;
    ZUtils::Ptr<ZAnimation::AnimationHolder> holder;
    ASSERT_EQ(holder.query(chain.get()), ZUtils::kSuccess);
    holder->setAnimation(walk.get());
    chain->setNext(run.get(), -2.0f, 0.75f);
    EXPECT_FLOAT_EQ(chain->getDuration(), 2.0f);

    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(chain.get());
    auto read = roundTripAs<ZAnimation::AnimationChain>(stored.get());
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZAnimation::Animation> next;
    float speed = 0.0f, offset = 0.0f;
    read->getNext(next.put(), &speed, &offset);
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(next->getDuration(), 3.0f);
    EXPECT_FLOAT_EQ(speed, -2.0f);
    EXPECT_FLOAT_EQ(offset, 0.75f);
    // The codec is null, so an unknown version has to be refused before anything is coded.
    EXPECT_EQ(stored->persist(nullptr, 2), ZUtils::kFailure);
}

TEST(Tweener, StoredFormCarriesItsKind)
{
    auto b = ramp(0.0f, 20.0f, 2.0f);
    auto written = tweener(false, 0.5f, b.get(), 1.0f, 0.25f);
    ZAnimation::CActiveAnimationTweener read;
    // The data of a static tweener goes into an object of the active class. If the class decided,
    // getNext would hand out 0.25 + 0.5 / 2 = 0.5.
    ASSERT_EQ(ZIOTest::persistInto(written.get(), read.get(), 1), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(read->getDuration(), 0.5f);
    float offset = 0.0f;
    read->getNext(nullptr, nullptr, &offset);
    EXPECT_FLOAT_EQ(offset, 0.25f) << "static from the stream: the offset is handed out as stored";
}

TEST(SetLink, ProviderOutsideADatabaseIsStoredInline)
{
    ZAnimation::CAnimationSetLink link;
    ZShell::CObjectSet set;
    set->addObject(3, ramp(0.0f, 1.0f, 1.0f).get());
    ZAnimation::CAnimationBlender provider;
    link->setAnimationSet(set.get());
    link->setAttributes(provider.get());
    uint32_t oid = 7;
    EXPECT_EQ(link->getAttributesReference(&oid, nullptr), ZUtils::kFailure) << "not stored";
    ZUtils::Ptr<ZShell::AttributeProvider> got;
    link->getAttributes(got.put());
    EXPECT_EQ(got.get(), static_cast<ZShell::AttributeProvider*>(provider.get()));

    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(link.get());
    auto read = roundTripAs<ZAnimation::AnimationSetLink>(stored.get());
    ASSERT_TRUE(read);
    read->getAttributes(got.put());
    ASSERT_TRUE(got);
    ZUtils::Ptr<ZAnimation::AnimationBlender> blender;
    EXPECT_EQ(blender.query(got.get()), ZUtils::kSuccess) << "a copy of the provider";
    ZUtils::Ptr<ZShell::ObjectSet> readSet;
    read->getAnimationSet(readSet.put());
    ZUtils::Ptr<ZAnimation::Animation> three;
    EXPECT_EQ(readSet->getObject(3, ZAnimation::Animation::kIID, three.putVoid()), ZUtils::kSuccess);
    EXPECT_TRUE(three);
}

// A provider that lives in a database is stored by its ids, not inline, and found
// through its database when asked for.
TEST(SetLink, StoredProviderIsReferencedByIds)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ASSERT_EQ(database->createObject(0, nullptr, ZAnimation::CAnimationBlender::kCLSID, ZShell::AttributeProvider::kIID,
                                     provider.putVoid()),
              ZUtils::kSuccess);
    ZAnimation::CAnimationSetLink link;
    link->setAttributes(provider.get());
    uint32_t oid = 0;
    ZUtils::UUID databaseId{};
    ASSERT_EQ(link->getAttributesReference(&oid, &databaseId), ZUtils::kSuccess);
    EXPECT_NE(oid, 0u);
    ZUtils::UUID expected{};
    database->getDatabaseId(&expected);
    EXPECT_EQ(databaseId, expected);

    // The provider and the database are still held by the test here, so the lookup by ids gives
    // the same object and not a second copy of it.
    ZAnimation::CAnimationSetLink read;
    ASSERT_EQ(ZIOTest::persistInto(link.get(), read.get(), 1), ZUtils::kSuccess);
    uint32_t readOid = 0;
    ASSERT_EQ(read->getAttributesReference(&readOid, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(readOid, oid);
    ZUtils::Ptr<ZShell::AttributeProvider> found;
    read->getAttributes(found.put());
    EXPECT_EQ(found.get(), provider.get());
}
