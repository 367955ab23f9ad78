// What the shared Direct3D templates (textures, buffers, render targets and occlusion
// queries) need of this driver: its device, resource base, texture interface and
// identities, and the Direct3D 11 calls, which map, copy, draw and run queries on the
// immediate context.
#pragma once

#include "DX11Resource.h"
#include "DX11TextureBase.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"

namespace ZDraw {

class DX11RendererImpl;

struct DX11Api {
    using Renderer = DX11RendererImpl;
    using Resource = DX11Resource;
    using TextureBase = DX11TextureBase;
    using Texture2D = ID3D11Texture2D;
    using Texture3D = ID3D11Texture3D;
    using ShaderView = ID3D11ShaderResourceView;
    using DeviceResource = ID3D11Resource;
    using Query = ID3D11Query;
    using RenderTargetView = ID3D11RenderTargetView;
    using DepthStencilView = ID3D11DepthStencilView;
    using DepthViewDesc = D3D11_DEPTH_STENCIL_VIEW_DESC;
    using BufferIdentity = DX11BufferIdentity;
    using RenderTargetIdentity = DX11RenderTargetIdentity;
    using VolumeIdentity = DX11VolumeTextureIdentity;

    // The immediate context, or null without a device.
    static ID3D11DeviceContext* issuer(DX11RendererImpl* renderer);
    static HRESULT map(ID3D11DeviceContext* context, ID3D11Texture2D* texture, UINT subresource, D3D11_MAP type,
                       void*& data, UINT& rowPitch);
    static void unmap(ID3D11DeviceContext* context, ID3D11Texture2D* texture, UINT subresource);
    static HRESULT map(ID3D11DeviceContext* context, ID3D11Texture3D* texture, UINT subresource, D3D11_MAP type,
                       void*& data, UINT& rowPitch, UINT& depthPitch);
    static void unmap(ID3D11DeviceContext* context, ID3D11Texture3D* texture, UINT subresource);
    static void begin(ID3D11DeviceContext* context, ID3D11Query* query);
    static void end(ID3D11DeviceContext* context, ID3D11Query* query);
    static HRESULT getData(ID3D11DeviceContext* context, ID3D11Query* query, void* data, UINT size);
    // One viewport, depth range 0 to 1.
    static void setViewport(ID3D11DeviceContext* context, const Viewport& viewport);
};

// The extra bind flags of a texture that shaders may write.
inline UINT unorderedAccessIf(bool writable)
{
    return writable ? UINT{D3D11_BIND_UNORDERED_ACCESS} : 0u;
}

} // namespace ZDraw
