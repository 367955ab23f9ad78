#include "DX11Api.h"

#include "DX11RendererImpl.h"

namespace ZDraw {

ID3D11DeviceContext* DX11Api::issuer(DX11RendererImpl* renderer)
{
    return renderer->context();
}

HRESULT DX11Api::map(ID3D11DeviceContext* context, ID3D11Texture2D* texture, UINT subresource, D3D11_MAP type,
                     void*& data, UINT& rowPitch)
{
    D3D11_MAPPED_SUBRESOURCE mapped{};
    const HRESULT result = context->Map(texture, subresource, type, 0, &mapped);
    data = mapped.pData;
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
    const HRESULT result = context->Map(texture, subresource, type, 0, &mapped);
    data = mapped.pData;
    rowPitch = mapped.RowPitch;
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
    return context->GetData(query, data, size, 0);
}

void DX11Api::setViewport(ID3D11DeviceContext* context, const Viewport& viewport)
{
    const D3D11_VIEWPORT wide{viewport.x, viewport.y, viewport.width, viewport.height, 0.0f, 1.0f};
    context->RSSetViewports(1, &wide);
}

} // namespace ZDraw
