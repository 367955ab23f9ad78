/*
 * Keeps one slot per kind, holding a copy of a drawn texture and the sampler that reads it. copy()
 * finds the texture through the drawn sampler, has make() build a matching target when the slot no
 * longer fits, then copies the contents across. Every failure empties the slot, and an empty slot
 * is what sends sampler() back to the drawn sampler.
 */
#include "OceanReadCopies.h"

#include "zdraw/QueuedDrawing.h"
#include "zdraw/TextureArrays.h"

namespace HV {

ZUtils::Result OceanReadCopies::copy(Kind kind, ZDraw::Renderer* device, ZDraw::Sampler* drawn,
                                     ZDraw::PixelFormat* format, uint32_t elements)
{
    Copy& held = mCopies[kind];
    ZUtils::Ptr<ZDraw::QueuedDrawing> queue;
    ZUtils::Ptr<ZDraw::TextureBase> source;
    if (drawn)
        drawn->getTexture(source.put());
    // The short circuit keeps a null device from being queried. Emptying the slot here stops
    // sampler() from handing out a copy that is no longer refreshed.
    if (!device || !source || !format || ZUtils::failed(queue.query(device))) {
        held = Copy();
        return ZUtils::kFalse;
    }
    ZUtils::Result result = ZUtils::kSuccess;
    // Comparing addresses is enough: the slot holds a reference to its source, so a new texture
    // cannot turn up at the old one's address.
    if (!held.texture || held.device != device || held.source.get() != source.get())
        result = make(device, source.get(), drawn, format, elements, held);
    if (ZUtils::succeeded(result))
        result = queue->copyTexture(source.get(), held.texture.get());
    if (ZUtils::failed(result))
        held = Copy();
    return result;
}

ZDraw::Sampler* OceanReadCopies::sampler(Kind kind, ZDraw::Sampler* drawn) const
{
    return mCopies[kind].sampler ? mCopies[kind].sampler.get() : drawn;
}

ZUtils::Result OceanReadCopies::make(ZDraw::Renderer* device, ZDraw::TextureBase* source, ZDraw::Sampler* drawn,
                                     ZDraw::PixelFormat* format, uint32_t elements, Copy& made)
{
    made = Copy();
    ZUtils::Result result = ZUtils::kSuccess;
    // The copy gets as many mip levels as the source, with the extent of level 0.
    const uint32_t levels = source->getLevelCount();
    uint32_t width = 0, height = 0;
    ZUtils::Ptr<ZDraw::TextureArray> array;
    ZUtils::Ptr<ZDraw::CubeTexture> cube;
    ZUtils::Ptr<ZDraw::TextureArrayRenderer> arrays;
    // An array on a device without array support falls through to the cube query.
    if (ZUtils::succeeded(array.query(source)) && ZUtils::succeeded(arrays.query(device))) {
        ZUtils::Ptr<ZDraw::RenderTextureArray> texture;
        result = array->getLevelExtent(0, width, height);
        if (ZUtils::succeeded(result))
            result = arrays->createRenderTextureArray(format, width, height, levels, elements, texture.put());
        made.texture = texture.get();
    } else if (ZUtils::succeeded(cube.query(source))) {
        ZUtils::Ptr<ZDraw::CubeRenderTexture> texture;
        result = cube->getLevelExtent(0, width, height);
        if (ZUtils::succeeded(result))
            result = device->createCubeRenderTexture(format, width, levels, texture.put());
        // Cube faces are square, so the width alone sizes them.
        made.texture = texture.get();
    } else {
        return ZUtils::kNotImplemented;
    }
    if (ZUtils::succeeded(result))
        result = device->createSampler(made.sampler.put());
    if (ZUtils::failed(result)) {
        made = Copy();
        return result;
    }
    uint32_t minification = 0, magnification = 0, u = 0, v = 0, w = 0;
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    drawn->getFilter(minification, magnification);
    drawn->getAddressMode(u, v, w);
    drawn->getBorderColor(red, green, blue, alpha);
    made.sampler->setFilter(minification, magnification);
    made.sampler->setAddressMode(u, v, w);
    made.sampler->setBorderColor(red, green, blue, alpha);
    made.sampler->setMaxAnisotropy(drawn->getMaxAnisotropy());
    result = made.sampler->setTexture(made.texture.get());
    if (ZUtils::failed(result)) {
        made = Copy();
        return result;
    }
    // Recorded only once everything has succeeded, so a half-built slot never matches in copy().
    made.device = device;
    made.source = source;
    return ZUtils::kSuccess;
}

} // namespace HV
