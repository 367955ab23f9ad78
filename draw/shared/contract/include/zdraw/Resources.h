// The resources every draw device makes: the base of them all, buffers, render targets,
// textures, samplers, lights, vertex data, models and queries.
//
// Every create operation of the device gives the new object with one reference that its
// caller owns; every get operation that gives an object adds a reference. A resource
// holds its device. Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class Renderer;
class LightList;

using PixelFormat = ZImageTools::PixelFormat;
using Image = ZImageTools::Image;

class Resource : public ZUtils::Unknown {
public:
    Z_INTERFACE(Resource, ZUtils::Unknown, "{B205CF90-FC20-11D8-B851-0050DADF7A2A}");
    // The device that made the resource.
    virtual ZUtils::Result getRenderer(Renderer** renderer) = 0;
};

// A colour or depth surface of a pixel format.
class Buffer : public Resource {
public:
    Z_INTERFACE(Buffer, Resource, "{B205CF9C-FC20-11D8-B851-0050DADF7A2A}");
    virtual ZUtils::Result getFormat(PixelFormat** format) = 0;
    virtual ZUtils::Result getExtent(uint32_t& width, uint32_t& height) = 0;
    // (1, 1) in every driver.
    virtual ZUtils::Result getScale(float& x, float& y) = 0;
};

// A rectangle of a render target: x, y, width, height.
struct Viewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Viewport&) const = default;
};

// Colour and depth buffers drawn into together. The first buffer attached fixes the
// extent (and sets viewport and scissor to all of it); every later buffer must match.
class RenderTarget : public Resource {
public:
    Z_INTERFACE(RenderTarget, Resource, "{0CFB0E00-A44B-11DA-839E-00A0C9302C7B}");
    virtual ZUtils::Result getExtent(uint32_t& width, uint32_t& height) = 0;
    virtual ZUtils::Result attach(uint32_t kind, uint32_t index, Buffer* buffer) = 0;
    virtual ZUtils::Result getAttachment(uint32_t kind, uint32_t index, Buffer** buffer) = 0;
    // The number of colour attachment points.
    virtual uint32_t getMaxAttachments() = 0;
    // With alsoScissor set the scissor rectangle becomes the same.
    virtual ZUtils::Result setViewport(const Viewport& viewport, bool alsoScissor) = 0;
    virtual ZUtils::Result getViewport(Viewport& viewport) = 0;
    virtual ZUtils::Result setScissor(const Viewport& scissor) = 0;
    virtual ZUtils::Result getScissor(Viewport& scissor) = 0;
    virtual ZUtils::Result bindToContext(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) = 0;
    // The samples each pixel keeps while the target is drawn into. With 1 (the default)
    // drawing goes straight into the attached buffers; with more it goes into
    // multisampled buffers of the same formats, resolved (averaged) into the attached
    // colour buffers (and a depth texture; a plain depth buffer serves only the
    // target) when the target stops being current or another buffer is attached. A
    // count the device cannot draw falls back to the highest it can (1 where it has no
    // multisampling, and on the window's own target); 0 counts as 1. Gives the count
    // in force.
    virtual uint32_t setSampleCount(uint32_t samples) = 0;
    virtual uint32_t getSampleCount() = 0;
};

class TextureBase : public Resource {
public:
    Z_INTERFACE(TextureBase, Resource, "{B205CFA1-FC20-11D8-B851-0050DADF7A2A}");
    virtual uint32_t getLevelCount() = 0;
    // A texture of the same kind with more mip levels.
    virtual ZUtils::Result deriveTexture(uint32_t levelCount, TextureBase** texture) = 0;
    // Commits pending texel uploads.
    virtual ZUtils::Result flushUpload() = 0;
    virtual ZUtils::Result getFormat(PixelFormat** format) = 0;
};

class Texture : public TextureBase {
public:
    Z_INTERFACE(Texture, TextureBase, "{B205CF95-FC20-11D8-B851-0050DADF7A2A}");
    // An image of the level's extent in the texture's format to write texels into.
    virtual ZUtils::Result lockLevel(uint32_t level, Image** image) = 0;
    virtual ZUtils::Result unlockLevel(uint32_t level, bool upload) = 0;
    virtual ZUtils::Result readLevel(uint32_t level, Image** image) = 0;
    // The extent shifted right by the level, at least 1.
    virtual ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) = 0;
    virtual ZUtils::Result copyFrom(TextureBase* source) = 0;
};

class RenderTexture : public Texture {
public:
    Z_INTERFACE(RenderTexture, Texture, "{B205CF9E-FC20-11D8-B851-0050DADF7A2A}");
    // The level as a buffer that a render target can attach.
    virtual ZUtils::Result getLevelBuffer(uint32_t level, Buffer** buffer) = 0;
};

class VolumeTexture : public TextureBase {
public:
    Z_INTERFACE(VolumeTexture, TextureBase, "{B205CF96-FC20-11D8-B851-0050DADF7A2A}");
    virtual ZUtils::Result lockLevel(uint32_t level, Image** image) = 0;
    virtual ZUtils::Result unlockLevel(uint32_t level, bool upload) = 0;
    virtual ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth) = 0;
    virtual ZUtils::Result copyFrom(TextureBase* source) = 0;
};

// Faces are 0 to 5.
class CubeTexture : public TextureBase {
public:
    Z_INTERFACE(CubeTexture, TextureBase, "{B205CF97-FC20-11D8-B851-0050DADF7A2A}");
    virtual ZUtils::Result lockLevel(uint32_t face, uint32_t level, Image** image) = 0;
    virtual ZUtils::Result unlockLevel(uint32_t face, uint32_t level, bool upload) = 0;
    virtual ZUtils::Result readLevel(uint32_t face, uint32_t level, Image** image) = 0;
    virtual ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) = 0;
    virtual ZUtils::Result copyFrom(TextureBase* source) = 0;
};

class CubeRenderTexture : public CubeTexture {
public:
    Z_INTERFACE(CubeRenderTexture, CubeTexture, "{B205CF9F-FC20-11D8-B851-0050DADF7A2A}");
    virtual ZUtils::Result getLevelBuffer(uint32_t face, uint32_t level, Buffer** buffer) = 0;
};

class TextureArray : public TextureBase {
public:
    Z_INTERFACE(TextureArray, TextureBase, "{B205CFA3-FC20-11D8-B851-0050DADF7A2A}");
    virtual ZUtils::Result lockLevel(uint32_t level, uint32_t element, Image** image) = 0;
    virtual ZUtils::Result unlockLevel(uint32_t level, uint32_t element, bool upload) = 0;
    virtual ZUtils::Result readLevel(uint32_t level, uint32_t element, Image** image) = 0;
    virtual ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) = 0;
};

class RenderTextureArray : public TextureArray {
public:
    Z_INTERFACE(RenderTextureArray, TextureArray, "{588FFAE6-605C-11DB-8F56-0003C923BD89}");
    virtual ZUtils::Result getLevelBuffer(uint32_t level, uint32_t element, Buffer** buffer) = 0;
};

// How a texture is read by a shader.
class Sampler : public Resource {
public:
    Z_INTERFACE(Sampler, Resource, "{B205CF94-FC20-11D8-B851-0050DADF7A2A}");
    // Null unbinds.
    virtual ZUtils::Result setTexture(TextureBase* texture) = 0;
    virtual ZUtils::Result getTexture(TextureBase** texture) = 0;
    virtual ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) = 0;
    virtual ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) = 0;
    // Clamped to the device's maximum.
    virtual ZUtils::Result setMaxAnisotropy(uint32_t anisotropy) = 0;
    virtual uint32_t getMaxAnisotropy() = 0;
    virtual ZUtils::Result setAddressMode(uint32_t u, uint32_t v, uint32_t w) = 0;
    virtual ZUtils::Result getAddressMode(uint32_t& u, uint32_t& v, uint32_t& w) = 0;
    virtual ZUtils::Result setBorderColor(float red, float green, float blue, float alpha) = 0;
    virtual ZUtils::Result getBorderColor(float& red, float& green, float& blue, float& alpha) = 0;
};

// A point or spot light. A new light is enabled, at (0,0,0), pointing along (0,0,1),
// white, with range 1000, angles 0, attenuation (1,0,0) and falloff 0.5.
class Light : public Resource {
public:
    Z_INTERFACE(Light, Resource, "{B205CF93-FC20-11D8-B851-0050DADF7A2A}");
    virtual uint32_t getKind() = 0;
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    virtual ZUtils::Result setPosition(float x, float y, float z) = 0;
    virtual ZUtils::Result getPosition(float& x, float& y, float& z) = 0;
    virtual ZUtils::Result setDirection(float x, float y, float z) = 0;
    virtual ZUtils::Result getDirection(float& x, float& y, float& z) = 0;
    virtual ZUtils::Result setColor(float red, float green, float blue) = 0;
    virtual ZUtils::Result getColor(float& red, float& green, float& blue) = 0;
    virtual ZUtils::Result setRange(float range) = 0;
    virtual float getRange() = 0;
    virtual ZUtils::Result setSpotInnerAngle(float angle) = 0;
    virtual float getSpotInnerAngle() = 0;
    virtual ZUtils::Result setSpotOuterAngle(float angle) = 0;
    virtual float getSpotOuterAngle() = 0;
    // Constant, linear and quadratic factors.
    virtual ZUtils::Result setAttenuation(float constant, float linear, float quadratic) = 0;
    virtual ZUtils::Result getAttenuation(float& constant, float& linear, float& quadratic) = 0;
    virtual ZUtils::Result setSpotFalloff(float falloff) = 0;
    virtual float getSpotFalloff() = 0;
    // The light as a list of itself, where the driver supports it.
    virtual ZUtils::Result asLightList(LightList** list) = 0;
};

class LightList : public Resource {
public:
    Z_INTERFACE(LightList, Resource, "{B205CF9B-FC20-11D8-B851-0050DADF7A2A}");
    virtual uint32_t getLightCount() = 0;
    virtual ZUtils::Result getLight(uint32_t index, Light** light) = 0;
    virtual ZUtils::Result addLight(Light* light) = 0;
    // True when the light was listed and one occurrence is now removed.
    virtual bool removeLight(Light* light) = 0;
    virtual ZUtils::Result removeAllLights() = 0;
};

class OcclusionQuery : public Resource {
public:
    Z_INTERFACE(OcclusionQuery, Resource, "{0E7D7900-DA72-11D9-839E-00A0C9302C7B}");
    virtual ZUtils::Result begin() = 0;
    virtual ZUtils::Result end() = 0;
    // The count of samples that passed.
    virtual uint32_t getResult() = 0;
};

class ComputeModel : public Resource {
public:
    Z_INTERFACE(ComputeModel, Resource, "{C3AE4883-EE68-11DF-A76F-90FBA6984601}");
    virtual ZUtils::Result setGroupCount(uint32_t x, uint32_t y, uint32_t z) = 0;
    virtual ZUtils::Result getGroupCount(uint32_t& x, uint32_t& y, uint32_t& z) = 0;
};

} // namespace ZDraw
