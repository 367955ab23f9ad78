// Audio data formats and samples: a sample is the media handler that reads the audio
// data of a media object (found by the media's MIME type); its format describes the data.
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace ZAudio {

// Codec number of plain PCM data, the one a device plays directly.
inline constexpr uint32_t kCodecPcm = 1;

class Format : public ZUtils::Unknown {
public:
    Z_INTERFACE(Format, ZUtils::Unknown, "{FABFA7ED-E15E-4920-93E3-E1A6C30A343C}");

    // Each getter: kInvalidData for a null out, kValueNotSet for a field never set.
    virtual ZUtils::Result getCodec(uint32_t* codec) = 0;
    virtual ZUtils::Result getBitRate(uint32_t* bitRate) = 0;
    virtual ZUtils::Result getBitsPerSample(uint32_t* bits) = 0;
    virtual ZUtils::Result getBlockAlign(uint32_t* blockAlign) = 0;
    virtual ZUtils::Result getChannels(uint32_t* channels) = 0;
    virtual ZUtils::Result getDataOffset(uint32_t* offset) = 0;
    // Destination null: the block size into *size. Else copies min(block, *size) bytes
    // (the whole block when size is null); *size is left as it is.
    virtual ZUtils::Result getExtraData(void* destination, uint32_t* size) = 0;
    virtual ZUtils::Result setCodec(uint32_t codec) = 0;
    virtual ZUtils::Result setBitRate(uint32_t bitRate) = 0;
    virtual ZUtils::Result setBitsPerSample(uint32_t bits) = 0;
    virtual ZUtils::Result setBlockAlign(uint32_t blockAlign) = 0;
    virtual ZUtils::Result setChannels(uint32_t channels) = 0;
    virtual ZUtils::Result setDataOffset(uint32_t offset) = 0;
    virtual ZUtils::Result setExtraData(const void* source, uint32_t size) = 0;
};

class CFormat : public ZUtils::Ptr<Format> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D6FA4649-E476-455E-B005-1FBFFFACF394}");
    CFormat() : Ptr(kCLSID) {}
};

class Sample : public ZIO::MediaHandler {
public:
    Z_INTERFACE(Sample, ZIO::MediaHandler, "{5C7E671C-550A-11DA-8D60-00FFB8CDD014}");

    // Asks for decoded output in the requested format (codec 1: PCM); the format given
    // is in *actual, with one reference.
    virtual ZUtils::Result setOutputFormat(Format* requested, Format** actual) = 0;
    // Where the sample data end in the media (0: unknown).
    virtual uint32_t getDataSize() = 0;
    // The format of the stored data, with one reference.
    virtual ZUtils::Result getFormat(Format** format) = 0;
    virtual float getDuration() = 0;
    // Bytes of decoded output.
    virtual uint32_t getOutputSize() = 0;
    virtual bool hasMoreData() = 0;
    // Up to size decoded bytes; *read 0 at the end.
    virtual ZUtils::Result read(void* destination, uint32_t size, uint32_t* read) = 0;
    // Moves the decoded output to a time.
    virtual ZUtils::Result seek(float seconds) = 0;
};

// The sample handler classes of the WAV, and of the WMA and MP3, MIME types.
inline constexpr ZUtils::UUID kCLSIDWaveSample = ZUtils::UUID::literal("{F3C267AE-3130-42DF-B646-DD3543BDA444}");
inline constexpr ZUtils::UUID kCLSIDCompressedSample = ZUtils::UUID::literal("{8107C56D-56AD-11DA-97C2-001111249366}");

} // namespace ZAudio
