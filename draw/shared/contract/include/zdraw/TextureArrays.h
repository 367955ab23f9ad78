// Texture arrays on a device without the Direct3D 10 or 11 interfaces (the OpenGL
// device): the device makes render texture arrays, whose elements are drawn into one
// at a time (each element's level as a buffer that a render target attaches) and read
// by a shader through one sampler. A device without texture arrays does not answer
// this interface.
//
//     ZUtils::Ptr<ZDraw::TextureArrayRenderer> arrays;
//     if (ZUtils::succeeded(arrays.query(device)))
//         arrays->createRenderTextureArray(format, 256, 256, 1, 4, array.put());
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"

namespace ZDraw {

class TextureArrayRenderer : public ZUtils::Unknown {
public:
    Z_INTERFACE(TextureArrayRenderer, ZUtils::Unknown, "{FC57E6BD-8AD9-4E58-9587-280EC35AF56C}");
    // `count` elements of width x height with `levels` mip levels (0: one).
    virtual ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                    uint32_t levels, uint32_t count, RenderTextureArray** array) = 0;
};

} // namespace ZDraw
