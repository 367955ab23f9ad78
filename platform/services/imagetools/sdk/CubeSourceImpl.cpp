/*
 * Presents six separately supplied sources as one cube image. setFace fills the slots, and the
 * other methods reach a slot through face(), which gives null for an empty slot or an index out of
 * range; they turn that null into 0, false or an error. The cube's own size, format and level
 * count are those of face 0, so they speak for the whole cube only once isReady has held.
 */
#include "CubeSourceImpl.h"

#include "ImageToolsCategory.h"

namespace ZImageTools {

// Formats are compared as object pointers, so the faces must share one PixelFormat object.
bool CubeSourceImpl::isReady()
{
    ZUtils::Ptr<PixelFormat> first;
    if (!isFaceReady(0) || ZUtils::failed(getFacePixelFormat(0, first.put())))
        return false;
    const uint32_t size = getFaceWidth(0);
    // Face 0 is visited again to test its height against its own width: 256x128 fails here.
    for (uint32_t i = 0; i < kFaceCount; ++i) {
        ZUtils::Ptr<PixelFormat> format;
        if (!isFaceReady(i) || ZUtils::failed(getFacePixelFormat(i, format.put())) || format.get() != first.get() ||
            getFaceWidth(i) != size || getFaceHeight(i) != size || getFaceLevelCount(i) != getFaceLevelCount(0))
            return false;
    }
    return size > 0;
}

uint32_t CubeSourceImpl::getFaceWidth(uint32_t index)
{
    Source* source = face(index);
    return source ? source->getWidth() : 0;
}

uint32_t CubeSourceImpl::getFaceHeight(uint32_t index)
{
    Source* source = face(index);
    return source ? source->getHeight() : 0;
}

uint32_t CubeSourceImpl::getFaceLevelCount(uint32_t index)
{
    Source* source = face(index);
    return source ? source->getImageCount() : 0;
}

ZUtils::Result CubeSourceImpl::getFacePixelFormat(uint32_t index, PixelFormat** format)
{
    *format = nullptr;
    Source* source = face(index);
    return source ? source->getPixelFormat(format) : ZUtils::kInvalidData;
}

ZUtils::Result CubeSourceImpl::read(Image* image, uint32_t index, uint32_t level, uint32_t rows)
{
    Source* source = face(index);
    if (!source)
        return ZUtils::raiseErrorf(ZUtils::kFailure, gImageToolsCategory.id(), "The cube has no face %u", index);
    return source->read(image, level, rows);
}

bool CubeSourceImpl::isFaceReady(uint32_t index)
{
    Source* source = face(index);
    return source && source->isReady();
}

ZUtils::Result CubeSourceImpl::setFace(uint32_t index, Source* source)
{
    if (index >= kFaceCount)
        return ZUtils::raiseErrorf(ZUtils::kFailure, gImageToolsCategory.id(), "A cube has no face %u", index);
    // A null source is stored too and leaves the face missing.
    mFaces[index] = source;
    return ZUtils::kSuccess;
}

} // namespace ZImageTools
