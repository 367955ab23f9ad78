// An audio sample read through libsndfile: the whole media is read into memory (up to a
// bound) and parsed there. Plain 8- and 16-bit PCM WAV data are described as they are
// stored (codec 1 with the data's offset and end), so a device can read them straight
// from the media; every other encoding (float or 24-bit WAV, MP3 ...) is offered as
// decoded 16-bit PCM.
#pragma once

#include <sndfile.h>
#include <stdint.h>

#include <vector>

#include "zaudio/Sample.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZAudio {

class SndfileSample : public ZUtils::Implement<Sample> {
public:
    ~SndfileSample() override;

    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override;
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override { return ZUtils::handOut(mMedia, object); }
    ZUtils::Result setOutputFormat(Format* requested, Format** actual) override;
    uint32_t getDataSize() override { return mDataEnd; }
    ZUtils::Result getFormat(Format** format) override;
    float getDuration() override;
    uint32_t getOutputSize() override;
    bool hasMoreData() override { return mFile && mFramesRead < mInfo.frames; }
    ZUtils::Result read(void* destination, uint32_t size, uint32_t* read) override;
    ZUtils::Result seek(float seconds) override;

    // The most bytes of media a sample reads.
    static constexpr uint64_t kMaxMediaBytes = 256u << 20;

    // libsndfile's access to the bytes in memory.
    sf_count_t length() const { return static_cast<sf_count_t>(mBytes.size()); }
    sf_count_t seekTo(sf_count_t offset, int whence);
    sf_count_t readInto(void* destination, sf_count_t count);
    sf_count_t tell() const { return mCursor; }

private:
    void close();
    ZUtils::Result readMedia(ZIO::MediaObject* object);
    // Finds the PCM data of a plain WAV file.
    void findPcmData();
    ZUtils::Ptr<Format> makeFormat(bool stored);

    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    std::vector<uint8_t> mBytes;
    sf_count_t mCursor = 0;
    SNDFILE* mFile = nullptr;
    SF_INFO mInfo{};
    sf_count_t mFramesRead = 0;
    std::vector<float> mFloats;
    // Plain PCM WAV: the stored sample size and where the data lie.
    uint32_t mStoredBits = 0;
    uint32_t mDataOffset = 0;
    uint32_t mDataEnd = 0;
};

} // namespace ZAudio
