// The device's creation of compute models and textures.
#include "DX11Model.h"
#include "DX11MultiVertexArray.h"
#include "DX11Queries.h"
#include "DX11RendererImpl.h"
#include "DX11Sampler.h"
#include "DX11Texture.h"
#include "DX11VertexArray.h"
#include "DX11VolumeTexture.h"

namespace ZDraw {

ZUtils::Result DX11RendererImpl::createComputeModel(ComputeModel** model)
{
    *model = ZUtils::make<DX11ComputeModel>(this).detach();
    return *model != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX11RendererImpl::createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                               uint32_t levels, uint32_t writable, RenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX11Texture>(this, format, width, height, levels, dxgi, flag != 0 ? kTextureDynamic : 0u,
                                          unorderedAccessIf(writable == 1), result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX11RendererImpl::createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t levels, uint32_t writable, RenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    const uint32_t flags = dxgi != DXGI_FORMAT_UNKNOWN ? renderBindFlags(dxgi) : 0u;
    if (flags == 0) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX11Texture>(this, format, width, height, levels, dxgi, flags,
                                          unorderedAccessIf(writable == 1), result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX11RendererImpl::createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                   uint32_t writable, CubeRenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made =
        ZUtils::make<DX11CubeTexture>(this, format, edge, levels, dxgi, 0u, unorderedAccessIf(writable == 1), result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX11RendererImpl::createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                         uint32_t writable, CubeRenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    const uint32_t flags = dxgi != DXGI_FORMAT_UNKNOWN ? renderBindFlags(dxgi) : 0u;
    if (flags == 0) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX11CubeTexture>(this, format, edge, levels, dxgi, flags, unorderedAccessIf(writable == 1),
                                              result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX11RendererImpl::createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width,
                                                    uint32_t height, uint32_t levels, uint32_t arraySize,
                                                    uint32_t writable, TextureArray** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made =
        ZUtils::make<DX11TextureArray>(this, format, width, height, levels, arraySize, dxgi,
                                       usage != 0 ? kTextureDynamic : 0u, unorderedAccessIf(writable == 1), result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX11RendererImpl::createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                          uint32_t levels, uint32_t arraySize, uint32_t writable,
                                                          RenderTextureArray** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    const uint32_t flags = dxgi != DXGI_FORMAT_UNKNOWN ? renderBindFlags(dxgi) : 0u;
    if (flags == 0) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX11TextureArray>(this, format, width, height, levels, arraySize, dxgi, flags,
                                               unorderedAccessIf(writable == 1), result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX11RendererImpl::createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t depth, uint32_t levels, uint32_t writable,
                                                     VolumeTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookupVolume(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX11VolumeTexture>(this, format, width, height, depth, levels, dxgi,
                                                unorderedAccessIf(writable == 1), result);
    return madeTexture(made, result, texture);
}

} // namespace ZDraw
