#include "DX10Api.h"

#include "DX10RendererImpl.h"

namespace ZDraw {

ID3D10Device* DX10Api::issuer(DX10RendererImpl* renderer)
{
    return renderer->device();
}

HRESULT DX10Api::map(ID3D10Device*, ID3D10Texture2D* texture, UINT subresource, D3D10_MAP type, void*& data,
                     UINT& rowPitch)
{
    D3D10_MAPPED_TEXTURE2D mapped{};
    const HRESULT result = texture->Map(subresource, type, 0, &mapped);
    data = mapped.pData;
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
    return query->GetData(data, size, 0);
}

void DX10Api::setViewport(ID3D10Device* device, const Viewport& viewport)
{
    const D3D10_VIEWPORT whole{static_cast<INT>(viewport.x),
                               static_cast<INT>(viewport.y),
                               static_cast<UINT>(viewport.width),
                               static_cast<UINT>(viewport.height),
                               0.0f,
                               1.0f};
    device->RSSetViewports(1, &whole);
}

} // namespace ZDraw
