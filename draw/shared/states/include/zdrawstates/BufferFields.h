// What every driver's buffer keeps and answers alike: its pixel format (getFormat
// fails while it has none), its extent, and a scale of (1, 1). A driver's buffer
// derives from it over its own interfaces.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class Base>
class BufferFields : public Base {
public:
    BufferFields() = default;
    BufferFields(PixelFormat* format, uint32_t width, uint32_t height) : mFormat(format), mWidth(width), mHeight(height)
    {}

    ZUtils::Result getFormat(PixelFormat** format) override
    {
        *format = ZUtils::Ptr<PixelFormat>(mFormat).detach();
        return *format != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override
    {
        width = mWidth;
        height = mHeight;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getScale(float& x, float& y) override
    {
        x = 1.0f;
        y = 1.0f;
        return ZUtils::kSuccess;
    }

    PixelFormat* format() const { return mFormat.get(); }
    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }
    void setExtent(uint32_t width, uint32_t height)
    {
        mWidth = width;
        mHeight = height;
    }

protected:
    void keepFormat(PixelFormat* format) { mFormat = format; }

private:
    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
};

} // namespace ZDraw
