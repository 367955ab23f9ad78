#include "DX11VolumeTexture.h"

#include <algorithm>

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zdrawstates/LevelExtent.h"

namespace ZDraw {

DX11VolumeTexture::DX11VolumeTexture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height,
                                     uint32_t depth, uint32_t levels, DXGI_FORMAT dxgiFormat, bool unorderedAccess,
                                     ZUtils::Result& result)
    : mRenderer(renderer), mFormat(format), mLevels(levels), mWidth(static_cast<uint16_t>(width)),
      mHeight(static_cast<uint16_t>(height)), mDepth(static_cast<uint16_t>(depth))
{
    ID3D11Device* device = mRenderer->device();
    // Extents are kept in 16 bits: larger ones are refused rather than cut.
    if (width > 0xFFFF || height > 0xFFFF || depth > 0xFFFF) {
        result = ZUtils::kInvalidData;
        return;
    }
    if (device == nullptr) {
        result = ZUtils::kFailure;
        return;
    }
    mDesc = {width,
             height,
             depth,
             levels,
             dxgiFormat,
             D3D11_USAGE_DEFAULT,
             D3D11_BIND_SHADER_RESOURCE | (unorderedAccess ? UINT{D3D11_BIND_UNORDERED_ACCESS} : 0u),
             0,
             0};
    if (const HRESULT made = device->CreateTexture3D(&mDesc, nullptr, mTexture.put()); FAILED(made)) {
        if (made == E_OUTOFMEMORY) {
            result = kOutOfMemory;
            return;
        }
        Z_REPORT_DX11(made, "create 3d texture");
        result = ZUtils::kFailure;
        return;
    }
    const D3D11_SHADER_RESOURCE_VIEW_DESC view{dxgiFormat, D3D11_SRV_DIMENSION_TEXTURE3D, 0, levels, 0, 0};
    if (const HRESULT made = device->CreateShaderResourceView(mTexture.get(), &view, mView.put()); FAILED(made)) {
        mTexture.reset();
        Z_REPORT_DX11(made, "create 3D texture view");
        result = ZUtils::kFailure;
        return;
    }
    if (unorderedAccess) {
        const D3D11_UNORDERED_ACCESS_VIEW_DESC access{dxgiFormat, D3D11_UAV_DIMENSION_TEXTURE3D, 0, depth, 0, 0};
        if (FAILED(device->CreateUnorderedAccessView(mTexture.get(), &access, mUnorderedView.put()))) {
            mView.reset();
            mTexture.reset();
            result = ZUtils::kFailure;
            return;
        }
    }
    mLocked.resize(levels);
    mRenderer->addResource(this);
    result = ZUtils::kSuccess;
}

DX11VolumeTexture::~DX11VolumeTexture()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
    releaseDeviceObjects();
}

ZUtils::Result DX11VolumeTexture::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11VolumeTexture::getFormat(PixelFormat** format)
{
    *format = mFormat.get();
    if (*format == nullptr) {
        return ZUtils::kFailure;
    }
    (*format)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11VolumeTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth)
{
    width = levelExtent(mWidth, level);
    height = levelExtent(mHeight, level);
    depth = levelExtent(mDepth, level);
    return ZUtils::kSuccess;
}

void DX11VolumeTexture::copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices)
{
    width = mWidth;
    height = mHeight;
    slices = mDepth;
}

ZUtils::Result DX11VolumeTexture::lockLevel(uint32_t level, Image** image)
{
    *image = nullptr;
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (!mTexture || device == nullptr || level >= mLocked.size()) {
        return ZUtils::kFailure;
    }
    if (!mStaging) {
        D3D11_TEXTURE3D_DESC staging = mDesc;
        staging.Usage = D3D11_USAGE_STAGING;
        staging.BindFlags = 0;
        staging.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        if (const HRESULT made = device->CreateTexture3D(&staging, nullptr, mStaging.put()); FAILED(made)) {
            Z_REPORT_DX11(made, "texture allocate");
            return ZUtils::kFailure;
        }
    }
    if (mLocked[level]) {
        return ZUtils::raiseError(kAlreadyLocked, nullptr, drawLogCategory());
    }
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    getLevelExtent(level, width, height, depth);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (const HRESULT result = mRenderer->context()->Map(mStaging.get(), level, D3D11_MAP_WRITE, 0, &mapped);
        FAILED(result)) {
        Z_REPORT_DX11(result, "lockLevel");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Image> wrapped;
    if (const ZUtils::Result made = mFormat->createVolumeImageOver(width, height, depth, mapped.RowPitch,
                                                                   mapped.DepthPitch, mapped.pData, wrapped.put());
        ZUtils::failed(made)) {
        mRenderer->context()->Unmap(mStaging.get(), level);
        return made;
    }
    mLocked[level] = wrapped;
    *image = wrapped.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11VolumeTexture::unlockLevel(uint32_t level, bool)
{
    if (!mStaging) {
        return kNoDeviceObject;
    }
    if (level >= mLocked.size() || !mLocked[level]) {
        return ZUtils::raiseError(kNotLocked, nullptr, drawLogCategory());
    }
    mRenderer->context()->Unmap(mStaging.get(), level);
    mLocked[level] = nullptr;
    return ZUtils::kSuccess;
}

void DX11VolumeTexture::dropStaging()
{
    mStaging.reset();
    std::fill(mLocked.begin(), mLocked.end(), nullptr);
}

ZUtils::Result DX11VolumeTexture::flushUpload()
{
    getShaderView();
    return ZUtils::kSuccess;
}

ID3D11ShaderResourceView* DX11VolumeTexture::getShaderView()
{
    if (mRenderer == nullptr || !mTexture) {
        return nullptr;
    }
    if (mStaging && mRenderer->context() != nullptr) {
        mRenderer->context()->CopyResource(mTexture.get(), mStaging.get());
        dropStaging();
    }
    return mView.get();
}

ZUtils::Result DX11VolumeTexture::copyFrom(TextureBase* source)
{
    if (mRenderer == nullptr || source == nullptr) {
        return ZUtils::kFailure;
    }
    // Volumes copy only from volumes of this driver.
    auto* own = asOwn<DX11VolumeTexture, DX11VolumeTextureIdentity>(source);
    ZUtils::Ptr<PixelFormat> sourceFormat;
    source->getFormat(sourceFormat.put());
    CopyShape from{0, 0, 0, source->getLevelCount()};
    if (own != nullptr) {
        own->copyExtent(from.width, from.height, from.slices);
    }
    const CopyShape to{mWidth, mHeight, mDepth, mLevels};
    if (const ZUtils::Result compatible = checkCopyCompatible(sourceFormat.get(), from, mFormat.get(), to);
        ZUtils::failed(compatible)) {
        return compatible;
    }
    ID3D11DeviceContext* context = mRenderer->context();
    if (context == nullptr || own == nullptr || !mTexture || own->getShaderView() == nullptr) {
        return ZUtils::kFailure;
    }
    context->CopyResource(mTexture.get(), own->getResource());
    return ZUtils::kSuccess;
}

void DX11VolumeTexture::releaseDeviceObjects()
{
    if (mRenderer != nullptr && mTexture) {
        mRenderer->unbindFromStages(mTexture.get());
    }
    dropStaging();
    mTexture.reset();
    mView.reset();
    mUnorderedView.reset();
    mLevels = 0;
}

} // namespace ZDraw
