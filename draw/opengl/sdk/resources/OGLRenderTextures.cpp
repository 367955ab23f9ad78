/*
 * Builds textures whose levels are allocated empty and paired with framebuffer buffers, so that
 * drawing can fill them. The constructors define the levels and store one buffer for each;
 * getLevelBuffer later hands these out with a reference for the caller. Locking is refused with an
 * error, while a derived texture is made with the same format and extent and passed to
 * deliverDerived with this one as its source.
 */
#include "OGLRenderTextures.h"

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {
namespace {

constexpr uint32_t kCubeFaces = 6;

ZUtils::Result refuse(const char* text)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, text, drawLogCategory());
}

} // namespace

FBORenderTexture::FBORenderTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height,
                                   uint32_t levels)
    : OGLFlatTexture(device, row, width, height, levels)
{
    // The base class has already made mName and turned a level count of 0 into 1, so at least one
    // level is allocated.
    for (uint32_t level = 0; level < mLevels; ++level) {
        const uint32_t w = levelExtent(width, level);
        const uint32_t h = levelExtent(height, level);
        // A null data pointer makes GL allocate the level without filling it. Without this storage
        // the level could not be attached to a framebuffer as a complete image.
        if (bindForUpdate())
            gl.glTexImage2D(GL_TEXTURE_2D, GLint(level), GLint(row.internalFormat), GLsizei(w), GLsizei(h), 0,
                            row.format, row.type, nullptr);
        gl.glBindTexture(GL_TEXTURE_2D, 0);
        // Pushed in level order, so an index into mBuffers is the mip level.
        mBuffers.push_back(ZUtils::make<FBOTextureBuffer>(device, row, w, h, mName, GLenum(GL_TEXTURE_2D), level));
    }
}

ZUtils::Result FBORenderTexture::deriveTexture(uint32_t levels, TextureBase** texture)
{
    *texture = nullptr;
    if (!device())
        return ZUtils::kFailure;
    // A level count of 0 asks for as many levels as this texture has.
    ZUtils::Ptr<FBORenderTexture> made =
        ZUtils::make<FBORenderTexture>(device(), mRow, mWidth, mHeight, levels ? levels : mLevels);
    return deliverDerived(made, this, mWidth, mHeight, texture);
}

ZUtils::Result FBORenderTexture::lockLevel(uint32_t, Image** image)
{
    *image = nullptr;
    return refuse("Texture::lockLevel called for render texture");
}

ZUtils::Result FBORenderTexture::unlockLevel(uint32_t, bool)
{
    return refuse("Texture::unlockLevel called for render texture");
}

ZUtils::Result FBORenderTexture::getLevelBuffer(uint32_t level, Buffer** buffer)
{
    *buffer = nullptr;
    if (level >= mBuffers.size())
        return levelOutOfRange();
    *buffer = ZUtils::Ptr<Buffer>(mBuffers[level].get()).detach();
    // A null entry means the buffer could not be made in the constructor, which is reported here
    // as lack of memory.
    return *buffer ? ZUtils::kSuccess : kOutOfMemory;
}

FBOCubeRenderTexture::FBOCubeRenderTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t edge,
                                           uint32_t levels)
    : OGLCubeTextureBase(device, row, edge, levels)
{
    for (uint32_t face = 0; face < kCubeFaces; ++face) {
        for (uint32_t level = 0; level < mLevels; ++level) {
            const uint32_t extent = levelExtent(edge, level);
            // GL numbers the six face targets in a row from positive X, so face 3 is negative Y.
            const GLenum faceTarget = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
            if (bindForUpdate())
                gl.glTexImage2D(faceTarget, GLint(level), GLint(row.internalFormat), GLsizei(extent), GLsizei(extent),
                                0, row.format, row.type, nullptr);
            gl.glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            mBuffers[face].push_back(
                ZUtils::make<FBOTextureBuffer>(device, row, extent, extent, mName, faceTarget, level));
        }
    }
}

ZUtils::Result FBOCubeRenderTexture::deriveTexture(uint32_t levels, TextureBase** texture)
{
    *texture = nullptr;
    if (!device())
        return ZUtils::kFailure;
    ZUtils::Ptr<FBOCubeRenderTexture> made =
        ZUtils::make<FBOCubeRenderTexture>(device(), mRow, mEdge, levels ? levels : mLevels);
    return deliverDerived(made, this, mEdge, mEdge, texture);
}

ZUtils::Result FBOCubeRenderTexture::lockLevel(uint32_t, uint32_t, Image** image)
{
    *image = nullptr;
    return refuse("CubeTexture::lockLevel called for render texture");
}

ZUtils::Result FBOCubeRenderTexture::unlockLevel(uint32_t, uint32_t, bool)
{
    return refuse("CubeTexture::unlockLevel called for render texture");
}

ZUtils::Result FBOCubeRenderTexture::getLevelBuffer(uint32_t face, uint32_t level, Buffer** buffer)
{
    *buffer = nullptr;
    // The face is tested first because it indexes a fixed array of six; the level is then checked
    // against that face's own list.
    if (face >= kCubeFaces || level >= mBuffers[face].size())
        return levelOutOfRange();
    *buffer = ZUtils::Ptr<Buffer>(mBuffers[face][level].get()).detach();
    return *buffer ? ZUtils::kSuccess : kOutOfMemory;
}

} // namespace ZDraw
