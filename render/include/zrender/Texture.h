// Render-layer textures: objects that stand between stored or drawn images and the
// draw device. Whoever draws with one asks it for the device sampler that carries its
// texels; the texture makes its device objects on first use.
//
//     ZUtils::Ptr<ZDraw::Sampler> sampler;
//     texture->getDrawTexture(device, context, sampler.put());
//     device->setSampler(diffuseMapSymbol, 0, sampler.get());
//
// A render texture is drawn into by the program and then sampled; a double-buffered
// one is drawn into through its back image while its front image is sampled, and flip
// exchanges the two.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Buffer;
class Renderer;
class Sampler;
} // namespace ZDraw

namespace ZImageTools {
class Image;
class PixelFormat;
} // namespace ZImageTools

namespace ZIO {
class MediaObject;
}

namespace ZRender {

class RenderBuffer;
class RenderContext;
class Renderable;

class Texture : public ZUtils::Unknown {
public:
    Z_INTERFACE(Texture, ZUtils::Unknown, "{151814F8-BF78-11D8-808F-000102AC7283}");

    // Sampler settings, passed on to the device sampler once it exists (filter and
    // address-mode codes of the draw device).
    virtual ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) = 0;
    virtual ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) = 0;
    virtual ZUtils::Result setAnisotropy(uint32_t anisotropy) = 0;
    virtual uint32_t getAnisotropy() = 0;
    virtual ZUtils::Result setWrap(uint32_t x, uint32_t y) = 0;
    virtual ZUtils::Result getWrap(uint32_t& x, uint32_t& y) = 0;
    virtual ZUtils::Result setBorderColor(const ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result getBorderColor(ZDraw::Vec4f& color) = 0;
    // The device sampler carrying the texture (with a reference), made on first use.
    virtual ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) = 0;
    virtual ZUtils::Result getFormat(ZImageTools::PixelFormat** out) = 0;
    // Makes the device objects again.
    virtual ZUtils::Result recreate(RenderContext* context) = 0;
    virtual ZUtils::Result setUnorderedAccess(bool on) = 0;
    virtual bool getUnorderedAccess() = 0;
};

class RenderTexture : public Texture {
public:
    Z_INTERFACE(RenderTexture, Texture, "{8D7F677D-AF8D-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setFormat(ZImageTools::PixelFormat* format) = 0;
    virtual ZUtils::Result setExtent(int32_t width, int32_t height) = 0;
    virtual ZUtils::Result getExtent(int32_t& width, int32_t& height) = 0;
    virtual ZUtils::Result setExtentScale(float scale) = 0;
    virtual float getExtentScale() = 0;
    virtual ZUtils::Result setScaleOptions(uint32_t options) = 0;
    virtual uint32_t getScaleOptions() = 0;
    virtual ZUtils::Result setLevels(uint32_t levels) = 0;
    virtual uint32_t getLevels() = 0;
    virtual ZUtils::Result setDoubleBuffered(bool on) = 0;
    virtual bool isDoubleBuffered() = 0;
    // Exchanges the front and back images for the render context.
    virtual ZUtils::Result flip(RenderContext* context) = 0;
    virtual ZUtils::Result getBuffer(uint32_t level, RenderBuffer** out) = 0;
    virtual ZUtils::Result getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level,
                                              ZDraw::Buffer** out) = 0;
    virtual ZUtils::Result releaseDrawObjects() = 0;
};

// A render texture of six square faces (0 to 5 in the draw device's order), each with
// its levels drawn into through level buffers.
class RenderCubeTexture : public Texture {
public:
    Z_INTERFACE(RenderCubeTexture, Texture, "{B145EC15-CCF5-11D9-8001-000EA6B57523}");

    virtual ZUtils::Result setFormat(ZImageTools::PixelFormat* format) = 0;
    virtual ZUtils::Result setEdge(uint16_t edge) = 0;
    virtual uint16_t getEdge() = 0;
    virtual ZUtils::Result setLevels(uint32_t levels) = 0;
    virtual uint32_t getLevels() = 0;
    virtual ZUtils::Result setDoubleBuffered(bool on) = 0;
    virtual bool isDoubleBuffered() = 0;
    virtual ZUtils::Result flip() = 0;
    virtual ZUtils::Result getBuffer(uint32_t level, uint32_t face, RenderBuffer** out) = 0;
    virtual ZUtils::Result getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level,
                                              uint32_t face, ZDraw::Buffer** out) = 0;
    virtual ZUtils::Result releaseDrawObjects() = 0;
};

// A texture whose contents are a renderable drawn into it at run time: every frame
// while update is set, else once after invalidate.
class SimpleRenderTexture : public Texture {
public:
    Z_INTERFACE(SimpleRenderTexture, Texture, "{1762D6F8-BF78-11D8-808F-000102AC7283}");

    virtual ZUtils::Result setFormat(ZImageTools::PixelFormat* format) = 0;
    // A fixed size (scaling off).
    virtual ZUtils::Result setExtent(uint32_t width, uint32_t height) = 0;
    virtual ZUtils::Result getExtent(uint32_t& width, uint32_t& height) = 0;
    // Above 0: the size follows the render context's extent times the scale.
    virtual ZUtils::Result setExtentScale(float scale, uint32_t options) = 0;
    virtual float getExtentScale() = 0;
    virtual uint32_t getScaleOptions() = 0;
    virtual ZUtils::Result setUpdate(bool on) = 0;
    virtual bool getUpdate() = 0;
    // The colour cleared to before each drawing.
    virtual ZUtils::Result setColor(const ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result getColor(ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result setNode(Renderable* node) = 0;
    virtual ZUtils::Result getNode(Renderable** out) = 0;
    // Draws again at the next chance.
    virtual ZUtils::Result invalidate() = 0;
    // Draws the node into the texture now.
    virtual ZUtils::Result renderNow(ZDraw::Renderer* device) = 0;
    // Level 0 as drawn (null, with success, before the texture exists).
    virtual ZUtils::Result readPixels(ZImageTools::Image** out) = 0;
};

class CSimpleRenderTexture : public ZUtils::Ptr<SimpleRenderTexture> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0E8EDF92-BA64-11DA-8F00-000FEAE922AD}");
    CSimpleRenderTexture() : Ptr(kCLSID) {}
};

// A texture whose contents change while the program runs: it updates itself before
// each drawing that samples it.
class DynamicTexture : public ZUtils::Unknown {
public:
    Z_INTERFACE(DynamicTexture, ZUtils::Unknown, "{6A0EC7FC-CEB2-11DE-818B-001167000000}");

    virtual ZUtils::Result update(RenderContext* context, ZDraw::Renderer* device) = 0;
};

// A texture whose mip levels are stored media objects (images), loaded level by level.
class MipMapTexture : public Texture {
public:
    Z_INTERFACE(MipMapTexture, Texture, "{B145EC19-CCF5-11D9-8001-000EA6B57523}");

    virtual ZUtils::Result getExtent(uint32_t& width, uint32_t& height) = 0;
    virtual ZUtils::Result setLevelCount(uint32_t count) = 0;
    virtual uint32_t getLevelCount() = 0;
    virtual ZUtils::Result setLevel(uint32_t index, ZIO::MediaObject* media) = 0;
    virtual ZUtils::Result getLevel(uint32_t index, ZIO::MediaObject** out) = 0;
    virtual ZUtils::Result setFirstLoadLevel(uint32_t index) = 0;
    virtual uint32_t getFirstLoadLevel() = 0;
    virtual ZUtils::Result setMinLevel(uint32_t level) = 0;
    virtual uint32_t getMinLevel() = 0;
    // Textures of higher priority get detail first and lose it last.
    virtual ZUtils::Result setPriority(uint32_t priority) = 0;
    virtual uint32_t getPriority() = 0;
    // Starts loading a device texture whose finest level is `level` (the texture
    // manager's way to move a texture finer or coarser); kLevelChangePending while
    // another change is under way.
    virtual ZUtils::Result setBaseLevel(uint32_t level) = 0;
    // The finest level of the device texture in use; kNoLevelLoaded before the first
    // load has completed.
    virtual uint32_t getLoadedLevel() = 0;
};

inline constexpr uint32_t kNoLevelLoaded = 0xFFFF;

// A mip-map texture of six faces (0 to 5 in the draw device's order), each with its
// own levels; setLevel and getLevel answer kNotImplemented.
class CubeTexture : public MipMapTexture {
public:
    Z_INTERFACE(CubeTexture, MipMapTexture, "{6DD9C03B-49B8-11DC-8658-001BFC65C205}");

    virtual ZUtils::Result setFaceLevel(uint32_t face, uint32_t index, ZIO::MediaObject* media) = 0;
    virtual ZUtils::Result getFaceLevel(uint32_t face, uint32_t index, ZIO::MediaObject** out) = 0;
};

class CMipMapTexture : public ZUtils::Ptr<MipMapTexture> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F640256E-4FDD-4995-AFD0-7A9439A190D4}");
    CMipMapTexture() : Ptr(kCLSID) {}
};

class CCubeTexture : public ZUtils::Ptr<CubeTexture> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6DD9C03C-49B8-11DC-8658-001BFC65C205}");
    CCubeTexture() : Ptr(kCLSID) {}
};

class CRenderCubeTexture : public ZUtils::Ptr<RenderCubeTexture> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B145EC16-CCF5-11D9-8001-000EA6B57523}");
    CRenderCubeTexture() : Ptr(kCLSID) {}
};

class CRenderTexture : public ZUtils::Ptr<RenderTexture> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{92B76830-BF84-11D8-808F-000102AC7283}");
    CRenderTexture() : Ptr(kCLSID) {}
};

} // namespace ZRender
