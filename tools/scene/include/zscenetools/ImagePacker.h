// The image packer: places several images into one atlas image without overlap,
// keeping a margin around each, and composes the atlas in a given pixel format.
//
//     ZScene::CImagePacker packer;
//     packer->setMargin(4);
//     ZUtils::Ptr<ZImageTools::Image> atlas;
//     packer->pack(atlas.put(), format, ZMath::Vec2<unsigned>(4096, 4096), count, placements, images);
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZImageTools {
class Image;
class PixelFormat;
} // namespace ZImageTools

namespace ZScene {

class ImagePacker : public ZUtils::Unknown {
public:
    Z_INTERFACE(ImagePacker, ZUtils::Unknown, "{48FBED98-C434-11DB-B0AA-00FF11E0B59E}");

    // The gap kept free around every placed image, in texels (default 0).
    virtual uint32_t getMargin() = 0;
    virtual ZUtils::Result setMargin(uint32_t margin) = 0;
    // The packer has no options: kNotImplemented.
    virtual ZUtils::Result getOption(uint32_t option, uint32_t& value) = 0;
    virtual ZUtils::Result setOption(uint32_t option, uint32_t value) = 0;
    // Places the images in the smallest power-of-two square atlas (no larger than
    // `maximum`) they fit into, writes each one's top-left texel to `placements` and
    // composes the atlas (background transparent black) in `format`. 0, or kFailure
    // when they do not fit.
    virtual ZUtils::Result pack(ZImageTools::Image** atlas, ZImageTools::PixelFormat* format,
                                const ZMath::Vec2<unsigned>& maximum, uint32_t count, ZMath::Vec2<unsigned>* placements,
                                ZImageTools::Image* const* images) = 0;
};

class CImagePacker : public ZUtils::Ptr<ImagePacker> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{693B965A-C43C-11DB-B0AA-00FF11E0B59E}");
    CImagePacker() : Ptr(kCLSID) {}
};

} // namespace ZScene
