// What the shared Direct3D templates (textures, buffers, render targets, occlusion
// queries, shader stages and their buffers) need of this driver: its device, program,
// resource base, texture interface and identities, shader data buffers, and the
// Direct3D 10 calls. Direct3D 10 copies, binds and draws with the device, and
// textures, buffers and queries map and run themselves.
#pragma once

#include "DX10Resource.h"
#include "DX10TextureBase.h"
#include "zd3d11/D3D10.h"
#include "zd3d11/D3DCompiler.h"
#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZIO {
class MediaObject;
}

namespace ZDraw {

class DX10RendererImpl;
class DX10ProgramImpl;
class DX10ShaderView;
class DX10InputBuffer;
class DX10Model;
class DX10Sampler;
class DX10StateBlock;
class DX10VertexArray;
class DX10MultiVertexArray;
class DX10DeviceStates;
class DX10Light;
class DX10LightList;
class DX10LightListImpl;
class DX10Renderer;
template <class Api>
class CBufferProvider;
template <class Api>
class D3DShaderBuffer;
template <class Api>
class D3DShaderBufferView;
template <class Api>
class D3DOcclusionQuery;
template <class Api>
class ShaderProgramBase;
class DX10Program;

struct DX10Api {
    using Renderer = DX10RendererImpl;
    using Program = DX10ProgramImpl;
    using Device = ID3D10Device;
    using Issuer = ID3D10Device;
    using Resource = D3DResource;
    using TextureBase = DX10TextureBase;
    using Texture2D = ID3D10Texture2D;
    using Texture3D = ID3D10Texture3D;
    using ShaderView = ID3D10ShaderResourceView;
    using DeviceResource = ID3D10Resource;
    using Query = ID3D10Query;
    using RenderTargetView = ID3D10RenderTargetView;
    using DepthStencilView = ID3D10DepthStencilView;
    using DepthViewDesc = D3D10_DEPTH_STENCIL_VIEW_DESC;
    using BufferIdentity = DX10BufferIdentity;
    using RenderTargetIdentity = DX10RenderTargetIdentity;
    using VolumeIdentity = DX10VolumeTextureIdentity;
    using ModelIdentity = DX10ModelIdentity;
    using InputBuffer = DX10InputBuffer;
    static constexpr UINT kVertexSlots = 16;
    using DeviceBuffer = ID3D10Buffer;
    using DeviceChild = ID3D10DeviceChild;
    using SamplerState = ID3D10SamplerState;
    using InputLayout = ID3D10InputLayout;
    using InputElementDesc = D3D10_INPUT_ELEMENT_DESC;
    using DeviceBufferDesc = D3D10_BUFFER_DESC;
    using ShaderBuffer = D3DShaderBuffer<DX10Api>;
    using ShaderBufferView = D3DShaderBufferView<DX10Api>;
    using ShaderViewInterface = DX10ShaderView;
    using Reflection = ID3D10ShaderReflection;
    using ReflectionBuffer = ID3D10ShaderReflectionConstantBuffer;
    using ShaderDesc = D3D10_SHADER_DESC;
    using BufferDesc = D3D10_SHADER_BUFFER_DESC;
    using VariableDesc = D3D10_SHADER_VARIABLE_DESC;
    using TypeDesc = D3D10_SHADER_TYPE_DESC;
    using BindDesc = D3D10_SHADER_INPUT_BIND_DESC;
    // The shaders (the shared standard and programmable shaders).
    using BufferProvider = CBufferProvider<DX10Api>;
    using StateBlock = DX10StateBlock;
    using Sampler = DX10Sampler;
    using SamplerIdentity = DX10SamplerIdentity;
    using ProgramIdentity = DX10ProgramIdentity;
    using Model = DX10Model;
    using VertexArray = DX10VertexArray;
    using VertexArrayIdentity = DX10VertexArrayIdentity;
    // The device (the shared renderer core).
    using RendererInterface = DX10Renderer;
    using DeviceStates = DX10DeviceStates;
    using MultiVertexArray = DX10MultiVertexArray;
    using MultiVertexArrayIdentity = DX10MultiVertexArrayIdentity;
    using OcclusionQuery = D3DOcclusionQuery<DX10Api>;
    using Light = DX10Light;
    using LightList = DX10LightList;
    using LightListImpl = DX10LightListImpl;
    using ProgramInterface = DX10Program;
    // Vertex, pixel and geometry.
    using ShaderStage = ShaderProgramBase<DX10Api>;
    static constexpr uint32_t kStageCount = 3;
    static constexpr bool kActivationAnswersFullScreen = true;
    static constexpr bool kResizeBuffersAfterFullScreen = false;

    // The device, or null without one.
    static ID3D10Device* issuer(DX10RendererImpl* renderer);
    static HRESULT map(ID3D10Device* device, ID3D10Texture2D* texture, UINT subresource, D3D10_MAP type, void*& data,
                       UINT& rowPitch);
    static void unmap(ID3D10Device* device, ID3D10Texture2D* texture, UINT subresource);
    static HRESULT map(ID3D10Device* device, ID3D10Texture3D* texture, UINT subresource, D3D10_MAP type, void*& data,
                       UINT& rowPitch, UINT& depthPitch);
    static void unmap(ID3D10Device* device, ID3D10Texture3D* texture, UINT subresource);
    static void begin(ID3D10Device* device, ID3D10Query* query);
    static void end(ID3D10Device* device, ID3D10Query* query);
    static HRESULT getData(ID3D10Device* device, ID3D10Query* query, void* data, UINT size);
    // One viewport in whole pixels (truncated toward zero), depth range 0 to 1.
    static void setViewport(ID3D10Device* device, const Viewport& viewport);

    // Shader stages (vertex, pixel, geometry).
    static HRESULT reflect(const void* code, size_t size, ID3D10ShaderReflection** reflection);
    static HRESULT disassemble(const void* code, size_t size, ID3DBlob** text);
    static HRESULT createShader(ID3D10Device* device, uint32_t stage, const void* code, size_t size,
                                ID3D10DeviceChild** shader);
    static void setShader(ID3D10Device* device, uint32_t stage, ID3D10DeviceChild* shader);
    static void setConstantBuffers(ID3D10Device* device, uint32_t stage, UINT count, ID3D10Buffer* const* buffers);
    static void setSamplers(ID3D10Device* device, uint32_t stage, UINT count, ID3D10SamplerState* const* samplers);
    static void setViews(ID3D10Device* device, uint32_t stage, UINT count, ID3D10ShaderResourceView* const* views);
    static void setInputLayout(ID3D10Device* device, ID3D10InputLayout* layout);
    // The output: colour views and the depth view.
    static void setRenderTargets(ID3D10Device* device, UINT count, ID3D10RenderTargetView* const* views,
                                 ID3D10DepthStencilView* depth);

    // Shader data buffers: the bind flags of the driver's own flags (stream output), and
    // takes a buffer about to be released out of the vertex input.
    static UINT shaderBufferBindFlags(uint32_t flags);
    static void forgetShaderBuffer(DX10RendererImpl* renderer, ID3D10Buffer* buffer);

    // Vertex and index buffers, and models.
    static HRESULT createBuffer(ID3D10Device* device, UINT bytes, D3D10_USAGE usage, UINT bindFlags, UINT cpuAccess,
                                ID3D10Buffer** buffer);
    static HRESULT mapBuffer(ID3D10Device* device, ID3D10Buffer* buffer, D3D10_MAP type, void*& data);
    static void unmapBuffer(ID3D10Device* device, ID3D10Buffer* buffer);
    // Ends a buffer's mapping before the buffer is dropped: Direct3D 10 buffers map
    // themselves.
    static void endOwnMapping(ID3D10Buffer* buffer) { buffer->Unmap(); }
    // Sets the state objects whose inputs changed (before a draw).
    static void flushStates(DX10RendererImpl* renderer);
    // What the standard shader's getSampler raises for a slot other than 0.
    static constexpr const char* kStandardSlotText = "Shader::setSampler: only slot 0 is supported for this shader.";
    static void endDraw(DX10InputBuffer* input);
};

} // namespace ZDraw
