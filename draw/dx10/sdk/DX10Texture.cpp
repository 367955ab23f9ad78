/*
 * Keeps a Direct3D 10 2D texture, cube or array with its shader view, and moves pixels between it
 * and the CPU. Locking a default texture maps a staging copy of the whole resource, which commit
 * later copies over the texture and drops; a dynamic texture is mapped itself. Reading uses a
 * staging texture of its own, made for the one call. The public classes only turn a level with a
 * face or slice into a subresource number, and mLocked holds the image of an open lock under that
 * number until it is unlocked.
 */
#include "DX10Texture.h"

#include <algorithm>

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "zdrawd3d/TextureCopy.h"
#include "zdrawstates/LevelExtent.h"

namespace ZDraw {

// Reports through result, since a constructor returns nothing: callers must test it before using
// the object. An early return leaves the texture null and mLocked empty, so later locks and reads
// fail.
DX10Texture2D::DX10Texture2D(DX10RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height,
                             uint32_t levels, uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags,
                             ZUtils::Result& result)
    : mRenderer(renderer), mFormat(format), mLevels(levels), mFlags(flags)
{
    ID3D10Device* device = mRenderer->device();
    // In DXGI's numbering these run from BC1_TYPELESS to BC5_SNORM, which store blocks of 4 by 4
    // texels. A 2 by 8 texture in such a format is refused because its width is less than one
    // block.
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
    mDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    if ((flags & kTextureRenderTarget) != 0) {
        mDesc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    }
    if ((flags & kTextureDepthStencil) != 0) {
        mDesc.BindFlags |= D3D11_BIND_DEPTH_STENCIL;
    }
    // Only a dynamic texture can be written by the CPU directly; a default one has no CPU access
    // and is filled through mUpload.
    mDesc.Usage = dynamic() ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    mDesc.CPUAccessFlags = dynamic() ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u;
    mDesc.MiscFlags = cube ? D3D11_RESOURCE_MISC_TEXTURECUBE : 0u;
    if (const HRESULT made = device->CreateTexture2D(&mDesc, nullptr, mTexture.put()); FAILED(made)) {
        if (made == E_OUTOFMEMORY) {
            result = kOutOfMemory;
            return;
        }
        Z_REPORT_D3D(made, "create 2d texture");
        result = ZUtils::kFailure;
        return;
    }
    // With mUpload naming the texture itself, lockSubresource maps it directly and never makes a
    // staging copy. commit leaves dynamic textures alone, so this second reference stays.
    if (dynamic()) {
        mUpload = mTexture;
    }
    D3D10_SHADER_RESOURCE_VIEW_DESC view{
        D3DPixelFormats::shaderViewFormat(device, dxgiFormat), D3D11_SRV_DIMENSION_TEXTURE2D, 0, levels, 0, 0};
    // The cube test comes first because a cube's faces are array slices too and would otherwise
    // get an array view. An array of one slice keeps the plain 2D view.
    if (cube) {
        view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
    } else if (arraySize >= 2) {
        view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
        view.ArraySize = arraySize;
    }
    if (const HRESULT made = device->CreateShaderResourceView(mTexture.get(), &view, mView.put()); FAILED(made)) {
        Z_REPORT_D3D(made, "create 2D texture view"); // the texture stays usable without a view
    }
    // One slot for each subresource: 4 levels of 6 slices make 24. The size is also the bound that
    // locking and reading test against.
    mLocked.resize(static_cast<size_t>(levels) * arraySize);
    // Textures of one DXGI format share the registry's format object where it has one; otherwise
    // the caller's stays.
    if (ZUtils::Ptr<PixelFormat> canonical = mRenderer->pixelFormats().canonical(dxgiFormat)) {
        mFormat = canonical;
    }
    // Comes last, so the renderer's list never gets a texture whose creation failed.
    mRenderer->addResource(this);
    result = ZUtils::kSuccess;
}

DX10Texture2D::~DX10Texture2D()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
    releaseDeviceObjects();
}

// The caller receives a reference of its own and must release it.
ZUtils::Result DX10Texture2D::rendererOf(Renderer** renderer)
{
    *renderer = mRenderer;
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10Texture2D::formatOf(PixelFormat** format)
{
    *format = mFormat.get();
    if (*format == nullptr) {
        return ZUtils::kFailure;
    }
    (*format)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10Texture2D::levelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    // The namespace is spelled out because the member of the same name hides the free function.
    width = ZDraw::levelExtent(mDesc.Width, level);
    height = ZDraw::levelExtent(mDesc.Height, level);
    return ZUtils::kSuccess;
}

// Direct3D's own order, with all levels of a slice together: with 4 levels, level 1 of slice 2 is
// 1 + 2 * 4 = 9. Callers rely on kNoSubresource lying beyond mLocked, so that their bounds test
// refuses it.
uint32_t DX10Texture2D::subresourceOf(uint32_t level, uint32_t slice) const
{
    return level < mLevels && slice < mDesc.ArraySize ? level + slice * mLevels : kNoSubresource;
}

// Gives an image laid directly over mapped memory, for writing only: nothing is copied from the
// texture into the staging copy, so present pixels must be fetched with readSubresource.
ZUtils::Result DX10Texture2D::lockSubresource(uint32_t subresource, Image** image)
{
    *image = nullptr;
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (!mTexture || device == nullptr || subresource >= mLocked.size()) {
        return ZUtils::kFailure;
    }
    // Made at the first lock and kept for further ones. It takes over size, levels and slices from
    // mDesc, so subresource numbers agree and CopyResource can copy it whole.
    if (!mUpload) {
        D3D10_TEXTURE2D_DESC staging = mDesc;
        staging.Usage = D3D11_USAGE_STAGING;
        staging.BindFlags = 0;
        staging.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        if (const HRESULT made = device->CreateTexture2D(&staging, nullptr, mUpload.put()); FAILED(made)) {
            Z_REPORT_D3D(made, "texture allocate");
            return ZUtils::kFailure;
        }
    }
    if (mLocked[subresource]) {
        return ZUtils::raiseError(kAlreadyLocked, nullptr, drawLogCategory());
    }
    uint32_t width = 0;
    uint32_t height = 0;
    // The remainder gives the level back: 9 % 4 is level 1.
    levelExtent(subresource % mLevels, width, height);
    D3D10_MAPPED_TEXTURE2D mapped{};
    // Direct3D allows discard only on dynamic resources, so staging uses a plain write. Discard
    // throws the old contents away, so the writer has to fill the whole level.
    const D3D10_MAP type = dynamic() ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE;
    if (const HRESULT result = mUpload->Map(subresource, type, 0, &mapped); FAILED(result)) {
        Z_REPORT_D3D(result, "lockLevel");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Image> wrapped;
    if (const ZUtils::Result made =
            mFormat->createImageOver(width, height, mapped.RowPitch, mapped.pData, wrapped.put());
        ZUtils::failed(made)) {
        // Nothing can write through the mapping: it is closed again.
        mUpload->Unmap(subresource);
        return made;
    }
    // One reference stays here to mark the lock and the other goes to the caller. The image's
    // memory is valid only until the unlock, however long the caller holds the image.
    mLocked[subresource] = wrapped;
    *image = wrapped.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10Texture2D::unlockSubresource(uint32_t subresource)
{
    if (!mUpload) {
        return kNoDeviceObject;
    }
    if (subresource >= mLocked.size() || !mLocked[subresource]) {
        return ZUtils::raiseError(kNotLocked, nullptr, drawLogCategory());
    }
    mUpload->Unmap(subresource);
    mLocked[subresource] = nullptr;
    // Tells commit that the staging copy holds pixels worth keeping, even for a render texture.
    mWritten = true;
    return ZUtils::kSuccess;
}

// Forgets open locks along with the staging copy, since their images pointed into it; an unlock
// after this answers kNoDeviceObject.
void DX10Texture2D::dropUpload()
{
    mUpload.reset();
    std::fill(mLocked.begin(), mLocked.end(), nullptr);
}

// Brings finished writes into the texture. The staging copy is dropped afterwards, so a second
// call without a new lock copies nothing.
ZUtils::Result DX10Texture2D::commit(bool forView)
{
    if (mRenderer == nullptr || !mTexture || mRenderer->device() == nullptr || dynamic()) {
        return ZUtils::kSuccess;
    }
    // A render texture that the CPU never wrote keeps what was rendered into it.
    if (forView && mUpload && (mFlags & (kTextureRenderTarget | kTextureDepthStencil)) != 0 && !mWritten) {
        dropUpload();
    }
    if (mUpload) {
        mRenderer->device()->CopyResource(mTexture.get(), mUpload.get());
        dropUpload();
    }
    return ZUtils::kSuccess;
}

// Returns an independent copy of one subresource as the texture holds it now; writes still waiting
// in mUpload are not seen before commit.
ZUtils::Result DX10Texture2D::readSubresource(uint32_t subresource, Image** image)
{
    *image = nullptr;
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr || !mTexture || subresource >= mLocked.size()) {
        return ZUtils::kFailure;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    levelExtent(subresource % mLevels, width, height);
    D3D10_TEXTURE2D_DESC desc = mDesc;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Width = width;
    desc.Height = height;
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    // One slice of a cube is no cube.
    desc.MiscFlags &= ~D3D11_RESOURCE_MISC_TEXTURECUBE;
    ComPtr<ID3D10Texture2D> readBack;
    if (const HRESULT made = device->CreateTexture2D(&desc, nullptr, readBack.put()); FAILED(made)) {
        Z_REPORT_D3D(made, "readLevel - texture allocate");
        return ZUtils::kFailure;
    }
    const D3D10_BOX box{0, 0, 0, width, height, 1};
    // The staging texture has a single subresource, so the target is 0 whatever the source number.
    // The box's far sides are exclusive, which makes width and height cover the whole level.
    device->CopySubresourceRegion(readBack.get(), 0, 0, 0, 0, mTexture.get(), subresource, &box);
    D3D10_MAPPED_TEXTURE2D mapped{};
    if (const HRESULT result = readBack->Map(0, D3D11_MAP_READ, 0, &mapped); FAILED(result)) {
        Z_REPORT_D3D(result, "readLevel - map");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Image> wrapped;
    ZUtils::Result result = mFormat->createImageOver(width, height, mapped.RowPitch, mapped.pData, wrapped.put());
    ZUtils::Ptr<Image> copy;
    if (ZUtils::succeeded(result)) {
        // The first image points into the mapping, which ends at Unmap, so its pixels are copied
        // into an image with its own memory. Equal rectangles make this a copy at the same size.
        result = mFormat->createImage(width, height, copy.put());
    }
    if (ZUtils::succeeded(result)) {
        const ZImageTools::Rect whole{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
        result = copy->copyScaled(wrapped.get(), whole, whole, true);
    }
    // Reached on success and failure alike once the map has worked; the steps between must not
    // return early.
    readBack->Unmap(0);
    if (ZUtils::succeeded(result)) {
        *image = copy.detach();
    }
    return result;
}

ZUtils::Result DX10Texture2D::levelBuffer(Buffer** buffer)
{
    *buffer = nullptr;
    if (mRenderer == nullptr || (mFlags & (kTextureRenderTarget | kTextureDepthStencil)) == 0) {
        return ZUtils::kFailure;
    }
    return ZUtils::kNotImplemented;
}

ZUtils::Result DX10Texture2D::copyFromSource(TextureBase* source)
{
    if (mRenderer == nullptr || source == nullptr) {
        return ZUtils::kFailure;
    }
    auto* own = asOwn<DX10TextureBase, DX10TextureBase>(source);
    ZUtils::Ptr<PixelFormat> sourceFormat;
    source->getFormat(sourceFormat.put());
    CopyShape from{};
    if (own != nullptr) {
        own->copyExtent(from.width, from.height, from.slices);
    }
    from.levels = source->getLevelCount();
    const CopyShape to{mDesc.Width, mDesc.Height, 1, mLevels};
    // Runs before the device is tested, so a mismatch gives its own error even without a device.
    // For a foreign source the extents stay 0, and should the check still pass, the test below
    // refuses it.
    if (const ZUtils::Result compatible = checkCopyCompatible(sourceFormat.get(), from, mFormat.get(), to);
        ZUtils::failed(compatible)) {
        return compatible;
    }
    ID3D10Device* device = mRenderer->device();
    if (device == nullptr || own == nullptr || !mTexture || own->getShaderResourceView() == nullptr) {
        return ZUtils::kFailure;
    }
    device->CopyResource(mTexture.get(), own->getResource());
    return ZUtils::kSuccess;
}

// After this, subresourceOf gives kNoSubresource for any level because mLevels is 0, and locks and
// reads fail on the null texture. mDesc stays, so the extents can still be asked for.
void DX10Texture2D::releaseDeviceObjects()
{
    dropUpload();
    mTexture.reset();
    mView.reset();
    mLevels = 0;
}

// --- The public classes.

ZUtils::Result DX10Texture::lockLevel(uint32_t level, Image** image)
{
    return lockSubresource(subresourceOf(level, 0), image);
}

// The bool is ignored; the pixels reach the texture only at the next commit.
ZUtils::Result DX10Texture::unlockLevel(uint32_t level, bool)
{
    return unlockSubresource(subresourceOf(level, 0));
}

ZUtils::Result DX10Texture::readLevel(uint32_t level, Image** image)
{
    return readSubresource(subresourceOf(level, 0), image);
}

// A face is an array slice. With 3 levels, level 2 of face 4 is 2 + 4 * 3 = 14.
ZUtils::Result DX10CubeTexture::lockLevel(uint32_t face, uint32_t level, Image** image)
{
    return lockSubresource(subresourceOf(level, face), image);
}

ZUtils::Result DX10CubeTexture::unlockLevel(uint32_t face, uint32_t level, bool)
{
    return unlockSubresource(subresourceOf(level, face));
}

ZUtils::Result DX10CubeTexture::readLevel(uint32_t face, uint32_t level, Image** image)
{
    return readSubresource(subresourceOf(level, face), image);
}

// Takes the level before the slice, whereas the cube takes the face before the level;
// subresourceOf wants the level first in both cases.
ZUtils::Result DX10TextureArray::lockLevel(uint32_t level, uint32_t slice, Image** image)
{
    return lockSubresource(subresourceOf(level, slice), image);
}

ZUtils::Result DX10TextureArray::unlockLevel(uint32_t level, uint32_t slice, bool)
{
    return unlockSubresource(subresourceOf(level, slice));
}

ZUtils::Result DX10TextureArray::readLevel(uint32_t level, uint32_t slice, Image** image)
{
    return readSubresource(subresourceOf(level, slice), image);
}

} // namespace ZDraw
