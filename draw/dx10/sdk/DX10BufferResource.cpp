#include "DX10BufferResource.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DErrors.h"

namespace ZDraw {

DX10BufferResource::DX10BufferResource(DX10RendererImpl* renderer, uint32_t size, uint32_t flags,
                                       ZUtils::Result& result)
    : mRenderer(renderer), mSize(size), mFlags(flags)
{
    mDesc.ByteWidth = size;
    mDesc.BindFlags =
        (flags & kDX10BufferShaderResource) != 0 ? D3D11_BIND_SHADER_RESOURCE : D3D11_BIND_CONSTANT_BUFFER;
    if ((flags & kDX10BufferStreamOutput) != 0) {
        mDesc.BindFlags |= D3D10_BIND_STREAM_OUTPUT;
    }
    mDesc.Usage = dynamic() ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    mDesc.CPUAccessFlags = dynamic() ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u;
    result = createBuffer();
    if (ZUtils::succeeded(result)) {
        mRenderer->addResource(this);
    } else {
        mRenderer = nullptr; // not listed: it must not unlist itself either
    }
}

DX10BufferResource::~DX10BufferResource()
{
    releaseDeviceObjects();
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10BufferResource::createBuffer()
{
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return ZUtils::kFailure;
    }
    if (const HRESULT made = device->CreateBuffer(&mDesc, nullptr, mBuffer.put()); FAILED(made)) {
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_D3D(made, "create buffer");
        return ZUtils::kFailure;
    }
    if (dynamic()) {
        mMapTarget = mBuffer;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX10BufferResource::createStagingBuffer()
{
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return ZUtils::kFailure;
    }
    D3D10_BUFFER_DESC desc = mDesc;
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    if (const HRESULT made = device->CreateBuffer(&desc, nullptr, mMapTarget.put()); FAILED(made)) {
        Z_REPORT_D3D(made, "stage buffer allocate");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX10BufferResource::map(void** data)
{
    *data = nullptr;
    if (!mBuffer) {
        createBuffer();
    }
    if (!mMapTarget) {
        if (const ZUtils::Result staged = createStagingBuffer(); ZUtils::failed(staged)) {
            return staged;
        }
    }
    if (const HRESULT mapped = mMapTarget->Map(dynamic() ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE, 0, data);
        FAILED(mapped)) {
        Z_REPORT_D3D(mapped, "lockLevel");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX10BufferResource::unmap()
{
    if (!mMapTarget) {
        return kNoDeviceObject;
    }
    mMapTarget->Unmap();
    if (!dynamic()) {
        mDirty = true;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX10BufferResource::flush()
{
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr || !mBuffer) {
        return ZUtils::kFailure;
    }
    if (mDirty) {
        device->CopyResource(mBuffer.get(), mMapTarget.get());
        mDirty = false;
    }
    return ZUtils::kSuccess;
}

ID3D10Buffer* DX10BufferResource::getBuffer()
{
    flush();
    return mBuffer.get();
}

void DX10BufferResource::releaseDeviceObjects()
{
    if (mBuffer && mRenderer != nullptr) {
        mRenderer->forgetBuffer(mBuffer.get());
    }
    mMapTarget.reset();
    mBuffer.reset();
    mDirty = false;
}

// --- View.

DX10BufferView::DX10BufferView(DX10RendererImpl* renderer, uint32_t size, DXGI_FORMAT format, uint32_t elements,
                               bool dynamic, ZUtils::Result& result)
    : DX10BufferResource(renderer, size, (dynamic ? kDX10BufferDynamic : 0) | kDX10BufferShaderResource, result)
{
    if (ZUtils::failed(result)) {
        return;
    }
    mViewDesc.Format = format;
    mViewDesc.ViewDimension = D3D11_SRV_DIMENSION_BUFFER;
    mViewDesc.First = 0;
    mViewDesc.Count = elements;
    flush();
    result = createView();
}

ZUtils::Result DX10BufferView::createView()
{
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    ID3D10Buffer* buffer = getBuffer();
    if (device == nullptr || buffer == nullptr) {
        return ZUtils::kFailure;
    }
    if (const HRESULT made = device->CreateShaderResourceView(buffer, &mViewDesc, mView.put()); FAILED(made)) {
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_D3D(made, "create 2D texture view");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ID3D10ShaderResourceView* DX10BufferView::getShaderView()
{
    if (ZUtils::failed(flush())) {
        return nullptr;
    }
    if (!mView) {
        createView();
    }
    return mView.get();
}

void DX10BufferView::releaseDeviceObjects()
{
    mView.reset();
    DX10BufferResource::releaseDeviceObjects();
}

} // namespace ZDraw
