#include "DX11Sampler.h"

#include "DX11Errors.h"
#include "DX11TextureBase.h"
#include "DX11RendererImpl.h"
#include "zdrawd3d/D3DSamplerDesc.h"

namespace ZDraw {

DX11Sampler::DX11Sampler(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addShaderObject(this);
}

DX11Sampler::~DX11Sampler()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11Sampler::getRenderer(Renderer** renderer)
{
    return giveDevice(mRenderer, renderer);
}

ZUtils::Result DX11Sampler::setTexture(TextureBase* texture)
{
    // Textures of another driver are not held.
    auto* own = asOwn<DX11TextureBase, DX11TextureBase>(texture);
    mTexture = own != nullptr ? texture : nullptr;
    markStale();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Sampler::getTexture(TextureBase** texture)
{
    *texture = mTexture.get();
    if (*texture != nullptr) {
        (*texture)->addRef();
    }
    return ZUtils::kSuccess;
}

D3D11_SAMPLER_DESC DX11Sampler::describe(bool comparison) const
{
    return describeSampler(minification(), magnification(), addressModes(), borderColor(), anisotropy(), comparison);
}

ID3D11SamplerState* DX11Sampler::getSamplerState(bool comparison)
{
    const int kind = comparison ? 1 : 0;
    if (mStates[kind] && !mStale[kind]) {
        return mStates[kind].get();
    }
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return mStates[kind].get();
    }
    const D3D11_SAMPLER_DESC desc = describe(comparison);
    ComPtr<ID3D11SamplerState> made;
    if (const HRESULT result = device->CreateSamplerState(&desc, made.put()); FAILED(result)) {
        Z_REPORT_DX11(result, "createSamplerState");
    }
    mStates[kind] = made;
    mStale[kind] = false;
    return mStates[kind].get();
}

void DX11Sampler::releaseDeviceObjects()
{
    mStates[0].reset();
    mStates[1].reset();
    markStale();
}

} // namespace ZDraw
