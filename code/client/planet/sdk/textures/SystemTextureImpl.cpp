/*
 * Keeps a planet texture's texels in a memory image that comes into being at the first lock(),
 * sized from the fields of the base class. Its bytes enter the shared texture memory totals when
 * the image is made and leave them in dropImage(), which the destructor runs. Storing and cloning
 * pass on the fields alone, so a loaded or cloned texture starts without an image.
 */
#include "SystemTextureImpl.h"

#include <algorithm>

#include "TextureMemory.h"
#include "zio/StoredVersion.h"

namespace HV {

SystemTextureImpl::SystemTextureImpl(ZUtils::Unknown* outer) : TextureFieldsExt(outer) {}

SystemTextureImpl::~SystemTextureImpl()
{
    dropImage();
}

void SystemTextureImpl::dropImage()
{
    if (!mImage)
        return;
    TextureMemoryTotals& totals = textureMemoryTotals();
    totals.systemCount -= 1;
    // Clamped to the total, so the unsigned subtraction cannot wrap below zero.
    totals.systemBytes -= std::min<uint64_t>(totals.systemBytes, mSystemBytes);
    mImage.reset();
    mSystemBytes = 0;
}

ZUtils::Result SystemTextureImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    *systemBytes = byteSize();
    *videoBytes = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result SystemTextureImpl::lock(ZImageTools::Image** image)
{
    *image = nullptr;
    if (!mImage) {
        if (!mFormat || mWidth == 0 || mHeight == 0)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZImageTools::Image> made(ZImageTools::kCLSIDImage);
        if (!made || ZUtils::failed(made->setPixelFormat(mFormat.get())) ||
            ZUtils::failed(made->setSize(mWidth, mHeight)) || ZUtils::failed(made->allocate()) || !made->getData())
            return ZUtils::kFailure;
        // Kept only once its pixels exist, so a failed attempt leaves mImage null and the next
        // lock() tries again.
        mImage = std::move(made);
        // Remembers the figure added to the totals, because byteSize() follows the current fields
        // and initialise() may change them before dropImage() subtracts.
        mSystemBytes = byteSize();
        TextureMemoryTotals& totals = textureMemoryTotals();
        totals.systemCount += 1;
        totals.systemBytes = saturatingAdd(totals.systemBytes, mSystemBytes);
    }
    return ZUtils::handOut(mImage, image);
}

ZUtils::Result SystemTextureImpl::persist(ZIO::Codec* codec, uint32_t)
{
    return persistFields(codec);
}

ZUtils::Result SystemTextureImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneFields(context, kSystemTextureClass, copy);
}

} // namespace HV
