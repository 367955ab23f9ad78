// The pixel formats: one table entry a format, one singleton object a class id.
#pragma once

#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"

namespace ZImageTools {

// How the components of a texel are stored.
enum class ComponentKind { Unorm8, Unorm16, Half, Float, D24S8, Uint32 };
// Which colour channels the components stand for, in memory order.
enum class ChannelLayout { Luminance, Red, RGB, RGBA, BGRA, Depth };

struct PixelFormatDesc {
    ZUtils::UUID classId;
    const char* className;
    ComponentKind kind;
    ChannelLayout layout;
    uint32_t components;
    uint32_t bytesPerPixel;
};

inline constexpr uint32_t kPixelFormatCount = 16;

// The formats known, and the entry of a class id (null for an unknown one).
const PixelFormatDesc* pixelFormatTable(uint32_t* count);
const PixelFormatDesc* findPixelFormat(const ZUtils::UUID& classId);

// A unit value (clamped to 0..1) as the nearest 8-bit unsigned normalised one.
uint8_t unitToByte(float v);
// A texel as the 0xAARRGGBB colour of getPixel and setPixel, and back.
uint32_t texelToColour(const Texel& t);
Texel colourToTexel(uint32_t colour);

// What every pixel format does alike, over the texel access and the volume images its
// class gives: the 0xAARRGGBB colours of getPixel and setPixel, and a flat image over
// memory as a volume one slice deep.
template <class... Interfaces>
class PixelFormatBase : public ZUtils::Implement<PixelFormat, Interfaces...> {
public:
    uint32_t getPixel(Image* image, uint32_t x, uint32_t y) override
    {
        return texelToColour(this->readPixel(image, x, y));
    }
    void setPixel(Image* image, uint32_t x, uint32_t y, uint32_t colour) override
    {
        this->writePixel(image, x, y, colourToTexel(colour));
    }
    ZUtils::Result createImageOver(uint32_t width, uint32_t height, uint32_t rowPitch, void* memory,
                                   Image** image) override
    {
        return this->createVolumeImageOver(width, height, 1, rowPitch, rowPitch * height, memory, image);
    }
};

class PixelFormatImpl : public PixelFormatBase<> {
public:
    explicit PixelFormatImpl(const PixelFormatDesc& desc) : mDesc(desc) {}

    uint32_t getComponentCount() override { return mDesc.components; }
    bool hasAlpha() override;
    ZUtils::Result getClassId(ZUtils::UUID& classId) override;
    uint32_t getBitsPerPixel() override { return mDesc.bytesPerPixel * 8; }
    uint32_t getLayoutIndex() override;
    Texel readPixel(Image* image, uint32_t x, uint32_t y) override;
    void writePixel(Image* image, uint32_t x, uint32_t y, const Texel& texel) override;
    ZUtils::Result createImage(uint32_t width, uint32_t height, Image** image) override;
    ZUtils::Result createVolumeImageOver(uint32_t width, uint32_t height, uint32_t depth, uint32_t rowPitch,
                                         uint32_t depthPitch, void* memory, Image** image) override;
    ZUtils::Result createPixelStream(Image* image, uint32_t offset, PixelStream** stream) override;

    const PixelFormatDesc& desc() const { return mDesc; }
    // Converts `count` texels stored one after another from `p` on, to or from four
    // floats each.
    void loadTexels(const uint8_t* p, Texel* texels, uint32_t count) const;
    void storeTexels(uint8_t* p, const Texel* texels, uint32_t count) const;

private:
    // The address of texel (x, y), or null outside the image.
    uint8_t* texelAddress(Image* image, uint32_t x, uint32_t y);

    const PixelFormatDesc& mDesc;
};

// The class made for table entry `Index`: the singleton factory of its class id
// makes it with a default constructor.
template <uint32_t Index>
class PixelFormatClass : public PixelFormatImpl {
public:
    PixelFormatClass() : PixelFormatImpl(pixelFormatTable(nullptr)[Index]) {}
};

} // namespace ZImageTools
