/*
 * Moves images between the encoded bytes of a media object and Image objects, leaving the codec's
 * part to virtual methods. A source must be given its media object first: that loads the bytes,
 * decodes the header and finally creates mFormat, whose presence marks the source as open for the
 * other methods. A stepwise read keeps its place in mDecoded and mNextRow between calls. A
 * destination encodes into memory and touches the media object only once that has succeeded.
 */
#include "CodecBase.h"

#include <cstring>

#include "ImageToolsCategory.h"
#include "MediaBytes.h"

namespace ZImageTools {

bool extentAllowed(uint32_t width, uint32_t height)
{
    // An extent of 16384 still passes; 0 and 16385 do not.
    return width > 0 && height > 0 && width <= kMaxStoredExtent && height <= kMaxStoredExtent;
}

ZUtils::Result MemorySourceBase::setMediaObject(ZIO::MediaObject* object)
{
    if (mFormat)
        return ZUtils::raiseError(ZUtils::kFailure, "The image source is open already", gImageToolsCategory.id());
    mMedia = object;
    ZUtils::Result result = readMediaBytes(object, mBytes);
    if (ZUtils::succeeded(result))
        result = decodeHeader(mBytes, mHeader);
    // The extent is checked before the format is created, so a refused header never makes the
    // source ready.
    if (ZUtils::succeeded(result) && !extentAllowed(mHeader.width, mHeader.height))
        result = ZUtils::raiseErrorf(ZUtils::kInvalidData, gImageToolsCategory.id(),
                                     "An image of %ux%u texels is refused", mHeader.width, mHeader.height);
    if (ZUtils::succeeded(result))
        result = mFormat.create(mHeader.format);
    // Clearing both puts the reported size back to 0 by 0 and drops bytes that nothing would read.
    if (ZUtils::failed(result)) {
        mBytes.clear();
        mHeader = {};
        return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MemorySourceBase::getPixelFormat(PixelFormat** format)
{
    *format = nullptr;
    if (!mFormat)
        return ZUtils::kInvalidData;
    *format = ZUtils::Ptr<PixelFormat>(mFormat).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MemorySourceBase::read(Image* image, uint32_t level, uint32_t rows)
{
    if (level != 0 || !mFormat || !image)
        return ZUtils::raiseError(ZUtils::kFailure, "Nothing to read", gImageToolsCategory.id());
    ZUtils::Ptr<PixelFormat> format;
    image->getPixelFormat(format.put());
    // The image may be larger than the level but not smaller. A format left null by the call above
    // also fails here, since mFormat is set.
    if (format.get() != mFormat.get() || image->getWidth() < mHeader.width || image->getHeight() < mHeader.height ||
        !image->getData()) {
        // Dropping the decoded image ends a stepwise read; the next valid call starts again at the
        // top row.
        mDecoded = nullptr;
        return ZUtils::raiseError(ZUtils::kFailure, "The image does not match the source", gImageToolsCategory.id());
    }
    // The whole level into an image of its size needs no copy.
    if (!mDecoded && rows == 0 && image->getWidth() == mHeader.width && image->getHeight() == mHeader.height)
        return decodeInto(mBytes, image);
    if (!mDecoded) {
        // Decoding goes into a local image first, so after a failure mDecoded is still null and no
        // half-decoded rows are handed out.
        ZUtils::Ptr<Image> decoded;
        ZUtils::Result result = mFormat->createImage(mHeader.width, mHeader.height, decoded.put());
        if (ZUtils::succeeded(result))
            result = decodeInto(mBytes, decoded.get());
        if (ZUtils::failed(result))
            return result;
        mDecoded = decoded;
        mNextRow = 0;
    }
    return copyRows(image, rows);
}

ZUtils::Result MemorySourceBase::copyRows(Image* image, uint32_t rows)
{
    const uint32_t remaining = mHeader.height - mNextRow;
    // For a height of 10 and 4 rows a call, the counts are 4, 4 and 2; the first two calls return
    // kWorkNotFinished and the third kSuccess.
    const uint32_t count = rows == 0 || rows > remaining ? remaining : rows;
    const size_t rowBytes = size_t(mHeader.width) * mFormat->getBitsPerPixel() / 8;
    // Rows are copied one at a time because the two pitches may differ, and only rowBytes of each,
    // which leaves texels to the right of the level untouched.
    for (uint32_t row = mNextRow; row < mNextRow + count; ++row)
        std::memcpy(image->getData() + size_t(row) * image->getPitch(),
                    mDecoded->getData() + size_t(row) * mDecoded->getPitch(), rowBytes);
    mNextRow += count;
    if (mNextRow < mHeader.height)
        return ZUtils::kWorkNotFinished;
    // The decoded copy is released with the last row. mBytes stays, so a further read decodes the
    // image anew.
    mDecoded = nullptr;
    mNextRow = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDestinationBase::setQuality(uint32_t quality)
{
    // A refused value, such as 0 or 101, leaves the earlier quality in force.
    if (quality < 1 || quality > kLosslessQuality)
        return ZUtils::raiseErrorf(ZUtils::kFailure, gImageToolsCategory.id(), "A quality of %u is not in 1 to 100",
                                   quality);
    mQuality = quality;
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDestinationBase::write(Image* image)
{
    ZUtils::Ptr<PixelFormat> format;
    ZUtils::UUID classId;
    if (!mMedia || !image || !image->getData() || ZUtils::failed(image->getPixelFormat(format.put())))
        return ZUtils::raiseError(ZUtils::kFailure, "Nothing to write", gImageToolsCategory.id());
    format->getClassId(classId);
    std::vector<uint8_t> bytes;
    // The quality is not passed along; mQuality is private, so an encoder that heeds it has to ask
    // getQuality.
    ZUtils::Result result = encode(image, classId, bytes);
    if (ZUtils::failed(result))
        return result;
    return writeMediaBytes(mMedia.get(), bytes);
}

} // namespace ZImageTools
