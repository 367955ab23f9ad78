// The device's texture creators and its pixel-format registry.
#include "DX10RendererImpl.h"
#include "DX10Texture.h"

namespace ZDraw {

void DX10RendererImpl::registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat)
{
    ZUtils::UUID classId;
    if (format != nullptr && ZUtils::succeeded(format->getClassId(classId))) {
        mPixelFormats.registerFormat(mDevice.get(), classId, static_cast<DXGI_FORMAT>(dxgiFormat));
    }
}

ZUtils::Result DX10RendererImpl::createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                               uint32_t levels, RenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX10Texture>(this, format, width, height, levels, dxgi, flag != 0 ? kTextureDynamic : 0u,
                                          0u, result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX10RendererImpl::createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t depth, uint32_t levels, VolumeTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookupVolume(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX10VolumeTexture>(this, format, width, height, depth, levels, dxgi, 0u, result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX10RendererImpl::createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                   CubeRenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX10CubeTexture>(this, format, edge, levels, dxgi, 0u, 0u, result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX10RendererImpl::createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t levels, RenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    const uint32_t flags = dxgi != DXGI_FORMAT_UNKNOWN ? renderBindFlags(dxgi) : 0u;
    if (flags == 0) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX10Texture>(this, format, width, height, levels, dxgi, flags, 0u, result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX10RendererImpl::createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                         CubeRenderTexture** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    const uint32_t flags = dxgi != DXGI_FORMAT_UNKNOWN ? renderBindFlags(dxgi) : 0u;
    if (flags == 0) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX10CubeTexture>(this, format, edge, levels, dxgi, flags, 0u, result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX10RendererImpl::createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width,
                                                    uint32_t height, uint32_t levels, uint32_t arraySize,
                                                    TextureArray** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    if (dxgi == DXGI_FORMAT_UNKNOWN) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX10TextureArray>(this, format, width, height, levels, arraySize, dxgi,
                                               usage != 0 ? kTextureDynamic : 0u, 0u, result);
    return madeTexture(made, result, texture);
}

ZUtils::Result DX10RendererImpl::createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                          uint32_t levels, uint32_t arraySize,
                                                          RenderTextureArray** texture)
{
    *texture = nullptr;
    const DXGI_FORMAT dxgi = mPixelFormats.lookup2D(format);
    const uint32_t flags = dxgi != DXGI_FORMAT_UNKNOWN ? renderBindFlags(dxgi) : 0u;
    if (flags == 0) {
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    auto made = ZUtils::make<DX10TextureArray>(this, format, width, height, levels, arraySize, dxgi, flags, 0u, result);
    return madeTexture(made, result, texture);
}

} // namespace ZDraw
