// The 2D texture family of the Direct3D 10 and 11 devices: plain and render 2D
// textures, cube textures and texture arrays, each one Direct3D 2D texture (of 1, 6 or
// n slices) with its shader resource view. CPU writes go level by level through a
// staging copy (a dynamic texture maps itself), uploaded whole when the texture is next
// bound or flushed; read-back copies one level into a temporary staging texture.
//
// Written over the API (DeviceApi), which names the driver's device (Renderer: device(),
// pixelFormats(), addResource, removeResource), its resource base (Resource), its
// texture interface (TextureBase: getShaderView, getResource, copyExtent), the
// Direct3D texture, shader view and resource (Texture2D, ShaderView, DeviceResource)
// and the calls that differ between the versions: issuer
// (the object that copies and maps: the Direct3D 10 device, the Direct3D 11 immediate
// context), map and unmap. Render textures hand out a buffer (D3DBuffer) per level and
// slice. Each driver names the public classes over D3DTexture2D or a layer of its own.
#pragma once

#include <stdint.h>

#include <vector>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DBuffer.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "zdrawd3d/D3DStagedTexture.h"
#include "zdrawd3d/TextureCopy.h"
#include "zdrawd3d/TextureCreation.h"
#include "zdrawstates/LevelExtent.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// What the family shares; operations take subresources (level + slice x levels).
template <class DeviceApi>
class D3DTexture2D : public D3DStagedTexture<DeviceApi, typename DeviceApi::Texture2D> {
    using Staged = D3DStagedTexture<DeviceApi, typename DeviceApi::Texture2D>;

public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;

    // extraBindFlags are bound beside the shader resource (and the render-target and
    // depth-stencil bindings the flags ask for).
    D3DTexture2D(Device* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                 uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags, UINT extraBindFlags,
                 ZUtils::Result& result)
        : Staged(renderer, format, levels), mFlags(flags)
    {
        auto* device = mRenderer->device();
        const bool blocks = dxgiFormat >= 70 && dxgiFormat <= 84;
        if (blocks && (width < 4 || height < 4)) {
            result = kTextureTooSmallForBlocks;
            return;
        }
        if (device == nullptr) {
            result = ZUtils::kFailure;
            return;
        }
        const bool cube = (flags & kTextureCube) != 0;
        mDesc.Width = width;
        mDesc.Height = height;
        mDesc.MipLevels = levels;
        mDesc.ArraySize = arraySize;
        mDesc.Format = dxgiFormat;
        mDesc.SampleDesc = {1, 0};
        mDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE | extraBindFlags;
        if ((flags & kTextureRenderTarget) != 0) {
            mDesc.BindFlags |= D3D11_BIND_RENDER_TARGET;
        }
        if ((flags & kTextureDepthStencil) != 0) {
            mDesc.BindFlags |= D3D11_BIND_DEPTH_STENCIL;
        }
        mDesc.Usage = dynamic() ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
        mDesc.CPUAccessFlags = dynamic() ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u;
        mDesc.MiscFlags = cube ? D3D11_RESOURCE_MISC_TEXTURECUBE : 0u;
        if (const HRESULT made = device->CreateTexture2D(&mDesc, nullptr, mTexture.put()); FAILED(made)) {
            result = this->creationFailure(made, "create 2d texture");
            return;
        }
        if (dynamic()) {
            mUpload = mTexture;
        }
        D3D11_SHADER_RESOURCE_VIEW_DESC view{
            D3DPixelFormats::shaderViewFormat(device, dxgiFormat), D3D11_SRV_DIMENSION_TEXTURE2D, 0, levels, 0, 0};
        if (cube) {
            view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
        } else if (arraySize >= 2) {
            view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
            view.ArraySize = arraySize;
        }
        if (const HRESULT made = device->CreateShaderResourceView(mTexture.get(), &view, mView.put()); FAILED(made)) {
            Z_REPORT_D3D(made, "create 2D texture view"); // the texture stays usable without a view
        }
        mLocked.resize(static_cast<size_t>(levels) * arraySize);
        mLevelBuffers.resize(static_cast<size_t>(levels) * arraySize);
        if (ZUtils::Ptr<PixelFormat> canonical = mRenderer->pixelFormats().createPixelFormat(dxgiFormat)) {
            mFormat = canonical;
        }
        mRenderer->addResource(this);
        result = ZUtils::kSuccess;
    }

    const D3D11_TEXTURE2D_DESC& desc() const { return mDesc; }

protected:
    using Staged::mRenderer;
    using Staged::mFormat;
    using Staged::mLevels;
    using Staged::mTexture;
    using Staged::mUpload;
    using Staged::mView;
    using Staged::mLocked;

    static constexpr uint32_t kNoSubresource = ~0u;

    ZUtils::Result levelExtent(uint32_t level, uint32_t& width, uint32_t& height)
    {
        return giveLevelExtent(level, mDesc.Width, mDesc.Height, width, height);
    }

    // The subresource of a level and slice; kNoSubresource when either is out of range
    // (which every operation refuses).
    uint32_t subresourceOf(uint32_t level, uint32_t slice) const
    {
        return level < mLevels && slice < mDesc.ArraySize ? level + slice * mLevels : kNoSubresource;
    }

    ZUtils::Result lockSubresource(uint32_t subresource, Image** image)
    {
        return this->lockStaged(
            mDesc, subresource,
            [&](auto* issuer, void*& data, UINT& rowPitch, UINT&) {
                const D3D11_MAP type = dynamic() ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE;
                return Api::map(issuer, mUpload.get(), subresource, type, data, rowPitch);
            },
            [&](void* data, UINT rowPitch, UINT, Image** wrapped) {
                uint32_t width = 0;
                uint32_t height = 0;
                levelExtent(subresource % mLevels, width, height);
                return mFormat->createImageOver(width, height, rowPitch, data, wrapped);
            },
            image);
    }

    ZUtils::Result unlockSubresource(uint32_t subresource)
    {
        const ZUtils::Result result = this->unlockStaged(subresource);
        if (ZUtils::succeeded(result)) {
            mWritten = true;
        }
        return result;
    }

    // Uploads pending CPU writes.
    ZUtils::Result flush()
    {
        if (!dynamic()) {
            this->uploadStaged();
        }
        return ZUtils::kSuccess;
    }

    // Uploads pending CPU writes; a render texture that the CPU never wrote keeps what
    // was rendered into it.
    void settleUpload()
    {
        if (!dynamic() && mUpload && (mFlags & (kTextureRenderTarget | kTextureDepthStencil)) != 0 && !mWritten) {
            this->dropStaged();
        }
        flush();
    }

    // Uploads pending CPU writes, then gives the view.
    typename Api::ShaderView* shaderView()
    {
        if (mRenderer == nullptr || !mTexture) {
            return nullptr;
        }
        settleUpload();
        return mView.get();
    }

    ZUtils::Result readSubresource(uint32_t subresource, Image** image)
    {
        *image = nullptr;
        auto* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
        auto* issuer = mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr;
        if (device == nullptr || issuer == nullptr || !mTexture || subresource >= mLocked.size()) {
            return ZUtils::kFailure;
        }
        // What was written and unlocked is read back, not what the device held before.
        settleUpload();
        uint32_t width = 0;
        uint32_t height = 0;
        levelExtent(subresource % mLevels, width, height);
        D3D11_TEXTURE2D_DESC desc = mDesc;
        desc.MipLevels = 1;
        desc.ArraySize = 1;
        desc.Width = width;
        desc.Height = height;
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        // One slice of a cube is no cube.
        desc.MiscFlags &= ~D3D11_RESOURCE_MISC_TEXTURECUBE;
        ComPtr<typename Api::Texture2D> readBack;
        if (const HRESULT made = device->CreateTexture2D(&desc, nullptr, readBack.put()); FAILED(made)) {
            Z_REPORT_D3D(made, "readLevel - texture allocate");
            return ZUtils::kFailure;
        }
        const D3D11_BOX box{0, 0, 0, width, height, 1};
        issuer->CopySubresourceRegion(readBack.get(), 0, 0, 0, 0, mTexture.get(), subresource, &box);
        void* data = nullptr;
        UINT rowPitch = 0;
        if (const HRESULT result = Api::map(issuer, readBack.get(), 0, D3D11_MAP_READ, data, rowPitch);
            FAILED(result)) {
            Z_REPORT_D3D(result, "readLevel - map");
            return ZUtils::kFailure;
        }
        ZUtils::Ptr<Image> wrapped;
        ZUtils::Result result = mFormat->createImageOver(width, height, rowPitch, data, wrapped.put());
        ZUtils::Ptr<Image> copy;
        if (ZUtils::succeeded(result)) {
            result = mFormat->createImage(width, height, copy.put());
        }
        if (ZUtils::succeeded(result)) {
            const ZImageTools::Rect whole{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
            result = copy->copyScaled(wrapped.get(), whole, whole, true);
        }
        Api::unmap(issuer, readBack.get(), 0);
        if (ZUtils::succeeded(result)) {
            *image = copy.detach();
        }
        return result;
    }

    // The buffer of a level and slice of a render texture, made at the first request.
    ZUtils::Result levelBuffer(uint32_t level, uint32_t slice, Buffer** buffer)
    {
        *buffer = nullptr;
        const uint32_t subresource = subresourceOf(level, slice);
        if (mRenderer == nullptr || (mFlags & (kTextureRenderTarget | kTextureDepthStencil)) == 0 ||
            subresource == kNoSubresource) {
            return ZUtils::kFailure;
        }
        if (!mTexture) {
            return kNoDeviceObject;
        }
        if (!mLevelBuffers[subresource]) {
            uint32_t width = 0;
            uint32_t height = 0;
            levelExtent(level, width, height);
            mLevelBuffers[subresource] = ZUtils::make<D3DBuffer<Api>>(
                mRenderer, mTexture.get(), level, slice, width, height, mLevels, mDesc.Format, mDesc.ArraySize > 1);
        }
        *buffer = mLevelBuffers[subresource].get();
        if (*buffer == nullptr) {
            return kOutOfMemory;
        }
        (*buffer)->addRef();
        return ZUtils::kSuccess;
    }

    // Copies a whole texture of this driver into this one after the copy check.
    ZUtils::Result copyFromSource(TextureBase* source)
    {
        using Own = typename Api::TextureBase;
        return copyWholeTexture<Api>(mRenderer, source, asOwn<Own, Own>(source), mFormat.get(),
                                     {mDesc.Width, mDesc.Height, 1, mLevels}, mTexture.get());
    }

    uint32_t mFlags;
    D3D11_TEXTURE2D_DESC mDesc{};

private:
    bool dynamic() const { return (mFlags & kTextureDynamic) != 0; }

    std::vector<ZUtils::Ptr<D3DBuffer<Api>>> mLevelBuffers;
    bool mWritten = false;
};

// The operations every public class of the family answers alike, over the driver's
// layer (Layer, a D3DTexture2D or a class derived from it).
template <class Layer, class Interface, class... Identity>
class D3DTexture2DObject : public D3DTextureObject<Layer, Interface, Identity...> {
public:
    using D3DTextureObject<Layer, Interface, Identity...>::D3DTextureObject;

    ZUtils::Result flushUpload() override { return this->flush(); }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override
    {
        return this->levelExtent(level, width, height);
    }

    typename Layer::Api::ShaderView* getShaderView() override { return this->shaderView(); }
    void copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices) override
    {
        width = this->mDesc.Width;
        height = this->mDesc.Height;
        slices = 1;
    }
};

// A plain or render 2D texture over the driver's object (Object, a D3DTexture2DObject
// of RenderTexture).
template <class Object>
class D3DTexture : public Object {
public:
    D3DTexture(typename Object::Device* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
               DXGI_FORMAT dxgiFormat, uint32_t flags, UINT extraBindFlags, ZUtils::Result& result)
        : Object(renderer, format, width, height, levels, 1, dxgiFormat, flags, extraBindFlags, result)
    {}

    ZUtils::Result lockLevel(uint32_t level, Image** image) override
    {
        return this->lockSubresource(this->subresourceOf(level, 0), image);
    }
    ZUtils::Result unlockLevel(uint32_t level, bool) override
    {
        return this->unlockSubresource(this->subresourceOf(level, 0));
    }
    ZUtils::Result readLevel(uint32_t level, Image** image) override
    {
        return this->readSubresource(this->subresourceOf(level, 0), image);
    }
    ZUtils::Result copyFrom(TextureBase* source) override { return this->copyFromSource(source); }
    ZUtils::Result getLevelBuffer(uint32_t level, Buffer** buffer) override
    {
        return this->levelBuffer(level, 0, buffer);
    }
};

// Faces are slices 0-5.
template <class Object>
class D3DCubeTexture : public Object {
public:
    D3DCubeTexture(typename Object::Device* renderer, PixelFormat* format, uint32_t edge, uint32_t levels,
                   DXGI_FORMAT dxgiFormat, uint32_t flags, UINT extraBindFlags, ZUtils::Result& result)
        : Object(renderer, format, edge, edge, levels, 6, dxgiFormat, flags | kTextureCube, extraBindFlags, result)
    {}

    ZUtils::Result lockLevel(uint32_t face, uint32_t level, Image** image) override
    {
        return this->lockSubresource(this->subresourceOf(level, face), image);
    }
    ZUtils::Result unlockLevel(uint32_t face, uint32_t level, bool) override
    {
        return this->unlockSubresource(this->subresourceOf(level, face));
    }
    ZUtils::Result readLevel(uint32_t face, uint32_t level, Image** image) override
    {
        return this->readSubresource(this->subresourceOf(level, face), image);
    }
    ZUtils::Result copyFrom(TextureBase* source) override { return this->copyFromSource(source); }
    ZUtils::Result getLevelBuffer(uint32_t face, uint32_t level, Buffer** buffer) override
    {
        return this->levelBuffer(level, face, buffer);
    }
};

template <class Object>
class D3DTextureArray : public Object {
public:
    D3DTextureArray(typename Object::Device* renderer, PixelFormat* format, uint32_t width, uint32_t height,
                    uint32_t levels, uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags, UINT extraBindFlags,
                    ZUtils::Result& result)
        : Object(renderer, format, width, height, levels, arraySize, dxgiFormat, flags, extraBindFlags, result)
    {}

    ZUtils::Result lockLevel(uint32_t level, uint32_t slice, Image** image) override
    {
        return this->lockSubresource(this->subresourceOf(level, slice), image);
    }
    ZUtils::Result unlockLevel(uint32_t level, uint32_t slice, bool) override
    {
        return this->unlockSubresource(this->subresourceOf(level, slice));
    }
    ZUtils::Result readLevel(uint32_t level, uint32_t slice, Image** image) override
    {
        return this->readSubresource(this->subresourceOf(level, slice), image);
    }
    ZUtils::Result getLevelBuffer(uint32_t level, uint32_t slice, Buffer** buffer) override
    {
        return this->levelBuffer(level, slice, buffer);
    }
};

} // namespace ZDraw
