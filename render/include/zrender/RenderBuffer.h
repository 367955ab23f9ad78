// Render buffers: persistent descriptions of the colour and depth surfaces that render
// targets attach. A buffer has a pixel format (a pixel-format class id) and an extent
// that is either fixed or a multiple of the extent of the render context that draws;
// the draw device makes the real surfaces on first use.
//
//     ZRender::CRenderBuffer depth;
//     depth->setFormat(depthFormat.get());
//     depth->setExtentScale(0.5f);                  // half the context's extent
//     target->attach(ZRender::kDepthAttachment, 0, depth.get());
//
// Dropping a buffer's surfaces (invalidate, a setting change, or the draw device giving
// up its objects) posts a message of type kBufferChangedMessage about
// RenderBuffer::kIID with the buffer as sender: render targets holding the buffer drop
// their device render targets.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Buffer;
class Renderer;
} // namespace ZDraw

namespace ZImageTools {
class PixelFormat;
}

namespace ZRender {

class RenderContext;
class RenderCubeTexture;
class RenderTexture;

inline constexpr uint32_t kBufferChangedMessage = 1;

// Scale options of a relative extent (w, h), shared with render textures.
inline constexpr uint32_t kScalePowerOfTwoAbove = 1; // each becomes the power of two above it
inline constexpr uint32_t kScalePowerOfTwoBelow = 2; // each becomes the power of two not above it
inline constexpr uint32_t kScaleSquareLarger = 4;    // both become the larger
inline constexpr uint32_t kScaleSquareSmaller = 8;   // both become the smaller
inline constexpr uint32_t kScalePerOwner = 16;       // one surface per render-context owner

class RenderBuffer : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderBuffer, ZUtils::Unknown, "{8D7F677C-AF8D-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setFormat(ZImageTools::PixelFormat* format) = 0;
    virtual ZUtils::Result getFormat(ZImageTools::PixelFormat** out) = 0;
    // A fixed extent (the scale becomes 0).
    virtual ZUtils::Result setExtent(int32_t width, int32_t height) = 0;
    // kFailure while the extent is relative.
    virtual ZUtils::Result getExtent(int32_t& width, int32_t& height) = 0;
    // Above 0: the extent is the render context's times the scale.
    virtual ZUtils::Result setExtentScale(float scale) = 0;
    virtual float getExtentScale() = 0;
    virtual ZUtils::Result setScaleOptions(uint32_t options) = 0;
    virtual uint32_t getScaleOptions() = 0;
    // The device surface for this device and context, with a reference.
    virtual ZUtils::Result getDrawBuffer(ZDraw::Renderer* device, RenderContext* context, ZDraw::Buffer** out) = 0;
    // Drops the device surfaces.
    virtual ZUtils::Result invalidate() = 0;
};

// One mip level of a render texture as a render buffer.
class RenderTextureBuffer : public RenderBuffer {
public:
    Z_INTERFACE(RenderTextureBuffer, RenderBuffer, "{C119BE3A-B040-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setTexture(RenderTexture* texture) = 0;
    virtual ZUtils::Result getTexture(RenderTexture** out) = 0;
    virtual ZUtils::Result setLevel(uint32_t level) = 0;
    virtual uint32_t getLevel() = 0;
};

// One face and mip level of a render cube texture as a render buffer.
class RenderCubeTextureBuffer : public RenderBuffer {
public:
    Z_INTERFACE(RenderCubeTextureBuffer, RenderBuffer, "{9E894C9D-57DC-11DC-8658-001BFC65C205}");

    virtual ZUtils::Result setTexture(RenderCubeTexture* texture) = 0;
    virtual ZUtils::Result getTexture(RenderCubeTexture** out) = 0;
    virtual ZUtils::Result setFace(uint32_t face) = 0;
    virtual uint32_t getFace() = 0;
    virtual ZUtils::Result setLevel(uint32_t level) = 0;
    virtual uint32_t getLevel() = 0;
};

class CRenderBuffer : public ZUtils::Ptr<RenderBuffer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{19218076-AF8E-11DA-8F00-000FEAE922AD}");
    CRenderBuffer() : Ptr(kCLSID) {}
};

class CRenderTextureBuffer : public ZUtils::Ptr<RenderTextureBuffer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0FF51D62-B03F-11DA-8F00-000FEAE922AD}");
    CRenderTextureBuffer() : Ptr(kCLSID) {}
};

// The colour and the depth buffer of the draw device's own default render target.
class CRenderCubeTextureBuffer : public ZUtils::Ptr<RenderCubeTextureBuffer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{1E813691-57DE-11DC-8658-001BFC65C205}");
    CRenderCubeTextureBuffer() : Ptr(kCLSID) {}
};

class CDefaultColorBuffer : public ZUtils::Ptr<RenderBuffer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{98058738-CD2A-11DD-8658-001BFC65C205}");
    CDefaultColorBuffer() : Ptr(kCLSID) {}
};

class CDefaultDepthBuffer : public ZUtils::Ptr<RenderBuffer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9936B7B8-CD2A-11DD-8658-001BFC65C205}");
    CDefaultDepthBuffer() : Ptr(kCLSID) {}
};

} // namespace ZRender
