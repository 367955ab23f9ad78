/*
 * Translates the kept Direct3D 11 style blend description into the Direct3D 10 one, and sets the
 * state objects on the device. apply hands applyObjects a callback that builds the description
 * through blendDesc and packs it into a key that identifies the blend object.
 */
#include "DX10DeviceStates.h"

namespace ZDraw {

D3D10_BLEND_DESC DX10DeviceStates::blendDesc() const
{
    const D3D11_BLEND_DESC& kept = blend();
    D3D10_BLEND_DESC desc{};
    desc.AlphaToCoverageEnable = kept.AlphaToCoverageEnable;
    // Direct3D 10 has one set of factors and operations for every target, so target 0 supplies
    // them; only the enable and write mask stay per target.
    const D3D11_RENDER_TARGET_BLEND_DESC& first = kept.RenderTarget[0];
    desc.SrcBlend = first.SrcBlend;
    desc.DestBlend = first.DestBlend;
    desc.BlendOp = first.BlendOp;
    desc.SrcBlendAlpha = first.SrcBlendAlpha;
    desc.DestBlendAlpha = first.DestBlendAlpha;
    desc.BlendOpAlpha = first.BlendOpAlpha;
    for (uint32_t target = 0; target < 8; ++target) {
        desc.BlendEnable[target] = kept.RenderTarget[target].BlendEnable;
        desc.RenderTargetWriteMask[target] = kept.RenderTarget[target].RenderTargetWriteMask;
    }
    return desc;
}

void DX10DeviceStates::apply(ID3D10Device* device)
{
    if (device == nullptr) {
        return;
    }
    applyObjects(device, device, [&](BlendKey& key) {
        // Alpha-to-coverage, the enables, the factors only while something blends, and
        // the write masks.
        const D3D10_BLEND_DESC desc = blendDesc();
        bool blends = false;
        key[0] = desc.AlphaToCoverageEnable ? 1 : 0;
        for (uint32_t target = 0; target < 8; ++target) {
            if (desc.BlendEnable[target]) {
                // Bit 0 is alpha-to-coverage and bits 1 to 8 are the enables, so blending on
                // target 0 alone gives 2.
                key[0] |= uint64_t(1) << (1 + target);
                blends = true;
            }
            // Four bits per target: a full mask on target 1 adds 0xF0.
            key[2] |= uint64_t(desc.RenderTargetWriteMask[target] & 0xF) << (4 * target);
        }
        if (blends) {
            // With nothing blending key[1] is left alone, so descriptions differing only in unused
            // factors share a key.
            key[1] = uint64_t(desc.SrcBlend & 0x1F) | uint64_t(desc.DestBlend & 0x1F) << 5 |
                     uint64_t(desc.BlendOp & 0x7) << 10 | uint64_t(desc.SrcBlendAlpha & 0x1F) << 13 |
                     uint64_t(desc.DestBlendAlpha & 0x1F) << 18 | uint64_t(desc.BlendOpAlpha & 0x7) << 23;
        }
        return desc;
    });
}

} // namespace ZDraw
