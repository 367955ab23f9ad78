// A play-2D-audio element's sample decoded for its editor: the audio library's reader
// of the media gives PCM data, kept as signed integers (frames × channels,
// interleaved), with each channel's minimum and maximum per block of 128 frames, from
// which a waveform lane takes one minimum and maximum per pixel column.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Media.h"

namespace ZStudio::PlayAudioEditorDlgHelpers {

class SampleData {
public:
    static constexpr int kBlockFrames = 128;

    SampleData() = default;
    // Decoded through the reader of the media's type; empty when there is none.
    explicit SampleData(ZIO::MediaObject* media);
    // From bytes of little-endian PCM (8 bits or fewer unsigned); for readers and tests.
    void decode(const std::vector<uint8_t>& bytes, int bits, int blockBytes, int channels, int bitRate);

    int channels() const { return mChannels; }
    int rate() const { return mRate; }
    int frames() const { return mFrames; }
    int bits() const { return mBits; }
    // 2^(bits - 1): the value drawn at full scale.
    int divisor() const { return mDivisor; }
    float duration() const { return mRate > 0 ? static_cast<float>(mFrames) / static_cast<float>(mRate) : 0.0f; }
    // The sample of the frame and channel; 0 outside the frames.
    int sample(int frame, int channel) const;
    // The minimum and maximum of each of `columns` columns over tStart ... tEnd
    // (seconds) of the channel.
    void reduce(float tStart, float tEnd, int columns, int channel, int* minimums, int* maximums) const;

private:
    std::vector<int> mSamples;
    std::vector<std::vector<int>> mBlockMin, mBlockMax;
    int mChannels = 0;
    int mRate = 0;
    int mFrames = 0;
    int mBits = 0;
    int mDivisor = 1;
};

} // namespace ZStudio::PlayAudioEditorDlgHelpers
