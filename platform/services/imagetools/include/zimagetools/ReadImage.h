// The whole of an image source read into a new image of the source's pixel format and
// size.
//
//     ZUtils::Ptr<ZImageTools::Image> image = ZImageTools::readWholeImage(source.get());
#pragma once

#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"

namespace ZImageTools {

// Null without a source, when it has no pixel format, when the image cannot be made or
// when the read fails.
inline ZUtils::Ptr<Image> readWholeImage(Source* source)
{
    ZUtils::Ptr<PixelFormat> format;
    ZUtils::Ptr<Image> image;
    if (!source || ZUtils::failed(source->getPixelFormat(format.put())) || !format ||
        ZUtils::failed(format->createImage(source->getWidth(), source->getHeight(), image.put())) || !image ||
        ZUtils::failed(source->read(image.get(), 0, 0)))
        return nullptr;
    return image;
}

} // namespace ZImageTools
