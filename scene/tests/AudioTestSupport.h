// Fixtures of the scene's audio tests: OpenAL's null output (set up for the whole test
// program before OpenAL starts), WAV samples made in memory as clips, a started scene
// audio manager, and a media object that does not exist.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "zio/Media.h"
#include "zscene/Audio.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace SceneTest {

// A clip of "audio/x-wav": 16-bit PCM, a 440 Hz tone of the length, at 8000 Hz.
ZUtils::Ptr<ZIO::MediaObject> makeWave(float seconds, uint32_t channels = 1);

// A media object that is not there.
class AbsentMedia final : public ZUtils::Implement<ZIO::MediaObject> {
public:
    uint64_t size() override { return 0; }
    const char* mimeType() override { return "audio/x-wav"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return "file:///nowhere/absent.wav"; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return 0; }
    ZUtils::Result openRead(uint64_t, uint64_t, ZIO::ReadStream**) override { return ZUtils::kFailure; }
    ZUtils::Result openWrite(uint64_t, ZIO::WriteStream**) override { return ZUtils::kFailure; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kFailure; }
    ZUtils::Result create(bool) override { return ZUtils::kFailure; }
    bool exists() override { return false; }
    ZUtils::Result remove() override { return ZUtils::kFailure; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }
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
    // A symbol id for a sample name.
    static uint32_t symbol(const char* name);

    ZUtils::Ptr<ZScene::AudioManager> audio;
};

} // namespace SceneTest
