/*
 * Takes a texture out of the device's stages before its Direct3D objects go, both on destruction
 * and on an explicit release.
 */
#include "DX11WritableTexture.h"

#include "DX11RendererImpl.h"
#include "zdrawd3d/D3DTexture2D.h"
#include "zdrawd3d/D3DVolumeTexture.h"

namespace ZDraw {

template <class Texture>
DX11WritableTexture<Texture>::~DX11WritableTexture()
{
    unbind();
}

template <class Texture>
void DX11WritableTexture<Texture>::unbind()
{
    if (this->mRenderer != nullptr && this->mTexture) {
        this->mRenderer->removeFromStages(this->mTexture.get());
    }
}

template <class Texture>
void DX11WritableTexture<Texture>::releaseDeviceObjects()
{
    // Must come first: unbind finds the stages by the pointer in mTexture, which the base release
    // gives up.
    unbind();
    Texture::releaseDeviceObjects();
    mUnorderedView.reset();
}

// The member bodies are in this source file, so each base texture in use needs its own
// instantiation here.
template class DX11WritableTexture<D3DTexture2D<DX11Api>>;
template class DX11WritableTexture<D3DVolumeTexture<DX11Api>>;

} // namespace ZDraw
