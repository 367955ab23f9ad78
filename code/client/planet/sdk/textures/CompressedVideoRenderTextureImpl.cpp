/*
 * Drawing and copying are kept apart here: getRenderTarget makes a small block texture and a
 * target over it on demand, the caller draws blocks into it, and resolve moves them into the
 * device texture and then drops both. Each successful resolve therefore uses up one drawing, and
 * the next getRenderTarget starts with a new block texture. makeDeviceTexture settles whether
 * blocks can be copied on the device or are expanded by expandBlocks, and resolve reads that
 * choice only after the device texture has been asked for. Without a draw device the make methods
 * succeed with nothing made.
 */
#include "CompressedVideoRenderTextureImpl.h"

#include <algorithm>
#include <array>

#include "DeviceTextures.h"
#include "MakerFields.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdraw/Renderer.h"
#include "zdraw/TextureFormats.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

// Whether the device says it cannot hold textures of a block-compressed format as they
// are; a device that does not answer is asked to make them all the same.
bool deviceLacksBlockFormat(ZDraw::Renderer* renderer, ZImageTools::PixelFormat* format)
{
    ZUtils::Ptr<ZImageTools::BlockCodec> codec;
    ZUtils::Ptr<ZDraw::TextureFormatSupport> support;
    // Also false when there is no format, when the format is no block codec or when the renderer
    // has no support query; the format is then used as it is.
    return format && ZUtils::succeeded(codec.query(format)) && ZUtils::succeeded(support.query(renderer)) &&
           !support->canUseFormat(format);
}

} // namespace

CompressedVideoRenderTextureImpl::CompressedVideoRenderTextureImpl(ZUtils::Unknown* outer)
    : ScreenDeviceTextureExt("CompressedVideoRenderTexture", outer)
{}

CompressedVideoRenderTextureImpl::~CompressedVideoRenderTextureImpl()
{
    dropBlockTexture();
}

void CompressedVideoRenderTextureImpl::dropBlockTexture()
{
    // The target draws into a level of the block texture. Left behind, it would be handed out by
    // getRenderTarget over a texture that is no longer held.
    mTarget.reset();
    mBlockTexture.drop();
}

ZUtils::Result CompressedVideoRenderTextureImpl::makeDeviceTexture()
{
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kSuccess;
    mExpandsOnProcessor = deviceLacksBlockFormat(renderer.get(), mFormat.get());
    // mFormat itself stays the compressed format, since expandBlocks takes its codec from it; only
    // the device texture is made in the other format.
    ZUtils::Ptr<ZImageTools::PixelFormat> format = mFormat;
    if (mExpandsOnProcessor)
        format = ZUtils::Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8);
    return createDeviceTexture(renderer.get(), format.get());
}

ZUtils::Result CompressedVideoRenderTextureImpl::makeBlockTexture()
{
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kSuccess;
    // put would drop the old texture alone, but the target over it has to go too.
    dropBlockTexture();
    // One texel stands for a 4 x 4 block, so a 512 x 256 texture is drawn as 128 x 64.
    const ZUtils::Result result =
        renderer->createRenderTexture(mPrestructuredFormat.get(), mWidth / 4, mHeight / 4, 1, mBlockTexture.put());
    // Does nothing while no texture is held, so a creation that leaves the slot empty adds nothing
    // to the totals.
    mBlockTexture.count(deviceTextureBytes(mWidth / 4, mHeight / 4, mPrestructuredFormat.get(), nullptr));
    return result;
}

ZUtils::Result CompressedVideoRenderTextureImpl::makeRenderTarget()
{
    if (!mBlockTexture) {
        const ZUtils::Result made = makeBlockTexture();
        if (ZUtils::failed(made))
            return made;
    }
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (!mBlockTexture || ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kSuccess;
    mTarget.reset();
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Ptr<ZDraw::Buffer> level;
    ZUtils::Result result = renderer->createRenderTarget(target.put());
    if (ZUtils::succeeded(result))
        result = mBlockTexture->getLevelBuffer(0, level.put());
    if (ZUtils::succeeded(result))
        result = target->attach(ZDraw::kAttachColor, 0, level.get());
    if (ZUtils::failed(result))
        return result;
    // Kept only once the attachment has succeeded, so mTarget is never a target without its colour
    // buffer.
    mTarget = target;
    return ZUtils::kSuccess;
}

ZUtils::Result CompressedVideoRenderTextureImpl::lock(ZImageTools::Image** image)
{
    *image = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result CompressedVideoRenderTextureImpl::unlock(ZImageTools::Image*)
{
    return ZUtils::kFailure;
}

ZUtils::Result CompressedVideoRenderTextureImpl::readBack(ZImageTools::Image*)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented);
}

ZUtils::Result CompressedVideoRenderTextureImpl::getRenderTarget(ZDraw::RenderTarget** target)
{
    *target = nullptr;
    if (!mTarget) {
        const ZUtils::Result made = makeRenderTarget();
        if (ZUtils::failed(made))
            return made;
        // makeRenderTarget also succeeds without a draw device; a caller here needs a real target,
        // so that case becomes a failure.
        if (!mTarget)
            return ZUtils::kFailure;
    }
    *target = ZUtils::Ptr<ZDraw::RenderTarget>(mTarget.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result CompressedVideoRenderTextureImpl::resolve()
{
    // There is nothing to resolve until getRenderTarget has been called again after the last
    // successful resolve.
    if (!mBlockTexture)
        return ZUtils::kFailure;
    // This has to come before mExpandsOnProcessor is read, because makeDeviceTexture sets the
    // flag.
    const ZUtils::Result ready = needDeviceTexture();
    if (ZUtils::failed(ready))
        return ready;
    const ZUtils::Result copied = mExpandsOnProcessor ? expandBlocks() : mDeviceTexture->copyFrom(mBlockTexture.get());
    if (ZUtils::failed(copied))
        return copied;
    // Reached only after a successful copy; a failed one returns above with the blocks still held,
    // so resolve can be called again.
    dropBlockTexture();
    return ZUtils::kSuccess;
}

ZUtils::Result CompressedVideoRenderTextureImpl::expandBlocks()
{
    ZUtils::Ptr<ZImageTools::BlockCodec> codec;
    if (ZUtils::failed(codec.query(mFormat.get())))
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZImageTools::Image> blocks, texels;
    ZUtils::Result result = mBlockTexture->readLevel(0, blocks.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::PixelFormat> blockFormat;
    // A texel of the block texture must be exactly one encoded block: 64 bits for 8-byte blocks,
    // 128 bits for 16-byte ones. Otherwise the offsets below would not land on block starts.
    if (!blocks || !blocks->getData() || ZUtils::failed(blocks->getPixelFormat(blockFormat.put())) || !blockFormat ||
        blockFormat->getBitsPerPixel() != codec->getBlockBytes() * 8)
        return ZUtils::kInvalidData;
    result = mDeviceTexture->lockLevel(0, texels.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::PixelFormat> texelFormat;
    texels->getPixelFormat(texelFormat.put());
    // Only blocks that lie wholly inside both images are expanded, which keeps the reads and
    // writes below in range.
    const uint32_t across = std::min(blocks->getWidth(), texels->getWidth() / 4);
    const uint32_t down = std::min(blocks->getHeight(), texels->getHeight() / 4);
    std::array<ZImageTools::Texel, 16> expanded;
    // Without a texel format nothing is written, but the level is still unlocked at the end.
    for (uint32_t by = 0; texelFormat && by < down; ++by)
        for (uint32_t bx = 0; bx < across; ++bx) {
            codec->decodeBlock(blocks->getData() + size_t(by) * blocks->getPitch() +
                                   size_t(bx) * codec->getBlockBytes(),
                               expanded.data());
            // Decoded texels run row by row: texel 6 of block (2, 1) goes to x = 4 * 2 + 2 = 10, y
            // = 4 * 1 + 1 = 5.
            for (uint32_t i = 0; i < 16; ++i)
                texelFormat->writePixel(texels.get(), 4 * bx + i % 4, 4 * by + i / 4, expanded[i]);
        }
    return mDeviceTexture->unlockLevel(0, true);
}

ZUtils::Result CompressedVideoRenderTextureImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The format's class id is stored a second time, then the prestructured format's.
    return persistFields(codec, [&](ZUtils::UUID& formatId) {
        const ZUtils::Result result = codec->codeUUID("formatUUID", &formatId);
        return ZUtils::failed(result) ? result
                                      : codePixelFormat(codec, "prestructuredFormatUUID", mPrestructuredFormat);
    });
}

ZUtils::Result CompressedVideoRenderTextureImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    const ZUtils::Result result = cloneFields(context, kCompressedVideoRenderTextureClass, copy);
    ZUtils::Ptr<CompressedVideoRenderTexture> made;
    // The prestructured format is this class's own member, so it is handed to the copy separately.
    // Blocks drawn but not yet resolved are not handed over.
    if (ZUtils::succeeded(result) && ZUtils::succeeded(made.query(*copy)))
        made->setPrestructuredFormat(mPrestructuredFormat.get());
    return result;
}

} // namespace HV
