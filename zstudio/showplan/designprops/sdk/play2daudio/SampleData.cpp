/*
 * Drains a media object's reader once into memory, then answers sample and waveform queries from
 * that copy. The constructor collects the PCM bytes and hands them to decode(), which fills the
 * members that sample() and reduce() read. If construction stops early the members keep their
 * defaults, so the rate is 0 and reduce() returns without writing. reduce() works from single
 * frames or from the per-block extremes, depending on how many frames a column spans.
 */
#include "SampleData.h"

#include <math.h>

#include <algorithm>

#include "zaudio/Sample.h"
#include "zio/URIManager.h"

namespace ZStudio::PlayAudioEditorDlgHelpers {

namespace {

// A missing format or a failed getter gives 0, which decode() turns down for bits, block size and
// channels.
int formatValue(ZAudio::Format* format, ZUtils::Result (ZAudio::Format::*getter)(uint32_t*))
{
    uint32_t value = 0;
    return format && ZUtils::succeeded((format->*getter)(&value)) ? static_cast<int>(value) : 0;
}

int nearestFrame(double seconds, int rate)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where a plain cast would
    // cut towards zero.
    return static_cast<int>(floor(seconds * rate + 0.5));
}

} // namespace

SampleData::SampleData(ZIO::MediaObject* media)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZAudio::Sample> reader;
    if (!media || !uris || ZUtils::failed(uris->createMediaHandler(media, ZAudio::Sample::kIID, reader.putVoid())) ||
        !reader)
        return;
    ZAudio::CFormat wanted;
    ZUtils::Ptr<ZAudio::Format> actual;
    // Only the codec is asked for; the sizes and bit rate come from the format the reader hands
    // back.
    if (!wanted || ZUtils::failed(wanted->setCodec(ZAudio::kCodecPcm)) ||
        ZUtils::failed(reader->setOutputFormat(wanted.get(), actual.put())) || !actual)
        return;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    uint32_t read = 0;
    // A failed or empty read ends the loop, and the bytes gathered before it are still decoded.
    while (reader->hasMoreData() && ZUtils::succeeded(reader->read(chunk, sizeof chunk, &read)) && read > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    decode(bytes, formatValue(actual.get(), &ZAudio::Format::getBitsPerSample),
           formatValue(actual.get(), &ZAudio::Format::getBlockAlign),
           formatValue(actual.get(), &ZAudio::Format::getChannels),
           formatValue(actual.get(), &ZAudio::Format::getBitRate));
}

void SampleData::decode(const std::vector<uint8_t>& bytes, int bits, int blockBytes, int channels, int bitRate)
{
    if (bits <= 0 || blockBytes <= 0 || channels <= 0 || bits > 32)
        return;
    mBits = bits;
    mChannels = channels;
    // For 16-bit stereo at 1411200 bits per second this is 1411200 / 32 = 44100.
    mRate = bitRate / (bits * channels);
    // A trailing partial frame is dropped: 10 bytes at 4 per frame make 2 frames.
    mFrames = static_cast<int>(bytes.size() / static_cast<size_t>(blockBytes));
    mDivisor = 1 << (bits - 1);
    const int width = blockBytes / channels;
    mSamples.resize(static_cast<size_t>(mFrames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < mSamples.size(); ++i) {
        const uint8_t* at = bytes.data() + i * static_cast<size_t>(width);
        uint32_t raw = 0;
        for (int b = 0; b < width && b < 4; ++b)
            raw |= static_cast<uint32_t>(at[b]) << (8 * b);
        int value;
        if (bits <= 8) {
            value = static_cast<int>(raw) - mDivisor;
        } else {
            // Brings the sample's top bit to bit 31 so that the signed shift back extends the
            // sign: the two-byte value 0xFF80 shifts by 16 and gives -128.
            const int shift = 32 - 8 * std::min(width, 4);
            value = static_cast<int32_t>(raw << shift) >> shift;
        }
        mSamples[i] = value;
    }
    // Rounds up so that a short last block counts: 300 frames make 3 blocks, the last of 44.
    const int blocks = (mFrames + kBlockFrames - 1) / kBlockFrames;
    mBlockMin.assign(static_cast<size_t>(channels), std::vector<int>(static_cast<size_t>(blocks)));
    mBlockMax = mBlockMin;
    for (int c = 0; c < channels; ++c)
        for (int b = 0; b < blocks; ++b) {
            int low = sample(b * kBlockFrames, c);
            int high = low;
            for (int f = b * kBlockFrames + 1; f < std::min(mFrames, (b + 1) * kBlockFrames); ++f) {
                low = std::min(low, sample(f, c));
                high = std::max(high, sample(f, c));
            }
            mBlockMin[static_cast<size_t>(c)][static_cast<size_t>(b)] = low;
            mBlockMax[static_cast<size_t>(c)][static_cast<size_t>(b)] = high;
        }
}

int SampleData::sample(int frame, int channel) const
{
    if (frame < 0 || frame >= mFrames || channel < 0 || channel >= mChannels)
        return 0;
    return mSamples[static_cast<size_t>(frame) * static_cast<size_t>(mChannels) + static_cast<size_t>(channel)];
}

void SampleData::reduce(float tStart, float tEnd, int columns, int channel, int* minimums, int* maximums) const
{
    if (columns <= 0 || mRate <= 0)
        return;
    // The last column starts at tEnd and reaches one step past it: 5 columns over 1 s are 0.25 s
    // apart.
    const double step = columns > 1 ? (static_cast<double>(tEnd) - tStart) / (columns - 1) : 0.0;
    if (mRate * step < kBlockFrames) {
        for (int k = 0; k < columns; ++k) {
            const int first = nearestFrame(tStart + k * step, mRate);
            const int last = nearestFrame(tStart + (k + 1) * step, mRate);
            int low = sample(first, channel);
            int high = low;
            for (int f = std::max(first + 1, 0); f <= std::min(last, mFrames - 1); ++f) {
                low = std::min(low, sample(f, channel));
                high = std::max(high, sample(f, channel));
            }
            minimums[k] = low;
            maximums[k] = high;
        }
        return;
    }
    const auto& blockMin = mBlockMin[static_cast<size_t>(channel)];
    const auto& blockMax = mBlockMax[static_cast<size_t>(channel)];
    const int blocks = static_cast<int>(blockMin.size());
    auto inside = [blocks](int b) { return b >= 0 && b < blocks; };
    int block = nearestFrame(tStart, mRate) / kBlockFrames;
    for (int k = 0; k < columns; ++k) {
        const int end = nearestFrame(tStart + (k + 1) * step, mRate) / kBlockFrames;
        int low = inside(block) ? blockMin[static_cast<size_t>(block)] : 0;
        int high = inside(block) ? blockMax[static_cast<size_t>(block)] : 0;
        for (int b = std::max(block + 1, 0); b <= std::min(end, blocks - 1); ++b) {
            low = std::min(low, blockMin[static_cast<size_t>(b)]);
            high = std::max(high, blockMax[static_cast<size_t>(b)]);
        }
        minimums[k] = low;
        maximums[k] = high;
        // The next column begins in the block where this one ended, so no block is skipped between
        // them.
        block = end;
    }
}

} // namespace ZStudio::PlayAudioEditorDlgHelpers
