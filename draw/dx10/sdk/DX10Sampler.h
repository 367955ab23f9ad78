// A sampler: a texture with filtering, addressing, anisotropy and a border colour,
// turned lazily into two Direct3D 10 sampler states (plain and comparison), each built
// on its first use after the settings changed.
#pragma once

#include <stdint.h>

#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawstates/SamplerFields.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX10RendererImpl;

class DX10Sampler : public SamplerFields<ZUtils::Implement<Sampler, DX10SamplerIdentity>>, public DX10Resource {
public:
    explicit DX10Sampler(DX10RendererImpl* renderer);
    ~DX10Sampler() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    // Keeps a texture of this driver; any other object leaves the sampler without one.
    ZUtils::Result setTexture(TextureBase* texture) override;
    ZUtils::Result getTexture(TextureBase** texture) override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }
    // The device that made the sampler (null once it is shut down).
    DX10RendererImpl* renderer() const { return mRenderer; }

    // The state for plain or comparison sampling (not add-referenced), built first when
    // stale; null when building failed or there is no device.
    ID3D10SamplerState* getSamplerState(bool comparison);

protected:
    // Values above 16 become 16.
    uint32_t keptAnisotropy(uint32_t asked) override { return asked < 16u ? asked : 16u; }
    void samplerChanged() override { mStale[0] = mStale[1] = true; }

private:
    DX10RendererImpl* mRenderer;
    ComPtr<ID3D10SamplerState> mStates[2];
    bool mStale[2] = {true, true};
    ZUtils::Ptr<TextureBase> mTexture;
};

} // namespace ZDraw
