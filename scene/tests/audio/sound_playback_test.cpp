// 3D sounds playing through the audio driver (OpenAL's null output): voices per
// microphone, placement relative to the microphone, volumes, fades, loops, ends,
// stops, automatic removal and eviction from the audio cache.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "SceneAudioManager.h"
#include "SceneTestSupport.h"
#include "SoundImpl.h"
#include "zscenetest/WorkQueueDrain.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::AudioTest;

// A sound and microphones placed by placed nodes of their own.
class PlaybackTest : public AudioTest {
protected:
    // The base fixture comes first, because the sound is made and placed within its audio setup.
    // With the sound at x = 10, a microphone at x = 4 hears it at relative x = 10 - 4 = 6, the
    // figure several tests below expect.
    void SetUp() override
    {
        AudioTest::SetUp();
        sound = ZTest::create<ZScene::Sound>(ZScene::CSound::kCLSID);
        ASSERT_TRUE(sound);
        impl = dynamic_cast<ZScene::SoundImpl*>(sound.get());
        place(sound.get(), soundPlace, ZMath::Vec3<float>(10.0f, 0.0f, 0.0f));
    }
    // The sound and the microphones are released before the base fixture is taken down. impl is
    // not cleared, so it must not be used after this point.
    void TearDown() override
    {
        sound = nullptr;
        microphones.clear();
        AudioTest::TearDown();
    }

    // Gives the node a placed parent and takes its world matrix from there, so moving the parent
    // later moves the node. The parent is returned through the reference for the caller to keep,
    // and the input is connected before the node is activated.
    void place(ZScene::Node* node, ZUtils::Ptr<ZScene::Node>& parent, const ZMath::Vec3<float>& at)
    {
        parent = SceneTest::makePlaced(1);
        SceneTest::placedOf(parent.get())->world.setPosition(at);
        ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        node->activate();
    }
    // A microphone at the position with the volume, hearing the sound.
    ZScene::Microphone* hear(const ZMath::Vec3<float>& at, float volume = 0.0f)
    {
        // The microphones vector owns the microphone and the returned pointer is borrowed. parents
        // grows in step with it, so parents[i] places microphones[i].
        microphones.push_back(ZTest::create<ZScene::Microphone>(ZScene::CMicrophone::kCLSID));
        ZScene::Microphone* microphone = microphones.back().get();
        parents.emplace_back();
        place(microphone, parents.back(), at);
        microphone->setVolume(volume);
        // The update lets the microphone take up its position before the overlap is announced. The
        // overlap is then reported by hand, so the test decides who hears the sound, whatever the
        // distance.
        ZScene::UpdateState state;
        microphone->update(nullptr, state, 0);
        overlap(microphone)->trackOverlap(overlap(sound.get()).get());
        return microphone;
    }
    static ZUtils::Ptr<ZScene::Overlappable> overlap(ZUtils::Unknown* object)
    {
        ZUtils::Ptr<ZScene::Overlappable> overlappable;
        overlappable.query(object);
        return overlappable;
    }
    uint32_t addSample(const char* name, float seconds)
    {
        uint32_t id = symbol(name);
        EXPECT_EQ(sound->addSample(id, SceneTest::makeWave(seconds).get()), ZUtils::kSuccess);
        return id;
    }
    // Sample `name` of `seconds` played to a microphone at the origin, through one
    // audio pass; its id.
    uint32_t playAtOrigin(const char* name, float seconds, bool loop)
    {
        // The sound stands at x = 10, so the microphone at the origin is ten units away. The
        // result of play is not checked here; callers look for the voice instead.
        uint32_t id = addSample(name, seconds);
        hear(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
        sound->play(id, loop);
        pass();
        return id;
    }
    // Voices are found first by playback, then by microphone in the order of the playback's list.
    // The result is null when either index is out of range or no voice has been made yet, so it
    // can be polled while a sample loads.
    ZAudio::Sound3D* voice(size_t state, size_t microphone)
    {
        if (state >= impl->states().size() || microphone >= impl->states()[state]->voices.size())
            return nullptr;
        return impl->states()[state]->voices[microphone].voice.get();
    }
    static ZMath::Vec3<float> position(ZAudio::Sound3D* voice)
    {
        float at[3] = {0.0f, 0.0f, 0.0f};
        voice->getPosition(at);
        return ZMath::Vec3<float>(at[0], at[1], at[2]);
    }
    size_t listed() { return static_cast<ZScene::AudioManagerImpl*>(audio.get())->renderableCount(); }
    // Calls the update directly with a time of the test's choosing, so that durations are checked
    // without waiting for them. The result says whether the sound wants to stay in the audio pass;
    // false is the answer if the update leaves the flag alone.
    bool keptBy(ZUtils::Time now)
    {
        bool keep = false;
        impl->updateAudio(now, &keep);
        return keep;
    }

    ZUtils::Ptr<ZScene::Sound> sound;
    // Another view of the object that sound owns, with no reference of its own.
    ZScene::SoundImpl* impl = nullptr;
    ZUtils::Ptr<ZScene::Node> soundPlace;
    std::vector<ZUtils::Ptr<ZScene::Microphone>> microphones;
    std::vector<ZUtils::Ptr<ZScene::Node>> parents;
};

TEST_F(PlaybackTest, AMicrophoneHearsTheSoundFromWhereItStands)
{
    uint32_t id = addSample("chime", 0.3f);
    sound->setVolume(-6.0f);
    hear(ZMath::Vec3<float>(4.0f, 0.0f, 0.0f), -3.0f);
    ASSERT_EQ(sound->play(id, false), ZUtils::kSuccess);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(listed(), 1u);
    pass();
    ZAudio::Sound3D* heard = voice(0, 0);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->getState(), ZAudio::kSoundPlaying);
    // Relative x is 10 - 4 = 6. The volumes of sound and microphone add up, -6 + -3 = -9, and the
    // distances are the sound's default falloff and range.
    EXPECT_EQ(position(heard), ZMath::Vec3<float>(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(heard->getVolume(), -9.0f);
    EXPECT_EQ(heard->getMinDistance(), 10.0f);
    EXPECT_EQ(heard->getMaxDistance(), 100.0f);

    // A moved microphone and a new volume reach the voice at the next pass, with the
    // velocity of the relative position (away from the microphone: positive x; moved
    // slowly, so that the Doppler shift leaves the pitch nearly as it was).
    run(0.05);
    // The new relative x is 10 - 3.9 = 6.1, compared with a tolerance because 3.9 has no exact
    // float. The run before it puts time between the two placements, which a velocity needs.
    SceneTest::placedOf(parents[0].get())->world.setPosition(ZMath::Vec3<float>(3.9f, 0.0f, 0.0f));
    ZScene::UpdateState state;
    microphones[0]->update(nullptr, state, 0);
    EXPECT_FALSE(state.wantsUpdate);
    sound->setVolume(-10.0f);
    pass();
    EXPECT_NEAR(position(heard).x, 6.1f, 1e-5f);
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    heard->getVelocity(velocity);
    EXPECT_GT(velocity[0], 0.0f);
    EXPECT_EQ(heard->getVolume(), -13.0f);

    // The sample lasts 0.3 s, so 3 s leaves ample time for the playback to end by itself and drop
    // out of the pass.
    ASSERT_TRUE(passUntil([&] { return impl->states().empty(); }, 3.0));
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(listed(), 0u);
}

// A shutdown of the scene's audio takes the device: the playbacks made there (their
// voices and buffers) end, and the sound plays again on the next device.
TEST_F(PlaybackTest, AfterAnAudioShutdownThePlaybacksOfTheOldDeviceEnd)
{
    // Looping keeps the playback from ending by itself, so only the shutdown can explain the empty
    // states below. They are gone without another audio pass.
    uint32_t id = addSample("chime", 2.0f);
    hear(ZMath::Vec3<float>(4.0f, 0.0f, 0.0f));
    ASSERT_EQ(sound->play(id, true), ZUtils::kSuccess);
    ASSERT_TRUE(passUntil([&] { return voice(0, 0) != nullptr; }, 2.0));
    audio->shutdown();
    ASSERT_EQ(audio->init(nullptr, nullptr, 0, nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(impl->states().empty());
    ASSERT_EQ(sound->play(id, true), ZUtils::kSuccess);
    ASSERT_TRUE(passUntil([&] { return voice(0, 0) != nullptr; }, 2.0));
    EXPECT_EQ(voice(0, 0)->getState(), ZAudio::kSoundPlaying);
    EXPECT_EQ(listed(), 1u);
}

// A sound destroyed while the load of its sample waits on the background work queue
// leaves that load nothing to do: no buffer is made for the sound that went.
TEST_F(PlaybackTest, ADestroyedSoundClearsItsQueuedLoads)
{
    uint32_t id = addSample("chime", 0.5f);
    ZUtils::CBackgroundWorkQueue queue;
    // While the queue's priority is raised, submissions return at once: the load waits.
    queue->raisePriority();
    ASSERT_EQ(sound->play(id, false), ZUtils::kSuccess);
    EXPECT_EQ(queue->count(), 1u);
    // Playing put the sound on the audio manager's list, which holds a reference. It has to go
    // first, or clearing the test's pointer below would not destroy the sound.
    audio->removeRenderable(static_cast<ZScene::AudioRenderable*>(impl));
    impl = nullptr;
    EXPECT_EQ(ZTest::refCount(sound.get()), 1u) << "the test holds the last reference";
    sound = nullptr;
    // Only now may the waiting load run, after the sound is gone. Draining the queue before the
    // check makes sure that it has run, so zero held bytes means it made no buffer.
    queue->restorePriority();
    ZSceneTest::drainWorkQueue();
    EXPECT_EQ(ZScene::AudioCache::instance().heldBytes(), 0u);
}

TEST_F(PlaybackTest, AMicrophoneAboveZeroDecibelsCannotRaiseTheVoiceAboveFullLevel)
{
    uint32_t id = addSample("horn", 1.0f);
    sound->setVolume(-3.0f);
    hear(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), 6.0f);
    // The recorder has to exist before the sound plays. The sum is -3 + 6 = 3 dB, which is cut to
    // 0; since no warning is logged, the cut happens before the value reaches the voice.
    ZTest::LogRecorder log;
    sound->play(id, false);
    pass();
    ASSERT_NE(voice(0, 0), nullptr);
    EXPECT_EQ(voice(0, 0)->getVolume(), 0.0f);
    EXPECT_EQ(log.count("Volume should be negative"), 0u);
}

TEST_F(PlaybackTest, PitchReachesPlayingVoicesAtTheNextPass)
{
    playAtOrigin("siren", 1.0f, true);
    ASSERT_NE(voice(0, 0), nullptr);
    ZUtils::Ptr<ZAudio::Context> context;
    // A voice at pitch 1 plays without an effect context. One is attached to the same voice when
    // the pitch changes, and the pitch is passed on as its ratio.
    voice(0, 0)->getContext(context.put());
    EXPECT_FALSE(context) << "pitch 1 needs no context";
    sound->setPitch(1.5f);
    pass();
    voice(0, 0)->getContext(context.put());
    ASSERT_TRUE(context);
    EXPECT_EQ(context->getEffect(), ZScene::kPitchEffect);
    float ratio = 0.0f;
    ASSERT_EQ(context->getFloatParameter(0, 0, &ratio), ZUtils::kSuccess);
    EXPECT_EQ(ratio, 1.5f);
}

TEST_F(PlaybackTest, VoicesFadeInFromTheSilenceLevel)
{
    uint32_t id = addSample("swell", 1.0f);
    sound->setVolume(-6.0f);
    sound->setFadeIn(0.3f);
    hear(ZMath::Vec3<float>(10.0f, 0.0f, 0.0f));
    sound->play(id, false);
    pass();
    ASSERT_NE(voice(0, 0), nullptr);
    // One pass after the start the fade has barely begun, so the volume is still near silence. The
    // run of 0.45 s outlasts the 0.3 s fade, after which the volume is exactly the target of -6.
    EXPECT_LT(voice(0, 0)->getVolume(), -90.0f);
    run(0.45);
    ASSERT_NE(voice(0, 0), nullptr);
    EXPECT_EQ(voice(0, 0)->getVolume(), -6.0f);
}

TEST_F(PlaybackTest, ALoopingSoundNobodyHearsJoinsAtTheElapsedPosition)
{
    uint32_t id = addSample("hum", 0.25f);
    // No microphone exists yet, so no voice is made. The state still keeps its start time, from
    // which a listener who comes later can join at the right place.
    sound->play(id, true);
    pass();
    EXPECT_EQ(listed(), 0u) << "nobody hears it: the pass drops it";
    EXPECT_TRUE(sound->isPlaying());
    ZUtils::Time started = impl->states()[0]->start;
    ZUtils::Time later = started + ZUtils::Time(0.35);
    ZScene::Microphone* microphone = hear(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(listed(), 1u);
    bool keep = false;
    impl->updateAudio(later, &keep);
    EXPECT_TRUE(keep);
    ASSERT_NE(voice(0, 0), nullptr);
    // 0.35 s into a 0.25 s loop: one whole period skipped, 0.1 s in.
    EXPECT_EQ(impl->states()[0]->start, started + ZUtils::Time(0.25));
    // The tolerance is wide because the voice really plays, while the time given to the update is
    // made up.
    EXPECT_NEAR(voice(0, 0)->getTimePosition(), 0.1f, 0.05f);
    // The last microphone leaving a looping sound takes it out of the pass.
    overlap(microphone)->untrackOverlap(overlap(sound.get()).get());
    EXPECT_TRUE(impl->links().empty());
    EXPECT_EQ(listed(), 0u);
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(PlaybackTest, UnheardSoundsEndByTheirDurationScaledByPitch)
{
    uint32_t id = addSample("tick", 0.4f);
    // The expected length is the duration divided by the pitch: 0.4 / 1 = 0.4 s and 0.4 / 2 = 0.2
    // s. Checks 0.02 s before and after the end pin it down, with room for the moment between play
    // and reading the clock.
    const std::pair<float, double> cases[] = {{1.0f, 0.4}, {2.0f, 0.2}};
    for (const auto& [pitch, seconds] : cases) {
        sound->setPitch(pitch);
        sound->play(id, false);
        ZUtils::Time start = ZUtils::Time::now();
        EXPECT_TRUE(keptBy(start));
        EXPECT_TRUE(keptBy(start + ZUtils::Time(seconds - 0.02)));
        EXPECT_EQ(impl->states().size(), 1u) << "pitch " << pitch;
        keptBy(start + ZUtils::Time(seconds + 0.02));
        EXPECT_TRUE(impl->states().empty()) << "pitch " << pitch;
        EXPECT_FALSE(keptBy(start + ZUtils::Time(seconds + 0.05)));
    }
}

TEST_F(PlaybackTest, SingleChannelSoundsRestartMultiChannelSoundsLayer)
{
    uint32_t id = playAtOrigin("drum", 1.0f, false);
    // Holding a reference keeps the first voice's memory from being reused, so an equal address
    // below really means the same voice.
    ZUtils::Ptr<ZAudio::Sound3D> first = voice(0, 0);
    ASSERT_TRUE(first);
    sound->play(id, false);
    pass();
    EXPECT_EQ(impl->states().size(), 1u);
    EXPECT_EQ(voice(0, 0), first.get()) << "a voice that still plays is kept";

    // With multiple channels a second play adds a state after the first one instead of restarting
    // it, so its voice is found at index 1.
    sound->setMultiChannel(true);
    sound->play(id, false);
    pass();
    ASSERT_EQ(impl->states().size(), 2u);
    ASSERT_NE(voice(1, 0), nullptr);
    EXPECT_NE(voice(1, 0), voice(0, 0));
    EXPECT_EQ(voice(1, 0)->getState(), ZAudio::kSoundPlaying);
}

TEST_F(PlaybackTest, StopFadesEveryVoiceOutBeforeTheStatesGo)
{
    uint32_t id = addSample("engine", 1.0f);
    sound->setFadeOut(0.25f);
    hear(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    hear(ZMath::Vec3<float>(20.0f, 0.0f, 0.0f));
    sound->play(id, true);
    pass();
    // One playback has a voice for each of the two microphones, and both must fade.
    ASSERT_NE(voice(0, 1), nullptr);
    // isPlaying turns false at once, though the state stays until its voices have faded over 0.25
    // s. A stop with nothing left to stop succeeds as well.
    EXPECT_EQ(sound->stop(), ZUtils::kSuccess);
    EXPECT_FALSE(sound->isPlaying());
    pass();
    EXPECT_EQ(impl->states().size(), 1u) << "still fading";
    ASSERT_TRUE(passUntil([&] { return impl->states().empty(); }, 2.0));
    EXPECT_EQ(listed(), 0u);
    EXPECT_EQ(sound->stop(), ZUtils::kSuccess);
}

TEST_F(PlaybackTest, AMicrophoneThatLeavesFadesOutOrGoesAtOnce)
{
    uint32_t id = addSample("rain", 1.0f);
    ZScene::Microphone* microphone = hear(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    sound->play(id, true);
    pass();
    // Without a fade-out time the link goes at once.
    ASSERT_EQ(impl->removeMicrophone(microphone, true), ZUtils::kSuccess);
    EXPECT_TRUE(impl->links().empty());
    EXPECT_TRUE(impl->states()[0]->voices.empty());

    // With a fade-out time the link stays, marked as dying, until its voice is silent. Code that
    // walks the links must therefore expect microphones that have already left.
    sound->setFadeOut(0.2f);
    impl->addMicrophone(microphone, &ZMath::Matrix4f::identity);
    pass();
    ASSERT_NE(voice(0, 0), nullptr);
    impl->removeMicrophone(microphone, true);
    ASSERT_EQ(impl->links().size(), 1u);
    EXPECT_TRUE(impl->links()[0].flags & ZScene::MicrophoneLink::kDying);
    ASSERT_TRUE(passUntil([&] { return impl->links().empty(); }, 2.0));
    EXPECT_EQ(impl->states().size(), 1u) << "the looping state stays";
}

TEST_F(PlaybackTest, TheAutoRemoveNodeLeavesWhenPlaybackEndsButNotAfterStop)
{
    uint32_t id = addSample("pop", 0.1f);
    auto group = ZUtils::make<SceneTest::Group>();
    auto other = SceneTest::makePlaced(2);
    group->addNode(sound.get());
    group->addNode(other.get());
    sound->setAutoRemove(other.get());
    // Both sides are compared as Container pointers, since the address of a base part may differ
    // from that of the whole object. A node outside any container leaves the pointer null.
    auto inGroup = [&](ZScene::Node* node) {
        ZUtils::Ptr<ZScene::Container> container;
        node->getContainer(container.put());
        return container.get() == static_cast<ZScene::Container*>(group.get());
    };

    // After a stop the node stays even a second later. The setting survives the stop, though: the
    // next playback uses it without a new call to setAutoRemove.
    sound->play(id, false);
    sound->stop();
    keptBy(ZUtils::Time::now() + ZUtils::Time(1));
    EXPECT_TRUE(inGroup(other.get()));

    sound->play(id, false);
    ZUtils::Time start = ZUtils::Time::now();
    keptBy(start);
    EXPECT_TRUE(inGroup(other.get()));
    // At 0.2 s the 0.1 s sample is over, so the update itself removes the node. The sound stays in
    // the group, as only the given node is removed.
    EXPECT_FALSE(keptBy(start + ZUtils::Time(0.2)));
    EXPECT_FALSE(inGroup(other.get()));
    EXPECT_TRUE(inGroup(sound.get()));
    group->removeNode(sound.get());
}

TEST_F(PlaybackTest, AnEvictedBufferStopsItsSoundWithAWarning)
{
    playAtOrigin("thunder", 2.0f, false);
    ASSERT_NE(voice(0, 0), nullptr);
    auto other = SceneTest::makeWave(2.0f);
    // The limit is one and a half times a 2 s wave. The playing buffer and the new one are both
    // that long and do not fit together, so making the second evicts the first.
    audio->setCacheSize(static_cast<uint32_t>(other->size() * 3 / 2));
    // The address of this local serves as the owner in the cache key, so it cannot clash with the
    // key of a sound.
    int owner = 0;
    ASSERT_EQ(
        ZScene::AudioCache::instance().createBuffer({&owner, 1}, other.get(), ZAudio::kBufferPositional, 0, nullptr),
        ZUtils::kSuccess);
    ZTest::LogRecorder log;
    pass();
    EXPECT_EQ(log.count("sound cache overflow, sound stopped for clip 'thunder'"), 1u);
    EXPECT_TRUE(impl->states().empty());
    // The cache is shared by the whole process, so the entry and the limit are put back for the
    // tests that follow. The entry must also go before owner leaves scope, since its address is
    // the key.
    ZScene::AudioCache::instance().removeBuffer({&owner, 1});
    audio->setCacheSize(audio->getMaxCacheSize());
}

TEST_F(PlaybackTest, AVoiceMadeForAStillMicrophoneIsPlacedToo)
{
    uint32_t id = addSample("blip", 0.1f);
    hear(ZMath::Vec3<float>(4.0f, 0.0f, 0.0f));
    sound->play(id, false);
    pass();
    // The first playback has to end completely, or the second play would keep the old voice, which
    // is already placed. The new voice must get relative x = 10 - 4 = 6 even though nothing moved.
    ASSERT_TRUE(passUntil([&] { return impl->states().empty(); }, 2.0));
    // Neither the sound nor the microphone moved since: the link is not flagged.
    sound->play(id, false);
    pass();
    ASSERT_NE(voice(0, 0), nullptr);
    EXPECT_EQ(position(voice(0, 0)), ZMath::Vec3<float>(6.0f, 0.0f, 0.0f));
}

TEST_F(PlaybackTest, AMicrophoneThatGoesIsForgottenByTheSoundsItHeard)
{
    uint32_t id = addSample("bird", 1.0f);
    hear(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    sound->play(id, true);
    pass();
    ASSERT_EQ(impl->links().size(), 1u);
    // Destroying the microphone removes its link at once, without a pass; its voice goes at the
    // next pass. The looping state itself remains.
    microphones.clear();
    EXPECT_TRUE(impl->links().empty());
    pass();
    EXPECT_TRUE(impl->states()[0]->voices.empty());
}

TEST_F(PlaybackTest, FailedSamplesAreReportedByPlay)
{
    EXPECT_EQ(sound->play(symbol("missing"), false), ZScene::kNoSuchSample);
    // The two-channel medium is accepted when added and fails only when its positional buffer is
    // made, so the error appears at play time.
    uint32_t stereo = symbol("stereo");
    sound->addSample(stereo, SceneTest::makeWave(0.1f, 2).get());
    ZTest::LogRecorder log;
    // The load fails in the background; the second play finds the remembered failure.
    EXPECT_EQ(sound->play(stereo, false), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Failed to create audio buffer 'stereo'"), 1u);
    // Clears the first playback, so that the second play starts afresh and meets the stored
    // failure. It then returns the failure directly and logs it again.
    sound->stop();
    EXPECT_EQ(sound->play(stereo, false), ZUtils::kFailure);
    EXPECT_EQ(log.count("Failed to create audio buffer 'stereo'"), 2u);
}

} // namespace
