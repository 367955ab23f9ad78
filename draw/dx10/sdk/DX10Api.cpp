/*
 * Gives Direct3D 10 calls a uniform static interface, so that calling code can pass a device, a
 * stage number and plain arguments without touching the API directly. Nothing is stored here: each
 * method acts on the objects it receives, and HRESULTs go back unchanged for the caller to check.
 * Maps and queries act on the resource itself, which is why those methods leave their device
 * parameter unnamed. Successful maps must be paired with the matching unmap, and query begin and
 * end calls bracket the work being measured.
 */
#include "DX10Api.h"

#include "DX10BufferResource.h"
#include "DX10InputBuffer.h"
#include "DX10RendererImpl.h"
#include "zdrawd3d/ShaderProgramBase.h"
#include "zdrawd3d/StageCalls.h"

namespace ZDraw {

ID3D10Device* DX10Api::issuer(DX10RendererImpl* renderer)
{
    return renderer->device();
}

HRESULT DX10Api::map(ID3D10Device*, ID3D10Texture2D* texture, UINT subresource, D3D10_MAP type, void*& data,
                     UINT& rowPitch)
{
    // Zeroed first, so a Map that fails without writing its output gives the caller a null pointer
    // and a zero pitch.
    D3D10_MAPPED_TEXTURE2D mapped{};
    const HRESULT result = texture->Map(subresource, type, 0, &mapped);
    data = mapped.pData;
    // The driver may pad rows: 100 texels of 4 bytes fill 400 bytes, yet the pitch may be 512, so
    // step by rowPitch, not by width.
    rowPitch = mapped.RowPitch;
    return result;
}

void DX10Api::unmap(ID3D10Device*, ID3D10Texture2D* texture, UINT subresource)
{
    texture->Unmap(subresource);
}

HRESULT DX10Api::map(ID3D10Device*, ID3D10Texture3D* texture, UINT subresource, D3D10_MAP type, void*& data,
                     UINT& rowPitch, UINT& depthPitch)
{
    D3D10_MAPPED_TEXTURE3D mapped{};
    const HRESULT result = texture->Map(subresource, type, 0, &mapped);
    data = mapped.pData;
    rowPitch = mapped.RowPitch;
    // Slice z, row y starts at z * depthPitch + y * rowPitch; with pitches of 4096 and 256, slice
    // 2, row 3 is at 8192 + 768 = 8960.
    depthPitch = mapped.DepthPitch;
    return result;
}

void DX10Api::unmap(ID3D10Device*, ID3D10Texture3D* texture, UINT subresource)
{
    texture->Unmap(subresource);
}

void DX10Api::begin(ID3D10Device*, ID3D10Query* query)
{
    query->Begin();
}

void DX10Api::end(ID3D10Device*, ID3D10Query* query)
{
    query->End();
}

HRESULT DX10Api::getData(ID3D10Device*, ID3D10Query* query, void* data, UINT size)
{
    // Does not wait: S_FALSE means the result is not ready, and since SUCCEEDED accepts S_FALSE,
    // callers must compare with S_OK before reading data.
    return query->GetData(data, size, 0);
}

void DX10Api::setViewport(ID3D10Device* device, const Viewport& viewport)
{
    // Direct3D 10 viewports take whole pixels, and brace initialisation rejects narrowing, hence
    // the casts. Depth spans the full 0 to 1 range.
    const D3D10_VIEWPORT whole{static_cast<INT>(viewport.x),
                               static_cast<INT>(viewport.y),
                               static_cast<UINT>(viewport.width),
                               static_cast<UINT>(viewport.height),
                               0.0f,
                               1.0f};
    device->RSSetViewports(1, &whole);
}

// --- Shader stages.

HRESULT DX10Api::disassemble(const void* code, size_t size, ID3DBlob** text)
{
    return D3D10DisassembleShader(code, size, 0, nullptr, text);
}

HRESULT DX10Api::reflect(const void* code, size_t size, ID3D10ShaderReflection** reflection)
{
    return D3D10ReflectShader(code, size, reflection);
}

HRESULT DX10Api::createShader(ID3D10Device* device, uint32_t stage, const void* code, size_t size,
                              ID3D10DeviceChild** shader)
{
    switch (stage) {
    case kVertexStage:
        return device->CreateVertexShader(code, size, reinterpret_cast<ID3D10VertexShader**>(shader));
    case kPixelStage:
        return device->CreatePixelShader(code, size, reinterpret_cast<ID3D10PixelShader**>(shader));
    // Every stage value other than vertex or pixel lands here and is treated as geometry. On
    // success the caller owns a reference to the new shader.
    default:
        return device->CreateGeometryShader(code, size, reinterpret_cast<ID3D10GeometryShader**>(shader));
    }
}

// The casts are unchecked, so stage must be the one the shader was created with. A null shader
// unbinds the stage.
void DX10Api::setShader(ID3D10Device* device, uint32_t stage, ID3D10DeviceChild* shader)
{
    switch (stage) {
    case kVertexStage:
        device->VSSetShader(static_cast<ID3D10VertexShader*>(shader));
        break;
    case kPixelStage:
        device->PSSetShader(static_cast<ID3D10PixelShader*>(shader));
        break;
    default:
        device->GSSetShader(static_cast<ID3D10GeometryShader*>(shader));
        break;
    }
}

void DX10Api::setConstantBuffers(ID3D10Device* device, uint32_t stage, UINT count, ID3D10Buffer* const* buffers)
{
    // The setters are listed in vertex, pixel, geometry order. Binding starts at slot 0, so a
    // count of 3 replaces slots 0 to 2 and leaves higher ones bound.
    callForStage(
        device, stage,
        {&ID3D10Device::VSSetConstantBuffers, &ID3D10Device::PSSetConstantBuffers, &ID3D10Device::GSSetConstantBuffers},
        0u, count, buffers);
}

void DX10Api::setSamplers(ID3D10Device* device, uint32_t stage, UINT count, ID3D10SamplerState* const* samplers)
{
    callForStage(device, stage,
                 {&ID3D10Device::VSSetSamplers, &ID3D10Device::PSSetSamplers, &ID3D10Device::GSSetSamplers}, 0u, count,
                 samplers);
}

void DX10Api::setViews(ID3D10Device* device, uint32_t stage, UINT count, ID3D10ShaderResourceView* const* views)
{
    callForStage(
        device, stage,
        {&ID3D10Device::VSSetShaderResources, &ID3D10Device::PSSetShaderResources, &ID3D10Device::GSSetShaderResources},
        0u, count, views);
}

void DX10Api::setInputLayout(ID3D10Device* device, ID3D10InputLayout* layout)
{
    device->IASetInputLayout(layout);
}

void DX10Api::setRenderTargets(ID3D10Device* device, UINT count, ID3D10RenderTargetView* const* views,
                               ID3D10DepthStencilView* depth)
{
    // Replaces the whole output binding: target slots from count upwards are unbound, and a null
    // depth removes the depth buffer.
    device->OMSetRenderTargets(count, views, depth);
}

UINT DX10Api::shaderBufferBindFlags(uint32_t flags)
{
    return (flags & kDX10BufferStreamOutput) != 0 ? D3D10_BIND_STREAM_OUTPUT : 0u;
}

void DX10Api::forgetShaderBuffer(DX10RendererImpl* renderer, ID3D10Buffer* buffer)
{
    renderer->forgetBuffer(buffer);
}

// --- Vertex and index buffers, and models.

HRESULT DX10Api::createBuffer(ID3D10Device* device, UINT bytes, D3D10_USAGE usage, UINT bindFlags, UINT cpuAccess,
                              ID3D10Buffer** buffer)
{
    // The last field is the misc flags. No initial data is supplied, so the contents are undefined
    // until written, and D3D10_USAGE_IMMUTABLE cannot be used.
    const D3D10_BUFFER_DESC desc{bytes, usage, bindFlags, cpuAccess, 0};
    return device->CreateBuffer(&desc, nullptr, buffer);
}

HRESULT DX10Api::mapBuffer(ID3D10Device*, ID3D10Buffer* buffer, D3D10_MAP type, void*& data)
{
    // Unlike the texture maps, data goes straight to Map, so check the result before using the
    // pointer; it is valid only until unmapBuffer.
    return buffer->Map(type, 0, &data);
}

void DX10Api::unmapBuffer(ID3D10Device*, ID3D10Buffer* buffer)
{
    buffer->Unmap();
}

void DX10Api::flushStates(DX10RendererImpl* renderer)
{
    renderer->flushStateObjects();
}

void DX10Api::endDraw(DX10InputBuffer* input)
{
    input->endDraw();
}

} // namespace ZDraw
