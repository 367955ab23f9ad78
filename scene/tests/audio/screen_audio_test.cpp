// The Screen drives the scene's audio: the pass once per frame, shut down on quit.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "SceneTestSupport.h"
#include "zscene/Audio.h"
#include "ztest/TestSupport.h"

namespace {

// Derives without adding anything, so the tests here get a suite name of their own.
struct ScreenAudio : SceneTest::ScreenFixture {};

TEST_F(ScreenAudio, EachFrameRunsTheAudioPassAndQuittingShutsAudioDown)
{
    ZUtils::Ptr<ZUtils::Unknown> held;
    // The screen hands out its manager as a plain Unknown, so the audio interface has to be
    // queried from it.
    ASSERT_EQ(screen->getAudioManager(held.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::AudioManager> audio;
    ASSERT_EQ(audio.query(held.get()), ZUtils::kSuccess);
    auto recorder = ZUtils::make<SceneTest::PassRecorder>();
    audio->addRenderable(recorder.get());

    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    clock.task = ZUtils::Time(5);
    screen->frame();
    clock.task = ZUtils::Time(6);
    screen->frame();
    // Two frames give exactly two entries, each with the task time its frame was given, 5 and then
    // 6.
    ASSERT_EQ(recorder->times.size(), 2u);
    EXPECT_EQ(recorder->times[0], ZUtils::Time(5));
    EXPECT_EQ(recorder->times[1], ZUtils::Time(6));

    screen->quit();
    // One more frame runs after quit before the references are counted; the one left is the test's
    // own.
    screen->frame();
    EXPECT_EQ(ZTest::refCount(recorder.get()), 1u) << "shut down: the pass let go of its sounds";
    screen->end();
}

} // namespace
