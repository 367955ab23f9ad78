// What the shared Direct3D templates (textures, buffers, render targets, occlusion
// queries, shader stages and their buffers) need of this driver: its device, program,
// resource base, texture interface and identities, shader data buffers, and the
// Direct3D 11 calls, which map, copy, draw, bind and run queries on the immediate
// context.
#pragma once

#include "DX11Resource.h"
#include "DX11TextureBase.h"
#include "zd3d11/D3D11.h"
#include "zd3d11/D3DCompiler.h"
#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZIO {
class MediaObject;
}

namespace ZDraw {

class DX11RendererImpl;
class DX11ProgramImpl;
class DX11BufferView;
class DX11InputBuffer;
class DX11Model;
class DX11Sampler;
class DX11StateBlock;
class DX11VertexArray;
class DX11MultiVertexArray;
class DX11DeviceStates;
class DX11Light;
class DX11LightList;
class DX11LightListImpl;
class DX11Renderer;
template <class Api>
class CBufferProvider;
template <class Api>
class D3DShaderBuffer;
template <class Api>
class D3DOcclusionQuery;
class DX11ShaderStage;
class DX11Program;

struct DX11Api {
    using Renderer = DX11RendererImpl;
    using Program = DX11ProgramImpl;
    using Device = ID3D11Device;
    using Issuer = ID3D11DeviceContext;
    using Resource = D3DResource;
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
    using ModelIdentity = DX11ModelIdentity;
    using InputBuffer = DX11InputBuffer;
    static constexpr UINT kVertexSlots = 32;
    using DeviceBuffer = ID3D11Buffer;
    using DeviceChild = ID3D11DeviceChild;
    using SamplerState = ID3D11SamplerState;
    using InputLayout = ID3D11InputLayout;
    using InputElementDesc = D3D11_INPUT_ELEMENT_DESC;
    using DeviceBufferDesc = D3D11_BUFFER_DESC;
    using ShaderBuffer = D3DShaderBuffer<DX11Api>;
    using ShaderBufferView = DX11BufferView;
    using ShaderViewInterface = DX11ShaderView;
    using Reflection = ID3D11ShaderReflection;
    using ReflectionBuffer = ID3D11ShaderReflectionConstantBuffer;
    using ShaderDesc = D3D11_SHADER_DESC;
    using BufferDesc = D3D11_SHADER_BUFFER_DESC;
    using VariableDesc = D3D11_SHADER_VARIABLE_DESC;
    using TypeDesc = D3D11_SHADER_TYPE_DESC;
    using BindDesc = D3D11_SHADER_INPUT_BIND_DESC;
    // The shaders (the shared standard and programmable shaders).
    using BufferProvider = CBufferProvider<DX11Api>;
    using StateBlock = DX11StateBlock;
    using Sampler = DX11Sampler;
    using SamplerIdentity = DX11SamplerIdentity;
    using ProgramIdentity = DX11ProgramIdentity;
    using Model = DX11Model;
    using VertexArray = DX11VertexArray;
    using VertexArrayIdentity = DX11VertexArrayIdentity;
    // The device (the shared renderer core).
    using RendererInterface = DX11Renderer;
    using DeviceStates = DX11DeviceStates;
    using MultiVertexArray = DX11MultiVertexArray;
    using MultiVertexArrayIdentity = DX11MultiVertexArrayIdentity;
    using OcclusionQuery = D3DOcclusionQuery<DX11Api>;
    using Light = DX11Light;
    using LightList = DX11LightList;
    using LightListImpl = DX11LightListImpl;
    using ProgramInterface = DX11Program;
    // Vertex, pixel, geometry and compute.
    using ShaderStage = DX11ShaderStage;
    static constexpr uint32_t kStageCount = 4;
    static constexpr bool kActivationAnswersFullScreen = false;
    static constexpr bool kResizeBuffersAfterFullScreen = true;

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

    // Shader stages (vertex, pixel, geometry, compute).
    static HRESULT reflect(const void* code, size_t size, ID3D11ShaderReflection** reflection);
    static HRESULT disassemble(const void* code, size_t size, ID3DBlob** text);
    static HRESULT createShader(ID3D11Device* device, uint32_t stage, const void* code, size_t size,
                                ID3D11DeviceChild** shader);
    static void setShader(ID3D11DeviceContext* context, uint32_t stage, ID3D11DeviceChild* shader);
    static void setConstantBuffers(ID3D11DeviceContext* context, uint32_t stage, UINT count,
                                   ID3D11Buffer* const* buffers);
    static void setSamplers(ID3D11DeviceContext* context, uint32_t stage, UINT count,
                            ID3D11SamplerState* const* samplers);
    static void setViews(ID3D11DeviceContext* context, uint32_t stage, UINT count,
                         ID3D11ShaderResourceView* const* views);
    static void setInputLayout(ID3D11DeviceContext* context, ID3D11InputLayout* layout);
    // The output: colour views and the depth view.
    static void setRenderTargets(ID3D11DeviceContext* context, UINT count, ID3D11RenderTargetView* const* views,
                                 ID3D11DepthStencilView* depth);

    // Shader data buffers: the bind flags of the driver's own flags (render target,
    // unordered access), and takes a buffer about to be released out of the stages.
    static UINT shaderBufferBindFlags(uint32_t flags);
    static void forgetShaderBuffer(DX11RendererImpl* renderer, ID3D11Buffer* buffer);

    // Vertex and index buffers, and models.
    static HRESULT createBuffer(ID3D11Device* device, UINT bytes, D3D11_USAGE usage, UINT bindFlags, UINT cpuAccess,
                                ID3D11Buffer** buffer);
    static HRESULT mapBuffer(ID3D11DeviceContext* context, ID3D11Buffer* buffer, D3D11_MAP type, void*& data);
    static void unmapBuffer(ID3D11DeviceContext* context, ID3D11Buffer* buffer);
    // Ends a buffer's mapping before the buffer is dropped: the context keeps Direct3D
    // 11 mappings and forgets them with the buffer.
    static void endOwnMapping(ID3D11Buffer*) {}
    // Sets the state objects whose inputs changed (before a draw).
    static void flushStates(DX11RendererImpl* renderer);
    // What the standard shader's getSampler raises for a slot other than 0.
    static constexpr const char* kStandardSlotText = "Shader::getSampler: only slot 0 is supported for this shader.";
    static void endDraw(DX11InputBuffer*) {}
};

// The extra bind flags of a texture that shaders may write.
inline UINT unorderedAccessIf(bool writable)
{
    return writable ? UINT{D3D11_BIND_UNORDERED_ACCESS} : 0u;
}

} // namespace ZDraw
