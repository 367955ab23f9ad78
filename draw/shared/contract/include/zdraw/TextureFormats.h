// Which pixel formats a device's textures can have: block-compressed formats (DXT5)
// need the device's support. A device that does not answer this interface can use
// none of them.
//
//     ZUtils::Ptr<ZDraw::TextureFormatSupport> support;
//     bool compressedMaps = ZUtils::succeeded(support.query(device)) && support->canUseFormat(dxt5);
#pragma once

#include "zdraw/Resources.h"

namespace ZDraw {

class TextureFormatSupport : public ZUtils::Unknown {
public:
    Z_INTERFACE(TextureFormatSupport, ZUtils::Unknown, "{5B0E7D52-3C1A-4F3E-9D0B-7A6C2E84F1D9}");
    // Whether textures made in the format hold it as it is (not another format).
    virtual bool canUseFormat(PixelFormat* format) = 0;
};

} // namespace ZDraw
