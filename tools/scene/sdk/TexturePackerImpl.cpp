/*
 * Builds one atlas texture from the level-0 images of several textures and tells the caller where
 * each image ended up. pack() copies the first texture to get the object that receives the atlas,
 * reads the inputs through readLevelZero(), lets mPacker lay them out within mMaxSize, writes the
 * placements as fractions of the atlas size and hands each level to storeLevel(). Margin and
 * packer options go straight to mPacker, so they must be set before pack() to affect it.
 */
#include "TexturePackerImpl.h"

#include <string>
#include <vector>

#include "ClipCreation.h"
#include "SceneToolsLog.h"
#include "StoredName.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zstore/CopyContext.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"

namespace ZScene {

namespace {

// The level-0 image of the texture; a single white texel for no texture.
ZUtils::Result readLevelZero(ZRender::MipMapTexture* texture, ZUtils::Ptr<ZImageTools::Image>& image)
{
    // A null texture is a valid input: its 1x1 image is packed like the others, so a slot without
    // a texture still gets a rectangle in the mapping.
    if (!texture) {
        ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        if (!format || ZUtils::failed(format->createImage(1, 1, image.put())))
            return ZUtils::lastError();
        format->writePixel(image.get(), 0, 0, ZImageTools::Texel{1.0f, 1.0f, 1.0f, 1.0f});
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZIO::MediaObject> level;
    ZUtils::Result result = texture->getLevel(0, level.put());
    if (ZUtils::failed(result))
        return result;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Source> source;
    // A null level can come with a success code; kFailure is raised then, because passing the
    // result on would report the failed read as a success.
    if (!level || !uris ||
        ZUtils::failed(result = uris->createMediaHandler(level.get(), ZImageTools::Source::kIID, source.putVoid())))
        return ZUtils::raiseErrorf(ZUtils::failed(result) ? result : ZUtils::kFailure, sceneToolsCategory(),
                                   "Level 0 of texture '%s' cannot be read", storedName(texture).c_str());
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (ZUtils::failed(result = source->getPixelFormat(format.put())) ||
        ZUtils::failed(result = format->createImage(source->getWidth(), source->getHeight(), image.put())))
        return result;
    // The read is repeated on the same image for as long as it reports unfinished work; the caller
    // gets the final result, be it success or failure.
    do
        result = source->read(image.get(), 0, 0);
    while (result == ZUtils::kWorkNotFinished);
    return result;
}

// The level image written as PNG into the clip "image/<name><width>", set as the level.
ZUtils::Result storeLevel(ZStore::Database* database, ZRender::MipMapTexture* atlas, const std::string& name,
                          uint32_t level, ZImageTools::Image* image)
{
    // The width keeps the clips of different levels apart: an atlas named "a" that is 1024 wide
    // gives "a1024", "a512" and "a256".
    const std::string clipName = name + std::to_string(image->getWidth());
    ZUtils::Ptr<ZStore::Clip> clip = ZStore::createClip(database, clipName.c_str(), "image");
    if (!clip)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(), "No clip for atlas level '%s'",
                                   clipName.c_str());
    clip->setMimeType("image/png");
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    if (!uris ||
        ZUtils::failed(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid())) ||
        !destination)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(), "No PNG writer for atlas level '%s'",
                                   clipName.c_str());
    ZUtils::Result result = destination->write(image);
    if (ZUtils::failed(result))
        return result;
    // The level is set only after the write succeeded, so the atlas does not come to refer to a
    // clip whose write failed.
    return atlas->setLevel(level, clip.get());
}

} // namespace

TexturePackerImpl::TexturePackerImpl() = default;

uint32_t TexturePackerImpl::getMargin()
{
    // Without a packer the margin reads as 0, while setMargin() and both option methods fail.
    return mPacker ? mPacker->getMargin() : 0;
}

ZUtils::Result TexturePackerImpl::setMargin(uint32_t margin)
{
    return mPacker ? mPacker->setMargin(margin) : ZUtils::kFailure;
}

ZUtils::Result TexturePackerImpl::getMaxSize(ZMath::Vec2<unsigned>& size)
{
    size = mMaxSize;
    return ZUtils::kSuccess;
}

ZUtils::Result TexturePackerImpl::getPackerOption(uint32_t option, uint32_t& value)
{
    return mPacker ? mPacker->getOption(option, value) : ZUtils::kFailure;
}

ZUtils::Result TexturePackerImpl::setPackerOption(uint32_t option, uint32_t value)
{
    return mPacker ? mPacker->setOption(option, value) : ZUtils::kFailure;
}

// The mapping must have room for 4 * count floats, and inputs must hold count pointers, each of
// which may be null. The first texture supplies the object to copy and the pixel format; its image
// is packed only if inputs lists it too.
ZUtils::Result TexturePackerImpl::pack(ZRender::MipMapTexture** atlas, ZRender::MipMapTexture* first, uint32_t count,
                                       float* mapping, ZRender::MipMapTexture* const* inputs)
{
    *atlas = nullptr;
    if (!mPacker || !first || count == 0 || !mapping || !inputs)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Nothing to pack", sceneToolsCategory());

    ZStore::CCopyContext copier;
    ZUtils::Ptr<ZRender::MipMapTexture> copy;
    if (copier) {
        copier->setDatabase(mDatabase.get());
        copier->setNameFormat("%o:packed");
        copier->copyObject(first, 0, ZRender::MipMapTexture::kIID, copy.putVoid());
    }
    // Covers a missing copier as well as a failed copy, since either leaves the copy null.
    if (!copy)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(), "Texture '%s' cannot be copied",
                                   storedName(first).c_str());
    *atlas = ZUtils::Ptr<ZRender::MipMapTexture>(copy).detach();
    // The reference detached into *atlas belongs to the caller, and it stays there when a later
    // step fails; the local one keeps the copy usable for the rest of the method.
    const std::string name = storedName(copy.get());
    copy->setLevelCount(kAtlasLevels);

    // Only the level-0 images are packed; the smaller atlas levels are halvings.
    std::vector<ZUtils::Ptr<ZImageTools::Image>> images(count);
    // Plain pointers for the packer call. The images vector owns the images and must outlive the
    // call, as their sizes are read again for the mapping.
    std::vector<ZImageTools::Image*> pointers(count);
    for (uint32_t k = 0; k < count; ++k) {
        ZUtils::Result result = readLevelZero(inputs[k], images[k]);
        if (ZUtils::failed(result))
            return result;
        pointers[k] = images[k].get();
    }
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Result result = first->getFormat(format.put());
    if (ZUtils::failed(result))
        return result;
    std::vector<ZMath::Vec2<unsigned>> placements(count);
    ZUtils::Ptr<ZImageTools::Image> level;
    result = mPacker->pack(level.put(), format.get(), mMaxSize, count, placements.data(), pointers.data());
    if (ZUtils::failed(result))
        return result;
    const float width = float(level->getWidth()), height = float(level->getHeight());
    for (uint32_t k = 0; k < count; ++k) {
        // Minimum x and y, then maximum x and y, as fractions of the atlas. A 256x128 image placed
        // at (512, 0) in a 1024x512 atlas gives 0.5, 0, 0.75, 0.25.
        float* rectangle = mapping + 4 * k;
        rectangle[0] = float(placements[k].x) / width;
        rectangle[1] = float(placements[k].y) / height;
        rectangle[2] = rectangle[0] + float(images[k]->getWidth()) / width;
        rectangle[3] = rectangle[1] + float(images[k]->getHeight()) / height;
    }

    for (uint32_t i = 0; i < kAtlasLevels; ++i) {
        if (i > 0) {
            ZUtils::Ptr<ZImageTools::Image> half;
            // Integer halving rounds down, and the floor of 1 keeps a thin atlas from reaching
            // size 0: 1024x1 becomes 512x1 and then 256x1.
            const uint32_t halfWidth = std::max(1u, level->getWidth() / 2);
            const uint32_t halfHeight = std::max(1u, level->getHeight() / 2);
            if (ZUtils::failed(result = format->createImage(halfWidth, halfHeight, half.put())) ||
                ZUtils::failed(result = half->copyScaled(
                                   level.get(), {0, 0, int32_t(level->getWidth()), int32_t(level->getHeight())},
                                   {0, 0, int32_t(halfWidth), int32_t(halfHeight)}, true)))
                return result;
            // The next pass halves this image and not the packed one, so level 2 has a quarter of
            // the packed width and height.
            level = half;
        }
        result = storeLevel(mDatabase.get(), copy.get(), name, i, level.get());
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
