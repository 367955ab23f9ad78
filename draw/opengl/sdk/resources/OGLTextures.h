// The driver's textures filled from memory: 2D, volume (3D) and cube textures over a
// GL texture object in the GL formats of their pixel-format row. A level is filled by
// locking it (a memory image in the row's actual format) and unlocking it, which
// uploads the image. Samplers find the GL texture through OGLTextureIdentity.
#pragma once

#include <stdint.h>

#include <array>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "GLPixelFormats.h"
#include "OGLResource.h"
#include "zdrawstates/LevelExtent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// What a sampler and the shaders ask of any texture of this driver.
class OGLTextureIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLTextureIdentity, ZUtils::Unknown, "{A16FC886-035A-11D9-B416-00A0C9302C7B}");
    virtual GLuint glName() const = 0;
    virtual GLenum glTarget() const = 0;
    // Binds the texture on the selected unit and enables its target there.
    virtual void bind() = 0;
    virtual void disable() = 0;
    // For GLSL text: the sampler type, the lookup function and the swizzle of the
    // texture coordinates it reads.
    virtual const char* glslSamplerType() const = 0;
    virtual const char* glslLookupFunction() const = 0;
    virtual const char* glslCoordinateSwizzle() const = 0;
};

// The GL texture object and the parts every kind shares. While its device is
// attached it owns a GL name; after detachRenderer it does no GL work.
class OGLTextureCore : public OGLResource {
public:
    OGLTextureCore(OGLDevice* device, const GLPixelFormatRow& row, GLenum target, uint32_t levels);
    ~OGLTextureCore() override;

    // Makes the context current and binds the texture on unit 0 for an update (the
    // device forgets what it had bound there).
    bool bindForUpdate();
    GLuint name() const { return mName; }
    GLenum target() const { return mTarget; }
    uint32_t levels() const { return mLevels; }
    const GLPixelFormatRow& row() const { return mRow; }

protected:
    // Raises and returns the failure of a level or face beyond the texture's.
    static ZUtils::Result levelOutOfRange();
    // The source of a copy as the texture kind T, when it is one of this device's;
    // else kInvalidData, raised as a foreign texture (or of another extent or a
    // depth format).
    template <class T>
    ZUtils::Result copySource(TextureBase* source, T*& from)
    {
        ZUtils::Ptr<OGLTextureIdentity> identity;
        if (source)
            source->queryInterface(OGLTextureIdentity::kIID, identity.putVoid());
        from = dynamic_cast<T*>(identity.get());
        return from && from->device() == device() ? ZUtils::kSuccess : foreignCopySource();
    }
    static ZUtils::Result foreignCopySource();
    static ZUtils::Result mismatchedCopySource();
    ZUtils::Result makeImage(uint32_t width, uint32_t height, Image** image);
    // Locks a level: a new image of width x height, kept in the level's `slot` until
    // the level is unlocked, handed out through `image`; a level locked already is
    // refused with kInvalidData (raised).
    ZUtils::Result lockImage(ZUtils::Ptr<Image>& slot, uint32_t width, uint32_t height, Image** image);
    // Unlocks a level: the image its `slot` kept (null when it is not locked), the slot
    // emptied.
    static ZUtils::Ptr<Image> takeLockedImage(ZUtils::Ptr<Image>& slot) { return std::move(slot); }
    // Copies the levels both have from another 2D texture of the device of the same
    // extent (width x height at level 0), through the GPU; depth textures and other
    // kinds are refused.
    ZUtils::Result copyLevelsFrom(TextureBase* source, uint32_t width, uint32_t height);
    // Levels past the `copied` ones made from level 0 (when GL can generate them).
    void generateLevelsBeyond(uint32_t copied);
    // A texture derived from `self` (this texture, width x height at level 0): the
    // levels both have copied, the others generated; handed out through `out`.
    template <class T>
    ZUtils::Result deliverDerived(ZUtils::Ptr<T>& made, TextureBase* self, uint32_t width, uint32_t height,
                                  TextureBase** out)
    {
        if (!made)
            return kOutOfMemory;
        if (ZUtils::Result copied = made->copyLevelsFrom(self, width, height); ZUtils::failed(copied))
            return copied;
        made->generateLevelsBeyond(mLevels);
        *out = made.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result giveFormat(PixelFormat** format);
    // Uploads the image to the level of `imageTarget` (the texture is bound).
    void upload(GLenum imageTarget, uint32_t level, Image* image);
    // Reads the level of `imageTarget` back into the image (the texture is bound).
    void download(GLenum imageTarget, uint32_t level, Image* image);
    void bindEnabled();
    void disableTarget();
    // A new image of width x height holding the level of `imageTarget` as drawn or
    // uploaded, in the texture's format.
    ZUtils::Result readImage(GLenum imageTarget, uint32_t level, uint32_t width, uint32_t height, Image** image);

    const GLPixelFormatRow& mRow;
    ZUtils::Ptr<PixelFormat> mFormat;
    GLenum mTarget;
    uint32_t mLevels;
    GLuint mName = 0;
};

// The GLSL names of a texture target: the sampler type, the lookup function and the
// swizzle of the texture coordinates it reads.
struct GLSLSampling {
    const char* samplerType;
    const char* lookupFunction;
    const char* coordinateSwizzle;
};

constexpr GLSLSampling glslSamplingOf(GLenum target)
{
    switch (target) {
    case GL_TEXTURE_3D:
        return {"sampler3D", "texture3D", ".xyz"};
    case GL_TEXTURE_CUBE_MAP:
        return {"samplerCube", "textureCube", ".xyz"};
    case GL_TEXTURE_2D_ARRAY:
        return {"sampler2DArray", "texture", ".xyz"};
    default:
        return {"sampler2D", "texture2D", ".xy"};
    }
}

// A texture kind of this driver: the draw texture interface over a GL texture object of
// the target, with the operations every kind answers alike.
template <class Interface, GLenum Target>
class OGLTextureOf : public ZUtils::Implement<Interface, OGLTextureIdentity>, public OGLTextureCore {
public:
    OGLTextureOf(OGLDevice* device, const GLPixelFormatRow& row, uint32_t levels)
        : OGLTextureCore(device, row, Target, levels)
    {}

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result flushUpload() override { return ZUtils::kSuccess; }
    ZUtils::Result getFormat(PixelFormat** format) override { return giveFormat(format); }

    GLuint glName() const override { return mName; }
    GLenum glTarget() const override { return mTarget; }
    void bind() override { bindEnabled(); }
    void disable() override { disableTarget(); }
    const char* glslSamplerType() const override { return kSampling.samplerType; }
    const char* glslLookupFunction() const override { return kSampling.lookupFunction; }
    const char* glslCoordinateSwizzle() const override { return kSampling.coordinateSwizzle; }

private:
    static constexpr GLSLSampling kSampling = glslSamplingOf(Target);
};

// The 2D kinds, uploaded or drawn into: a width and a height at level 0, every level
// read back as it was uploaded or drawn.
class OGLFlatTexture : public OGLTextureOf<RenderTexture, GL_TEXTURE_2D> {
public:
    OGLFlatTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height, uint32_t levels)
        : OGLTextureOf(device, row, levels), mWidth(width), mHeight(height)
    {}
    ZUtils::Result readLevel(uint32_t level, Image** image) override;
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;

protected:
    uint32_t mWidth;
    uint32_t mHeight;
};

// The cube kinds, uploaded or drawn into: square faces of one edge at level 0 in the
// order +X, -X, +Y, -Y, +Z, -Z, every level read back as it was uploaded or drawn, and
// copies from a cube of the same edge through the GPU.
class OGLCubeTextureBase : public OGLTextureOf<CubeRenderTexture, GL_TEXTURE_CUBE_MAP> {
public:
    OGLCubeTextureBase(OGLDevice* device, const GLPixelFormatRow& row, uint32_t edge, uint32_t levels)
        : OGLTextureOf(device, row, levels), mEdge(edge)
    {}
    ZUtils::Result readLevel(uint32_t face, uint32_t level, Image** image) override;
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;
    ZUtils::Result copyFrom(TextureBase* source) override { return copyLevelsFrom(source, mEdge, mEdge); }

protected:
    uint32_t mEdge;
};

class OGLTexture : public OGLFlatTexture {
public:
    OGLTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height, uint32_t levels);
    ZUtils::Result deriveTexture(uint32_t levels, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, bool upload) override;
    // Into a block-compressed texture: copyBlocksFrom; else through the GPU.
    ZUtils::Result copyFrom(TextureBase* source) override;
    ZUtils::Result getLevelBuffer(uint32_t, Buffer** buffer) override;

private:
    // The blocks of a texture of 16-byte texels (four 32-bit words), one texel a 4 x 4
    // block, a quarter of this texture's width and height: the levels both have whose
    // extents are whole blocks. GL cannot copy between the two on the GPU, so the
    // blocks go through memory.
    ZUtils::Result copyBlocksFrom(TextureBase* source);

    std::vector<ZUtils::Ptr<Image>> mLocked;
};

// Volume textures: a level is locked as one image of its slices, stacked top to bottom,
// holding what the level holds (the volume kind has no other read-back). Copies from
// another volume of the same extent go slice by slice through the GPU.
class OGLVolumeTexture : public OGLTextureOf<VolumeTexture, GL_TEXTURE_3D> {
public:
    OGLVolumeTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height, uint32_t depth,
                     uint32_t levels);
    ZUtils::Result deriveTexture(uint32_t levels, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, bool upload) override;
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth) override;
    ZUtils::Result copyFrom(TextureBase* source) override;

private:
    // Gives the level GL storage of its extent (contents undefined) unless it has some.
    void defineLevel(uint32_t level);

    uint32_t mWidth;
    uint32_t mHeight;
    uint32_t mDepth;
    std::vector<ZUtils::Ptr<Image>> mLocked;
    // The levels GL holds an image of (uploaded, copied or generated).
    std::vector<bool> mDefined;
};

class OGLCubeTexture : public OGLCubeTextureBase {
public:
    OGLCubeTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t edge, uint32_t levels);
    ZUtils::Result deriveTexture(uint32_t levels, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t face, uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t face, uint32_t level, bool upload) override;
    ZUtils::Result getLevelBuffer(uint32_t, uint32_t, Buffer** buffer) override;

private:
    std::array<std::vector<ZUtils::Ptr<Image>>, 6> mLocked;
};

} // namespace ZDraw
