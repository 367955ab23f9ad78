// Samplers of the Direct3D devices: a texture with filtering, addressing, anisotropy and
// a border colour, turned lazily into two sampler states (plain and comparison), each
// built on its first use after the settings changed. Written over the API (DeviceApi:
// Renderer, Resource, SamplerIdentity, TextureBase, SamplerState). Each driver
// instantiates it once, in a file where its renderer is complete.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/D3DSamplerDesc.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/SamplerFields.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class D3DSampler : public SamplerFields<ZUtils::Implement<Sampler, typename DeviceApi::SamplerIdentity>>,
                   public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;

    explicit D3DSampler(Device* renderer);

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    // Keeps a texture of this driver; any other object leaves the sampler without one.
    ZUtils::Result setTexture(TextureBase* texture) override;
    ZUtils::Result getTexture(TextureBase** texture) override;

    void releaseDeviceObjects() override;

    // The state for plain or comparison sampling (not add-referenced), built first when
    // stale; null when building failed or there is no device.
    typename Api::SamplerState* getSamplerState(bool comparison);

protected:
    // Values above 16 become 16.
    uint32_t keptAnisotropy(uint32_t asked) override { return asked < 16u ? asked : 16u; }
    void samplerChanged() override { mStale[0] = mStale[1] = true; }

private:
    using D3DApiChild<DeviceApi>::mRenderer;

    ComPtr<typename Api::SamplerState> mStates[2];
    bool mStale[2] = {true, true};
    ZUtils::Ptr<TextureBase> mTexture;
};

template <class Api>
D3DSampler<Api>::D3DSampler(Device* renderer) : D3DApiChild<Api>(renderer)
{
    mRenderer->addShaderObject(this);
}

template <class Api>
ZUtils::Result D3DSampler<Api>::setTexture(TextureBase* texture)
{
    using Own = typename Api::TextureBase;
    mTexture = asOwn<Own, Own>(texture) != nullptr ? texture : nullptr;
    return ZUtils::kSuccess;
}

template <class Api>
ZUtils::Result D3DSampler<Api>::getTexture(TextureBase** texture)
{
    return ZUtils::handOut(mTexture, texture);
}

template <class Api>
typename Api::SamplerState* D3DSampler<Api>::getSamplerState(bool comparison)
{
    const int kind = comparison ? 1 : 0;
    if (mStates[kind] && !mStale[kind]) {
        return mStates[kind].get();
    }
    typename Api::Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return nullptr;
    }
    const auto desc = describeSampler(this->minification(), this->magnification(), this->addressModes(),
                                      this->borderColor(), this->anisotropy(), comparison);
    ComPtr<typename Api::SamplerState> made;
    if (const HRESULT result = device->CreateSamplerState(&desc, made.put()); FAILED(result)) {
        Z_REPORT_D3D(result, "createSamplerState");
    }
    mStates[kind] = made;
    mStale[kind] = false;
    return mStates[kind].get();
}

template <class Api>
void D3DSampler<Api>::releaseDeviceObjects()
{
    mStates[0].reset();
    mStates[1].reset();
    mStale[0] = mStale[1] = true;
}

} // namespace ZDraw
