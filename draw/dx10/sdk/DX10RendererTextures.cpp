// The device's texture creators and its pixel-format registry.
#include "DX10RendererImpl.h"
#include "DX10Texture.h"

namespace ZDraw {

// The class id is the registry's key, so a null format or one without an id has nothing to be
// filed under and is ignored without an error.
void DX10RendererImpl::registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat)
{
    ZUtils::UUID classId;
    if (format != nullptr && ZUtils::succeeded(format->getClassId(classId))) {
        mPixelFormats.registerFormat(mDevice.get(), classId, static_cast<DXGI_FORMAT>(dxgiFormat));
    }
}

// Any flag other than 0 means dynamic: 1 and 4 both give kTextureDynamic. Such a texture is locked
// by mapping it directly instead of through a staging copy.
ZUtils::Result DX10RendererImpl::createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                               uint32_t levels, RenderTexture** texture)
{
    return makeTexture<DX10Texture>(texture, format, false, flag != 0 ? kTextureDynamic : 0u, 0u, width, height,
                                    levels);
}

ZUtils::Result DX10RendererImpl::createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t depth, uint32_t levels, VolumeTexture** texture)
{
    return makeVolumeTexture<DX10VolumeTexture>(texture, format, width, height, depth, levels, 0u);
}

// One edge serves as width and height, because the faces of a Direct3D cube are square.
ZUtils::Result DX10RendererImpl::createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                   CubeRenderTexture** texture)
{
    return makeTexture<DX10CubeTexture>(texture, format, false, 0u, 0u, edge, levels);
}

// The true argument is what sets this apart from createTexture. The dynamic flag is never passed,
// as Direct3D 10 cannot bind a dynamic texture as a render target.
ZUtils::Result DX10RendererImpl::createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height,
                                                     uint32_t levels, RenderTexture** texture)
{
    return makeTexture<DX10Texture>(texture, format, true, 0u, 0u, width, height, levels);
}

// As createCubeTexture, but as a render target; the levels apply to each face.
ZUtils::Result DX10RendererImpl::createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                         CubeRenderTexture** texture)
{
    return makeTexture<DX10CubeTexture>(texture, format, true, 0u, 0u, edge, levels);
}

// usage is read as createTexture reads its flag: 0 gives a default texture and any other value a
// dynamic one. All slices share one size and level count.
ZUtils::Result DX10RendererImpl::createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width,
                                                    uint32_t height, uint32_t levels, uint32_t arraySize,
                                                    TextureArray** texture)
{
    return makeTexture<DX10TextureArray>(texture, format, false, usage != 0 ? kTextureDynamic : 0u, 0u, width, height,
                                         levels, arraySize);
}

// Has no usage argument, for the same reason as createRenderTexture: a render target array cannot
// be dynamic.
ZUtils::Result DX10RendererImpl::createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                          uint32_t levels, uint32_t arraySize,
                                                          RenderTextureArray** texture)
{
    return makeTexture<DX10TextureArray>(texture, format, true, 0u, 0u, width, height, levels, arraySize);
}

} // namespace ZDraw
