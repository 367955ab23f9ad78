// Fixtures of the scene's audio tests: OpenAL's null output (set up for the whole test
// program before OpenAL starts), WAV samples made in memory as clips, a started scene
// audio manager, a media object that does not exist, and an audio renderable that
// records its passes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zio/Media.h"
#include "zscene/Audio.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Time.h"

namespace SceneTest {

// A clip of "audio/x-wav": 16-bit PCM, a 440 Hz tone of the length, at 8000 Hz.
ZUtils::Ptr<ZIO::MediaObject> makeWave(float seconds, uint32_t channels = 1);

// A media object that is not there.
ZUtils::Ptr<ZIO::MediaObject> absentMedia();

// An audio renderable that hears no microphone and records its audio passes: the time
// of each, and its name in `log` when one is given. It answers `keep` to each pass.
class PassRecorder final : public ZUtils::Implement<ZScene::AudioRenderable> {
public:
    explicit PassRecorder(bool keep = true, std::vector<std::string>* log = nullptr, std::string name = {})
        : mKeep(keep), mLog(log), mName(std::move(name))
    {}
    ZUtils::Result updateAudio(ZUtils::Time now, bool* keep) override
    {
        times.push_back(now);
        if (mLog)
            mLog->push_back(mName);
        *keep = mKeep;
        return ZUtils::kSuccess;
    }
    ZUtils::Result addMicrophone(ZScene::Microphone*, const ZMath::Matrix4f*) override { return ZUtils::kSuccess; }
    ZUtils::Result removeMicrophone(ZScene::Microphone*, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result microphoneMoved(ZScene::Microphone*) override { return ZUtils::kSuccess; }
    ZUtils::Result microphoneVolumeChanged(ZScene::Microphone*) override { return ZUtils::kSuccess; }

    std::vector<ZUtils::Time> times;

private:
    bool mKeep;
    std::vector<std::string>* mLog;
    std::string mName;
};

// The Screen's audio manager, started on the audio driver (OpenAL's null output) for
// each test and shut down after it.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One audio pass now.
    void pass();
    // Audio passes for about the given seconds.
    void run(double seconds);
    // Audio passes until `done` holds, for at most the given seconds; whether it came to.
    bool passUntil(const std::function<bool()>& done, double seconds);
    // A symbol id for a sample name.
    static uint32_t symbol(const char* name);

    ZUtils::Ptr<ZScene::AudioManager> audio;
};

} // namespace SceneTest
