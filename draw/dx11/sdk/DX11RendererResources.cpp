// The device's creation of vertex arrays, models, samplers and textures.
#include "DX11Model.h"
#include "DX11RendererImpl.h"
#include "DX11Sampler.h"
#include "DX11Texture.h"
#include "DX11VertexArray.h"

namespace ZDraw {

// The caller receives the one reference that detach gives up, and has to release it. A failed
// allocation leaves null in the output.
ZUtils::Result DX11RendererImpl::createVertexArray(uint32_t usage, VertexArray** array) {
    *array = ZUtils::make<DX11VertexArray>(this, usage).detach();
    return *array != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

// The output is cleared first, so a rejected vertex array or primitive type leaves null and not an
// old pointer. Both checks come before the model is made.
ZUtils::Result DX11RendererImpl::createModel(uint32_t usage, uint32_t primitiveType, bool indexed,
                                             VertexArray* vertices, Model** model) {
    *model = nullptr;
    auto* own = asOwn<DX11VertexArray, DX11VertexArrayIdentity>(vertices);
    if (own == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createModel called with foreign vertex array",
                                  drawLogCategory());
    }
    // A primitive type without a Direct3D topology could only make draws that fail.
    if (!DX11Model::knownPrimitiveType(primitiveType)) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createModel called with unknown primitive type",
                                  drawLogCategory());
    }
    *model = ZUtils::make<DX11Model>(this, usage, primitiveType, indexed, own).detach();
    return *model != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX11RendererImpl::createSampler(Sampler** sampler) {
    *sampler = ZUtils::make<DX11Sampler>(this).detach();
    return *sampler != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

namespace {

// Turns a constructed texture and the result its constructor reported into the usual return value.
// The null test comes first: if the allocation failed, no constructor ran and result still holds
// the caller's kFailure, which would hide the lack of memory. On a failed result the half-built
// texture is released as made goes out of scope, and the output stays null.
template <class Out>
ZUtils::Result madeTexture(ZUtils::Ptr<DX11Texture> made, ZUtils::Result result, Out** texture) {
    *texture = nullptr;
    if (!made) {
        return kOutOfMemory;
    }
    if (ZUtils::failed(result)) {
        return result;
    }
    *texture = made.detach();
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result DX11RendererImpl::createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                               uint32_t levels, uint32_t writable, RenderTexture** texture) {
    // The constructor cannot return a value and writes its outcome here, so it starts as a
    // failure.
    ZUtils::Result result = ZUtils::kFailure;
    // Just the dynamic bit of the caller's flag is passed on; render target and depth-stencil
    // textures come from createRenderTexture.
    ZUtils::Ptr<DX11Texture> made =
        ZUtils::make<DX11Texture>(this, format, width, height, levels, mPixelFormats.lookup2D(format),
                                  flag & kTextureDynamic, writable != 0, result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX11RendererImpl::createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t levels, uint32_t writable, RenderTexture** texture) {
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    // The use follows from the format: one with a render target form on this device becomes a
    // render target, and any other is created as depth-stencil. A format that suits neither shows
    // up as a failed creation in the texture's constructor.
    const uint32_t flags = DX11PixelFormats::renderTargetFormat(mDevice.get(), dxgi) != DXGI_FORMAT_UNKNOWN
                               ? kTextureRenderTarget
                               : kTextureDepthStencil;
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<DX11Texture> made =
        ZUtils::make<DX11Texture>(this, format, width, height, levels, dxgi, flags, writable != 0, result);
    return madeTexture(made, result, texture);
}

} // namespace ZDraw
