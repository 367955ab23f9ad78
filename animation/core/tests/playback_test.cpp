// The playback node: its set in key order, autoplay, looping, tweens, named plays and
// its stored form.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "zanimation/Playback.h"
#include "zscene/Transform.h"
#include "ztest/LogRecorder.h"

using namespace AnimationTest;

namespace {

// A playback of the puppet with rises under 7, 3 and 5 (from 10 × the key, 1 s each).
struct Staged {
    ZUtils::Ptr<Puppet> puppet = makePuppet();
    ZUtils::Ptr<ZAnimation::Playback> playback = ZAnimation::CPlayback();
    ZShell::CObjectSet set;

    Staged()
    {
        for (uint32_t key : {7u, 3u, 5u})
            set->addObject(key, ramp(10.0f * key, 10.0f * key + 1.0f, 1.0f).get());
        playback->setTarget(puppet.get());
        playback->setAnimations(set.get());
    }
    bool bound() { return static_cast<bool>(generatorOf(puppet.get(), kHeight)); }
};

} // namespace

TEST(Playback, PlaysItsSetInKeyOrderAndLoops)
{
    Staged s;
    s.playback->activate();
    tick(0.0f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 30.0f);
    tick(1.5f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 50.5f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 70.5f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 30.5f) << "looping starts over";
}

TEST(Playback, StopsAfterTheLastWithoutLooping)
{
    Staged s;
    s.playback->setLooping(false);
    s.playback->activate();
    tick(0.0f);
    tick(1.5f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 70.5f);
    tick(1.0f);
    EXPECT_FALSE(s.bound()) << "the animator is stopped after the last animation";
}

TEST(Playback, LaterAnimationsAreReachedThroughTheTweener)
{
    Staged s;
    ZAnimation::CStaticAnimationTweener tween;
    tween->setDuration(0.5f);
    s.playback->setTweener(tween.get());
    s.playback->activate();
    tick(0.0f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 30.0f) << "the first animation starts directly";
    tick(0.9f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 30.9f);
    tick(0.35f);
    ZUtils::Ptr<ZAnimation::Animation> next;
    tween->getNext(next.put(), nullptr, nullptr);
    ZUtils::Ptr<ZAnimation::Animation> five;
    s.set->getObject(5, ZAnimation::Animation::kIID, five.putVoid());
    EXPECT_EQ(next.get(), five.get());
    EXPECT_NEAR(s.puppet->readHeight(), 30.9f + (50.0f - 30.9f) * 0.5f, 1e-4f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 50.25f) << "the tween chains into the next animation";
}

TEST(Playback, PlaysANamedAnimationThenTheOnesAfterIt)
{
    Staged s;
    s.playback->setAutoPlay(false);
    s.playback->activate();
    ASSERT_EQ(s.playback->play(5, 1.0f), ZUtils::kSuccess);
    tick(0.5f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 50.5f);
    tick(0.75f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 70.25f);
    EXPECT_EQ(s.playback->play(4, 1.0f), ZShell::kObjectSetNoKey);
    // A key filed after the walk's snapshot is found all the same.
    s.set->addObject(9, ramp(90.0f, 91.0f, 1.0f).get());
    ASSERT_EQ(s.playback->play(9, 1.0f), ZUtils::kSuccess);
    tick(0.0f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 90.0f);
}

TEST(Playback, ActivationNeedsATargetAndASet)
{
    ZAnimation::CPlayback playback;
    playback->activate();
    EXPECT_EQ(playback->pause(), ZUtils::kFailure);
    EXPECT_EQ(playback->resume(), ZUtils::kFailure);
    ZUtils::Ptr<ZShell::ObjectSet> set;
    EXPECT_EQ(playback->getAnimations(set.put()), ZUtils::kFailure);
    EXPECT_FALSE(set);
}

TEST(Playback, AutoPlayAttributeKeepsActivationQuiet)
{
    Staged s;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ASSERT_EQ(provider.query(s.playback.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> autoPlay;
    ASSERT_EQ(provider->getAttribute(ZAnimation::kAttrAutoPlay, 0, autoPlay.put()), ZUtils::kSuccess);
    autoPlay->setBool(false);
    EXPECT_FALSE(s.playback->getAutoPlay());
    s.playback->activate();
    tick(0.5f);
    EXPECT_FALSE(s.bound());
    EXPECT_EQ(s.playback->pause(), ZUtils::kFailure) << "nothing plays";
}

TEST(Playback, PauseAndResumeTheTicks)
{
    Staged s;
    s.playback->activate();
    tick(0.0f);
    ASSERT_EQ(s.playback->pause(), ZUtils::kSuccess);
    tick(0.5f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 30.0f);
    ASSERT_EQ(s.playback->resume(), ZUtils::kSuccess);
    tick(0.5f);
    EXPECT_FLOAT_EQ(s.puppet->readHeight(), 30.5f);
}

TEST(Playback, ReleasedWhilePlayingLeavesNoListener)
{
    Staged s;
    s.playback->activate();
    tick(0.0f);
    s.playback = nullptr;
    EXPECT_FALSE(s.bound()) << "its animator stopped";
    tick(2.0f); // an animator still ticking would tell the node that is gone
}

TEST(Playback, StoredForms)
{
    ZAnimation::CPlayback playback;
    playback->setLooping(false);
    playback->setAutoPlay(false);
    ZUtils::Ptr<ZIO::Persistent> from;
    from.query(playback.get());
    ZAnimation::CPlayback loaded;
    ZUtils::Ptr<ZIO::Persistent> into;
    into.query(loaded.get());
    loaded->setLooping(true);
    ASSERT_EQ(rewrite([&](ZIO::Codec* codec) { return from->persist(codec, 1); },
                      [&](ZIO::Codec* codec) { return into->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_FALSE(loaded->getAutoPlay());
    EXPECT_TRUE(loaded->getLooping()) << "version 1 has no looping";
    ASSERT_EQ(rewrite([&](ZIO::Codec* codec) { return from->persist(codec, 2); },
                      [&](ZIO::Codec* codec) { return into->persist(codec, 2); }),
              ZUtils::kSuccess);
    EXPECT_FALSE(loaded->getLooping());
    ZTest::LogRecorder log;
    EXPECT_EQ(from->persist(nullptr, 3), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

// A playback moving a scene node: the transform's position follows a Vec3f track.
TEST(Playback, MovesATransform)
{
    ZScene::CTransform transform;
    ZAnimation::CVec3fKeyTrack path;
    path->addKey(ZAnimation::kKeyLinear, 0.0f, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), nullptr);
    path->addKey(ZAnimation::kKeyLinear, 2.0f, ZMath::Vec3<float>(4.0f, 2.0f, -2.0f), nullptr);
    ZAnimation::CTrackSet tracks;
    tracks->setTrack(ZScene::kAttrPosition, 0, path.get());
    ZAnimation::CTrackAnimation move;
    move->setTrackSet(tracks.get());
    move->setEnd(2.0f);
    ZShell::CObjectSet set;
    set->addObject(1, move.get());
    ZAnimation::CPlayback playback;
    ZUtils::Ptr<ZShell::AttributeProvider> target;
    ASSERT_EQ(target.query(transform.get()), ZUtils::kSuccess);
    playback->setTarget(target.get());
    playback->setAnimations(set.get());
    playback->activate();
    tick(0.0f);
    tick(0.5f);
    ZUtils::Ptr<ZShell::Attribute> position;
    ASSERT_EQ(target->getAttribute(ZScene::kAttrPosition, 0, position.put()), ZUtils::kSuccess);
    position->update();
    ZMath::Vec3<float> at;
    transform->getPosition(at);
    EXPECT_EQ(at, ZMath::Vec3<float>(1.0f, 0.5f, -0.5f));
}
