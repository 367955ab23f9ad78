// Samples held in memory for the driver's tests: 16-bit PCM, stored (read straight from
// the media at the data offset) or offered as decoded output.
#pragma once

#include <stdint.h>

#include <vector>

#include "zaudio/Sample.h"
#include "zio/Media.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZAudioTest {

// A tone: frames of a sine at the frequency and amplitude (0 to 1), all channels alike.
std::vector<uint8_t> tone(uint32_t rate, uint32_t channels, float seconds, float frequency, float amplitude);

// A media object over bytes, with a header of `offset` bytes in front of the data.
class MemoryMedia : public ZUtils::Implement<ZIO::MediaObject> {
public:
    MemoryMedia(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

    uint64_t size() override { return mBytes.size(); }
    const char* mimeType() override { return "audio/x-wav"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return "memory:sample"; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return 0; }
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t, ZIO::WriteStream**) override { return ZUtils::kFailure; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kFailure; }
    ZUtils::Result create(bool) override { return ZUtils::kFailure; }
    bool exists() override { return true; }
    ZUtils::Result remove() override { return ZUtils::kFailure; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }

    const std::vector<uint8_t>& bytes() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

class MemorySample : public ZUtils::Implement<ZAudio::Sample> {
public:
    // PCM data of the rate and channels; stored data lie at `offset` in the media.
    MemorySample(std::vector<uint8_t> data, uint32_t rate, uint32_t channels, bool decoded, uint32_t offset = 44);

    ZUtils::Result setMediaObject(ZIO::MediaObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override;
    ZUtils::Result setOutputFormat(ZAudio::Format* requested, ZAudio::Format** actual) override;
    uint32_t getDataSize() override { return mDecoded ? 0 : mOffset + static_cast<uint32_t>(mData.size()); }
    ZUtils::Result getFormat(ZAudio::Format** format) override;
    float getDuration() override;
    uint32_t getOutputSize() override { return static_cast<uint32_t>(mData.size()); }
    bool hasMoreData() override { return mRead < mData.size(); }
    ZUtils::Result read(void* destination, uint32_t size, uint32_t* read) override;
    ZUtils::Result seek(float seconds) override;

    uint32_t seeks = 0;

private:
    ZUtils::Ptr<ZAudio::Format> makeFormat(uint32_t codec);

    std::vector<uint8_t> mData;
    uint32_t mRate;
    uint32_t mChannels;
    bool mDecoded;
    uint32_t mOffset;
    size_t mRead = 0;
    ZUtils::Ptr<MemoryMedia> mMedia;
};

} // namespace ZAudioTest
