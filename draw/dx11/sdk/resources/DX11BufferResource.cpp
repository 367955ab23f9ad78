/*
 * Instantiates the shared Direct3D shader buffers for this driver and adds an optional
 * unordered-access view, made right after the base class has built the buffer and its shader view.
 */
#include "DX11BufferResource.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

template class D3DShaderBuffer<DX11Api>;
template class D3DShaderBufferView<DX11Api>;

DX11BufferView::DX11BufferView(DX11RendererImpl* renderer, uint32_t size, DXGI_FORMAT format, uint32_t elements,
                               uint32_t flags, ZUtils::Result& result)
    : D3DShaderBufferView(renderer, size, format, elements, flags, result)
{
    // Overwrites result, so a caller sees a failed access view as a failed construction.
    if (ZUtils::succeeded(result) && (flags & kBufferUnorderedAccess) != 0) {
        result = makeAccessView(format);
    }
}

// One element over the buffer, as the compute stages write it.
ZUtils::Result DX11BufferView::makeAccessView(DXGI_FORMAT format)
{
    ID3D11Buffer* buffer = getBuffer();
    D3D11_UNORDERED_ACCESS_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    desc.First = 0;
    desc.Count = 1;
    if (const HRESULT made = mRenderer->device()->CreateUnorderedAccessView(buffer, &desc, mAccessView.put());
        FAILED(made)) {
        // Running out of memory has its own result code and is returned without a report.
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_DX11(made, "create 2D buffer unordered access view");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

void DX11BufferView::releaseDeviceObjects()
{
    // The access view refers to the buffer, so it goes before the base class lets its own objects
    // go.
    mAccessView.reset();
    D3DShaderBufferView::releaseDeviceObjects();
}

} // namespace ZDraw
