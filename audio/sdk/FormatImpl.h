// The description of audio data: codec, rates, layout, where the data start and the
// codec's own bytes, each field with a flag that tells whether it was set.
#pragma once

#include <stdint.h>

#include <optional>
#include <vector>

#include "zaudio/Device.h"
#include "zaudio/Sample.h"
#include "zutils/Implement.h"

namespace ZAudio {

// Keeps the fields independent: a setter stores its value without checking it against the rest, so
// a block align that disagrees with the channels is taken as given. The getters and setters of
// plain numbers go through the static helpers get() and set(), which gives them one behaviour for
// null pointers and unset fields.
class FormatImpl : public ZUtils::Implement<Format> {
public:
    ZUtils::Result getCodec(uint32_t* codec) override { return get(mCodec, codec); }
    ZUtils::Result getBitRate(uint32_t* bitRate) override { return get(mBitRate, bitRate); }
    ZUtils::Result getBitsPerSample(uint32_t* bits) override { return get(mBitsPerSample, bits); }
    ZUtils::Result getBlockAlign(uint32_t* blockAlign) override { return get(mBlockAlign, blockAlign); }
    ZUtils::Result getChannels(uint32_t* channels) override { return get(mChannels, channels); }
    ZUtils::Result getDataOffset(uint32_t* offset) override { return get(mDataOffset, offset); }
    ZUtils::Result getExtraData(void* destination, uint32_t* size) override;
    // The number setters take any value, 0 included, and report success; no method turns a set
    // field back to unset.
    ZUtils::Result setCodec(uint32_t codec) override { return set(mCodec, codec); }
    ZUtils::Result setBitRate(uint32_t bitRate) override { return set(mBitRate, bitRate); }
    ZUtils::Result setBitsPerSample(uint32_t bits) override { return set(mBitsPerSample, bits); }
    ZUtils::Result setBlockAlign(uint32_t blockAlign) override { return set(mBlockAlign, blockAlign); }
    ZUtils::Result setChannels(uint32_t channels) override { return set(mChannels, channels); }
    ZUtils::Result setDataOffset(uint32_t offset) override { return set(mDataOffset, offset); }
    ZUtils::Result setExtraData(const void* source, uint32_t size) override;

private:
    // Answers kInvalidData for a null out before it looks at the field, and leaves *out alone when
    // the field is unset.
    static ZUtils::Result get(const std::optional<uint32_t>& field, uint32_t* out);
    static ZUtils::Result set(std::optional<uint32_t>& field, uint32_t value)
    {
        field = value;
        return ZUtils::kSuccess;
    }

    std::optional<uint32_t> mCodec;
    std::optional<uint32_t> mBitRate;
    std::optional<uint32_t> mBitsPerSample;
    std::optional<uint32_t> mBlockAlign;
    std::optional<uint32_t> mChannels;
    std::optional<uint32_t> mDataOffset;
    // An own copy of the caller's bytes. No value means never set, which differs from an empty
    // vector.
    std::optional<std::vector<uint8_t>> mExtraData;
};

// A field of a format, or 0 when the format cannot give it.
uint32_t formatValue(Format* format, ZUtils::Result (Format::*getter)(uint32_t*));

} // namespace ZAudio
