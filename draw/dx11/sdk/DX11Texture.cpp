/*
 * Manages a 2D texture with its shader view and the ways the CPU writes and reads it. For an
 * ordinary texture lockLevel maps a staging copy, unlockLevel closes the mapping, and the data
 * reaches the real texture when getShaderView or flushUpload copies it over. A dynamic texture is
 * mapped directly and needs no copy. Reading goes through a temporary staging texture of one
 * level. mUpload holds the pending copy and mLocked the image of each mapped level; both are
 * dropped together.
 */
#include "DX11Texture.h"

#include <algorithm>

#include "DX11Errors.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

// Reports through result, which is kSuccess just when the end is reached. An early return leaves
// the object without its level arrays and not added to the renderer, so the creator has to discard
// it.
DX11Texture::DX11Texture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height,
                         uint32_t levels, DXGI_FORMAT dxgiFormat, uint32_t flags, bool unorderedAccess,
                         ZUtils::Result& result)
    : mRenderer(renderer), mFormat(format), mLevels(levels), mFlags(flags) {
    ID3D11Device* device = mRenderer->device();
    // DXGI formats 70 to 84 are the BC1 to BC5 families, which store blocks of 4 by 4 texels. A
    // top level of 2 by 8 is therefore refused before the device is asked.
    const bool blocks = dxgiFormat >= 70 && dxgiFormat <= 84;
    if (blocks && (width < 4 || height < 4)) {
        result = kTextureTooSmallForBlocks;
        return;
    }
    if (device == nullptr) {
        result = ZUtils::kFailure;
        return;
    }
    mDesc.Width = width;
    mDesc.Height = height;
    mDesc.MipLevels = levels;
    mDesc.ArraySize = 1;
    mDesc.Format = dxgiFormat;
    mDesc.SampleDesc = {1, 0};
    mDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    if ((flags & kTextureRenderTarget) != 0) {
        mDesc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    }
    if ((flags & kTextureDepthStencil) != 0) {
        mDesc.BindFlags |= D3D11_BIND_DEPTH_STENCIL;
    }
    if (unorderedAccess) {
        mDesc.BindFlags |= 0x80u; // unordered access
    }
    // The CPU can map a dynamic texture for writing; a default one cannot be mapped here and is
    // filled through a staging copy instead.
    mDesc.Usage = dynamic() ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    mDesc.CPUAccessFlags = dynamic() ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u;
    if (const HRESULT made = device->CreateTexture2D(&mDesc, nullptr, mTexture.put()); FAILED(made)) {
        if (made == E_OUTOFMEMORY) {
            result = kOutOfMemory;
            return;
        }
        Z_REPORT_DX11(made, "create 2d texture");
        result = ZUtils::kFailure;
        return;
    }
    if (dynamic()) {
        // Both pointers name one resource, so lockLevel skips the staging texture and maps the
        // real one. Code that copies mUpload into mTexture has to leave dynamic textures out.
        mUpload = mTexture;
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC view{};
    // Asked for separately because a texture's own format, a depth format for example, need not be
    // one that a shader view accepts.
    view.Format = DX11PixelFormats::shaderViewFormat(device, dxgiFormat);
    view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    view.First = 0;
    view.Count = levels;
    if (const HRESULT made = device->CreateShaderResourceView(mTexture.get(), &view, mView.put()); FAILED(made)) {
        Z_REPORT_DX11(made, "create 2D texture view"); // the texture stays usable without a view
    }
    mLocked.resize(levels);
    mLevelBuffers.resize(levels);
    // The driver's own format object replaces the caller's if there is one for this DXGI format;
    // otherwise the caller's stays.
    if (ZUtils::Ptr<PixelFormat> canonical = mRenderer->pixelFormats().canonical(dxgiFormat)) {
        mFormat = canonical;
    }
    // Done last, so the renderer's list does not receive a texture whose construction failed. The
    // destructor still calls removeResource for such a texture.
    mRenderer->addResource(this);
    result = ZUtils::kSuccess;
}

DX11Texture::~DX11Texture() {
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11Texture::getRenderer(Renderer** renderer) { return giveRenderer(mRenderer, renderer); }

ZUtils::Result DX11Texture::getFormat(PixelFormat** format) {
    *format = mFormat.get();
    if (*format == nullptr) {
        return ZUtils::kFailure;
    }
    (*format)->addRef();
    return ZUtils::kSuccess;
}

// Halves per level and stops at 1: a 256 by 64 texture has level 7 at 2 by 1, as 64 >> 7 is 0. The
// level is not checked and has to be below 32 for the shift; the callers in this class test it
// against mLevels first.
ZUtils::Result DX11Texture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) {
    width = std::max(1u, mDesc.Width >> level);
    height = std::max(1u, mDesc.Height >> level);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Texture::lockLevel(uint32_t level, Image** image) {
    *image = nullptr;
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (level >= mLevels || !mTexture || device == nullptr) {
        return ZUtils::kFailure;
    }
    // The staging texture has the full mip chain, so one serves all levels and later locks until
    // it is dropped. Bind flags must be zero for staging usage.
    if (!mUpload) {
        D3D11_TEXTURE2D_DESC staging = mDesc;
        staging.Usage = D3D11_USAGE_STAGING;
        staging.BindFlags = 0;
        staging.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        if (const HRESULT made = device->CreateTexture2D(&staging, nullptr, mUpload.put()); FAILED(made)) {
            Z_REPORT_DX11(made, "texture allocate");
            return ZUtils::kFailure;
        }
    }
    // Locks are kept per level: a second lock of the same level fails, while another level can be
    // locked meanwhile.
    if (mLocked[level]) {
        return ZUtils::raiseError(kAlreadyLocked, nullptr, drawLogCategory());
    }
    uint32_t width = 0;
    uint32_t height = 0;
    getLevelExtent(level, width, height);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // Direct3D does not accept a plain write mapping for a dynamic texture, nor a discarding one
    // for staging. Discard also means that the old contents are gone, so the caller has to write
    // the whole level.
    const D3D11_MAP type = dynamic() ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE;
    if (const HRESULT result = mRenderer->context()->Map(mUpload.get(), level, type, 0, &mapped); FAILED(result)) {
        Z_REPORT_DX11(result, "lockLevel");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Image> wrapped;
    if (const ZUtils::Result made = mFormat->createImageOver(width, height, mapped.RowPitch, mapped.pData, wrapped.put());
        ZUtils::failed(made)) {
        // Nothing can write through the mapping: it is closed again.
        mRenderer->context()->Unmap(mUpload.get(), level);
        return made;
    }
    // The class and the caller each hold the image. Its pixels are the mapped memory itself, so
    // the caller must not touch them after unlockLevel, even while still holding a reference.
    mLocked[level] = wrapped;
    *image = wrapped.detach();
    return ZUtils::kSuccess;
}

// Closes the mapping but copies nothing yet, so several levels can be written before one copy
// moves them all. The bool is ignored.
ZUtils::Result DX11Texture::unlockLevel(uint32_t level, bool) {
    if (!mUpload) {
        return kNoDeviceObject;
    }
    if (level >= mLevels || !mLocked[level]) {
        return ZUtils::raiseError(kNotLocked, nullptr, drawLogCategory());
    }
    mRenderer->context()->Unmap(mUpload.get(), level);
    mLocked[level] = nullptr;
    // Tells getShaderView that the upload holds data from the CPU that must not be thrown away.
    mWritten = true;
    return ZUtils::kSuccess;
}

// The lock images point into the upload texture, so they go with it. The entries are set to null
// and the array keeps its size, since the other methods index it by level.
void DX11Texture::dropUpload() {
    mUpload.reset();
    std::fill(mLocked.begin(), mLocked.end(), nullptr);
}

ZUtils::Result DX11Texture::flushUpload() {
    if (!dynamic() && mUpload && mTexture && mRenderer != nullptr && mRenderer->context() != nullptr) {
        // Copies all levels at once. The staging texture can be released straight after, because
        // Direct3D keeps a resource alive while queued work uses it.
        mRenderer->context()->CopyResource(mTexture.get(), mUpload.get());
        dropUpload();
    }
    return ZUtils::kSuccess;
}

// Asking for the view is what brings pending CPU writes into the texture, so it has to be called
// before each draw that samples it; a view pointer kept from earlier would miss them. The result
// carries no added reference, and it is null if the view could not be created.
ID3D11ShaderResourceView* DX11Texture::getShaderView() {
    if (mRenderer == nullptr || !mTexture) {
        return nullptr;
    }
    if (dynamic()) {
        return mView.get();
    }
    // A render texture that the CPU never wrote keeps what was rendered into it.
    if (mUpload && (mFlags & (kTextureRenderTarget | kTextureDepthStencil)) != 0 && !mWritten) {
        dropUpload();
    }
    if (mUpload) {
        mRenderer->context()->CopyResource(mTexture.get(), mUpload.get());
        dropUpload();
    }
    return mView.get();
}

// Returns an independent copy of one level. It reads mTexture, so writes still waiting in mUpload
// do not appear until they are copied over.
ZUtils::Result DX11Texture::readLevel(uint32_t level, Image** image) {
    *image = nullptr;
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    ID3D11DeviceContext* context = mRenderer != nullptr ? mRenderer->context() : nullptr;
    if (device == nullptr || context == nullptr || !mTexture || level >= mLevels) {
        return ZUtils::kFailure;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    getLevelExtent(level, width, height);
    // Takes format and sampling from the texture but describes a single level, so the wanted level
    // lands in subresource 0 whatever its number was.
    D3D11_TEXTURE2D_DESC desc = mDesc;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Width = width;
    desc.Height = height;
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ComPtr<ID3D11Texture2D> readBack;
    if (const HRESULT made = device->CreateTexture2D(&desc, nullptr, readBack.put()); FAILED(made)) {
        Z_REPORT_DX11(made, "readLevel - texture allocate");
        return ZUtils::kFailure;
    }
    const D3D11_BOX box{0, 0, 0, width, height, 1};
    context->CopySubresourceRegion(readBack.get(), 0, 0, 0, 0, mTexture.get(), level, &box);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // Waits until the GPU has finished the copy, so reading back in the middle of a frame stalls.
    if (const HRESULT result = context->Map(readBack.get(), 0, D3D11_MAP_READ, 0, &mapped); FAILED(result)) {
        Z_REPORT_DX11(result, "readLevel - map");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Image> wrapped;
    // This image lies over the mapping and is valid until Unmap. The pixels are therefore copied
    // into an image with its own memory, and RowPitch is passed because rows can be padded.
    ZUtils::Result result = mFormat->createImageOver(width, height, mapped.RowPitch, mapped.pData, wrapped.put());
    ZUtils::Ptr<Image> copy;
    if (ZUtils::succeeded(result)) {
        result = mFormat->createImage(width, height, copy.put());
    }
    if (ZUtils::succeeded(result)) {
        const ZImageTools::Rect whole{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
        result = copy->copyScaled(wrapped.get(), whole, whole, true);
    }
    // Reached on success and failure alike, so the mapping is closed on each path after a
    // successful Map.
    context->Unmap(readBack.get(), 0);
    if (ZUtils::succeeded(result)) {
        *image = copy.detach();
    }
    return result;
}

// Meant for render target and depth-stencil textures; others fail. The buffer for a level is made
// on first request and kept, so repeated calls return the same object, each with a reference for
// the caller.
ZUtils::Result DX11Texture::getLevelBuffer(uint32_t level, Buffer** buffer) {
    *buffer = nullptr;
    if (mRenderer == nullptr || (mFlags & (kTextureRenderTarget | kTextureDepthStencil)) == 0 || level >= mLevels) {
        return ZUtils::kFailure;
    }
    if (!mTexture) {
        return kNoDeviceObject;
    }
    if (!mLevelBuffers[level]) {
        uint32_t width = 0;
        uint32_t height = 0;
        getLevelExtent(level, width, height);
        mLevelBuffers[level] =
            ZUtils::make<DX11Buffer>(mRenderer, mTexture.get(), level, 0, width, height, mLevels, mDesc.Format, false);
    }
    *buffer = mLevelBuffers[level].get();
    (*buffer)->addRef();
    return ZUtils::kSuccess;
}

void DX11Texture::releaseDeviceObjects() {
    dropUpload();
    mTexture.reset();
    mView.reset();
    // With no levels left, the level tests in lockLevel, readLevel and getLevelBuffer refuse every
    // index.
    mLevels = 0;
}

} // namespace ZDraw
