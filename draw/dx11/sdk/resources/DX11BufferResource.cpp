#include "DX11BufferResource.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

DX11BufferResource::DX11BufferResource(DX11RendererImpl* renderer, uint32_t size, uint32_t flags,
                                       ZUtils::Result& result)
    : mRenderer(renderer), mSize(size), mFlags(flags)
{
    mDesc.ByteWidth = size;
    mDesc.Usage = dynamic() ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    mDesc.CPUAccessFlags = dynamic() ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u;
    mDesc.BindFlags =
        (flags & kBufferShaderResource) != 0 ? UINT{D3D11_BIND_SHADER_RESOURCE} : UINT{D3D11_BIND_CONSTANT_BUFFER};
    if ((flags & kBufferRenderTarget) != 0) {
        mDesc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    }
    if ((flags & kBufferUnorderedAccess) != 0) {
        mDesc.BindFlags |= 0x80u; // unordered access
    }
    result = makeBuffer();
    if (ZUtils::succeeded(result)) {
        mRenderer->addResource(this);
    } else {
        mRenderer = nullptr; // never joined the resource list
    }
}

DX11BufferResource::~DX11BufferResource()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
        if (mBuffer) {
            mRenderer->removeFromStages(mBuffer.get());
        }
    }
}

ZUtils::Result DX11BufferResource::makeBuffer()
{
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return ZUtils::kFailure;
    }
    if (const HRESULT made = device->CreateBuffer(&mDesc, nullptr, mBuffer.put()); FAILED(made)) {
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_DX11(made, "create buffer");
        return ZUtils::kFailure;
    }
    if (dynamic()) {
        mStaging = mBuffer;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11BufferResource::lockBuffer(void** data)
{
    *data = nullptr;
    if (!mBuffer) {
        makeBuffer();
    }
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (!mStaging) {
        if (device == nullptr) {
            return ZUtils::kFailure;
        }
        D3D11_BUFFER_DESC staging = mDesc;
        staging.Usage = D3D11_USAGE_STAGING;
        staging.BindFlags = 0;
        staging.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        if (const HRESULT made = device->CreateBuffer(&staging, nullptr, mStaging.put()); FAILED(made)) {
            Z_REPORT_DX11(made, "stage buffer allocate");
            return ZUtils::kFailure;
        }
    }
    ID3D11DeviceContext* context = mRenderer != nullptr ? mRenderer->context() : nullptr;
    if (context == nullptr) {
        return ZUtils::kFailure;
    }
    D3D11_MAPPED_SUBRESOURCE mapped{};
    const D3D11_MAP type = dynamic() ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE;
    if (const HRESULT result = context->Map(mStaging.get(), 0, type, 0, &mapped); FAILED(result)) {
        Z_REPORT_DX11(result, "lockLevel");
        return ZUtils::kFailure;
    }
    *data = mapped.pData;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11BufferResource::unlockBuffer()
{
    if (!mStaging) {
        return kNoDeviceObject;
    }
    ID3D11DeviceContext* context = mRenderer != nullptr ? mRenderer->context() : nullptr;
    if (context == nullptr) {
        return ZUtils::kFailure;
    }
    context->Unmap(mStaging.get(), 0);
    if (!dynamic()) {
        mDirty = true;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11BufferResource::commitBuffer()
{
    if (mRenderer == nullptr || !mBuffer) {
        return ZUtils::kFailure;
    }
    if (!mDirty) {
        return ZUtils::kSuccess;
    }
    if (mRenderer->context() == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->context()->CopyResource(mBuffer.get(), mStaging.get());
    mDirty = false;
    return ZUtils::kSuccess;
}

ID3D11Buffer* DX11BufferResource::getBuffer()
{
    commitBuffer();
    return mBuffer.get();
}

void DX11BufferResource::releaseDeviceObjects()
{
    // No stage may go on reading a buffer that is gone.
    if (mRenderer != nullptr && mBuffer) {
        mRenderer->removeFromStages(mBuffer.get());
    }
    mBuffer.reset();
    mStaging.reset();
    mDirty = false;
}

DX11BufferView::DX11BufferView(DX11RendererImpl* renderer, uint32_t size, DXGI_FORMAT format, uint32_t elements,
                               uint32_t flags, ZUtils::Result& result)
    : DX11BufferResource(renderer, size, flags | kBufferShaderResource, result)
{
    mViewDesc.Format = format;
    mViewDesc.ViewDimension = D3D11_SRV_DIMENSION_BUFFER;
    mViewDesc.First = 0;
    mViewDesc.Count = elements;
    if (ZUtils::succeeded(result) && mRenderer->device() != nullptr) {
        result = makeView();
        if (ZUtils::succeeded(result) && (flags & kBufferUnorderedAccess) != 0) {
            result = makeAccessView();
        }
    }
}

ZUtils::Result DX11BufferView::makeView()
{
    commitBuffer();
    if (const HRESULT made = mRenderer->device()->CreateShaderResourceView(mBuffer.get(), &mViewDesc, mView.put());
        FAILED(made)) {
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_DX11(made, "create 2D texture view");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

// One element over the buffer, as the compute stages write it.
ZUtils::Result DX11BufferView::makeAccessView()
{
    commitBuffer();
    D3D11_UNORDERED_ACCESS_VIEW_DESC desc{};
    desc.Format = mViewDesc.Format;
    desc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    desc.First = 0;
    desc.Count = 1;
    if (const HRESULT made = mRenderer->device()->CreateUnorderedAccessView(mBuffer.get(), &desc, mAccessView.put());
        FAILED(made)) {
        mView.reset();
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_DX11(made, "create 2D buffer unordered access view");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ID3D11ShaderResourceView* DX11BufferView::getShaderView()
{
    if (ZUtils::failed(commitBuffer())) {
        return nullptr;
    }
    if (!mView && mRenderer->device() != nullptr) {
        makeView();
    }
    return mView.get();
}

void DX11BufferView::releaseDeviceObjects()
{
    mView.reset();
    mAccessView.reset();
    DX11BufferResource::releaseDeviceObjects();
}

} // namespace ZDraw
