// The driver's textures filled from memory.
//
// What is where: the texture core (the GL name, copies through the GPU, uploads and
// read-backs, block-compressed levels as their blocks); 2D textures and their copies
// into block-compressed textures; volume textures; cube textures.
#include "OGLTextures.h"

#include <algorithm>
#include <vector>

#include <GL/glext.h>

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "zdrawstates/StateStorage.h"

namespace ZDraw {
namespace {

constexpr GLenum kCubeFaces = 6;

ZUtils::Result alreadyLocked()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Texture::lockLevel called for level which is already locked",
                              drawLogCategory());
}

// How GL walks the image's rows: a row length in texels when the pitch is a whole
// number of texels, else the alignment that rounds a row up to the pitch.
struct RowLayout {
    // Zero makes GL use the width of the image being transferred as the row length.
    GLint length = 0;
    GLint alignment = 1;
};

// Works out the pixel store settings for the image's pitch. With 4 bytes a texel and a pitch of 32
// the row length is 8. With 3 bytes, a width of 5 and a pitch of 16, 16 is no multiple of 3, but
// the 15 packed bytes round up to 16 at alignment 2. The test of bytes avoids dividing by zero for
// formats under 8 bits.
RowLayout rowLayout(Image* image, PixelFormat* format)
{
    const uint32_t bytes = format->getBitsPerPixel() / 8;
    const uint32_t pitch = image->getPitch();
    if (bytes && pitch % bytes == 0)
        return {GLint(pitch / bytes), 1};
    const uint32_t packed = image->getWidth() * bytes;
    for (uint32_t alignment : {2u, 4u, 8u})
        if ((packed + alignment - 1) / alignment * alignment == pitch)
            return {0, GLint(alignment)};
    return {};
}

// The framebuffer a copy reads the source's levels through, bound while it lives;
// after it the device's own framebuffer is bound again and GL errors are reported.
class CopyFramebuffer {
public:
    explicit CopyFramebuffer(OGLDevice* owner) : mOwner(owner)
    {
        // The new name belongs to the current context, so the device's context has to be current
        // before it is made.
        owner->makeCurrent();
        gl.glGenFramebuffersEXT(1, &mName);
        gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mName);
    }
    ~CopyFramebuffer()
    {
        // Rebinding comes before the delete: GL falls back to framebuffer 0 when the bound one is
        // deleted, and the device may be drawing into another.
        gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mOwner->currentFramebuffer());
        gl.glDeleteFramebuffersEXT(1, &mName);
        mOwner->checkGLError("Texture::copyFrom");
    }
    // A copy would delete the same framebuffer name a second time.
    CopyFramebuffer(const CopyFramebuffer&) = delete;
    CopyFramebuffer& operator=(const CopyFramebuffer&) = delete;

private:
    OGLDevice* mOwner;
    GLuint mName = 0;
};

} // namespace

// Makes the GL name and the parameters that do not depend on a sampler; the level images are left
// to the subclasses. A level count of 0 becomes 1, which also keeps mLevels - 1 from wrapping
// below.
OGLTextureCore::OGLTextureCore(OGLDevice* device, const GLPixelFormatRow& row, GLenum target, uint32_t levels)
    : OGLResource(device, true), mRow(row), mFormat(row.actual), mTarget(target), mLevels(levels ? levels : 1)
{
    device->makeCurrent();
    gl.glGenTextures(1, &mName);
    if (!bindForUpdate())
        return;
    // With compare mode on, a lookup gives the result of testing the r coordinate against the
    // stored depth, as shadow mapping needs, instead of the depth itself.
    if (mRow.format == GL_DEPTH_COMPONENT) {
        gl.glTexParameteri(mTarget, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
        gl.glTexParameteri(mTarget, GL_TEXTURE_COMPARE_FUNC_ARB, GL_LEQUAL);
    }
    // GL's default maximum level is 1000, and a mipmap filter would then find the texture
    // incomplete when its chain stops early. Four levels give a maximum of 3.
    gl.glTexParameteri(mTarget, GL_TEXTURE_MAX_LEVEL, GLint(mLevels - 1));
}

OGLTextureCore::~OGLTextureCore()
{
    if (OGLDevice* owner = device()) {
        owner->makeCurrent();
        // The device has to forget the name before it is freed, because GL may give the same
        // number to a later texture.
        owner->forgetTexture(mName);
        gl.glDeleteTextures(1, &mName);
    }
}

// Makes the texture the target of the GL calls that follow. False means the device is gone and
// nothing was bound, so callers use the result to decide whether to do GL work at all. The device
// drops its note of the texture on unit zero because this bind replaces it.
bool OGLTextureCore::bindForUpdate()
{
    OGLDevice* owner = device();
    if (!owner)
        return false;
    owner->makeCurrent();
    owner->forgetUnitZeroTexture();
    gl.glBindTexture(mTarget, mName);
    return true;
}

ZUtils::Result OGLTextureCore::levelOutOfRange()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Texture level or face out of range", drawLogCategory());
}

ZUtils::Result OGLTextureCore::foreignCopySource()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Texture::copyFrom called with foreign texture", drawLogCategory());
}

ZUtils::Result OGLTextureCore::mismatchedCopySource()
{
    return ZUtils::raiseError(ZUtils::kInvalidData,
                              "Texture::copyFrom called with texture of another extent or a depth format",
                              drawLogCategory());
}

ZUtils::Result OGLTextureCore::makeImage(uint32_t width, uint32_t height, Image** image)
{
    *image = nullptr;
    // The format comes from the row and may be null, in which case no image can be made for this
    // texture.
    if (!mFormat)
        return ZUtils::kFailure;
    return mFormat->createImage(width, height, image);
}

// A filled slot is itself the mark that the level is locked. It is set only once the image exists,
// so a failed creation leaves the level unlocked. The slot and the caller then hold one reference
// each.
ZUtils::Result OGLTextureCore::lockImage(ZUtils::Ptr<Image>& slot, uint32_t width, uint32_t height, Image** image)
{
    *image = nullptr;
    if (slot)
        return alreadyLocked();
    ZUtils::Ptr<Image> made;
    const ZUtils::Result result = makeImage(width, height, made.put());
    if (ZUtils::failed(result))
        return result;
    // Assigned before detach, which empties made.
    slot = made;
    *image = made.detach();
    return ZUtils::kSuccess;
}

// The source's level 0 extent, read through the interface of its kind.
static bool sourceExtent(TextureBase* source, GLenum target, uint32_t& width, uint32_t& height)
{
    // The cube branch serves the one other target that gets here, since copyLevelsFrom turns
    // volume textures away earlier.
    if (target == GL_TEXTURE_2D) {
        ZUtils::Ptr<Texture> texture;
        return ZUtils::succeeded(source->queryInterface(Texture::kIID, texture.putVoid())) &&
               ZUtils::succeeded(texture->getLevelExtent(0, width, height));
    }
    ZUtils::Ptr<CubeTexture> cube;
    return ZUtils::succeeded(source->queryInterface(CubeTexture::kIID, cube.putVoid())) &&
           ZUtils::succeeded(cube->getLevelExtent(0, width, height));
}

// Copies the levels both textures have on the GPU: each source level is attached to a temporary
// framebuffer and read from there into the same level here. Extents must match at level 0, and
// depth formats are refused because the source is attached as colour.
ZUtils::Result OGLTextureCore::copyLevelsFrom(TextureBase* source, uint32_t width, uint32_t height)
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return ZUtils::kFailure;
    if (!owner->hasFramebufferObjects() || mTarget == GL_TEXTURE_3D)
        return ZUtils::kNotImplemented;
    OGLTextureCore* from = nullptr;
    if (ZUtils::Result foreign = copySource(source, from); ZUtils::failed(foreign))
        return foreign;
    uint32_t sourceWidth = 0, sourceHeight = 0;
    if (from->target() != mTarget || !sourceExtent(source, mTarget, sourceWidth, sourceHeight))
        return foreignCopySource();
    if (sourceWidth != width || sourceHeight != height || mRow.format == GL_DEPTH_COMPONENT ||
        from->row().format == GL_DEPTH_COMPONENT)
        return mismatchedCopySource();
    // Made after the checks, so a refused copy leaves the framebuffer binding alone. Its
    // destructor restores the binding on each way out below.
    const CopyFramebuffer reading(owner);
    ZUtils::Result result = ZUtils::kSuccess;
    // A source with 3 levels and 5 here gives 3 copied levels; the remaining 2 are not touched.
    const uint32_t levels = std::min(mLevels, from->mLevels);
    const uint32_t faces = mTarget == GL_TEXTURE_CUBE_MAP ? kCubeFaces : 1;
    for (uint32_t face = 0; face < faces && ZUtils::succeeded(result); ++face) {
        const GLenum image = mTarget == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
        for (uint32_t level = 0; level < levels; ++level) {
            gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, image, from->name(),
                                         GLint(level));
            // A level the source never received cannot be read.
            if (gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
                // Without level 0 the face has nothing to copy and the whole copy fails. A gap
                // further down just ends this face, and the next face is still copied.
                if (level == 0)
                    result = ZUtils::kFailure;
                break;
            }
            // The read buffer is part of the bound framebuffer object, so this setting goes away
            // with the temporary one.
            gl.glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
            // The copy writes to the texture bound to the target, so this texture has to be bound,
            // while the source is reached through the framebuffer. The call defines the level
            // anew, so it need not exist beforehand.
            bindForUpdate();
            gl.glCopyTexImage2D(image, GLint(level), mRow.internalFormat, 0, 0, GLsizei(levelExtent(width, level)),
                                GLsizei(levelExtent(height, level)), 0);
        }
    }
    return result;
}

// Fills the levels that a copy could not supply. GL rebuilds the chain from level 0: with 2 levels
// copied and 5 wanted, levels 1 to 4 are all generated, replacing the copied level 1. Without the
// entry point nothing happens.
void OGLTextureCore::generateLevelsBeyond(uint32_t copied)
{
    if (mLevels > copied && gl.glGenerateMipmapEXT && bindForUpdate()) {
        gl.glGenerateMipmapEXT(mTarget);
        device()->checkGLError("TextureBase::deriveTexture");
    }
}

ZUtils::Result OGLTextureCore::giveFormat(PixelFormat** format)
{
    *format = ZUtils::Ptr<PixelFormat>(mFormat).detach();
    return *format ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Defines a whole level from the image. The caller binds the texture first, and imageTarget is the
// 2D target or a single cube face.
void OGLTextureCore::upload(GLenum imageTarget, uint32_t level, Image* image)
{
    if (isBlockCompressed(mRow)) {
        // The blocks of an image of the format lie one block row after the other.
        const uint32_t bytes = image->getPitch() * image->getHeight();
        if (gl.glCompressedTexImage2D)
            gl.glCompressedTexImage2D(imageTarget, GLint(level), mRow.internalFormat, GLsizei(image->getWidth()),
                                      GLsizei(image->getHeight()), 0, GLsizei(bytes), image->getData());
        return;
    }
    // mFormat cannot be null here, since the image was itself created through it in makeImage.
    const RowLayout layout = rowLayout(image, mFormat.get());
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, layout.alignment);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, layout.length);
    gl.glTexImage2D(imageTarget, GLint(level), GLint(mRow.internalFormat), GLsizei(image->getWidth()),
                    GLsizei(image->getHeight()), 0, mRow.format, mRow.type, image->getData());
    // Pixel store settings belong to the context, not the texture. They go back to GL's defaults
    // of 0 and 4 so that later transfers do not inherit this image's layout.
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// The reverse of upload, using the pack settings in place of the unpack ones. GL writes the whole
// level, so the image must have been made with that level's extent, and the texture must be bound.
void OGLTextureCore::download(GLenum imageTarget, uint32_t level, Image* image)
{
    if (isBlockCompressed(mRow)) {
        if (gl.glGetCompressedTexImage)
            gl.glGetCompressedTexImage(imageTarget, GLint(level), image->getData());
        return;
    }
    const RowLayout layout = rowLayout(image, mFormat.get());
    gl.glPixelStorei(GL_PACK_ALIGNMENT, layout.alignment);
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, layout.length);
    gl.glGetTexImage(imageTarget, GLint(level), mRow.format, mRow.type, image->getData());
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

// Gives the caller a new image, separate from the images kept for locked levels. On failure the
// out pointer is not written, so the readLevel methods set it to null beforehand.
ZUtils::Result OGLTextureCore::readImage(GLenum imageTarget, uint32_t level, uint32_t width, uint32_t height,
                                         Image** image)
{
    ZUtils::Ptr<Image> made;
    const ZUtils::Result result = makeImage(width, height, made.put());
    if (ZUtils::failed(result))
        return result;
    // A multisampled target drawing into the texture gives what it drew so far.
    if (OGLDevice* owner = device(); owner && owner->currentTarget())
        owner->currentTarget()->resolve();
    // Bound after the resolve, so that a binding made there cannot take this texture's place.
    if (bindForUpdate())
        download(imageTarget, level, made.get());
    *image = made.detach();
    return ZUtils::kSuccess;
}

// Binds on whichever texture unit is active and turns the target on for fixed-function texturing;
// disableTarget is its counterpart. Unlike bindForUpdate, it does not touch the device's note for
// unit zero.
void OGLTextureCore::bindEnabled()
{
    if (OGLDevice* owner = device()) {
        owner->makeCurrent();
        gl.glBindTexture(mTarget, mName);
        gl.glEnable(mTarget);
    }
}

void OGLTextureCore::disableTarget()
{
    if (OGLDevice* owner = device()) {
        owner->makeCurrent();
        gl.glDisable(mTarget);
    }
}

ZUtils::Result OGLFlatTexture::readLevel(uint32_t level, Image** image)
{
    *image = nullptr;
    if (level >= mLevels)
        return levelOutOfRange();
    return readImage(GL_TEXTURE_2D, level, levelExtent(mWidth, level), levelExtent(mHeight, level), image);
}

ZUtils::Result OGLFlatTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    return giveLevelExtent(level, mWidth, mHeight, width, height);
}

ZUtils::Result OGLCubeTextureBase::readLevel(uint32_t face, uint32_t level, Image** image)
{
    *image = nullptr;
    if (face >= kCubeFaces || level >= mLevels)
        return levelOutOfRange();
    const uint32_t extent = levelExtent(mEdge, level);
    return readImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, extent, extent, image);
}

ZUtils::Result OGLCubeTextureBase::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    width = height = levelExtent(mEdge, level);
    return ZUtils::kSuccess;
}

// The lock slots are sized from the member, not the parameter, because the base class has already
// turned 0 levels into 1.
OGLTexture::OGLTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height, uint32_t levels)
    : OGLFlatTexture(device, row, width, height, levels), mLocked(mLevels)
{}

ZUtils::Result OGLTexture::deriveTexture(uint32_t levels, TextureBase** texture)
{
    *texture = nullptr;
    if (!device())
        return ZUtils::kFailure;
    ZUtils::Ptr<OGLTexture> made = ZUtils::make<OGLTexture>(device(), mRow, mWidth, mHeight, levels ? levels : mLevels);
    return deliverDerived(made, this, mWidth, mHeight, texture);
}

ZUtils::Result OGLTexture::lockLevel(uint32_t level, Image** image)
{
    *image = nullptr;
    if (level >= mLevels)
        return levelOutOfRange();
    // The image is newly created and the level's present texels are not read into it, so a caller
    // who will upload it has to write all of it.
    return lockImage(mLocked[level], levelExtent(mWidth, level), levelExtent(mHeight, level), image);
}

ZUtils::Result OGLTexture::unlockLevel(uint32_t level, bool uploadImage)
{
    // Taking the image out of its slot ends the lock, whether or not it is uploaded. An image
    // dropped without upload leaves the GL level as it was.
    ZUtils::Ptr<Image> image = level < mLevels ? takeLockedImage(mLocked[level]) : nullptr;
    if (!image)
        return ZUtils::kFailure;
    if (uploadImage && bindForUpdate())
        upload(GL_TEXTURE_2D, level, image.get());
    return ZUtils::kSuccess;
}

ZUtils::Result OGLTexture::copyFrom(TextureBase* source)
{
    return isBlockCompressed(mRow) ? copyBlocksFrom(source) : copyLevelsFrom(source, mWidth, mHeight);
}

// Fills a compressed texture from an integer texture in which one texel holds one 4 x 4 block:
// four 32-bit channels are 16 bytes. The data passes through memory, read as integers and handed
// back to GL as blocks, with no compression done here.
ZUtils::Result OGLTexture::copyBlocksFrom(TextureBase* source)
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return ZUtils::kFailure;
    if (!gl.glCompressedTexImage2D)
        return ZUtils::kNotImplemented;
    // A plain texture or one drawn into (a render texture): both are 2D textures.
    OGLTextureOf<RenderTexture, GL_TEXTURE_2D>* from = nullptr;
    if (ZUtils::Result foreign = copySource(source, from); ZUtils::failed(foreign))
        return foreign;
    uint32_t fromWidth = 0, fromHeight = 0;
    from->getLevelExtent(0, fromWidth, fromHeight);
    // A 64 x 32 texture needs a 16 x 8 source, since 16 * 4 is 64 and 8 * 4 is 32.
    if (from->row().internalFormat != GL_RGBA32UI || fromWidth * 4 != mWidth || fromHeight * 4 != mHeight)
        return ZUtils::raiseError(ZUtils::kInvalidData,
                                  "Texture::copyFrom needs a texture of a texel a block for a compressed texture",
                                  drawLogCategory());
    std::vector<uint8_t> blocks;
    const uint32_t levels = std::min(mLevels, from->getLevelCount());
    for (uint32_t level = 0; level < levels; ++level) {
        const uint32_t width = levelExtent(fromWidth, level), height = levelExtent(fromHeight, level);
        // Small levels stop matching. With extents halving down to 1, a 16-wide texture and its
        // 4-wide source agree at 16, 8 and 4, but at level 3 the source is still 1 wide, standing
        // for 4 texels, where 2 are wanted. The copy ends there and still succeeds.
        if (width * 4 != levelExtent(mWidth, level) || height * 4 != levelExtent(mHeight, level))
            break;
        // Level 0 of a 16 x 8 source takes 16 * 8 * 16 = 2048 bytes. The vector is reused, as
        // later levels need less.
        blocks.resize(size_t(width) * height * 16);
        // Both textures use the same target, so source and destination take turns being bound
        // within each level.
        from->bindForUpdate();
        // Rows of 16-byte texels are multiples of 4 already, so this alignment adds no padding
        // between them.
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.glGetTexImage(GL_TEXTURE_2D, GLint(level), GL_RGBA_INTEGER, GL_UNSIGNED_INT, blocks.data());
        bindForUpdate();
        gl.glCompressedTexImage2D(GL_TEXTURE_2D, GLint(level), mRow.internalFormat, GLsizei(width * 4),
                                  GLsizei(height * 4), 0, GLsizei(blocks.size()), blocks.data());
    }
    owner->checkGLError("Texture::copyFrom");
    return ZUtils::kSuccess;
}

ZUtils::Result OGLTexture::getLevelBuffer(uint32_t, Buffer** buffer)
{
    *buffer = nullptr;
    // Levels of this class are filled from memory or by copies, so it has no framebuffer buffers
    // to offer.
    return ZUtils::kNotImplemented;
}

// No storage is allocated yet. mDefined records which levels have a GL image, so that copies and
// locks do not read one that is missing.
OGLVolumeTexture::OGLVolumeTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height,
                                   uint32_t depth, uint32_t levels)
    : OGLTextureOf(device, row, levels), mWidth(width), mHeight(height), mDepth(depth), mLocked(mLevels),
      mDefined(mLevels, false)
{}

ZUtils::Result OGLVolumeTexture::deriveTexture(uint32_t levels, TextureBase** texture)
{
    *texture = nullptr;
    if (!device())
        return ZUtils::kFailure;
    ZUtils::Ptr<OGLVolumeTexture> made =
        ZUtils::make<OGLVolumeTexture>(device(), mRow, mWidth, mHeight, mDepth, levels ? levels : mLevels);
    if (!made)
        return kOutOfMemory;
    if (ZUtils::Result copied = made->copyFrom(this); ZUtils::failed(copied))
        return copied;
    // Runs after the copy because generation starts from level 0, which the copy has just filled.
    made->generateLevelsBeyond(mLevels);
    // Generation has given the added levels images, so they are marked as defined; otherwise later
    // locks and copies would pass them over.
    if (made->mLevels > mLevels && gl.glGenerateMipmapEXT)
        std::fill(made->mDefined.begin(), made->mDefined.end(), true);
    *texture = made.detach();
    return ZUtils::kSuccess;
}

// Allocates a level without filling it, once. copyFrom needs this because GL copies into a volume
// slice by slice, and such a copy can only write to an image that exists.
void OGLVolumeTexture::defineLevel(uint32_t level)
{
    if (mDefined[level] || !gl.glTexImage3D || !bindForUpdate())
        return;
    gl.glTexImage3D(GL_TEXTURE_3D, GLint(level), GLint(mRow.internalFormat), GLsizei(levelExtent(mWidth, level)),
                    GLsizei(levelExtent(mHeight, level)), GLsizei(levelExtent(mDepth, level)), 0, mRow.format,
                    mRow.type, nullptr);
    mDefined[level] = true;
}

// The levels both have, slice by slice: each slice of the source is read through a
// framebuffer into the same slice here.
ZUtils::Result OGLVolumeTexture::copyFrom(TextureBase* source)
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return ZUtils::kFailure;
    // Attaching one slice and copying into one slice are separate GL entry points, and both have
    // to be present.
    if (!owner->hasFramebufferObjects() || !gl.glFramebufferTexture3DEXT || !gl.glCopyTexSubImage3D)
        return ZUtils::kNotImplemented;
    OGLVolumeTexture* from = nullptr;
    if (ZUtils::Result foreign = copySource(source, from); ZUtils::failed(foreign))
        return foreign;
    if (from->mWidth != mWidth || from->mHeight != mHeight || from->mDepth != mDepth ||
        mRow.format == GL_DEPTH_COMPONENT || from->row().format == GL_DEPTH_COMPONENT)
        return mismatchedCopySource();
    const CopyFramebuffer reading(owner);
    ZUtils::Result result = ZUtils::kSuccess;
    const uint32_t levels = std::min(mLevels, from->mLevels);
    for (uint32_t level = 0; level < levels && ZUtils::succeeded(result); ++level) {
        // A level the source never received cannot be read.
        if (!from->mDefined[level]) {
            // An undefined level 0 leaves nothing to copy and is a failure; an undefined later
            // level merely ends the copy.
            if (level == 0)
                result = ZUtils::kFailure;
            break;
        }
        defineLevel(level);
        const GLsizei width = GLsizei(levelExtent(mWidth, level));
        const GLsizei height = GLsizei(levelExtent(mHeight, level));
        // The depth shrinks along with the other extents: a depth of 8 has 2 slices at level 2.
        const uint32_t slices = levelExtent(mDepth, level);
        for (uint32_t slice = 0; slice < slices; ++slice) {
            gl.glFramebufferTexture3DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_3D, from->name(),
                                         GLint(level), GLint(slice));
            if (gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
                // The break leaves just the slice loop; the stored failure is what stops the loop
                // over levels.
                result = ZUtils::kFailure;
                break;
            }
            gl.glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
            bindForUpdate();
            // The slice number is the z offset, so each slice lands at the depth it was read from.
            gl.glCopyTexSubImage3D(GL_TEXTURE_3D, GLint(level), 0, 0, GLint(slice), 0, 0, width, height);
        }
    }
    return result;
}

// The level as one image of its slices stacked top to bottom (width x height * depth),
// holding what GL holds of the level when it holds an image of it.
ZUtils::Result OGLVolumeTexture::lockLevel(uint32_t level, Image** image)
{
    *image = nullptr;
    if (level >= mLevels)
        return levelOutOfRange();
    // Multiplied in 64 bits, because 65536 rows by 65536 slices is 4294967296, which would wrap to
    // 0 in 32 bits and pass the test below.
    const uint64_t rows = uint64_t(levelExtent(mHeight, level)) * levelExtent(mDepth, level);
    if (rows > 0xFFFFFFFFu)
        return levelOutOfRange();
    // A 64 x 32 x 8 level becomes an image 64 wide and 256 high.
    const ZUtils::Result result = lockImage(mLocked[level], levelExtent(mWidth, level), uint32_t(rows), image);
    if (ZUtils::failed(result))
        return result;
    // GL writes the slices one after the other, which matches the stacked image. An undefined
    // level is skipped, and its image stays as it was created.
    if (mDefined[level] && bindForUpdate())
        download(GL_TEXTURE_3D, level, *image);
    return ZUtils::kSuccess;
}

ZUtils::Result OGLVolumeTexture::unlockLevel(uint32_t level, bool uploadImage)
{
    ZUtils::Ptr<Image> image = level < mLevels ? takeLockedImage(mLocked[level]) : nullptr;
    if (!image)
        return ZUtils::kFailure;
    // The volume has its own upload because the shared one defines 2D images. GL is given the
    // level's height and depth, not the stacked height, and finds each slice right after the one
    // before.
    if (uploadImage && gl.glTexImage3D && bindForUpdate()) {
        const RowLayout layout = rowLayout(image.get(), mFormat.get());
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, layout.alignment);
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, layout.length);
        gl.glTexImage3D(GL_TEXTURE_3D, GLint(level), GLint(mRow.internalFormat), GLsizei(levelExtent(mWidth, level)),
                        GLsizei(levelExtent(mHeight, level)), GLsizei(levelExtent(mDepth, level)), 0, mRow.format,
                        mRow.type, image->getData());
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // From now on lockLevel reads this level back and copyFrom accepts it as a source.
        mDefined[level] = true;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result OGLVolumeTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth)
{
    return giveLevelExtent(level, mWidth, mHeight, mDepth, width, height, depth);
}

OGLCubeTexture::OGLCubeTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t edge, uint32_t levels)
    : OGLCubeTextureBase(device, row, edge, levels)
{
    // Each face gets its own lock slots, so the same level can be locked on several faces at once.
    for (std::vector<ZUtils::Ptr<Image>>& face : mLocked)
        face.resize(mLevels);
}

ZUtils::Result OGLCubeTexture::deriveTexture(uint32_t levels, TextureBase** texture)
{
    *texture = nullptr;
    if (!device())
        return ZUtils::kFailure;
    ZUtils::Ptr<OGLCubeTexture> made = ZUtils::make<OGLCubeTexture>(device(), mRow, mEdge, levels ? levels : mLevels);
    return deliverDerived(made, this, mEdge, mEdge, texture);
}

ZUtils::Result OGLCubeTexture::lockLevel(uint32_t face, uint32_t level, Image** image)
{
    *image = nullptr;
    if (face >= kCubeFaces || level >= mLevels)
        return levelOutOfRange();
    const uint32_t extent = levelExtent(mEdge, level);
    return lockImage(mLocked[face][level], extent, extent, image);
}

ZUtils::Result OGLCubeTexture::unlockLevel(uint32_t face, uint32_t level, bool uploadImage)
{
    // Both indices are checked before the slot is reached, so a bad face or level ends in the same
    // kFailure as a level that is not locked.
    ZUtils::Ptr<Image> image = face < kCubeFaces && level < mLevels ? takeLockedImage(mLocked[face][level]) : nullptr;
    if (!image)
        return ZUtils::kFailure;
    // The upload defines this face's level alone; the other five faces keep theirs.
    if (uploadImage && bindForUpdate())
        upload(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, image.get());
    return ZUtils::kSuccess;
}

ZUtils::Result OGLCubeTexture::getLevelBuffer(uint32_t, uint32_t, Buffer** buffer)
{
    *buffer = nullptr;
    return ZUtils::kNotImplemented;
}

} // namespace ZDraw
