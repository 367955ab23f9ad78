/*
 * Allocates the storage of a layered GL texture and wraps each level of each element in a buffer,
 * so that render targets can draw into it. The constructor does this work in two passes, storage
 * first and buffers second, and the later calls look up those buffers, copy one drawn level into
 * an image or bind the whole array. Locking and deriving are refused, with the output pointer
 * cleared first where there is one.
 */
#include "FBORenderTextureArray.h"

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {
namespace {

ZUtils::Result refuse(const char* text)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, text, drawLogCategory());
}

} // namespace

FBORenderTextureArray::FBORenderTextureArray(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width,
                                             uint32_t height, uint32_t levels, uint32_t count)
    : OGLTextureOf(device, row, levels), mWidth(width), mHeight(height), mCount(count)
{
    // The element count is passed unshrunk as the depth of each level, because mip levels of an
    // array texture halve only in width and height. The null data leaves the texels undefined
    // until something is drawn.
    for (uint32_t level = 0; level < mLevels; ++level)
        if (bindForUpdate())
            gl.glTexImage3D(GL_TEXTURE_2D_ARRAY, GLint(level), GLint(row.internalFormat),
                            GLsizei(levelExtent(width, level)), GLsizei(levelExtent(height, level)), GLsizei(count), 0,
                            row.format, row.type, nullptr);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    // Elements run in the outer loop because getLevelBuffer relies on that order: with 3 levels,
    // level 1 of element 2 is entry 2 x 3 + 1 = 7.
    for (uint32_t element = 0; element < count; ++element)
        for (uint32_t level = 0; level < mLevels; ++level)
            mBuffers.push_back(ZUtils::make<FBOTextureBuffer>(device, row, levelExtent(width, level),
                                                              levelExtent(height, level), mName,
                                                              GLenum(GL_TEXTURE_2D_ARRAY), level, int32_t(element)));
}

ZUtils::Result FBORenderTextureArray::deriveTexture(uint32_t, TextureBase** texture)
{
    *texture = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result FBORenderTextureArray::lockLevel(uint32_t, uint32_t, Image** image)
{
    *image = nullptr;
    return refuse("TextureArray::lockLevel called for render texture array");
}

ZUtils::Result FBORenderTextureArray::unlockLevel(uint32_t, uint32_t, bool)
{
    return refuse("TextureArray::unlockLevel called for render texture array");
}

// What was drawn into the element's level, in the array's format.
ZUtils::Result FBORenderTextureArray::readLevel(uint32_t level, uint32_t element, Image** image)
{
    *image = nullptr;
    if (level >= mLevels || element >= mCount)
        return refuse("Texture array level or element out of range");
    const uint32_t width = levelExtent(mWidth, level);
    const uint32_t height = levelExtent(mHeight, level);
    ZUtils::Ptr<Image> made;
    if (const ZUtils::Result result = makeImage(width, height, made.put()); ZUtils::failed(result))
        return result;
    if (bindForUpdate()) {
        const uint32_t bytes = mFormat->getBitsPerPixel() / 8;
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts the row length in texels, not bytes: a pitch of 1024 with 4-byte texels gives
        // 256. Both pack settings go back to GL's defaults afterwards, since they are context
        // state that later reads would inherit.
        gl.glPixelStorei(GL_PACK_ROW_LENGTH, GLint(made->getPitch() / bytes));
        gl.glGetTextureSubImage(mName, GLint(level), 0, 0, GLint(element), GLsizei(width), GLsizei(height), 1,
                                mRow.format, mRow.type, GLsizei(made->getPitch() * height), made->getData());
        gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    *image = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result FBORenderTextureArray::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    return giveLevelExtent(level, mWidth, mHeight, width, height);
}

ZUtils::Result FBORenderTextureArray::getLevelBuffer(uint32_t level, uint32_t element, Buffer** buffer)
{
    *buffer = nullptr;
    // Both indices are checked separately, since a level that is too large would otherwise land on
    // a buffer of the next element.
    if (level >= mLevels || element >= mCount)
        return refuse("Texture array level or element out of range");
    *buffer = ZUtils::Ptr<Buffer>(mBuffers[element * mLevels + level].get()).detach();
    return *buffer ? ZUtils::kSuccess : kOutOfMemory;
}

void FBORenderTextureArray::bind()
{
    if (OGLDevice* owner = device()) {
        owner->makeCurrent();
        gl.glBindTexture(GL_TEXTURE_2D_ARRAY, mName);
    }
}

} // namespace ZDraw
