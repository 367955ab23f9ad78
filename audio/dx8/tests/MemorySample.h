// Samples held in memory for the driver's tests: 16-bit PCM, stored (read straight from
// the media at the data offset) or offered as decoded output.
#pragma once

#include <stdint.h>

#include <vector>

#include "zaudio/Sample.h"
#include "ziotest/MemoryMedia.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZAudioTest {

// A tone: frames of a sine at the frequency and amplitude (0 to 1), all channels alike.
std::vector<uint8_t> tone(uint32_t rate, uint32_t channels, float seconds, float frequency, float amplitude);

class MemorySample : public ZUtils::Implement<ZAudio::Sample> {
public:
    // PCM data of the rate and channels; stored data lie at `offset` in the media.
    MemorySample(std::vector<uint8_t> data, uint32_t rate, uint32_t channels, bool decoded, uint32_t offset = 44);

    ZUtils::Result setMediaObject(ZIO::MediaObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override { return ZUtils::handOut(mMedia.get(), object); }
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
    ZUtils::Ptr<ZIOTest::MemoryMedia> mMedia;
};

} // namespace ZAudioTest
