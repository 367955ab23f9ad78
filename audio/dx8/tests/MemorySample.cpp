/*
 * Makes sine tones and offers 16-bit PCM to the driver in two ways. A stored sample reports PCM
 * and a data offset, which locate its bytes in the media object; a decoded one reports another
 * codec and gives PCM only after setOutputFormat. Both can be read through read and seek, which
 * share the position mRead.
 */
#include "MemorySample.h"

#include <math.h>
#include <string.h>

#include <algorithm>
#include <string>

namespace ZAudioTest {

std::vector<uint8_t> tone(uint32_t rate, uint32_t channels, float seconds, float frequency, float amplitude)
{
    auto frames = static_cast<size_t>(rate * seconds);
    std::vector<uint8_t> bytes(frames * channels * 2);
    for (size_t i = 0; i < frames; ++i) {
        auto value = static_cast<int16_t>(32767.0 * amplitude * sin(2.0 * M_PI * frequency * i / rate));
        for (uint32_t c = 0; c < channels; ++c)
            memcpy(&bytes[(i * channels + c) * 2], &value, 2);
    }
    return bytes;
}

MemorySample::MemorySample(std::vector<uint8_t> data, uint32_t rate, uint32_t channels, bool decoded, uint32_t offset)
    : mData(std::move(data)), mRate(rate), mChannels(channels), mDecoded(decoded), mOffset(offset)
{
    std::vector<uint8_t> stored(mOffset, 0xEE);
    // With an offset of 44 and 1000 data bytes, the data fill bytes 44 to 1043 of a media object
    // of 1108 bytes.
    stored.insert(stored.end(), mData.begin(), mData.end());
    // Bytes after the data that must never be played.
    stored.insert(stored.end(), 64, 0x7F);
    mMedia =
        ZUtils::make<ZIOTest::MemoryMedia>(std::string(stored.begin(), stored.end()), "audio/x-wav", "memory:sample");
}

ZUtils::Ptr<ZAudio::Format> MemorySample::makeFormat(uint32_t codec)
{
    ZAudio::CFormat format;
    format->setCodec(codec);
    format->setChannels(mChannels);
    format->setBitsPerSample(16);
    format->setBlockAlign(2 * mChannels);
    format->setBitRate(mRate * 16 * mChannels);
    format->setDataOffset(codec == ZAudio::kCodecPcm && !mDecoded ? mOffset : 0);
    return format;
}

ZUtils::Result MemorySample::getFormat(ZAudio::Format** format)
{
    *format = makeFormat(mDecoded ? 2 : ZAudio::kCodecPcm).detach();
    return ZUtils::kSuccess;
}

// The requested format is ignored; the answer is PCM at the sample's own rate and channels.
ZUtils::Result MemorySample::setOutputFormat(ZAudio::Format*, ZAudio::Format** actual)
{
    *actual = makeFormat(ZAudio::kCodecPcm).detach();
    return ZUtils::kSuccess;
}

float MemorySample::getDuration()
{
    return static_cast<float>(mData.size()) / static_cast<float>(mRate * mChannels * 2);
}

ZUtils::Result MemorySample::read(void* destination, uint32_t size, uint32_t* read)
{
    // The last read is short, and at the end it gives 0 bytes with success.
    size_t n = std::min<size_t>(size, mData.size() - mRead);
    memcpy(destination, mData.data() + mRead, n);
    mRead += n;
    *read = static_cast<uint32_t>(n);
    return ZUtils::kSuccess;
}

ZUtils::Result MemorySample::seek(float seconds)
{
    ++seeks;
    size_t frame = static_cast<size_t>(seconds * mRate);
    // Whole frames keep the channels aligned, and the limit keeps mRead within the data, as read's
    // subtraction needs.
    mRead = std::min(mData.size(), frame * mChannels * 2);
    return ZUtils::kSuccess;
}

} // namespace ZAudioTest
