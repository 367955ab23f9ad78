// The volume texture of the Direct3D 10 and 11 devices: one Direct3D 3D texture with its
// shader resource view; CPU writes go level by level through a staging copy uploaded
// whole when the texture is next bound or flushed. Written over the API (DeviceApi, as
// for D3DTexture2D), which also names the 3D texture (Texture3D), the identity of the
// driver's volumes (VolumeIdentity) and maps 3D textures (map and unmap with the depth
// pitch).
#pragma once

#include <stdint.h>

#include <vector>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DStagedTexture.h"
#include "zdrawd3d/TextureCopy.h"
#include "zdrawstates/LevelExtent.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class D3DVolumeTexture : public D3DTextureObject<D3DStagedTexture<DeviceApi, typename DeviceApi::Texture3D>,
                                                 VolumeTexture, typename DeviceApi::VolumeIdentity> {
    using Object = D3DTextureObject<D3DStagedTexture<DeviceApi, typename DeviceApi::Texture3D>, VolumeTexture,
                                    typename DeviceApi::VolumeIdentity>;

public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;

    // Extents are kept in 16 bits: larger ones are refused (kInvalidData) rather than
    // cut. extraBindFlags are bound beside the shader resource.
    D3DVolumeTexture(Device* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                     uint32_t levels, DXGI_FORMAT dxgiFormat, UINT extraBindFlags, ZUtils::Result& result)
        : Object(renderer, format, levels), mWidth(static_cast<uint16_t>(width)),
          mHeight(static_cast<uint16_t>(height)), mDepth(static_cast<uint16_t>(depth))
    {
        auto* device = mRenderer->device();
        if (width > 0xFFFF || height > 0xFFFF || depth > 0xFFFF) {
            result = ZUtils::kInvalidData;
            return;
        }
        if (device == nullptr) {
            result = ZUtils::kFailure;
            return;
        }
        mDesc = {
            width, height, depth, levels, dxgiFormat, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE | extraBindFlags,
            0,     0};
        if (const HRESULT made = device->CreateTexture3D(&mDesc, nullptr, mTexture.put()); FAILED(made)) {
            result = this->creationFailure(made, "create 3d texture");
            return;
        }
        const D3D11_SHADER_RESOURCE_VIEW_DESC view{dxgiFormat, D3D11_SRV_DIMENSION_TEXTURE3D, 0, levels, 0, 0};
        if (const HRESULT made = device->CreateShaderResourceView(mTexture.get(), &view, mView.put()); FAILED(made)) {
            mTexture.reset();
            Z_REPORT_D3D(made, "create 3D texture view");
            result = ZUtils::kFailure;
            return;
        }
        mLocked.resize(levels);
        mRenderer->addResource(this);
        result = ZUtils::kSuccess;
    }

    ZUtils::Result flushUpload() override
    {
        getShaderView();
        return ZUtils::kSuccess;
    }

    ZUtils::Result lockLevel(uint32_t level, Image** image) override
    {
        return this->lockStaged(
            mDesc, level,
            [&](auto* issuer, void*& data, UINT& rowPitch, UINT& depthPitch) {
                return Api::map(issuer, mUpload.get(), level, D3D11_MAP_WRITE, data, rowPitch, depthPitch);
            },
            [&](void* data, UINT rowPitch, UINT depthPitch, Image** wrapped) {
                uint32_t width = 0;
                uint32_t height = 0;
                uint32_t depth = 0;
                getLevelExtent(level, width, height, depth);
                return mFormat->createVolumeImageOver(width, height, depth, rowPitch, depthPitch, data, wrapped);
            },
            image);
    }

    ZUtils::Result unlockLevel(uint32_t level, bool) override { return this->unlockStaged(level); }

    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth) override
    {
        return giveLevelExtent(level, mWidth, mHeight, mDepth, width, height, depth);
    }

    // Volumes copy only from volumes of this driver.
    ZUtils::Result copyFrom(TextureBase* source) override
    {
        return copyWholeTexture<Api>(mRenderer, source, asOwn<D3DVolumeTexture, typename Api::VolumeIdentity>(source),
                                     mFormat.get(), {mWidth, mHeight, mDepth, mLevels}, mTexture.get());
    }

    // Uploads pending CPU writes, then gives the view.
    typename Api::ShaderView* getShaderView() override
    {
        if (mRenderer == nullptr || !mTexture) {
            return nullptr;
        }
        this->uploadStaged();
        return mView.get();
    }
    void copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices) override
    {
        width = mWidth;
        height = mHeight;
        slices = mDepth;
    }

protected:
    using Object::mRenderer;
    using Object::mFormat;
    using Object::mLevels;
    using Object::mTexture;
    using Object::mUpload;
    using Object::mView;
    using Object::mLocked;

private:
    uint16_t mWidth;
    uint16_t mHeight;
    uint16_t mDepth;
    D3D11_TEXTURE3D_DESC mDesc{};
};

} // namespace ZDraw
