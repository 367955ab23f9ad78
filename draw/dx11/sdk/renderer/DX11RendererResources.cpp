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

// The reference that make returns is detached into *model, so it becomes the caller's to release.
// The out pointer is written in both outcomes, null on failure, and the result is chosen from it.
ZUtils::Result DX11RendererImpl::createComputeModel(ComputeModel** model)
{
    *model = ZUtils::make<DX11ComputeModel>(this).detach();
    return *model != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX11RendererImpl::createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                               uint32_t levels, uint32_t writable, RenderTexture** texture)
{
    // Any non-zero flag asks for a dynamic texture, but writable must be exactly 1 to add
    // unordered access: 0 and 2 both give no extra bind flag.
    return makeTexture<DX11Texture>(texture, format, false, flag != 0 ? kTextureDynamic : 0u,
                                    unorderedAccessIf(writable == 1), width, height, levels);
}

ZUtils::Result DX11RendererImpl::createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t levels, uint32_t writable, RenderTexture** texture)
{
    // The true and the fixed flags of 0 are what separate this from createTexture's call, so a
    // render texture is never requested as dynamic.
    return makeTexture<DX11Texture>(texture, format, true, 0u, unorderedAccessIf(writable == 1), width, height, levels);
}

ZUtils::Result DX11RendererImpl::createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                   uint32_t writable, CubeRenderTexture** texture)
{
    // Cube faces are square, so one edge stands for both width and height.
    return makeTexture<DX11CubeTexture>(texture, format, false, 0u, unorderedAccessIf(writable == 1), edge, levels);
}

ZUtils::Result DX11RendererImpl::createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                         uint32_t writable, CubeRenderTexture** texture)
{
    return makeTexture<DX11CubeTexture>(texture, format, true, 0u, unorderedAccessIf(writable == 1), edge, levels);
}

ZUtils::Result DX11RendererImpl::createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width,
                                                    uint32_t height, uint32_t levels, uint32_t arraySize,
                                                    uint32_t writable, TextureArray** texture)
{
    // levels goes before arraySize, and both are plain uint32_t, so a swap would still compile: 4
    // levels and 6 slices would become 6 levels and 4 slices.
    return makeTexture<DX11TextureArray>(texture, format, false, usage != 0 ? kTextureDynamic : 0u,
                                         unorderedAccessIf(writable == 1), width, height, levels, arraySize);
}

ZUtils::Result DX11RendererImpl::createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                          uint32_t levels, uint32_t arraySize, uint32_t writable,
                                                          RenderTextureArray** texture)
{
    // The class is the one createTextureArray makes, here handed out as a RenderTextureArray, so
    // it has to serve both interfaces.
    return makeTexture<DX11TextureArray>(texture, format, true, 0u, unorderedAccessIf(writable == 1), width, height,
                                         levels, arraySize);
}

ZUtils::Result DX11RendererImpl::createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t depth, uint32_t levels, uint32_t writable,
                                                     VolumeTexture** texture)
{
    // Volume textures have their own helper: it takes no render target or dynamic argument, and
    // the bind flags come last instead of before the sizes.
    return makeVolumeTexture<DX11VolumeTexture>(texture, format, width, height, depth, levels,
                                                unorderedAccessIf(writable == 1));
}

} // namespace ZDraw
