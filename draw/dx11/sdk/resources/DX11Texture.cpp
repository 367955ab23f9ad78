/*
 * Makes a 2D texture through the shared base constructor, then adds one unordered-access view of
 * level 0 if the bind flags ask for it; otherwise mUnorderedView stays null.
 */
#include "DX11Texture.h"

#include "DX11RendererImpl.h"

namespace ZDraw {

DX11Texture2D::DX11Texture2D(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height,
                             uint32_t levels, uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags,
                             UINT extraBindFlags, ZUtils::Result& result)
    : DX11WritableTexture(renderer, format, width, height, levels, arraySize, dxgiFormat, flags, extraBindFlags, result)
{
    if (ZUtils::failed(result)) {
        return;
    }
    if ((extraBindFlags & D3D11_BIND_UNORDERED_ACCESS) == 0) {
        return;
    }
    D3D11_UNORDERED_ACCESS_VIEW_DESC access{
        D3DPixelFormats::shaderViewFormat(renderer->device(), dxgiFormat), D3D11_UAV_DIMENSION_TEXTURE2D, 0, 0, 0, 0};
    // A cube, or an array of 2 or more slices, needs the array dimension, with Count spanning
    // every slice: arraySize 4 gives one view of slices 0 to 3, while arraySize 1 without the cube
    // flag keeps the plain 2D view.
    if ((flags & kTextureCube) != 0 || arraySize >= 2) {
        access.ViewDimension = D3D11_UAV_DIMENSION_TEXTURE2DARRAY;
        access.Count = arraySize;
    }
    if (const HRESULT made =
            renderer->device()->CreateUnorderedAccessView(mTexture.get(), &access, mUnorderedView.put());
        FAILED(made)) {
        Z_REPORT_D3D(made, "create 2D texture unordered access view");
    }
}

} // namespace ZDraw
