#include "DX11Sampler.h"

#include <algorithm>

#include "DX11Errors.h"
#include "DX11TextureBase.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

namespace {

constexpr D3D11_TEXTURE_ADDRESS_MODE kAddressModes[] = {D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_BORDER,
                                                        D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_MIRROR};

D3D11_TEXTURE_ADDRESS_MODE addressMode(uint32_t mode)
{
    return mode < std::size(kAddressModes) ? kAddressModes[mode] : D3D11_TEXTURE_ADDRESS_WRAP;
}

// Filters by minification (rows) and magnification nearest / linear (columns); the
// first two minifications have no mip maps.
constexpr uint32_t kFilters[6][2] = {{0x00, 0x04}, {0x10, 0x14}, {0x00, 0x04},
                                     {0x10, 0x14}, {0x01, 0x05}, {0x11, 0x15}};

} // namespace

DX11Sampler::DX11Sampler(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addSampler(this);
}

DX11Sampler::~DX11Sampler()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11Sampler::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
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
    D3D11_SAMPLER_DESC desc{};
    // Minification filters beyond the table sample as trilinear (the default).
    const uint32_t row = minification() < 6 ? minification() : 5;
    uint32_t filter = kFilters[row][magnification() == 1 ? 1 : 0];
    desc.MaxLOD = row < 2 ? 0.0f : D3D11_FLOAT32_MAX;
    if (anisotropy() != 1) {
        filter = D3D11_FILTER_ANISOTROPIC;
        desc.MaxLOD = D3D11_FLOAT32_MAX;
    }
    desc.AddressU = addressMode(addressModes()[0]);
    desc.AddressV = addressMode(addressModes()[1]);
    desc.AddressW = addressMode(addressModes()[2]);
    desc.MipLODBias = 0.0f;
    desc.MaxAnisotropy = anisotropy();
    std::copy(borderColor(), borderColor() + 4, desc.BorderColor);
    desc.MinLOD = 0.0f;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    if (comparison) {
        filter += 0x80;
        desc.ComparisonFunc = D3D11_COMPARISON_LESS;
    }
    desc.Filter = static_cast<D3D11_FILTER>(filter);
    return desc;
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
