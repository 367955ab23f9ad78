// Samples and media for the audio library's tests: a media object of the MIME type
// "audio/x-test", read by TestSample, whose duration and format the test sets.
#pragma once

#include <stdint.h>

#include "zaudio/Sample.h"
#include "zio/Media.h"
#include "zio/MediaHandlerOf.h"
#include "zio/ReadOnlyMedia.h"
#include "zutils/Ptr.h"

namespace ZAudioTest {

// What every TestSample reports.
struct TestSampleSettings {
    float duration = 5.0f;
    uint32_t channels = 1;
    uint32_t dataSize = 4000;
};
extern TestSampleSettings gSampleSettings;

inline constexpr const char* kTestMimeType = "audio/x-test";

// A media object that only has a MIME type and a size: it opens no stream, and the
// audio library never writes, lists, creates or removes a sample's media.
class TestMedia : public ZIO::ReadOnlyMedia<ZIO::MediaObject> {
public:
    explicit TestMedia(const char* mimeType = kTestMimeType) : mMimeType(mimeType) {}

    uint64_t size() override { return 9000; }
    const char* mimeType() override { return mMimeType; }
    const char* encoding() override { return ""; }
    const char* uri() override { return "test:sample"; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return 0; }
    ZUtils::Result openRead(uint64_t, uint64_t, ZIO::ReadStream**) override { return ZUtils::kFailure; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }

private:
    const char* mMimeType;
};

class TestSample : public ZIO::MediaHandlerOf<ZAudio::Sample> {
public:
    ZUtils::Result setOutputFormat(ZAudio::Format*, ZAudio::Format**) override { return ZUtils::kFailure; }
    uint32_t getDataSize() override { return gSampleSettings.dataSize; }
    ZUtils::Result getFormat(ZAudio::Format** format) override;
    float getDuration() override { return gSampleSettings.duration; }
    uint32_t getOutputSize() override { return 0; }
    bool hasMoreData() override { return false; }
    ZUtils::Result read(void*, uint32_t, uint32_t* read) override
    {
        *read = 0;
        return ZUtils::kSuccess;
    }
    ZUtils::Result seek(float) override { return ZUtils::kSuccess; }
};

} // namespace ZAudioTest
