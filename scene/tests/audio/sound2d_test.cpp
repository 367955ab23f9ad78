// 2D sounds: background loading, the voice and its fades, attribute changes reaching the
// voice, storage through both codecs and copies.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "SceneAudioManager.h"
#include "SceneTestSupport.h"
#include "Sound2DImpl.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zscene/CloneContext.h"
#include "zscenetest/WorkQueueDrain.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/WorkQueue.h"

namespace {

using SceneTest::AudioTest;

using ZSceneTest::drainWorkQueue;

class Sound2DTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        sound = ZTest::create<ZScene::Sound2D>(ZScene::CSound2D::kCLSID);
        ASSERT_TRUE(sound);
        // A second view of the same object without a reference of its own. It dangles once sound
        // is reset, so tests must not use it after that.
        impl = dynamic_cast<ZScene::Sound2DImpl*>(sound.get());
    }
    void TearDown() override
    {
        // The sound goes first, while the audio of the base fixture is still up, because its voice
        // and its cached sample belong to that audio.
        sound = nullptr;
        AudioTest::TearDown();
    }
    // Counts the renderables in the manager's list. A sound is listed while it plays and leaves
    // the list when its voice ends.
    size_t listed() { return static_cast<ZScene::AudioManagerImpl*>(audio.get())->renderableCount(); }

    ZUtils::Ptr<ZScene::Sound2D> sound;
    ZScene::Sound2DImpl* impl = nullptr;
};

TEST_F(Sound2DTest, PlaysFromTheStartTimeOnceLoaded)
{
    sound->setSample(SceneTest::makeWave(4.0f).get());
    ZUtils::CBackgroundWorkQueue queue;
    // While the queue's priority is raised, submissions return at once: the load waits.
    queue->raisePriority();
    // Play succeeds although nothing is loaded yet, and getTime answers with the requested start
    // until a voice exists.
    EXPECT_EQ(sound->play(false, 2.5f), ZUtils::kSuccess);
    EXPECT_TRUE(impl->isLoading());
    EXPECT_EQ(sound->getTime(), 2.5f);
    EXPECT_EQ(sound->play(false, 3.0f), ZUtils::kSuccess) << "no second load";
    // The second play joined the pending load instead of queueing another.
    EXPECT_EQ(queue->count(), 1u);
    queue->restorePriority();
    // The load has to be finished before the checks below, hence the drain once the priority is
    // back.
    drainWorkQueue();
    EXPECT_FALSE(impl->isLoading());
    ASSERT_TRUE(sound->isPlaying());
    EXPECT_EQ(listed(), 1u);
    EXPECT_GE(sound->getTime(), 2.5f);
    EXPECT_LT(sound->getTime(), 3.0f) << "the queued load keeps its own start time";
    EXPECT_NEAR(sound->getDuration(), 4.0f, 1e-3f);
}

TEST_F(Sound2DTest, FadesInFromTheMinimumVolumeUnlessTheVolumeIsBelowIt)
{
    sound->setSample(SceneTest::makeWave(2.0f).get());
    sound->setVolume(-6.0f);
    sound->setFadeIn(0.3f);
    // The queue's priority is not raised here, so the load is done when play returns and the voice
    // can be checked at once. The other tests that play rely on this too.
    sound->play(false, 0.0f);
    ASSERT_TRUE(impl->voice());
    EXPECT_EQ(impl->voice()->getVolume(), -100.0f);
    // Half as long again as the fade of 0.3 seconds, which leaves slack for timing before the
    // exact comparison.
    run(0.45);
    EXPECT_EQ(impl->voice()->getVolume(), -6.0f);

    // -120 lies under the minimum of -100 where a fade-in starts, so fading would begin louder
    // than the target. The voice starts at its own volume instead.
    sound->setVolume(-120.0f);
    sound->play(false, 0.0f);
    EXPECT_EQ(impl->voice()->getVolume(), -120.0f) << "below the minimum: no fade";
    ZAudio::FadeParams fade{};
    EXPECT_EQ(impl->voice()->getFade(&fade), ZUtils::kFailure);
}

TEST_F(Sound2DTest, TheEndFadesOutByItselfUnlessTheSoundLoops)
{
    sound->setSample(SceneTest::makeWave(0.6f).get());
    sound->setFadeOut(0.3f);
    sound->play(false, 0.0f);
    // With 0.6 seconds left and a fade-out of 0.3, this pass comes too early to start the fade.
    pass();
    ZAudio::FadeParams fade{};
    EXPECT_EQ(impl->voice()->getFade(&fade), ZUtils::kFailure) << "0.6 s remain";
    // The passes start the fade once the remaining time is down to the fade-out time. The voice is
    // tested first because it is null when the sound has already ended.
    ASSERT_TRUE(passUntil([&] { return impl->voice() && ZUtils::succeeded(impl->voice()->getFade(&fade)); }, 2.0));
    EXPECT_EQ(fade.targetVolume, -100.0f);
    EXPECT_TRUE(fade.stopWhenDone);
    ASSERT_TRUE(passUntil([&] { return !sound->isPlaying(); }, 2.0));
    // The fade stops the voice when done, and a later pass takes the sound off the manager's list.
    EXPECT_EQ(listed(), 0u);

    sound->play(true, 0.0f);
    // Longer than the sample's 0.6 seconds, so the loop has passed its end and the stretch in
    // which a single play would have faded.
    run(0.7);
    ASSERT_TRUE(sound->isPlaying());
    EXPECT_EQ(impl->voice()->getFade(&fade), ZUtils::kFailure) << "a loop never fades by itself";
}

TEST_F(Sound2DTest, PanReachesTheVoiceAtOnceVolumeAtTheNextPass)
{
    sound->setSample(SceneTest::makeWave(2.0f).get());
    sound->play(true, 0.0f);
    ASSERT_TRUE(impl->voice());
    sound->setPan(-0.5f);
    EXPECT_EQ(impl->voice()->getPan(), -0.5f);
    sound->setVolume(-8.0f);
    // The sound has the new volume but its voice still has the old one; the pass carries it over.
    EXPECT_EQ(impl->voice()->getVolume(), 0.0f);
    pass();
    EXPECT_EQ(impl->voice()->getVolume(), -8.0f);
}

TEST_F(Sound2DTest, StopFadesOnceAndTheNextPassLetsTheVoiceGo)
{
    sound->setSample(SceneTest::makeWave(2.0f).get());
    sound->setFadeOut(0.2f);
    // Looped, so the fade found below can only come from stop, since a loop does not fade by
    // itself.
    sound->play(true, 0.0f);
    ASSERT_TRUE(impl->voice());
    EXPECT_EQ(sound->stop(), ZUtils::kSuccess);
    ZAudio::FadeParams first{};
    ASSERT_EQ(impl->voice()->getFade(&first), ZUtils::kSuccess);
    EXPECT_EQ(sound->stop(), ZUtils::kSuccess) << "the second stop does nothing while fading out";
    ASSERT_TRUE(passUntil([&] { return !sound->isPlaying(); }, 2.0));
    // With the voice gone the time falls back to zero.
    EXPECT_EQ(sound->getTime(), 0.0f);
}

// A shutdown of the scene's audio takes the device: the sound lets go of the voice and
// the pitch context it made there, and plays again on the next device.
TEST_F(Sound2DTest, AfterAnAudioShutdownTheVoiceOfTheOldDeviceIsLetGo)
{
    sound->setSample(SceneTest::makeWave(2.0f).get());
    sound->setPitch(1.5f);
    sound->play(true, 0.0f);
    ASSERT_TRUE(impl->voice());
    // Holding the old voice keeps its address from being reused, so the later comparison really
    // tells the two voices apart.
    ZUtils::Ptr<ZAudio::Sound2D> old = impl->voice();
    audio->shutdown();
    ASSERT_EQ(audio->init(nullptr, nullptr, 0, nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(sound->isPlaying());
    // The sound drops its voice without a call to stop, although the new device is already
    // running.
    EXPECT_EQ(impl->voice(), nullptr);
    EXPECT_EQ(sound->getTime(), 0.0f);
    EXPECT_EQ(sound->play(true, 0.0f), ZUtils::kSuccess);
    ASSERT_TRUE(impl->voice());
    EXPECT_NE(impl->voice(), old.get());
    EXPECT_EQ(impl->voice()->getState(), ZAudio::kSoundPlaying);
    // One entry and not two: the registration with the old device did not survive the shutdown.
    EXPECT_EQ(listed(), 1u);
}

TEST_F(Sound2DTest, AMissingSampleLeavesTheSoundSilent)
{
    sound->setSample(SceneTest::absentMedia().get());
    ZTest::LogRecorder log;
    sound->play(false, 0.0f);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(log.count("absent.wav does not exist"), 1u);
    // The cache remembers the failure: the next load finds no buffer.
    sound->play(false, 0.0f);
    EXPECT_FALSE(sound->isPlaying());
    // The recorder spans both plays, so a count of one means the first play did not log this
    // message.
    EXPECT_EQ(log.count("Failed to create audio buffer"), 1u);
    // A sample that cannot be loaded has a duration of zero; asking for it is no error.
    EXPECT_EQ(sound->getDuration(), 0.0f);
}

TEST_F(Sound2DTest, AGoneSoundLeavesNothingInTheCache)
{
    auto media = SceneTest::makeWave(0.5f);
    sound->setSample(media.get());
    // Asking for the duration is enough to load the sample: the cache holds its bytes although
    // nothing was played.
    EXPECT_NEAR(sound->getDuration(), 0.5f, 1e-3f);
    EXPECT_EQ(ZScene::AudioCache::instance().heldBytes(), media->size());
    // Drops the last reference, and the sound takes its cache entry with it. TearDown assigns null
    // again, which does nothing.
    sound = nullptr;
    EXPECT_EQ(ZScene::AudioCache::instance().heldBytes(), 0u);
}

// The base already is a test fixture, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Sound2DStorageTest : public Sound2DTest, public ::testing::WithParamInterface<ZUtils::UUID> {};

TEST_P(Sound2DStorageTest, StoredWithoutPan)
{
    auto media = SceneTest::makeWave(0.25f);
    // A stream size of 0 selects the default, read back below as 8192. A size given outright is
    // kept, like the 4000 in the copy test.
    sound->setSample(media.get(), true, 0);
    sound->setFadeIn(0.5f);
    sound->setFadeOut(0.75f);
    sound->setVolume(-4.0f);
    sound->setPan(0.5f);
    sound->setPitch(1.5f);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(sound.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Sound2D> back = ZIOTest::roundTripAs<ZScene::Sound2D>(persistent.get(), GetParam());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getStreamSize(), 8192u);
    EXPECT_EQ(back->getFadeIn(), 0.5f);
    EXPECT_EQ(back->getFadeOut(), 0.75f);
    EXPECT_EQ(back->getVolume(), -4.0f);
    // Pan was set to 0.5 and comes back at its default, while the other levels survive.
    EXPECT_EQ(back->getPan(), 0.0f);
    EXPECT_EQ(back->getPitch(), 1.5f);
    ZUtils::Ptr<ZIO::MediaObject> sample;
    back->getSample(sample.put());
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->size(), media->size());
    auto codec = ZTest::create<ZIO::Codec>(GetParam());
    // The same sound was stored above, so it is the second argument, 4, that gets refused.
    EXPECT_EQ(persistent->persist(codec.get(), 4), ZUtils::kFailure);
}

INSTANTIATE_TEST_SUITE_P(Codecs, Sound2DStorageTest,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

TEST_F(Sound2DTest, CopiesKeepTheSampleAndLevelsButNotPanOrPitch)
{
    auto media = SceneTest::makeWave(0.25f);
    sound->setSample(media.get(), true, 4000);
    sound->setVolume(-2.0f);
    sound->setPan(1.0f);
    sound->setPitch(0.5f);
    auto copy = SceneTest::cloneOf<ZScene::Sound2D>(sound.get());
    ASSERT_TRUE(copy);
    ZUtils::Ptr<ZIO::MediaObject> shared;
    copy->getSample(shared.put());
    // The same object and not an equal one: copies share the medium, so cloning does not duplicate
    // sample data.
    EXPECT_EQ(shared.get(), media.get());
    EXPECT_EQ(copy->getStreamSize(), 4000u);
    EXPECT_EQ(copy->getVolume(), -2.0f);
    EXPECT_EQ(copy->getPan(), 0.0f);
    // Here copies and storage differ: a stored sound keeps its pitch, a copy starts again at 1.0.
    EXPECT_EQ(copy->getPitch(), 1.0f);
}

} // namespace
