#include "CodecBase.h"

#include "ImageToolsCategory.h"
#include "MediaBytes.h"

namespace ZImageTools {

bool extentAllowed(uint32_t width, uint32_t height)
{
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
    if (ZUtils::succeeded(result) && !extentAllowed(mHeader.width, mHeader.height))
        result = ZUtils::raiseErrorf(ZUtils::kInvalidData, gImageToolsCategory.id(),
                                     "An image of %ux%u texels is refused", mHeader.width, mHeader.height);
    if (ZUtils::succeeded(result))
        result = mFormat.create(mHeader.format);
    if (ZUtils::failed(result)) {
        mBytes.clear();
        mHeader = {};
        return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MemorySourceBase::getMediaObject(ZIO::MediaObject** object)
{
    *object = ZUtils::Ptr<ZIO::MediaObject>(mMedia).detach();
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

ZUtils::Result MemorySourceBase::read(Image* image, uint32_t mode, uint32_t)
{
    if (mode != 0 || !mFormat || !image)
        return ZUtils::raiseError(ZUtils::kFailure, "Nothing to read", gImageToolsCategory.id());
    ZUtils::Ptr<PixelFormat> format;
    image->getPixelFormat(format.put());
    if (format.get() != mFormat.get() || image->getWidth() != mHeader.width || image->getHeight() != mHeader.height ||
        !image->getData())
        return ZUtils::raiseError(ZUtils::kFailure, "The image does not match the source", gImageToolsCategory.id());
    return decodeInto(mBytes, image);
}

ZUtils::Result MemoryDestinationBase::setMediaObject(ZIO::MediaObject* object)
{
    mMedia = object;
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDestinationBase::getMediaObject(ZIO::MediaObject** object)
{
    *object = ZUtils::Ptr<ZIO::MediaObject>(mMedia).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDestinationBase::setQuality(uint32_t quality)
{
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
    ZUtils::Result result = encode(image, classId, bytes);
    if (ZUtils::failed(result))
        return result;
    return writeMediaBytes(mMedia.get(), bytes);
}

} // namespace ZImageTools
