// The part of Direct3D 10 and 10.1 that the Direct3D 10 draw driver uses, over the same
// recording device as Direct3D 11 (zd3d11/D3D11.h): a Direct3D 10 device is a front of a
// recording device and its immediate context, so its calls land in the context's record
// (ZD3D11::recordOf(ID3D10Device*)). Resources, views, shaders and state objects are the
// recording device's own, under their Direct3D 10 names; the descriptions that Direct3D
// 10 lays out alike share the Direct3D 11 structures, the others (blend, buffer,
// viewport) are their own and are translated by the front.
//
// As with Direct3D 11, device creation answers that no device exists
// (DXGI_ERROR_UNSUPPORTED) unless recording is on. ZD3D11::Controls::direct3D101 makes
// D3D10CreateDevice1 fail, as on hardware without Direct3D 10.1.
#pragma once

#include "zd3d11/D3D11.h"

// --- Result codes and versions.

inline constexpr HRESULT D3D10_ERROR_TOO_MANY_UNIQUE_STATE_OBJECTS = hresult(0x88790001);
inline constexpr HRESULT D3D10_ERROR_FILE_NOT_FOUND = hresult(0x88790002);
inline constexpr HRESULT D3DERR_WASSTILLDRAWING = hresult(0x8876021C);
inline constexpr HRESULT D3DERR_INVALIDCALL = hresult(0x8876086C);

inline constexpr UINT D3D10_SDK_VERSION = 29;
inline constexpr UINT D3D10_1_SDK_VERSION = 0x20;

inline constexpr IID IID_ID3D10Device{0x9B7E4C0F, 0x342C, 0x4106, {0xA1, 0x9F, 0x4F, 0x27, 0x04, 0xF6, 0x89, 0xF0}};
inline constexpr IID IID_ID3D10Device1{0x9B7E4C8F, 0x342C, 0x4106, {0xA1, 0x9F, 0x4F, 0x27, 0x04, 0xF6, 0x89, 0xF0}};
inline constexpr IID IID_ID3D10Texture2D{0x9B7E4C04, 0x342C, 0x4106, {0xA1, 0x9F, 0x4F, 0x27, 0x04, 0xF6, 0x89, 0xF0}};

enum D3D10_DRIVER_TYPE : uint32_t {
    D3D10_DRIVER_TYPE_HARDWARE = 0,
    D3D10_DRIVER_TYPE_REFERENCE = 1,
};

enum D3D10_FEATURE_LEVEL1 : uint32_t {
    D3D10_FEATURE_LEVEL_10_0 = 0xA000,
    D3D10_FEATURE_LEVEL_10_1 = 0xA100,
};

enum D3D10_CLEAR_FLAG : uint32_t { D3D10_CLEAR_DEPTH = 1, D3D10_CLEAR_STENCIL = 2 };

// Beside the bind flags Direct3D 11 shares.
inline constexpr UINT D3D10_BIND_STREAM_OUTPUT = 0x10;

// --- Descriptions laid out as in Direct3D 11.

using D3D10_FILL_MODE = D3D11_FILL_MODE;
using D3D10_CULL_MODE = D3D11_CULL_MODE;
using D3D10_COMPARISON_FUNC = D3D11_COMPARISON_FUNC;
using D3D10_STENCIL_OP = D3D11_STENCIL_OP;
using D3D10_BLEND = D3D11_BLEND;
using D3D10_BLEND_OP = D3D11_BLEND_OP;
using D3D10_USAGE = D3D11_USAGE;
using D3D10_PRIMITIVE_TOPOLOGY = D3D11_PRIMITIVE_TOPOLOGY;
using D3D10_MAP = D3D11_MAP;
using D3D10_RASTERIZER_DESC = D3D11_RASTERIZER_DESC;
using D3D10_DEPTH_STENCILOP_DESC = D3D11_DEPTH_STENCILOP_DESC;
using D3D10_DEPTH_STENCIL_DESC = D3D11_DEPTH_STENCIL_DESC;
using D3D10_TEXTURE2D_DESC = D3D11_TEXTURE2D_DESC;
using D3D10_TEXTURE3D_DESC = D3D11_TEXTURE3D_DESC;
using D3D10_INPUT_ELEMENT_DESC = D3D11_INPUT_ELEMENT_DESC;
using D3D10_SUBRESOURCE_DATA = D3D11_SUBRESOURCE_DATA;
using D3D10_SAMPLER_DESC = D3D11_SAMPLER_DESC;
using D3D10_SHADER_RESOURCE_VIEW_DESC = D3D11_SHADER_RESOURCE_VIEW_DESC;
using D3D10_RECT = D3D11_RECT;
using D3D10_BOX = D3D11_BOX;
using D3D10_QUERY_DESC = D3D11_QUERY_DESC;
using D3D10_RENDER_TARGET_VIEW_DESC = D3D11_RENDER_TARGET_VIEW_DESC;

// --- Descriptions of their own.

// One blend for every target that blends, per-target enables and write masks.
struct D3D10_BLEND_DESC {
    BOOL AlphaToCoverageEnable;
    BOOL BlendEnable[8];
    D3D10_BLEND SrcBlend;
    D3D10_BLEND DestBlend;
    D3D10_BLEND_OP BlendOp;
    D3D10_BLEND SrcBlendAlpha;
    D3D10_BLEND DestBlendAlpha;
    D3D10_BLEND_OP BlendOpAlpha;
    UINT8 RenderTargetWriteMask[8];
};

struct D3D10_BUFFER_DESC {
    UINT ByteWidth;
    D3D10_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
};

// Without Direct3D 11's read-only flags.
struct D3D10_DEPTH_STENCIL_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_DSV_DIMENSION ViewDimension;
    union {
        D3D11_TEX2D_DSV Texture2D;
        D3D11_TEX2D_ARRAY_DSV Texture2DArray;
    };
};

// A mapped subresource of a 2D texture.
struct D3D10_MAPPED_TEXTURE2D {
    void* pData;
    UINT RowPitch;
};

// A mapped subresource of a 3D texture.
struct D3D10_MAPPED_TEXTURE3D {
    void* pData;
    UINT RowPitch;
    UINT DepthPitch;
};

// Whole pixels, unlike Direct3D 11's.
struct D3D10_VIEWPORT {
    INT TopLeftX;
    INT TopLeftY;
    UINT Width;
    UINT Height;
    FLOAT MinDepth;
    FLOAT MaxDepth;
};

// --- Objects: the recording device's own.

using ID3D10DeviceChild = ID3D11DeviceChild;
using ID3D10Resource = ID3D11Resource;

// Buffers map themselves (every buffer of the recording device is one); only buffers
// with CPU access can be mapped.
class ID3D10Buffer : public ID3D11Buffer {
public:
    virtual HRESULT Map(D3D10_MAP type, UINT flags, void** data) = 0;
    virtual void Unmap() = 0;
};
// Textures map their own subresources (every 2D texture of the recording device is
// one); only staging and dynamic textures can be mapped.
class ID3D10Texture2D : public ID3D11Texture2D {
public:
    virtual HRESULT Map(UINT subresource, D3D10_MAP type, UINT flags, D3D10_MAPPED_TEXTURE2D* mapped) = 0;
    virtual void Unmap(UINT subresource) = 0;
};
// Alike for 3D textures.
class ID3D10Texture3D : public ID3D11Texture3D {
public:
    virtual HRESULT Map(UINT subresource, D3D10_MAP type, UINT flags, D3D10_MAPPED_TEXTURE3D* mapped) = 0;
    virtual void Unmap(UINT subresource) = 0;
};
// Queries begin, end and answer by themselves (every query of the recording device is
// one).
class ID3D10Query : public ID3D11Query {
public:
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual HRESULT GetData(void* data, UINT size, UINT flags) = 0;
};
using ID3D10InputLayout = ID3D11InputLayout;
using ID3D10SamplerState = ID3D11SamplerState;
using ID3D10VertexShader = ID3D11VertexShader;
using ID3D10GeometryShader = ID3D11GeometryShader;
using ID3D10PixelShader = ID3D11PixelShader;
using ID3D10ShaderResourceView = ID3D11ShaderResourceView;
using ID3D10RenderTargetView = ID3D11RenderTargetView;
using ID3D10DepthStencilView = ID3D11DepthStencilView;
using ID3D10RasterizerState = ID3D11RasterizerState;
using ID3D10DepthStencilState = ID3D11DepthStencilState;
using ID3D10BlendState = ID3D11BlendState;

// --- The device: creation and pipeline calls on one interface. Also answers
// IDXGIDevice, and its swap chains are made by IDXGIFactory::CreateSwapChain.

class ID3D10Device : public IUnknown {
public:
    virtual HRESULT CreateTexture2D(const D3D10_TEXTURE2D_DESC* desc, const D3D10_SUBRESOURCE_DATA* initial,
                                    ID3D10Texture2D** texture) = 0;
    virtual HRESULT CreateTexture3D(const D3D10_TEXTURE3D_DESC* desc, const D3D10_SUBRESOURCE_DATA* initial,
                                    ID3D10Texture3D** texture) = 0;
    // Without a description: a view of the whole resource.
    virtual HRESULT CreateRenderTargetView(ID3D10Resource* resource, const D3D10_RENDER_TARGET_VIEW_DESC* desc,
                                           ID3D10RenderTargetView** view) = 0;
    virtual HRESULT CreateDepthStencilView(ID3D10Resource* resource, const D3D10_DEPTH_STENCIL_VIEW_DESC* desc,
                                           ID3D10DepthStencilView** view) = 0;
    virtual HRESULT CreateRasterizerState(const D3D10_RASTERIZER_DESC* desc, ID3D10RasterizerState** state) = 0;
    virtual HRESULT CreateDepthStencilState(const D3D10_DEPTH_STENCIL_DESC* desc, ID3D10DepthStencilState** state) = 0;
    virtual HRESULT CreateBlendState(const D3D10_BLEND_DESC* desc, ID3D10BlendState** state) = 0;
    virtual HRESULT CreateBuffer(const D3D10_BUFFER_DESC* desc, const D3D10_SUBRESOURCE_DATA* initial,
                                 ID3D10Buffer** buffer) = 0;
    virtual HRESULT CreateInputLayout(const D3D10_INPUT_ELEMENT_DESC* elements, UINT count, const void* byteCode,
                                      SIZE_T byteCodeLength, ID3D10InputLayout** layout) = 0;
    virtual HRESULT CreateSamplerState(const D3D10_SAMPLER_DESC* desc, ID3D10SamplerState** state) = 0;
    // Resources bound as shader resources only.
    virtual HRESULT CreateShaderResourceView(ID3D10Resource* resource, const D3D10_SHADER_RESOURCE_VIEW_DESC* desc,
                                             ID3D10ShaderResourceView** view) = 0;
    // The byte code must be of the shader's stage (E_INVALIDARG otherwise).
    virtual HRESULT CreateVertexShader(const void* byteCode, SIZE_T length, ID3D10VertexShader** shader) = 0;
    virtual HRESULT CreateGeometryShader(const void* byteCode, SIZE_T length, ID3D10GeometryShader** shader) = 0;
    virtual HRESULT CreatePixelShader(const void* byteCode, SIZE_T length, ID3D10PixelShader** shader) = 0;
    virtual HRESULT CheckFormatSupport(DXGI_FORMAT format, UINT* support) = 0;
    // Occlusion queries only.
    virtual HRESULT CreateQuery(const D3D10_QUERY_DESC* desc, ID3D10Query** query) = 0;
    // S_OK while the device works; the reason once it was removed.
    virtual HRESULT GetDeviceRemovedReason() = 0;

    virtual void OMSetRenderTargets(UINT count, ID3D10RenderTargetView* const* views,
                                    ID3D10DepthStencilView* depthView) = 0;
    virtual void OMSetBlendState(ID3D10BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) = 0;
    virtual void OMSetDepthStencilState(ID3D10DepthStencilState* state, UINT stencilRef) = 0;
    virtual void RSSetState(ID3D10RasterizerState* state) = 0;
    virtual void RSSetViewports(UINT count, const D3D10_VIEWPORT* viewports) = 0;
    virtual void RSSetScissorRects(UINT count, const D3D10_RECT* rects) = 0;
    virtual void ClearRenderTargetView(ID3D10RenderTargetView* view, const FLOAT color[4]) = 0;
    virtual void ClearDepthStencilView(ID3D10DepthStencilView* view, UINT flags, FLOAT depth, UINT8 stencil) = 0;
    // Unbinds everything from the pipeline.
    virtual void ClearState() = 0;
    // Copies every subresource; both resources must be alike in kind and size.
    virtual void CopyResource(ID3D10Resource* destination, ID3D10Resource* source) = 0;
    virtual void CopySubresourceRegion(ID3D10Resource* destination, UINT destinationSubresource, UINT x, UINT y, UINT z,
                                       ID3D10Resource* source, UINT sourceSubresource, const D3D10_BOX* box) = 0;
    virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers, const UINT* strides,
                                    const UINT* offsets) = 0;
    virtual void IASetIndexBuffer(ID3D10Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;
    virtual void IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY topology) = 0;
    virtual void IASetInputLayout(ID3D10InputLayout* layout) = 0;
    virtual void Draw(UINT vertexCount, UINT startVertex) = 0;
    virtual void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) = 0;
    virtual void DrawIndexedInstanced(UINT indexCount, UINT instanceCount, UINT startIndex, INT baseVertex,
                                      UINT startInstance) = 0;
    virtual void VSSetShader(ID3D10VertexShader* shader) = 0;
    virtual void GSSetShader(ID3D10GeometryShader* shader) = 0;
    virtual void PSSetShader(ID3D10PixelShader* shader) = 0;
    virtual void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers) = 0;
    virtual void GSSetConstantBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers) = 0;
    virtual void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers) = 0;
    virtual void VSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) = 0;
    virtual void GSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) = 0;
    virtual void PSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) = 0;
    virtual void VSSetShaderResources(UINT startSlot, UINT count, ID3D10ShaderResourceView* const* views) = 0;
    virtual void GSSetShaderResources(UINT startSlot, UINT count, ID3D10ShaderResourceView* const* views) = 0;
    virtual void PSSetShaderResources(UINT startSlot, UINT count, ID3D10ShaderResourceView* const* views) = 0;
};

class ID3D10Device1 : public ID3D10Device {
public:
    virtual D3D10_FEATURE_LEVEL1 GetFeatureLevel() = 0;
};

// --- Entry points. An adapter goes with the hardware driver type.

HRESULT D3D10CreateDevice1(IDXGIAdapter* adapter, D3D10_DRIVER_TYPE driverType, void* software, UINT flags,
                           D3D10_FEATURE_LEVEL1 level, UINT sdkVersion, ID3D10Device1** device);
HRESULT D3D10CreateDevice(IDXGIAdapter* adapter, D3D10_DRIVER_TYPE driverType, void* software, UINT flags,
                          UINT sdkVersion, ID3D10Device** device);
