/*
 * Converts texels between sixteen storage formats and four floats, driven by one descriptor table.
 * A pixel read finds its address through the image's pitch, then loadTexels picks channels by
 * layout and loadComponent decodes each by kind; writes take the matching path through storeTexels
 * and storeComponent. Pixel streams enter at loadTexels and storeTexels directly, with a run of
 * texels at once. A format object holds just a reference to its table entry, so calls leave no
 * state behind in it. Image creation is passed on to the memory image functions.
 */
#include "PixelFormatImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "MemoryImageImpl.h"
#include "PixelStreamImpl.h"
#include "zmath/Half.h"

namespace ZImageTools {

namespace {

// PixelFormatClass picks its entry by index, so moving a row changes which format an index makes.
// The last number is the step in bytes between neighbouring texels; D24S8 counts one component but
// steps 4 bytes, as its low 8 bits are not exposed as a component.
const PixelFormatDesc kFormats[] = {
    {kFormatL8, "ZImageTools::CPixelFormatL8", ComponentKind::Unorm8, ChannelLayout::Luminance, 1, 1},
    {kFormatR8, "ZImageTools::CPixelFormatR8", ComponentKind::Unorm8, ChannelLayout::Red, 1, 1},
    {kFormatRGB8, "ZImageTools::CPixelFormatRGB8", ComponentKind::Unorm8, ChannelLayout::RGB, 3, 3},
    {kFormatRGBA8, "ZImageTools::CPixelFormatRGBA8", ComponentKind::Unorm8, ChannelLayout::RGBA, 4, 4},
    {kFormatBGRA8, "ZImageTools::CPixelFormatBGRA8", ComponentKind::Unorm8, ChannelLayout::BGRA, 4, 4},
    {kFormatL16, "ZImageTools::CPixelFormatL16", ComponentKind::Unorm16, ChannelLayout::Luminance, 1, 2},
    {kFormatR16, "ZImageTools::CPixelFormatR16", ComponentKind::Unorm16, ChannelLayout::Red, 1, 2},
    {kFormatRGB16, "ZImageTools::CPixelFormatRGB16", ComponentKind::Unorm16, ChannelLayout::RGB, 3, 6},
    {kFormatRGBA16, "ZImageTools::CPixelFormatRGBA16", ComponentKind::Unorm16, ChannelLayout::RGBA, 4, 8},
    {kFormatR16F, "ZImageTools::CPixelFormatR16F", ComponentKind::Half, ChannelLayout::Red, 1, 2},
    {kFormatRGBA16F, "ZImageTools::CPixelFormatRGBA16F", ComponentKind::Half, ChannelLayout::RGBA, 4, 8},
    {kFormatRGBA32F, "ZImageTools::CPixelFormatRGBA32F", ComponentKind::Float, ChannelLayout::RGBA, 4, 16},
    {kFormatD16, "ZImageTools::CPixelFormatD16", ComponentKind::Unorm16, ChannelLayout::Depth, 1, 2},
    {kFormatD24S8, "ZImageTools::CPixelFormatD24S8", ComponentKind::D24S8, ChannelLayout::Depth, 1, 4},
    {kFormatD32F, "ZImageTools::CPixelFormatD32F", ComponentKind::Float, ChannelLayout::Depth, 1, 4},
    {kFormatRGBA32UI, "ZImageTools::CPixelFormatRGBA32UI", ComponentKind::Uint32, ChannelLayout::RGBA, 4, 16},
};

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Wider components go through memcpy because p need not be aligned for them, for instance in a
// caller's memory with an odd pitch. The normalised kinds divide by their largest value, so a byte
// of 255 gives exactly 1.
float loadComponent(ComponentKind kind, const uint8_t* p, uint32_t i)
{
    switch (kind) {
    case ComponentKind::Unorm8:
        return p[i] / 255.0f;
    case ComponentKind::Unorm16: {
        uint16_t v;
        std::memcpy(&v, p + 2 * i, 2);
        return v / 65535.0f;
    }
    case ComponentKind::Half: {
        uint16_t v;
        std::memcpy(&v, p + 2 * i, 2);
        return ZMath::Half::toFloat(v);
    }
    case ComponentKind::Float: {
        float v;
        std::memcpy(&v, p + 4 * i, 4);
        return v;
    }
    // Depth sits in the upper 24 bits and i is ignored; the shift drops the low byte, so
    // 0xFFFFFF07 loads as 1.
    case ComponentKind::D24S8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return (v >> 8) / 16777215.0f;
    }
    case ComponentKind::Uint32: {
        uint32_t v;
        std::memcpy(&v, p + 4 * i, 4);
        return float(v);
    }
    }
    return 0;
}

void storeComponent(ComponentKind kind, uint8_t* p, uint32_t i, float value)
{
    switch (kind) {
    case ComponentKind::Unorm8:
        p[i] = static_cast<uint8_t>(std::lround(clamp01(value) * 255.0f));
        return;
    case ComponentKind::Unorm16: {
        auto v = static_cast<uint16_t>(std::lround(clamp01(value) * 65535.0f));
        std::memcpy(p + 2 * i, &v, 2);
        return;
    }
    case ComponentKind::Half: {
        uint16_t v = ZMath::Half::fromFloat(value);
        std::memcpy(p + 2 * i, &v, 2);
        return;
    }
    case ComponentKind::Float:
        std::memcpy(p + 4 * i, &value, 4);
        return;
    // The old word is read first so that its low 8 bits survive a depth write. The product is
    // taken in double, which holds it exactly: 0.5 gives 8388607.5, rounded to 8388608, or
    // 0x800000.
    case ComponentKind::D24S8: {
        uint32_t old;
        std::memcpy(&old, p, 4);
        auto depth = static_cast<uint32_t>(std::llround(double(clamp01(value)) * 16777215.0));
        uint32_t v = (depth << 8) | (old & 0xFF);
        std::memcpy(p, &v, 4);
        return;
    }
    // Clamped as double because a float cannot hold 4294967295: it would round to 4294967296,
    // which no longer fits in 32 bits.
    case ComponentKind::Uint32: {
        auto v = static_cast<uint32_t>(std::llround(std::clamp(double(value), 0.0, 4294967295.0)));
        std::memcpy(p + 4 * i, &v, 4);
        return;
    }
    }
}

} // namespace

uint8_t unitToByte(float v)
{
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

uint32_t texelToColour(const Texel& t)
{
    return uint32_t(unitToByte(t.a)) << 24 | uint32_t(unitToByte(t.r)) << 16 | uint32_t(unitToByte(t.g)) << 8 |
           unitToByte(t.b);
}

// The division by 255 is undone by unitToByte's rounding, so a colour survives the round trip:
// 0x80FF0000 gives a = 128/255 and r = 1, and comes back the same.
Texel colourToTexel(uint32_t colour)
{
    return Texel{((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                 (colour >> 24) / 255.0f};
}

static_assert(std::size(kFormats) == kPixelFormatCount);

const PixelFormatDesc* pixelFormatTable(uint32_t* count)
{
    if (count)
        *count = static_cast<uint32_t>(std::size(kFormats));
    return kFormats;
}

const PixelFormatDesc* findPixelFormat(const ZUtils::UUID& classId)
{
    for (const auto& format : kFormats)
        if (format.classId == classId)
            return &format;
    return nullptr;
}

bool PixelFormatImpl::hasAlpha()
{
    return mDesc.layout == ChannelLayout::RGBA || mDesc.layout == ChannelLayout::BGRA;
}

ZUtils::Result PixelFormatImpl::getClassId(ZUtils::UUID& classId)
{
    classId = mDesc.classId;
    return ZUtils::kSuccess;
}

uint32_t PixelFormatImpl::getLayoutIndex()
{
    // Depth is tested ahead of the kind, or D32F would answer 2 as a Float. Kinds without a case
    // of their own, Uint32 among them, answer 0.
    if (mDesc.layout == ChannelLayout::Depth)
        return 3;
    switch (mDesc.kind) {
    case ComponentKind::Half:
        return 1;
    case ComponentKind::Float:
        return 2;
    default:
        return 0;
    }
}

uint8_t* PixelFormatImpl::texelAddress(Image* image, uint32_t x, uint32_t y)
{
    if (!image || x >= image->getWidth() || y >= image->getHeight() || !image->getData())
        return nullptr;
    // Rows are found by pitch, not width, as they may be padded: with RGB8 and a pitch of 16,
    // texel (2, 1) is at 16 + 6 = 22. Widening to size_t first keeps the products from wrapping at
    // 32 bits on a 64-bit platform.
    return image->getData() + size_t(y) * image->getPitch() + size_t(x) * mDesc.bytesPerPixel;
}

Texel PixelFormatImpl::readPixel(Image* image, uint32_t x, uint32_t y)
{
    const uint8_t* p = texelAddress(image, x, y);
    // Outside the image the zero texel comes back, alpha included, so getPixel gives 0 there.
    Texel t{};
    if (p)
        loadTexels(p, &t, 1);
    return t;
}

void PixelFormatImpl::writePixel(Image* image, uint32_t x, uint32_t y, const Texel& t)
{
    if (uint8_t* p = texelAddress(image, x, y))
        storeTexels(p, &t, 1);
}

void PixelFormatImpl::loadTexels(const uint8_t* p, Texel* texels, uint32_t count) const
{
    for (uint32_t n = 0; n < count; ++n, p += mDesc.bytesPerPixel) {
        auto c = [&](uint32_t i) { return loadComponent(mDesc.kind, p, i); };
        // Colour channels the format lacks read as 0 and a missing alpha as 1, while luminance
        // fills all three colours. No range is checked here: p must have `count` whole texels
        // behind it.
        switch (mDesc.layout) {
        case ChannelLayout::Luminance:
            texels[n] = {c(0), c(0), c(0), 1};
            break;
        case ChannelLayout::Red:
        case ChannelLayout::Depth:
            texels[n] = {c(0), 0, 0, 1};
            break;
        case ChannelLayout::RGB:
            texels[n] = {c(0), c(1), c(2), 1};
            break;
        case ChannelLayout::RGBA:
            texels[n] = {c(0), c(1), c(2), c(3)};
            break;
        case ChannelLayout::BGRA:
            texels[n] = {c(2), c(1), c(0), c(3)};
            break;
        }
    }
}

void PixelFormatImpl::storeTexels(uint8_t* p, const Texel* texels, uint32_t count) const
{
    for (uint32_t n = 0; n < count; ++n, p += mDesc.bytesPerPixel) {
        const Texel& t = texels[n];
        auto s = [&](uint32_t i, float v) { storeComponent(mDesc.kind, p, i, v); };
        switch (mDesc.layout) {
        case ChannelLayout::Luminance:
            // The weights add up to 1, so a grey loaded from a luminance texel stores back as the
            // same grey.
            s(0, 0.299f * t.r + 0.587f * t.g + 0.114f * t.b);
            break;
        case ChannelLayout::Red:
        case ChannelLayout::Depth:
            s(0, t.r);
            break;
        case ChannelLayout::RGB:
            s(0, t.r), s(1, t.g), s(2, t.b);
            break;
        case ChannelLayout::RGBA:
            s(0, t.r), s(1, t.g), s(2, t.b), s(3, t.a);
            break;
        case ChannelLayout::BGRA:
            s(0, t.b), s(1, t.g), s(2, t.r), s(3, t.a);
            break;
        }
    }
}

ZUtils::Result PixelFormatImpl::createVolumeImageOver(uint32_t width, uint32_t height, uint32_t depth,
                                                      uint32_t rowPitch, uint32_t depthPitch, void* memory,
                                                      Image** image)
{
    return wrapMemoryImage(this, width, height, depth, rowPitch, depthPitch, memory, image);
}

ZUtils::Result PixelFormatImpl::createImage(uint32_t width, uint32_t height, Image** image)
{
    return makeMemoryImage(this, width, height, image);
}

ZUtils::Result PixelFormatImpl::createPixelStream(Image* image, uint32_t offset, PixelStream** stream)
{
    // The format is passed twice: as the converter and as the packed format, which lets the stream
    // convert whole runs instead of calling readPixel or writePixel for each texel.
    return makePixelStream(this, image, offset, stream, this);
}

} // namespace ZImageTools
