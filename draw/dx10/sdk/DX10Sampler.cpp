#include "DX10Sampler.h"

#include "DX10RendererImpl.h"
#include "DX10TextureBase.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DSamplerDesc.h"

namespace ZDraw {

DX10Sampler::DX10Sampler(DX10RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addShaderObject(this);
}

DX10Sampler::~DX10Sampler()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10Sampler::getRenderer(Renderer** renderer)
{
    *renderer = mRenderer;
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10Sampler::setTexture(TextureBase* texture)
{
    mTexture = asOwn<DX10TextureBase, DX10TextureBase>(texture) != nullptr ? texture : nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result DX10Sampler::getTexture(TextureBase** texture)
{
    *texture = mTexture.get();
    if (*texture != nullptr) {
        (*texture)->addRef();
    }
    return ZUtils::kSuccess;
}

ID3D10SamplerState* DX10Sampler::getSamplerState(bool comparison)
{
    const int kind = comparison ? 1 : 0;
    if (mStates[kind] && !mStale[kind]) {
        return mStates[kind].get();
    }
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return nullptr;
    }
    const D3D10_SAMPLER_DESC desc =
        describeSampler(minification(), magnification(), addressModes(), borderColor(), anisotropy(), comparison);
    ComPtr<ID3D10SamplerState> made;
    if (const HRESULT result = device->CreateSamplerState(&desc, made.put()); FAILED(result)) {
        Z_REPORT_D3D(result, "createSamplerState");
    }
    mStates[kind] = made;
    mStale[kind] = false;
    return mStates[kind].get();
}

void DX10Sampler::releaseDeviceObjects()
{
    mStates[0].reset();
    mStates[1].reset();
    mStale[0] = mStale[1] = true;
}

} // namespace ZDraw
