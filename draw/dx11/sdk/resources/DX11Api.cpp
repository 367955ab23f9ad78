/*
 * Carries out the Direct3D 11 calls that the shared templates make through the DX11Api type, so
 * that those templates need not name the context's methods themselves. Most functions forward to
 * one device or context call and fix the arguments the templates do not choose, such as map flags
 * of 0, a start slot of 0 and no class linkage. The stage functions pick the call for the vertex,
 * pixel, geometry or compute stage from a stage number. No state is kept here: the caller passes
 * in the context, device or renderer, and HRESULTs go back unchanged for the caller to judge.
 */
#include "DX11Api.h"

#include "DX11BufferResource.h"
#include "DX11RendererImpl.h"
#include "zdrawd3d/ShaderProgramBase.h"
#include "zdrawd3d/StageCalls.h"

namespace ZDraw {

ID3D11DeviceContext* DX11Api::issuer(DX11RendererImpl* renderer)
{
    return renderer->context();
}

HRESULT DX11Api::map(ID3D11DeviceContext* context, ID3D11Texture2D* texture, UINT subresource, D3D11_MAP type,
                     void*& data, UINT& rowPitch)
{
    // Zeroed first, so that if Map fails without filling it in, the caller gets a null pointer and
    // a pitch of 0 instead of stray values. The HRESULT still decides whether data may be used.
    D3D11_MAPPED_SUBRESOURCE mapped{};
    const HRESULT result = context->Map(texture, subresource, type, 0, &mapped);
    data = mapped.pData;
    // Rows can be padded, so step from row to row by this pitch and not by width times pixel size.
    rowPitch = mapped.RowPitch;
    return result;
}

void DX11Api::unmap(ID3D11DeviceContext* context, ID3D11Texture2D* texture, UINT subresource)
{
    context->Unmap(texture, subresource);
}

HRESULT DX11Api::map(ID3D11DeviceContext* context, ID3D11Texture3D* texture, UINT subresource, D3D11_MAP type,
                     void*& data, UINT& rowPitch, UINT& depthPitch)
{
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // The flags of 0 leave out DO_NOT_WAIT, so mapping for reading can block until the GPU has
    // finished with the texture.
    const HRESULT result = context->Map(texture, subresource, type, 0, &mapped);
    data = mapped.pData;
    rowPitch = mapped.RowPitch;
    // The distance in bytes from one depth slice to the next; a texel's row is found at z *
    // depthPitch + y * rowPitch.
    depthPitch = mapped.DepthPitch;
    return result;
}

void DX11Api::unmap(ID3D11DeviceContext* context, ID3D11Texture3D* texture, UINT subresource)
{
    context->Unmap(texture, subresource);
}

void DX11Api::begin(ID3D11DeviceContext* context, ID3D11Query* query)
{
    context->Begin(query);
}

void DX11Api::end(ID3D11DeviceContext* context, ID3D11Query* query)
{
    context->End(query);
}

HRESULT DX11Api::getData(ID3D11DeviceContext* context, ID3D11Query* query, void* data, UINT size)
{
    // While the query is still running this gives S_FALSE, which SUCCEEDED accepts, so compare
    // with S_OK before reading data. Flags of 0 let the call flush pending commands, so polling
    // can come to an end.
    return context->GetData(query, data, size, 0);
}

void DX11Api::setViewport(ID3D11DeviceContext* context, const Viewport& viewport)
{
    const D3D11_VIEWPORT wide{viewport.x, viewport.y, viewport.width, viewport.height, 0.0f, 1.0f};
    // RSSetViewports replaces the whole set: viewports beyond the first are disabled by this call.
    context->RSSetViewports(1, &wide);
}

// --- Shader stages.

HRESULT DX11Api::disassemble(const void* code, size_t size, ID3DBlob** text)
{
    return D3DDisassemble(code, size, 0, nullptr, text);
}

HRESULT DX11Api::reflect(const void* code, size_t size, ID3D11ShaderReflection** reflection)
{
    return D3DReflect(code, size, IID_ID3D11ShaderReflection, reinterpret_cast<void**>(reflection));
}

HRESULT DX11Api::createShader(ID3D11Device* device, uint32_t stage, const void* code, size_t size,
                              ID3D11DeviceChild** shader)
{
    // Any number other than the three named stages falls to the compute case, here and in
    // setShader, so callers must keep stage within range.
    switch (stage) {
    case kVertexStage:
        // The cast of the out pointer works because each shader interface derives singly from
        // ID3D11DeviceChild, so the pointer written is valid as either type.
        return device->CreateVertexShader(code, size, nullptr, reinterpret_cast<ID3D11VertexShader**>(shader));
    case kPixelStage:
        return device->CreatePixelShader(code, size, nullptr, reinterpret_cast<ID3D11PixelShader**>(shader));
    case kGeometryStage:
        return device->CreateGeometryShader(code, size, nullptr, reinterpret_cast<ID3D11GeometryShader**>(shader));
    default:
        return device->CreateComputeShader(code, size, nullptr, reinterpret_cast<ID3D11ComputeShader**>(shader));
    }
}

void DX11Api::setShader(ID3D11DeviceContext* context, uint32_t stage, ID3D11DeviceChild* shader)
{
    // The static casts are unchecked: shader must have been made for this same stage. Null is
    // allowed and unbinds the stage.
    switch (stage) {
    case kVertexStage:
        context->VSSetShader(static_cast<ID3D11VertexShader*>(shader), nullptr, 0);
        break;
    case kPixelStage:
        context->PSSetShader(static_cast<ID3D11PixelShader*>(shader), nullptr, 0);
        break;
    case kGeometryStage:
        context->GSSetShader(static_cast<ID3D11GeometryShader*>(shader), nullptr, 0);
        break;
    default:
        context->CSSetShader(static_cast<ID3D11ComputeShader*>(shader), nullptr, 0);
        break;
    }
}

void DX11Api::setConstantBuffers(ID3D11DeviceContext* context, uint32_t stage, UINT count, ID3D11Buffer* const* buffers)
{
    // Binding starts at slot 0 and touches only count slots: a count of 3 sets slots 0 to 2 and
    // leaves slot 3 and above as they were. The same holds for samplers and views.
    callForStage(context, stage,
                 {&ID3D11DeviceContext::VSSetConstantBuffers, &ID3D11DeviceContext::PSSetConstantBuffers,
                  &ID3D11DeviceContext::GSSetConstantBuffers, &ID3D11DeviceContext::CSSetConstantBuffers},
                 0u, count, buffers);
}

void DX11Api::setSamplers(ID3D11DeviceContext* context, uint32_t stage, UINT count, ID3D11SamplerState* const* samplers)
{
    callForStage(context, stage,
                 {&ID3D11DeviceContext::VSSetSamplers, &ID3D11DeviceContext::PSSetSamplers,
                  &ID3D11DeviceContext::GSSetSamplers, &ID3D11DeviceContext::CSSetSamplers},
                 0u, count, samplers);
}

void DX11Api::setViews(ID3D11DeviceContext* context, uint32_t stage, UINT count, ID3D11ShaderResourceView* const* views)
{
    // Direct3D binds null in place of a view whose resource is still bound for output, so a render
    // target must be unbound before it is read.
    callForStage(context, stage,
                 {&ID3D11DeviceContext::VSSetShaderResources, &ID3D11DeviceContext::PSSetShaderResources,
                  &ID3D11DeviceContext::GSSetShaderResources, &ID3D11DeviceContext::CSSetShaderResources},
                 0u, count, views);
}

void DX11Api::setInputLayout(ID3D11DeviceContext* context, ID3D11InputLayout* layout)
{
    context->IASetInputLayout(layout);
}

void DX11Api::setRenderTargets(ID3D11DeviceContext* context, UINT count, ID3D11RenderTargetView* const* views,
                               ID3D11DepthStencilView* depth)
{
    // Replaces the whole output: colour slots from count upwards are unbound, and a null depth
    // unbinds the depth view.
    context->OMSetRenderTargets(count, views, depth);
}

UINT DX11Api::shaderBufferBindFlags(uint32_t flags)
{
    // Each flag is translated on its own, so both together give both bind bits and neither gives
    // 0. Other bits in flags are ignored.
    return ((flags & kBufferRenderTarget) != 0 ? UINT{D3D11_BIND_RENDER_TARGET} : 0u) |
           ((flags & kBufferUnorderedAccess) != 0 ? UINT{D3D11_BIND_UNORDERED_ACCESS} : 0u);
}

void DX11Api::forgetShaderBuffer(DX11RendererImpl* renderer, ID3D11Buffer* buffer)
{
    renderer->removeFromStages(buffer);
}

// --- Vertex and index buffers, and models.

HRESULT DX11Api::createBuffer(ID3D11Device* device, UINT bytes, D3D11_USAGE usage, UINT bindFlags, UINT cpuAccess,
                              ID3D11Buffer** buffer)
{
    // The two zeros at the end mean no misc flags and no structure stride. No initial data is
    // passed on, so the buffer must be written before use and cannot be made with immutable usage.
    const D3D11_BUFFER_DESC desc{bytes, usage, bindFlags, cpuAccess, 0, 0};
    return device->CreateBuffer(&desc, nullptr, buffer);
}

HRESULT DX11Api::mapBuffer(ID3D11DeviceContext* context, ID3D11Buffer* buffer, D3D11_MAP type, void*& data)
{
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // A buffer has just subresource 0. A discarding map may return different memory each time, so
    // do not keep data after unmapBuffer.
    const HRESULT result = context->Map(buffer, 0, type, 0, &mapped);
    data = mapped.pData;
    return result;
}

void DX11Api::unmapBuffer(ID3D11DeviceContext* context, ID3D11Buffer* buffer)
{
    context->Unmap(buffer, 0);
}

void DX11Api::flushStates(DX11RendererImpl* renderer)
{
    renderer->applyStates();
}

} // namespace ZDraw
