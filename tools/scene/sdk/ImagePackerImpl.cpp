/*
 * Builds one atlas image in two phases: the sizes of the images go to a rectangle packer, then an
 * atlas of the size it chose is created and each image is copied to its placement. The output
 * pointer is cleared first and set only after the last copy, so a rejected argument, a failed step
 * or a set that does not fit leaves it null. The placements are written straight into the caller's
 * array during packing, so they can be filled even when creating the atlas or copying into it
 * fails later.
 */
#include "ImagePackerImpl.h"

#include <vector>

#include "SceneToolsLog.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Packing2D.h"

namespace ZScene {

ZUtils::Result ImagePackerImpl::getOption(uint32_t, uint32_t&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result ImagePackerImpl::setOption(uint32_t, uint32_t)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result ImagePackerImpl::pack(ZImageTools::Image** atlas, ZImageTools::PixelFormat* format,
                                     const ZMath::Vec2<unsigned>& maximum, uint32_t count,
                                     ZMath::Vec2<unsigned>* placements, ZImageTools::Image* const* images)
{
    *atlas = nullptr;
    if (!format || count == 0 || !placements || !images)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Nothing to pack", sceneToolsCategory());
    std::vector<ZMath::Vec2<unsigned>> sizes;
    for (uint32_t i = 0; i < count; ++i) {
        if (!images[i])
            return ZUtils::raiseError(ZUtils::kInvalidData, "An image to pack is missing", sceneToolsCategory());
        sizes.emplace_back(images[i]->getWidth(), images[i]->getHeight());
    }
    ZMath::CPacker2D packer;
    ZMath::CSquarePowerOf2Policy squares;
    if (!packer || !squares)
        return ZUtils::lastError();
    packer->setSizePolicy(squares.get());
    packer->setBorder(mMargin);
    ZMath::Vec2<unsigned> size;
    ZUtils::Result result = packer->pack(size, maximum, count, sizes.data(), placements);
    if (ZUtils::failed(result))
        return result;
    // Images that do not fit give a result that passes the failed() test above without being
    // kSuccess, so this case is tested on its own and turned into a real failure.
    if (result != ZUtils::kSuccess)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(),
                                   "The %u images do not fit into an atlas of %u x %u texels", count, maximum.x,
                                   maximum.y);
    ZUtils::Ptr<ZImageTools::Image> composed;
    result = format->createImage(size.x, size.y, composed.put());
    if (ZUtils::failed(result))
        return result;
    for (uint32_t i = 0; i < count; ++i) {
        // Both rectangles have the same size, so the copy does not stretch anything: a 64 x 32
        // image placed at (128, 0) fills the atlas from (128, 0) to (192, 32).
        const ZImageTools::Rect from{0, 0, int32_t(sizes[i].x), int32_t(sizes[i].y)};
        const ZImageTools::Rect to{int32_t(placements[i].x), int32_t(placements[i].y),
                                   int32_t(placements[i].x + sizes[i].x), int32_t(placements[i].y + sizes[i].y)};
        result = composed->copyScaled(images[i], from, to, false);
        if (ZUtils::failed(result))
            return result;
    }
    *atlas = composed.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScene
