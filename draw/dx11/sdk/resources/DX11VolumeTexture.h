// A volume texture (the shared Direct3D one) with, on request, an unordered-access view.
#pragma once

#include <stdint.h>

#include "DX11Api.h"
#include "DX11WritableTexture.h"
#include "zdrawd3d/D3DVolumeTexture.h"

namespace ZDraw {

class DX11VolumeTexture : public DX11WritableTexture<D3DVolumeTexture<DX11Api>> {
public:
    DX11VolumeTexture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                      uint32_t levels, DXGI_FORMAT dxgiFormat, bool unorderedAccess, ZUtils::Result& result);

    ID3D11UnorderedAccessView* getUnorderedAccessView() override { return mUnorderedView.get(); }
};

} // namespace ZDraw
