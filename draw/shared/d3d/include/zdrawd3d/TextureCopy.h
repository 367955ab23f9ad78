// The check whether one texture may be copied into another: same pixel format and
// shape, block-compressed destinations from their block-sized integer sources, or other
// formats of equal texel layout.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// What a texture copy compares: level-0 extent, slices (a volume's depth, else 1) and
// level count.
struct CopyShape {
    uint32_t width;
    uint32_t height;
    uint32_t slices;
    uint32_t levels;
};

// kSuccess when the source may be copied whole into the destination; failures are
// logged and give kFailure.
ZUtils::Result checkCopyCompatible(PixelFormat* sourceFormat, const CopyShape& source, PixelFormat* ownFormat,
                                   const CopyShape& own);

// Copies a whole texture of the driver into `target` once the copy check passes (the
// source's format and shape against `targetFormat` and `to`). `own` is the source as
// the driver's texture, null for a foreign one: such a copy fails after the check.
template <class Api, class OwnTexture>
ZUtils::Result copyWholeTexture(typename Api::Renderer* renderer, TextureBase* source, OwnTexture* own,
                                PixelFormat* targetFormat, const CopyShape& to, typename Api::DeviceResource* target)
{
    if (renderer == nullptr || source == nullptr) {
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<PixelFormat> sourceFormat;
    source->getFormat(sourceFormat.put());
    CopyShape from{0, 0, 0, source->getLevelCount()};
    if (own != nullptr) {
        own->copyExtent(from.width, from.height, from.slices);
    }
    if (const ZUtils::Result compatible = checkCopyCompatible(sourceFormat.get(), from, targetFormat, to);
        ZUtils::failed(compatible)) {
        return compatible;
    }
    auto* issuer = Api::issuer(renderer);
    if (issuer == nullptr || own == nullptr || target == nullptr || own->getShaderView() == nullptr) {
        return ZUtils::kFailure;
    }
    issuer->CopyResource(target, own->getResource());
    return ZUtils::kSuccess;
}

} // namespace ZDraw
