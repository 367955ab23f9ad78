// A sampler: a texture with filtering, addressing, anisotropy and a border colour,
// turned lazily into two Direct3D sampler states (plain and comparison), each built
// on the first use after its settings changed.
#pragma once

#include <stdint.h>

#include "zdrawd3d/ComPtr.h"
#include "DX11Resource.h"
#include "zdrawstates/SamplerFields.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11Sampler : public SamplerFields<ZUtils::Implement<Sampler, DX11SamplerIdentity>>, public DX11Resource {
public:
    explicit DX11Sampler(DX11RendererImpl* renderer);
    ~DX11Sampler() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result setTexture(TextureBase* texture) override;
    ZUtils::Result getTexture(TextureBase** texture) override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }
    // The device that made the sampler (null once it is shut down).
    DX11RendererImpl* renderer() const { return mRenderer; }

    // The state for plain or comparison sampling, built first when stale; null when
    // building failed.
    ID3D11SamplerState* getSamplerState(bool comparison);
    // The description a state of that kind is built from.
    D3D11_SAMPLER_DESC describe(bool comparison) const;

protected:
    // Values above 16 become 16.
    uint32_t keptAnisotropy(uint32_t asked) override { return asked < 16u ? asked : 16u; }
    void samplerChanged() override { markStale(); }

private:
    void markStale() { mStale[0] = mStale[1] = true; }

    DX11RendererImpl* mRenderer;
    ComPtr<ID3D11SamplerState> mStates[2];
    bool mStale[2] = {true, true};
    ZUtils::Ptr<TextureBase> mTexture;
};

} // namespace ZDraw
