#include "SystemTextureImpl.h"

#include <algorithm>

#include "PlanetLog.h"
#include "TextureMemory.h"
#include "zutils/LogSite.h"

namespace HV {

SystemTextureImpl::SystemTextureImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

SystemTextureImpl::~SystemTextureImpl()
{
    dropImage();
}

void SystemTextureImpl::dropImage()
{
    if (!mImage)
        return;
    TextureMemoryTotals& totals = textureMemoryTotals();
    totals.systemCount -= 1;
    totals.systemBytes -= std::min<uint64_t>(totals.systemBytes, mSystemBytes);
    mImage.reset();
    mSystemBytes = 0;
}

uint32_t SystemTextureImpl::byteSize()
{
    if (!mFormat)
        return 0;
    return mWidth * mHeight * mFormat->getBitsPerPixel() / 8;
}

ZUtils::Result SystemTextureImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    *systemBytes = byteSize();
    *videoBytes = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::initialise(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format)
{
    mWidth = width;
    mHeight = height;
    mFormat = format;
    mFilterModes[0] = mFilterModes[1] = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::setFilterMode(int32_t selector, int32_t mode)
{
    if (selector < 0 || selector > 1 || mode < 0 || mode > 1)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mFilterModes[selector] = mode;
    return ZUtils::kSuccess;
}

int32_t SystemTextureImpl::getFilterMode(int32_t selector)
{
    if (selector < 0 || selector > 1) {
        ZUtils::raiseError(ZUtils::kInvalidData);
        return 0;
    }
    return mFilterModes[selector];
}

ZUtils::Result SystemTextureImpl::getPixelFormat(ZImageTools::PixelFormat** format)
{
    *format = mFormat.get();
    if (*format)
        (*format)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::lock(ZImageTools::Image** image)
{
    *image = nullptr;
    if (!mImage) {
        if (!mFormat || mWidth == 0 || mHeight == 0)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZImageTools::Image> made(ZImageTools::kCLSIDImage);
        if (!made || ZUtils::failed(made->setPixelFormat(mFormat.get())) ||
            ZUtils::failed(made->setSize(mWidth, mHeight)) || ZUtils::failed(made->allocate()) || !made->getData())
            return ZUtils::kFailure;
        mImage = std::move(made);
        mSystemBytes = byteSize();
        TextureMemoryTotals& totals = textureMemoryTotals();
        totals.systemCount += 1;
        totals.systemBytes = saturatingAdd(totals.systemBytes, mSystemBytes);
    }
    *image = mImage.get();
    (*image)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::setHeightRange(int64_t minimum, int64_t maximum)
{
    if ((mMinimum == 0 && mMaximum == 0) || (mMinimum == minimum && mMaximum == maximum)) {
        mMinimum = minimum;
        mMaximum = maximum;
        return ZUtils::kSuccess;
    }
    Z_LOG_ERROR(kPlanetCategory, "attempting to reset height range, which can't work");
    return ZUtils::raiseError(ZUtils::kFailure);
}

ZUtils::Result SystemTextureImpl::getHeightRange(int64_t* minimum, int64_t* maximum)
{
    if (mMinimum == 0 && mMaximum == 0)
        return ZUtils::kFailure;
    *minimum = mMinimum;
    *maximum = mMaximum;
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::setChunkKey(const ChunkKey& key)
{
    mKey = key;
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::setFlags(uint32_t flags)
{
    if (mFlags != 0)
        return ZUtils::raiseError(ZUtils::kFailure);
    mFlags = flags;
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kSystemTextureClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::UUID formatId = ZUtils::UUID::Null;
    if (!codec->isReading() && mFormat)
        mFormat->getClassId(formatId);
    uint32_t render = static_cast<uint32_t>(mFilterModes[1]);
    uint32_t update = static_cast<uint32_t>(mFilterModes[0]);
    ZUtils::Result result = codec->codeUInt32("width", &mWidth);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("height", &mHeight);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID("formatUUID", &formatId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("renderFilterMode", &render);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("updateFilterMode", &update);
    if (ZUtils::succeeded(result) && codec->isReading()) {
        mFormat = formatId == ZUtils::UUID::Null ? ZUtils::Ptr<ZImageTools::PixelFormat>()
                                                 : ZUtils::Ptr<ZImageTools::PixelFormat>(formatId);
        mFilterModes[1] = render > 1 ? 1 : static_cast<int32_t>(render);
        mFilterModes[0] = update > 1 ? 1 : static_cast<int32_t>(update);
    }
    return result;
}

} // namespace HV
