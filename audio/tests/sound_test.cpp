// Sounds: play, pause, resume, stop, time positions, loops, fades, clones, the update.
#include "AudioFixture.h"
#include "SoundImpl.h"
#include "zaudio/Context.h"
#include "zaudio/Sound.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace ZAudioTest {

namespace {

class Sounds : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        buffer = makeBuffer(true);
        sound->setBuffer(buffer.get());
        device->calls.clear();
    }

    ZUtils::Ptr<ZAudio::Buffer> buffer;
    ZAudio::CSound2D sound;
};

} // namespace

TEST_F(Sounds, PlayCreatesVoiceInDefaultContextOnce)
{
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    EXPECT_EQ(device->from("createContext"),
              "createContext(vol=0.0,effect=0) createVoice(ctx=2,vol=0.0) setVoicePan(3,0.0) play(3,1,loop=0)");
    EXPECT_EQ(sound->getState(), ZAudio::kSoundPlaying);
    // Playing again changes nothing.
    device->calls.clear();
    EXPECT_EQ(sound->play(), ZUtils::kSuccess);
    EXPECT_TRUE(device->calls.empty());
    sound->stop();
    device->calls.clear();
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    EXPECT_EQ(device->count("createContext"), 0u);
}

TEST_F(Sounds, PauseKeepsPositionAndPlayOnPausedRestartsFromTheBeginning)
{
    ASSERT_EQ(sound->setTimePosition(1.5f), ZUtils::kSuccess);
    EXPECT_EQ(device->count("playFrom(3,1,loop=0,1.5)"), 1u);
    ASSERT_EQ(sound->pause(), ZUtils::kSuccess);
    EXPECT_EQ(sound->getState(), ZAudio::kSoundPaused);
    EXPECT_EQ(sound->getTimePosition(), 1.5f);
    ASSERT_EQ(sound->resume(), ZUtils::kSuccess);
    EXPECT_EQ(device->count("playFrom(3,1,loop=0,1.5)"), 2u);
    sound->pause();
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    EXPECT_EQ(device->count("playFrom(3,1,loop=0,0.0)"), 1u);
    EXPECT_EQ(sound->resume(), ZUtils::kInvalidData);
}

TEST_F(Sounds, TimePositionsBeyondTheDuration)
{
    // A 5-second buffer: 12 s of a looping sound is 2 s.
    sound->setLoop(true);
    ASSERT_EQ(sound->setTimePosition(12.0f), ZUtils::kSuccess);
    EXPECT_EQ(device->count("playFrom(3,1,loop=1,2.0)"), 1u);
    // Playing: the position changes nothing.
    EXPECT_EQ(sound->setTimePosition(4.0f), ZUtils::kSuccess);
    EXPECT_EQ(device->count("playFrom"), 1u);
    sound->stop();
    sound->setLoop(false);
    EXPECT_EQ(sound->setTimePosition(12.0f), ZUtils::kInvalidData);
    EXPECT_EQ(sound->setTimePosition(5.0f), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_EQ(sound->setTimePosition(-1.0f), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Time position should be positive"), 1u);
}

TEST_F(Sounds, VolumesAboveZeroAreRefused)
{
    ZTest::LogRecorder log;
    EXPECT_EQ(sound->setVolume(1.0f), ZUtils::kInvalidData);
    ZAudio::FadeParams fade{2.0f, 1.0f, false};
    EXPECT_EQ(sound->fadeTo(&fade), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Volume should be negative"), 2u);
    EXPECT_EQ(sound->fadeTo(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(sound->getVolume(), 0.0f);
}

TEST_F(Sounds, FadeStepsWithTheClockAndStopsAtTheEnd)
{
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    ZAudio::FadeParams fade{-20.0f, 2.0f, true};
    ASSERT_EQ(sound->fadeTo(&fade), ZUtils::kSuccess);
    gNow += 1.0;
    frame();
    EXPECT_FLOAT_EQ(sound->getVolume(), -10.0f);
    EXPECT_EQ(device->count("setVoiceVolume(3,-10.0)"), 1u);
    ZAudio::FadeParams left{};
    ASSERT_EQ(sound->getFade(&left), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(left.duration, 1.0f);
    uint32_t refs = ZTest::refCount(sound.get());
    gNow += 1.0;
    frame();
    EXPECT_EQ(sound->getState(), ZAudio::kSoundStopped);
    EXPECT_FLOAT_EQ(sound->getVolume(), -20.0f);
    // The manager's list let the sound go.
    EXPECT_EQ(ZTest::refCount(sound.get()), refs - 1);
    EXPECT_EQ(sound->getFade(&left), ZUtils::kFailure);
}

TEST_F(Sounds, SoundWhoseOnlyHolderIsTheUpdateListSurvivesItsOwnStop)
{
    ZAudio::Sound* released = nullptr;
    {
        ZAudio::CSound2D alone;
        alone->setBuffer(buffer.get());
        ASSERT_EQ(alone->play(), ZUtils::kSuccess);
        ZAudio::FadeParams fade{-6.0f, 1.0f, true};
        alone->fadeTo(&fade);
        released = alone.get();
    }
    // Only the manager holds it now; the fade's end stops it from inside its update.
    EXPECT_EQ(ZTest::refCount(released), 1u);
    gNow += 2.0;
    frame();
    EXPECT_EQ(device->count("releaseVoice"), 1u);
}

TEST_F(Sounds, ImmediateFadesAndFadesOfStoppedSounds)
{
    ZAudio::FadeParams now{-6.0f, 0.0f, false};
    ASSERT_EQ(sound->fadeTo(&now), ZUtils::kSuccess);
    EXPECT_EQ(sound->getVolume(), -6.0f);
    ZAudio::FadeParams stopAtSame{-6.0f, 3.0f, true};
    sound->play();
    sound->fadeTo(&stopAtSame);
    EXPECT_EQ(sound->getState(), ZAudio::kSoundStopped);
    // A fade of a stopped sound moves only while it plays, by the time since fadeTo.
    ZAudio::FadeParams slow{-16.0f, 4.0f, false};
    sound->fadeTo(&slow);
    gNow += 1.0;
    frame();
    EXPECT_EQ(sound->getVolume(), -6.0f);
    sound->play();
    gNow += 1.0;
    frame();
    EXPECT_FLOAT_EQ(sound->getVolume(), -11.0f);
}

TEST_F(Sounds, VoiceThatEndsByItselfIsReleasedByTheNextUpdate)
{
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    device->playing[3] = false;
    frame();
    EXPECT_EQ(sound->getState(), ZAudio::kSoundStopped);
    EXPECT_EQ(device->count("releaseVoice(3)"), 1u);
    // A device error fails the sound.
    sound->play();
    device->failures["isPlaying"] = ZUtils::kFailure;
    frame();
    EXPECT_EQ(sound->getState(), ZAudio::kSoundFailed);
    device->failures.clear();
    EXPECT_EQ(sound->play(), ZUtils::kSuccess);
}

TEST_F(Sounds, FailedPlayAndFailedVoice)
{
    device->failures["createVoice"] = ZUtils::kFailure;
    EXPECT_EQ(sound->play(), ZUtils::kFailure);
    EXPECT_EQ(sound->getState(), ZAudio::kSoundStopped);
    device->failures = {{"play", ZUtils::resultCode(0x88780032)}};
    EXPECT_EQ(sound->play(), ZUtils::resultCode(0x88780032));
    EXPECT_EQ(sound->getState(), ZAudio::kSoundFailed);
    EXPECT_EQ(device->count("releaseVoice"), 1u);
}

TEST_F(Sounds, PanIsClampedAndLoopRestartsAtThePosition)
{
    sound->setPan(3.0f);
    EXPECT_EQ(sound->getPan(), 1.0f);
    sound->setPan(-2.0f);
    EXPECT_EQ(sound->getPan(), -1.0f);
    sound->setTimePosition(2.0f);
    device->calls.clear();
    ASSERT_EQ(sound->setLoop(true), ZUtils::kSuccess);
    EXPECT_EQ(device->from("getPosition"),
              "getPosition(3) stop(3) releaseVoice(3) createVoice(ctx=2,vol=0.0) setVoicePan(4,-1.0) "
              "playFrom(4,1,loop=1,2.0)");
}

TEST_F(Sounds, PositionalSoundDefaultsAndChanges)
{
    ZAudio::CSound3D positional;
    positional->setBuffer(buffer.get());
    device->calls.clear();
    ASSERT_EQ(positional->play(), ZUtils::kSuccess);
    EXPECT_EQ(device->from("create3DVoice"),
              "create3DVoice(ctx=3,vol=0.0) setVoicePosition(4,0.0,0.0,0.0) setVoiceVelocity(4,0.0,0.0,0.0) "
              "setVoiceDistances(4,1.0,1000.0) play(4,2,loop=0)");
    device->calls.clear();
    const float place[3] = {1, 2, 3};
    positional->setPosition(place);
    positional->setPosition(place);
    positional->setMaxDistance(50.0f);
    EXPECT_EQ(device->from("setVoicePosition"), "setVoicePosition(4,1.0,2.0,3.0) setVoiceDistances(4,1.0,50.0)");
}

TEST_F(Sounds, CloneIsStoppedAndPlaysOnItsOwnCopy)
{
    sound->setVolume(-3.0f);
    sound->setPan(0.5f);
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    ZUtils::Ptr<ZAudio::Sound> copy;
    ASSERT_EQ(sound->clone(copy.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZAudio::Sound2D> copy2D;
    ASSERT_EQ(copy2D.query(copy.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getState(), ZAudio::kSoundStopped);
    EXPECT_EQ(copy->getVolume(), -3.0f);
    EXPECT_EQ(copy2D->getPan(), 0.5f);
    EXPECT_EQ(device->count("duplicateBuffer(1)"), 1u);
    device->calls.clear();
    ASSERT_EQ(copy->play(), ZUtils::kSuccess);
    EXPECT_EQ(device->from("createVoice"), "createVoice(ctx=2,vol=-3.0) setVoicePan(5,0.5) play(5,4,loop=0)");
}

TEST_F(Sounds, ContextActivatesAtPlayAndSwitchingContextRestartsTheVoiceThere)
{
    ZAudio::CContext first;
    first->setVolume(-4.0f);
    sound->setContext(first.get());
    ASSERT_EQ(sound->setTimePosition(1.0f), ZUtils::kSuccess);
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(device->from("createContext"), "createContext(vol=-4.0,effect=0) createVoice(ctx=2,vol=0.0) "
                                             "setVoicePan(3,0.0) playFrom(3,1,loop=0,1.0)");
    ZAudio::CContext second;
    device->calls.clear();
    sound->setContext(second.get());
    EXPECT_EQ(device->from("getPosition"), "getPosition(3) stop(3) releaseVoice(3) createContext(vol=0.0,effect=0) "
                                           "createVoice(ctx=4,vol=0.0) setVoicePan(5,0.0) playFrom(5,1,loop=0,1.0)");
    EXPECT_EQ(sound->getState(), ZAudio::kSoundPlaying);
}

TEST_F(Sounds, RemovedSoundLeavesTheUpdateListInOrder)
{
    ZAudio::CSound2D second;
    second->setBuffer(buffer.get());
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    ASSERT_EQ(second->play(), ZUtils::kSuccess);
    manager->removeUpdatedSound(dynamic_cast<ZAudio::SoundImpl*>(sound.get()));
    device->calls.clear();
    frame();
    EXPECT_EQ(device->from("update"), "update isPlaying(5)");
    device->calls.clear();
    frame();
    EXPECT_EQ(device->from("update"), "update isPlaying(5)");
}

// Handles name objects of the device that made them: after a shutdown the sound, its
// buffer and its context start afresh on the next device, and neither device is handed
// a handle of the other.
TEST_F(Sounds, AfterShutdownANewDeviceStartsTheSoundBufferAndContextAfresh)
{
    ZAudio::CContext context;
    sound->setContext(context.get());
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    ASSERT_TRUE(context->isActive());
    ASSERT_EQ(manager->shutdown(), ZUtils::kSuccess);
    auto second = ZUtils::make<RecordingDevice>();
    ASSERT_EQ(manager->createDevice(ZUtils::make<DeviceFactory>(second.get()).get()), ZUtils::kSuccess);
    ASSERT_EQ(manager->initDevice(nullptr, nullptr), ZUtils::kSuccess);
    device->calls.clear();
    second->calls.clear();
    EXPECT_EQ(sound->getState(), ZAudio::kSoundStopped);
    EXPECT_FALSE(buffer->isLoaded());
    EXPECT_FALSE(context->isActive());
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    EXPECT_EQ(second->count("createBuffer"), 1u);
    EXPECT_EQ(second->count("loadBuffer"), 1u);
    EXPECT_EQ(second->from("createContext"),
              "createContext(vol=0.0,effect=0) createVoice(ctx=2,vol=0.0) setVoicePan(3,0.0) play(3,1,loop=0)");
    sound->stop();
    buffer->setLoaded(false);
    EXPECT_EQ(second->count("releaseVoice(3)"), 1u);
    EXPECT_EQ(second->count("releaseBuffer(1)"), 1u);
    EXPECT_TRUE(device->calls.empty()) << "the old device is handed nothing more";
}

} // namespace ZAudioTest
