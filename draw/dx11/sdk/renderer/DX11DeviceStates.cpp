#include "DX11DeviceStates.h"

#include "DX11Errors.h"

namespace ZDraw {

void DX11DeviceStates::apply(ID3D11Device* device, ID3D11DeviceContext* context)
{
    if (device == nullptr || context == nullptr) {
        return;
    }
    if (mBlendChanged) {
        BlendKey key{};
        for (uint32_t t = 0; t < 8; ++t) {
            const D3D11_RENDER_TARGET_BLEND_DESC& d = blend().RenderTarget[t];
            uint64_t bits = d.BlendEnable ? 1 : 0;
            if (d.BlendEnable) {
                bits |= uint64_t(d.SrcBlend) << 1 | uint64_t(d.DestBlend) << 6 | uint64_t(d.BlendOp) << 11 |
                        uint64_t(d.SrcBlendAlpha) << 14 | uint64_t(d.DestBlendAlpha) << 19 |
                        uint64_t(d.BlendOpAlpha) << 24;
            }
            bits |= uint64_t(d.RenderTargetWriteMask & 0xF) << 27;
            key[t / 2] |= bits << (t % 2 == 0 ? 0 : 31);
        }
        ID3D11BlendState* state = mBlendCache.find(key, [&](ID3D11BlendState** out) {
            const HRESULT made = device->CreateBlendState(&blend(), out);
            if (FAILED(made))
                Z_REPORT_DX11(made, "create blend state");
            return made;
        });
        if (state != mSetBlend || state == nullptr) {
            context->OMSetBlendState(state, nullptr, 0xFFFFFFFF);
            mSetBlend = state;
        }
        mBlendChanged = false;
    }
    if (mDepthStencilChanged) {
        ID3D11DepthStencilState* state = mDepthStencilCache.find(depthStencilKey(), [&](ID3D11DepthStencilState** out) {
            const HRESULT made = device->CreateDepthStencilState(&depthStencil(), out);
            if (FAILED(made))
                Z_REPORT_DX11(made, "create depth state");
            return made;
        });
        if (state != mSetDepthStencil || state == nullptr) {
            context->OMSetDepthStencilState(state, stencilReference());
            mSetDepthStencil = state;
            mStencilReferenceChanged = false;
        }
        mDepthStencilChanged = false;
    }
    if (mStencilReferenceChanged) {
        context->OMSetDepthStencilState(mSetDepthStencil, stencilReference());
        mStencilReferenceChanged = false;
    }
    if (mRasterizerChanged) {
        ID3D11RasterizerState* state = mRasterizerCache.find(rasterizerKey(), [&](ID3D11RasterizerState** out) {
            const HRESULT made = device->CreateRasterizerState(&rasterizer(), out);
            if (FAILED(made))
                Z_REPORT_DX11(made, "create rasterizer state");
            return made;
        });
        if (state != mSetRasterizer || state == nullptr) {
            context->RSSetState(state);
            mSetRasterizer = state;
        }
        mRasterizerChanged = false;
    }
}

void DX11DeviceStates::releaseObjects()
{
    mSetRasterizer = nullptr;
    mSetDepthStencil = nullptr;
    mSetBlend = nullptr;
    mRasterizerCache.clear();
    mDepthStencilCache.clear();
    mBlendCache.clear();
    mRasterizerChanged = mDepthStencilChanged = mStencilReferenceChanged = mBlendChanged = true;
}

} // namespace ZDraw
