/*
 * Turns the shared state values into Direct3D state objects and sets them on the context, with a
 * packed key standing for each blend description.
 */
#include "DX11DeviceStates.h"

namespace ZDraw {

void DX11DeviceStates::apply(ID3D11Device* device, ID3D11DeviceContext* context)
{
    if (device == nullptr || context == nullptr) {
        return;
    }
    applyObjects(device, context, [&](BlendKey& key) -> const D3D11_BLEND_DESC& {
        for (uint32_t t = 0; t < 8; ++t) {
            const D3D11_RENDER_TARGET_BLEND_DESC& d = blend().RenderTarget[t];
            // Each target takes 31 bits, so two share a word: target 3 lands in key[1], shifted by
            // 31. A disabled target adds just its write mask, so differences in its unused factors
            // make no new key.
            uint64_t bits = d.BlendEnable ? 1 : 0;
            if (d.BlendEnable) {
                bits |= uint64_t(d.SrcBlend) << 1 | uint64_t(d.DestBlend) << 6 | uint64_t(d.BlendOp) << 11 |
                        uint64_t(d.SrcBlendAlpha) << 14 | uint64_t(d.DestBlendAlpha) << 19 |
                        uint64_t(d.BlendOpAlpha) << 24;
            }
            bits |= uint64_t(d.RenderTargetWriteMask & 0xF) << 27;
            key[t / 2] |= bits << (t % 2 == 0 ? 0 : 31);
        }
        return blend();
    });
}

} // namespace ZDraw
