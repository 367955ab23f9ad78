// The fields that every planet texture keeps, whatever holds its texels: size, pixel
// format and filter modes, and where the texels came from (height range, chunk key,
// origin flags), with their operations, their stored form and the clone that copies
// them. A texture class derives from it over its implementation base and adds how
// its texels are held.
#pragma once

#include <stdint.h>
#include <string.h>

#include <functional>

#include "PlanetLog.h"
#include "planet/Texture.h"
#include "zio/Persistent.h"
#include "zscene/CloneContext.h"
#include "zscene/Node.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace HV {

template <class Base>
class TextureFieldsExt : public Base {
public:
    using Base::Base;

    ZUtils::Result initialise(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format) override
    {
        mWidth = width;
        mHeight = height;
        mFormat = format;
        mFilterModes[0] = mFilterModes[1] = 1;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setFilterMode(int32_t selector, int32_t mode) override
    {
        if (selector < 0 || selector > 1 || mode < 0 || mode > 1)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        mFilterModes[selector] = mode;
        return ZUtils::kSuccess;
    }
    int32_t getFilterMode(int32_t selector) override
    {
        if (selector < 0 || selector > 1) {
            ZUtils::raiseError(ZUtils::kInvalidData);
            return 0;
        }
        return mFilterModes[selector];
    }
    std::pair<uint32_t, uint32_t> getSize() override { return {mWidth, mHeight}; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override
    {
        return ZUtils::handOut(mFormat, format);
    }
    ZUtils::Result setHeightRange(int64_t minimum, int64_t maximum) override
    {
        if ((mMinimum == 0 && mMaximum == 0) || (mMinimum == minimum && mMaximum == maximum)) {
            mMinimum = minimum;
            mMaximum = maximum;
            return ZUtils::kSuccess;
        }
        Z_LOG_ERROR(kPlanetCategory, "attempting to reset height range, which can't work");
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    ZUtils::Result getHeightRange(int64_t* minimum, int64_t* maximum) override
    {
        if (mMinimum == 0 && mMaximum == 0)
            return ZUtils::kFailure;
        *minimum = mMinimum;
        *maximum = mMaximum;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setChunkKey(const ChunkKey& key) override
    {
        mKey = key;
        return ZUtils::kSuccess;
    }
    const ChunkKey* getChunkKey() override { return &mKey; }
    ZUtils::Result setFlags(uint32_t flags) override
    {
        if (mFlags != 0)
            return ZUtils::raiseError(ZUtils::kFailure);
        mFlags = flags;
        return ZUtils::kSuccess;
    }
    uint32_t getFlags() override { return mFlags; }

protected:
    // Copies the texture's rows of texels from one image of its extent and format to
    // another (their pitches may differ); kInvalidData when the target is not of the
    // texture's extent.
    ZUtils::Result copyTexels(ZImageTools::Image* from, ZImageTools::Image* to)
    {
        if (!from || !to || !mFormat || !from->getData() || !to->getData() || to->getWidth() != mWidth ||
            to->getHeight() != mHeight || from->getWidth() != mWidth || from->getHeight() != mHeight)
            return ZUtils::kInvalidData;
        const size_t rowBytes = size_t(mWidth) * mFormat->getBitsPerPixel() / 8;
        for (uint32_t row = 0; row < mHeight; ++row)
            memcpy(to->getData() + size_t(row) * to->getPitch(), from->getData() + size_t(row) * from->getPitch(),
                   rowBytes);
        return ZUtils::kSuccess;
    }

    // The image a read-back fills: an image without pixels first takes the texture's
    // extent and pixel format (the planet's height images hand such an image over);
    // an image with pixels must be of the texture's extent, as copyTexels checks.
    ZUtils::Result prepareReadBack(ZImageTools::Image* image)
    {
        if (!image)
            return ZUtils::kInvalidData;
        if (image->getData())
            return ZUtils::kSuccess;
        if (!mFormat || mWidth == 0 || mHeight == 0)
            return ZUtils::kInvalidData;
        ZUtils::Result result = image->setPixelFormat(mFormat.get());
        if (ZUtils::succeeded(result))
            result = image->setSize(mWidth, mHeight);
        if (ZUtils::succeeded(result))
            result = image->allocate();
        if (ZUtils::succeeded(result) && !image->getData())
            result = ZUtils::kFailure;
        return result;
    }

    // width x height x bits per pixel / 8 in 32-bit arithmetic; 0 without a format.
    uint32_t byteSize() const { return mFormat ? mWidth * mHeight * mFormat->getBitsPerPixel() / 8 : 0; }
    // The video bytes getMemoryUsage reports: what a device texture, once made, is
    // counted at in the video texture totals.
    uint32_t reportedVideoBytes()
    {
        uint32_t system = 0, video = 0;
        this->getMemoryUsage(&system, &video);
        return video;
    }

    // The stored fields common to the textures: "width", "height", "formatUUID" (the
    // pixel format's class id, all zero without one), "renderFilterMode" and
    // "updateFilterMode". Reading replaces the pixel format by a new one of the id.
    // A texture with fields of its own after the format's codes them in `afterFormat`,
    // which is given the format's class id.
    ZUtils::Result persistFields(ZIO::Codec* codec,
                                 const std::function<ZUtils::Result(ZUtils::UUID& formatId)>& afterFormat = {})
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
        if (ZUtils::succeeded(result) && afterFormat)
            result = afterFormat(formatId);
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

    // A new texture of the class made through the clone context, with this texture's
    // size, pixel format and filter modes (nothing else is copied); kFailure when the
    // context makes none.
    ZUtils::Result cloneFields(ZScene::CloneContext* context, const ZUtils::UUID& classId, ZUtils::Unknown** copy)
    {
        *copy = nullptr;
        ZUtils::Ptr<Texture> made;
        ZUtils::Result result = context ? context->createClone(classId, Texture::kIID,
                                                               static_cast<ZScene::Cloneable*>(this), made.putVoid())
                                        : ZUtils::kFailure;
        if (ZUtils::failed(result) || !made)
            return ZUtils::failed(result) ? result : ZUtils::kFailure;
        made->initialise(mWidth, mHeight, mFormat.get());
        made->setFilterMode(0, mFilterModes[0]);
        made->setFilterMode(1, mFilterModes[1]);
        return made->queryInterface(ZUtils::Unknown::kIID, reinterpret_cast<void**>(copy));
    }

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    int32_t mFilterModes[2] = {1, 1};
    int64_t mMinimum = 0;
    int64_t mMaximum = 0;
    ChunkKey mKey;
    uint32_t mFlags = 0;
};

} // namespace HV
