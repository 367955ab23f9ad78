// What every image source and destination over a media object shares: the kept
// media object, the decoded header and the check of the image a read fills.
#pragma once

#include <vector>

#include "zimagetools/ImageTools.h"
#include "zio/Media.h"
#include "zio/MediaHandlerOf.h"
#include "zutils/Ptr.h"

namespace ZImageTools {

// The header a decoder reports before the texels are read.
struct DecodedHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    ZUtils::UUID format;
};

// A source that reads its whole media object at setMediaObject and decodes the
// header; `decodeHeader` and `decodeInto` are the codec's part. A stepwise read
// decodes the whole image once, into an image of its own, and hands out its rows.
class MemorySourceBase : public ZIO::MediaHandlerOf<Source, ZIO::MediaHandler> {
public:
    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override;
    uint32_t getWidth() override { return mHeader.width; }
    uint32_t getHeight() override { return mHeader.height; }
    uint32_t getImageCount() override { return mFormat ? 1 : 0; }
    ZUtils::Result getPixelFormat(PixelFormat** format) override;
    ZUtils::Result read(Image* image, uint32_t level, uint32_t rows) override;
    bool isReady() override { return static_cast<bool>(mFormat); }
    uint32_t getSourceFlags() override { return 0; }

protected:
    // Fills the header from the encoded bytes; a failure for data it does not take.
    virtual ZUtils::Result decodeHeader(const std::vector<uint8_t>& bytes, DecodedHeader& header) = 0;
    // Decodes the texels into an image of the header's size and format.
    virtual ZUtils::Result decodeInto(const std::vector<uint8_t>& bytes, Image* image) = 0;

private:
    // Copies the next rows of the decoded image into `image`.
    ZUtils::Result copyRows(Image* image, uint32_t rows);

    std::vector<uint8_t> mBytes;
    ZUtils::Ptr<Image> mDecoded; // while a stepwise read is under way
    uint32_t mNextRow = 0;
    DecodedHeader mHeader;
    ZUtils::Ptr<PixelFormat> mFormat;
};

// A destination that encodes into memory and writes the bytes to its media object.
class MemoryDestinationBase : public ZIO::MediaHandlerOf<Destination, ZIO::MediaHandler, CompressionSettings> {
public:
    ZUtils::Result write(Image* image) override;
    ZUtils::Result setQuality(uint32_t quality) override;
    uint32_t getQuality() override { return mQuality; }

protected:
    virtual ZUtils::Result encode(Image* image, const ZUtils::UUID& format, std::vector<uint8_t>& bytes) = 0;

private:
    uint32_t mQuality = kLosslessQuality;
};

// True when the header's extent may size anything.
bool extentAllowed(uint32_t width, uint32_t height);

} // namespace ZImageTools
