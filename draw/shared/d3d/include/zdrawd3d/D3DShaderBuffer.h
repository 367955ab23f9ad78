// Shader data buffers of the Direct3D 10 and 11 devices: a Direct3D buffer of
// constants (or of shader-resource data) written from the CPU through a staging copy,
// or in place when dynamic, and brought up to date by a commit just before it is
// handed out; the view class is such a buffer read through a shader-resource view
// (texture buffers). Written over the API (DeviceApi): the device (Renderer), the
// resource base (Resource), the buffer and its description (DeviceBuffer,
// DeviceBufferDesc), the views (ShaderView, DeviceResource, ShaderViewInterface) and
// the calls that map and unmap a buffer on the issuer, the driver's own bind flags
// (shaderBufferBindFlags) and the bindings a released buffer leaves
// (forgetShaderBuffer). Each driver instantiates it once, in a file where its renderer
// is complete.
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"
#include "zdraw/DrawTypes.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DResource.h"
#include "zutils/Implement.h"

namespace ZDraw {

// Flags of a shader data buffer that both devices know; each driver adds its own.
inline constexpr uint32_t kShaderBufferDynamic = 1;
inline constexpr uint32_t kShaderBufferShaderResource = 4;

template <class DeviceApi>
class D3DShaderBuffer : public ZUtils::Implement<ZUtils::Unknown>, public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;

    // The result of making the buffer goes to `result`; the object joins the device's
    // resources only when it succeeded.
    D3DShaderBuffer(Device* renderer, uint32_t size, uint32_t flags, ZUtils::Result& result);
    ~D3DShaderBuffer() override;

    // The write pointer of the staging copy (of the buffer itself when dynamic).
    ZUtils::Result lockBuffer(void** data);
    ZUtils::Result unlockBuffer();
    // Copies what unlock left in the staging copy into the buffer (once per write).
    ZUtils::Result commitBuffer();
    // Commits, then gives the buffer (not add-referenced).
    typename Api::DeviceBuffer* getBuffer();

    void releaseDeviceObjects() override;

protected:
    using D3DApiChild<DeviceApi>::mRenderer;

private:
    ZUtils::Result makeBuffer();
    ZUtils::Result createStagingBuffer();
    bool dynamic() const { return (mFlags & kShaderBufferDynamic) != 0; }
    typename Api::Issuer* issuer() const { return mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr; }

    uint32_t mFlags;
    typename Api::DeviceBufferDesc mDesc{};
    ComPtr<typename Api::DeviceBuffer> mBuffer;
    // The buffer itself when dynamic, else the staging copy made on the first lock.
    ComPtr<typename Api::DeviceBuffer> mMapTarget;
    bool mDirty = false;
};

// A buffer read through a view of `elements` elements of `format`.
template <class DeviceApi>
class D3DShaderBufferView : public D3DShaderBuffer<DeviceApi>, public DeviceApi::ShaderViewInterface {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;

    D3DShaderBufferView(Device* renderer, uint32_t size, DXGI_FORMAT format, uint32_t elements, uint32_t flags,
                        ZUtils::Result& result);

    // Commits, then gives the view (made again when it was released); null when the
    // commit fails.
    typename Api::ShaderView* getShaderView() override;
    // Commits, then gives the buffer.
    typename Api::DeviceResource* getResource() override { return this->getBuffer(); }

    void releaseDeviceObjects() override;

private:
    ZUtils::Result makeView();

    D3D11_SHADER_RESOURCE_VIEW_DESC mViewDesc{};
    ComPtr<typename Api::ShaderView> mView;
};

// --- Buffer.

template <class DeviceApi>
D3DShaderBuffer<DeviceApi>::D3DShaderBuffer(Device* renderer, uint32_t size, uint32_t flags, ZUtils::Result& result)
    : D3DApiChild<DeviceApi>(renderer), mFlags(flags)
{
    mDesc.ByteWidth = size;
    mDesc.Usage = dynamic() ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    mDesc.CPUAccessFlags = dynamic() ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u;
    mDesc.BindFlags = (flags & kShaderBufferShaderResource) != 0 ? UINT{D3D11_BIND_SHADER_RESOURCE}
                                                                 : UINT{D3D11_BIND_CONSTANT_BUFFER};
    mDesc.BindFlags |= Api::shaderBufferBindFlags(flags);
    result = makeBuffer();
    if (ZUtils::succeeded(result)) {
        mRenderer->addResource(this);
    } else {
        mRenderer = nullptr; // not listed: it must not unlist itself either
    }
}

template <class DeviceApi>
D3DShaderBuffer<DeviceApi>::~D3DShaderBuffer()
{
    D3DShaderBuffer::releaseDeviceObjects();
}

template <class DeviceApi>
ZUtils::Result D3DShaderBuffer<DeviceApi>::makeBuffer()
{
    auto* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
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

template <class DeviceApi>
ZUtils::Result D3DShaderBuffer<DeviceApi>::createStagingBuffer()
{
    auto* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return ZUtils::kFailure;
    }
    typename Api::DeviceBufferDesc desc = mDesc;
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    if (const HRESULT made = device->CreateBuffer(&desc, nullptr, mMapTarget.put()); FAILED(made)) {
        Z_REPORT_D3D(made, "stage buffer allocate");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

template <class DeviceApi>
ZUtils::Result D3DShaderBuffer<DeviceApi>::lockBuffer(void** data)
{
    *data = nullptr;
    if (!mBuffer) {
        makeBuffer();
    }
    if (!mMapTarget) {
        if (const ZUtils::Result staged = createStagingBuffer(); ZUtils::failed(staged)) {
            return staged;
        }
    }
    typename Api::Issuer* on = issuer();
    if (on == nullptr) {
        return ZUtils::kFailure;
    }
    const D3D11_MAP type = dynamic() ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE;
    if (const HRESULT mapped = Api::mapBuffer(on, mMapTarget.get(), type, *data); FAILED(mapped)) {
        *data = nullptr;
        Z_REPORT_D3D(mapped, "lockLevel");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

template <class DeviceApi>
ZUtils::Result D3DShaderBuffer<DeviceApi>::unlockBuffer()
{
    if (!mMapTarget) {
        return kNoDeviceObject;
    }
    typename Api::Issuer* on = issuer();
    if (on == nullptr) {
        return ZUtils::kFailure;
    }
    Api::unmapBuffer(on, mMapTarget.get());
    if (!dynamic()) {
        mDirty = true;
    }
    return ZUtils::kSuccess;
}

template <class DeviceApi>
ZUtils::Result D3DShaderBuffer<DeviceApi>::commitBuffer()
{
    typename Api::Issuer* on = issuer();
    if (on == nullptr || !mBuffer) {
        return ZUtils::kFailure;
    }
    if (mDirty) {
        on->CopyResource(mBuffer.get(), mMapTarget.get());
        mDirty = false;
    }
    return ZUtils::kSuccess;
}

template <class DeviceApi>
typename DeviceApi::DeviceBuffer* D3DShaderBuffer<DeviceApi>::getBuffer()
{
    commitBuffer();
    return mBuffer.get();
}

template <class DeviceApi>
void D3DShaderBuffer<DeviceApi>::releaseDeviceObjects()
{
    // No binding of the device may go on naming a buffer that is gone.
    if (mBuffer && mRenderer != nullptr) {
        Api::forgetShaderBuffer(mRenderer, mBuffer.get());
    }
    mMapTarget.reset();
    mBuffer.reset();
    mDirty = false;
}

// --- View.

template <class DeviceApi>
D3DShaderBufferView<DeviceApi>::D3DShaderBufferView(Device* renderer, uint32_t size, DXGI_FORMAT format,
                                                    uint32_t elements, uint32_t flags, ZUtils::Result& result)
    : D3DShaderBuffer<DeviceApi>(renderer, size, flags | kShaderBufferShaderResource, result)
{
    mViewDesc.Format = format;
    mViewDesc.ViewDimension = D3D11_SRV_DIMENSION_BUFFER;
    mViewDesc.First = 0;
    mViewDesc.Count = elements;
    if (ZUtils::succeeded(result)) {
        result = makeView();
    }
}

template <class DeviceApi>
ZUtils::Result D3DShaderBufferView<DeviceApi>::makeView()
{
    auto* device = this->mRenderer != nullptr ? this->mRenderer->device() : nullptr;
    typename Api::DeviceBuffer* buffer = this->getBuffer();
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

template <class DeviceApi>
typename DeviceApi::ShaderView* D3DShaderBufferView<DeviceApi>::getShaderView()
{
    if (ZUtils::failed(this->commitBuffer())) {
        return nullptr;
    }
    if (!mView) {
        makeView();
    }
    return mView.get();
}

template <class DeviceApi>
void D3DShaderBufferView<DeviceApi>::releaseDeviceObjects()
{
    mView.reset();
    D3DShaderBuffer<DeviceApi>::releaseDeviceObjects();
}

} // namespace ZDraw
