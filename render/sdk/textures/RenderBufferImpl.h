// The render buffers: "ZRender::CRenderBuffer" (a surface of its own, fixed or
// relative to the render context, stored form version 2), the level buffers of render
// textures ("ZRender::RenderTextureBufferImpl", version 1) and the colour and depth
// buffers of the draw device's default render target (version 1).
#pragma once

#include <stdint.h>

#include <map>
#include <utility>

#include "ShaderSupport.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderBuffer.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

// The size of a relative surface: the context's extent times the scale, truncated,
// then squared (8, else 4) and rounded to a power of two (2, else 1).
void scaledExtent(int32_t width, int32_t height, float scale, uint32_t options, uint32_t& outWidth,
                  uint32_t& outHeight);
// The size of a texture's device surfaces: its own, or with a scale above 0 the render
// context's extent scaled as above; kFailure when that needs a context extent there is
// none of.
ZUtils::Result textureExtent(RenderContext* context, uint32_t width, uint32_t height, float scale, uint32_t options,
                             uint32_t& outWidth, uint32_t& outHeight);

// A drawn texture's extent as it is stored: its own, or with a scale above 0 the render
// context's scaled after the options.
struct TextureExtent {
    uint16_t x = 0;
    uint16_t y = 0;
    float scale = 0.0f;
    uint32_t options = 0;

    // Its own extent in place of a scale.
    void setOwn(uint32_t width, uint32_t height)
    {
        x = uint16_t(width);
        y = uint16_t(height);
        scale = 0.0f;
    }
    template <class T>
    void getOwn(T& width, T& height) const
    {
        width = x;
        height = y;
    }
    // The size of the device surfaces in the context (textureExtent).
    ZUtils::Result resolve(RenderContext* context, uint32_t& width, uint32_t& height) const
    {
        return textureExtent(context, x, y, scale, options, width, height);
    }
};

// Posts the buffer-changed message with the buffer as sender.
void postBufferChanged(RenderBuffer* buffer);

class RenderBufferImpl final : public ZUtils::ImplementAggregatable<RenderBuffer, ZIO::Persistent, ZMessage::Receiver> {
public:
    explicit RenderBufferImpl(ZUtils::Unknown* outer);
    ~RenderBufferImpl() override;

    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    ZUtils::Result setExtent(int32_t width, int32_t height) override;
    ZUtils::Result getExtent(int32_t& width, int32_t& height) override;
    ZUtils::Result setExtentScale(float scale) override;
    float getExtentScale() override { return mExtentScale; }
    ZUtils::Result setScaleOptions(uint32_t options) override;
    uint32_t getScaleOptions() override { return mScaleOptions; }
    ZUtils::Result getDrawBuffer(ZDraw::Renderer* device, RenderContext* context, ZDraw::Buffer** out) override;
    ZUtils::Result invalidate() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    // A surface of one extent and the render-context owner that last asked for it.
    struct ExtentSurface {
        ZUtils::Ptr<ZDraw::Buffer> buffer; // null: a failed creation, not retried until invalidate
        ZUtils::Unknown* owner = nullptr;
    };

    // A context that now asks for another extent has been resized: the surfaces its
    // owner asked for before are dropped, so that resizes do not pile up surfaces.
    void dropResizedSurfaces(ZUtils::Unknown* owner, const std::pair<int32_t, int32_t>& kept);

    ZUtils::UUID mFormatId;
    uint16_t mExtentX = 0;
    uint16_t mExtentY = 0;
    float mExtentScale = 1.0f;
    uint32_t mScaleOptions = 0;
    std::map<std::pair<int32_t, int32_t>, ExtentSurface> mByExtent;
    std::map<ZUtils::Unknown*, ZUtils::Ptr<ZDraw::Buffer>> mByOwner;
};

// A level buffer of a render texture (`Texture`: RenderTexture or RenderCubeTexture):
// its format and extent are the texture's, so those operations are refused; it keeps
// the texture it belongs to and its level in the texture.
template <class Buffer, class Texture>
class TextureLevelBuffer : public ZUtils::ImplementAggregatable<Buffer, ZIO::Persistent> {
public:
    using ZUtils::ImplementAggregatable<Buffer, ZIO::Persistent>::ImplementAggregatable;

    ZUtils::Result setFormat(ZImageTools::PixelFormat*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getFormat(ZImageTools::PixelFormat**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setExtent(int32_t, int32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setExtentScale(float) override { return ZUtils::kNotImplemented; }
    float getExtentScale() override { return 1.0f; }
    ZUtils::Result setScaleOptions(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getScaleOptions() override { return 0; }
    ZUtils::Result invalidate() override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ZUtils::Result setTexture(Texture* texture) override
    {
        mTexture = texture;
        mOwner = nullptr;
        modified();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getTexture(Texture** out) override
    {
        *out = ZUtils::Ptr<Texture>(texture()).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setLevel(uint32_t level) override
    {
        mLevel = level;
        modified();
        return ZUtils::kSuccess;
    }
    uint32_t getLevel() override { return mLevel; }

    // A level buffer refers to the texture that holds it without holding it (the
    // texture holds its level buffers; both holding would keep both for ever): a
    // reference to that texture it was given or read is dropped here. The texture
    // unbinds it when it goes.
    void bindOwner(Texture* texture)
    {
        mOwner = texture;
        if (mTexture.get() == texture)
            mTexture = nullptr;
    }
    void unbindOwner(Texture* texture)
    {
        if (mOwner == texture)
            mOwner = nullptr;
    }

protected:
    Texture* texture() const { return mTexture ? mTexture.get() : mOwner; }
    void modified() { markModified(static_cast<Buffer*>(this)); }

    // The texture ("tex"). Read straight into place: the stored texture is delivered
    // there once it is loaded, which on a loading queue is after this call.
    ZUtils::Result codeTexture(ZIO::Codec* codec)
    {
        constexpr uint32_t kStoredObjectFlags = 1;
        ZUtils::Result result = ZUtils::kSuccess;
        if (codec->isReading()) {
            mTexture = nullptr;
            mOwner = nullptr;
            result = codec->codeObject("tex", nullptr, Texture::kIID, mTexture.putVoid(), kStoredObjectFlags);
        } else {
            Texture* stored = texture();
            result =
                codec->codeObject("tex", nullptr, Texture::kIID, reinterpret_cast<void**>(&stored), kStoredObjectFlags);
        }
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    }

    uint32_t mLevel = 0;

private:
    ZUtils::Ptr<Texture> mTexture;
    Texture* mOwner = nullptr;
};

class RenderTextureBufferImpl final : public TextureLevelBuffer<RenderTextureBuffer, RenderTexture> {
public:
    explicit RenderTextureBufferImpl(ZUtils::Unknown* outer) : TextureLevelBuffer(outer) {}

    ZUtils::Result getExtent(int32_t& width, int32_t& height) override;
    ZUtils::Result getDrawBuffer(ZDraw::Renderer* device, RenderContext* context, ZDraw::Buffer** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
};

class RenderCubeTextureBufferImpl final : public TextureLevelBuffer<RenderCubeTextureBuffer, RenderCubeTexture> {
public:
    explicit RenderCubeTextureBufferImpl(ZUtils::Unknown* outer) : TextureLevelBuffer(outer) {}

    ZUtils::Result getExtent(int32_t&, int32_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getDrawBuffer(ZDraw::Renderer* device, RenderContext* context, ZDraw::Buffer** out) override;

    ZUtils::Result setFace(uint32_t face) override;
    uint32_t getFace() override { return mFace; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    uint32_t mFace = 0;
};

// A buffer of the draw device's default render target: attachment (kind, 0).
class DefaultBufferImpl : public ZUtils::ImplementAggregatable<RenderBuffer, ZIO::Persistent> {
public:
    DefaultBufferImpl(ZUtils::Unknown* outer, uint32_t kind) : ImplementAggregatable(outer), mKind(kind) {}

    ZUtils::Result setFormat(ZImageTools::PixelFormat*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    ZUtils::Result setExtent(int32_t, int32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getExtent(int32_t& width, int32_t& height) override;
    ZUtils::Result setExtentScale(float) override { return ZUtils::kNotImplemented; }
    float getExtentScale() override { return 0.0f; }
    ZUtils::Result setScaleOptions(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getScaleOptions() override { return 0; }
    ZUtils::Result getDrawBuffer(ZDraw::Renderer* device, RenderContext* context, ZDraw::Buffer** out) override;
    ZUtils::Result invalidate() override;

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // The attachment of the default target of `device` (or the texture manager's).
    ZUtils::Result attachment(ZDraw::Renderer* device, ZDraw::Buffer** out);

    uint32_t mKind;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
};

class ColorBufferImpl final : public DefaultBufferImpl {
public:
    explicit ColorBufferImpl(ZUtils::Unknown* outer) : DefaultBufferImpl(outer, 0) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

class DepthBufferImpl final : public DefaultBufferImpl {
public:
    explicit DepthBufferImpl(ZUtils::Unknown* outer) : DefaultBufferImpl(outer, 1) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

} // namespace ZRender
