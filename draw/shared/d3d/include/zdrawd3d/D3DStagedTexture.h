// What the 2D and the volume textures of the Direct3D 10 and 11 devices share: the
// device, the format and level count, the Direct3D texture (DeviceTexture: the API's
// Texture2D or Texture3D) with its shader resource view, and the CPU-writable copy that
// levels are locked through (D3DStagedLocks.h) and that is uploaded whole. Written over
// the API (DeviceApi, as for D3DTexture2D).
#pragma once

#include <stdint.h>

#include <vector>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/D3DStagedLocks.h"
#include "zdrawd3d/GiveDevice.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi, class DeviceTexture>
class D3DStagedTexture : public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;

    D3DStagedTexture(Device* renderer, PixelFormat* format, uint32_t levels)
        : D3DApiChild<DeviceApi>(renderer), mFormat(format), mLevels(levels)
    {}
    ~D3DStagedTexture() override { D3DStagedTexture::releaseDeviceObjects(); }

    void releaseDeviceObjects() override
    {
        dropWritableCopy(mUpload, mLocked);
        mTexture.reset();
        mView.reset();
        mLevels = 0;
    }

    DeviceTexture* texture() const { return mTexture.get(); }

protected:
    // The result of a failed creation of the texture: out of memory as such, anything
    // else reported as a failure.
    static ZUtils::Result creationFailure(HRESULT made, const char* operation)
    {
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_D3D(made, operation);
        return ZUtils::kFailure;
    }

    // Locks a subresource through the writable copy of the texture of the description.
    // `map` is called as map(issuer, data, rowPitch, depthPitch), `wrap` as for
    // lockStagedLevel.
    template <class Desc, class Map, class Wrap>
    ZUtils::Result lockStaged(const Desc& desc, uint32_t subresource, Map&& map, Wrap&& wrap, Image** image)
    {
        auto* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
        auto* issuer = mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr;
        return lockStagedLevel(
            device, mTexture && issuer != nullptr, desc, mUpload, mLocked, subresource,
            [&](void*& data, UINT& rowPitch, UINT& depthPitch) { return map(issuer, data, rowPitch, depthPitch); },
            wrap, [&] { Api::unmap(issuer, mUpload.get(), subresource); }, image);
    }

    ZUtils::Result unlockStaged(uint32_t subresource)
    {
        return unlockStagedLevel(mUpload, mLocked, subresource, [&] {
            if (mRenderer != nullptr && Api::issuer(mRenderer) != nullptr) {
                Api::unmap(Api::issuer(mRenderer), mUpload.get(), subresource);
            }
        });
    }

    // Copies the writable copy, if any, into the texture and lets the copy go.
    void uploadStaged()
    {
        if (mUpload && mTexture && mRenderer != nullptr && Api::issuer(mRenderer) != nullptr) {
            Api::issuer(mRenderer)->CopyResource(mTexture.get(), mUpload.get());
            dropWritableCopy(mUpload, mLocked);
        }
    }

    // Lets the writable copy go with what was written through it.
    void dropStaged() { dropWritableCopy(mUpload, mLocked); }

    using D3DApiChild<DeviceApi>::mRenderer;

    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mLevels;
    ComPtr<DeviceTexture> mTexture;
    // The CPU-writable copy (a dynamic texture is its own).
    ComPtr<DeviceTexture> mUpload;
    ComPtr<typename Api::ShaderView> mView;
    // The image of each locked level (of each subresource), null where none is locked.
    std::vector<ZUtils::Ptr<Image>> mLocked;
};

// The operations that every public texture class of the devices answers alike, over
// the driver's layer (Layer, a D3DStagedTexture or a class derived from it).
template <class Layer, class Interface, class... Identity>
class D3DTextureObject : public ZUtils::Implement<Interface, typename Layer::Api::TextureBase, Identity...>,
                         public Layer {
public:
    using Layer::Layer;

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(this->mRenderer, renderer); }
    uint32_t getLevelCount() override { return this->mLevels; }
    ZUtils::Result deriveTexture(uint32_t, TextureBase** texture) override
    {
        *texture = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getFormat(PixelFormat** format) override { return ZUtils::handOutOrFail(this->mFormat, format); }
    typename Layer::Api::DeviceResource* getResource() override { return this->mTexture.get(); }
};

} // namespace ZDraw
