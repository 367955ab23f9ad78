// The driver's layer over the shared Direct3D textures.
#pragma once

#include "DX11Api.h"
#include "zdrawd3d/ComPtr.h"

namespace ZDraw {

// Holds the unordered-access view (made by the texture when shaders may write it) and
// takes the texture out of the stages that read it when the texture or its device
// objects go. Made for D3DTexture2D<DX11Api> and D3DVolumeTexture<DX11Api>.
template <class Texture>
class DX11WritableTexture : public Texture {
public:
    using Texture::Texture;
    ~DX11WritableTexture() override;

    void releaseDeviceObjects() override;

protected:
    ComPtr<ID3D11UnorderedAccessView> mUnorderedView;

private:
    void unbind();
};

} // namespace ZDraw
