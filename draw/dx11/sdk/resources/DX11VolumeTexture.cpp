/*
 * Makes a volume texture through the shared base and, on request, one unordered-access view over
 * its depth slices; if that view can't be made, the whole construction fails.
 */
#include "DX11VolumeTexture.h"

#include "DX11RendererImpl.h"

namespace ZDraw {

DX11VolumeTexture::DX11VolumeTexture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height,
                                     uint32_t depth, uint32_t levels, DXGI_FORMAT dxgiFormat, bool unorderedAccess,
                                     ZUtils::Result& result)
    : DX11WritableTexture(renderer, format, width, height, depth, levels, dxgiFormat,
                          unorderedAccessIf(unorderedAccess), result)
{
    if (ZUtils::failed(result) || !unorderedAccess) {
        return;
    }
    // The view spans the full depth of level 0: a depth of 16 covers slices 0 to 15.
    const D3D11_UNORDERED_ACCESS_VIEW_DESC access{dxgiFormat, D3D11_UAV_DIMENSION_TEXTURE3D, 0, depth, 0, 0};
    if (FAILED(renderer->device()->CreateUnorderedAccessView(mTexture.get(), &access, mUnorderedView.put()))) {
        // Drops what the base has already made, so that a failed result leaves no half-built
        // texture holding device objects.
        D3DVolumeTexture::releaseDeviceObjects();
        result = ZUtils::kFailure;
    }
}

} // namespace ZDraw
