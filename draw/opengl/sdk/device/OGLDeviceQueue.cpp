// The OpenGL device's queue of draws: glFlush hands the queued draws on, and
// glCopyImageSubData copies a texture array or a cube whole on the device, without
// drawing into the copy.
#include <algorithm>

#include "FBORenderTextureArray.h"
#include "GLFunctions.h"
#include "OGLDevice.h"
#include "OGLTextures.h"

namespace ZDraw {

namespace {

// The GL texture behind a texture of `device`, or null.
OGLTextureCore* deviceTexture(TextureBase* texture, OGLDevice* device)
{
    ZUtils::Ptr<OGLTextureIdentity> identity;
    if (!texture || ZUtils::failed(texture->queryInterface(OGLTextureIdentity::kIID, identity.putVoid())))
        return nullptr;
    auto* core = dynamic_cast<OGLTextureCore*>(identity.get());
    return core && core->device() == device ? core : nullptr;
}

// The extent of level 0 and the layers a copy takes along: the elements of an array,
// the six faces of a cube; false for any other kind.
bool copiedExtent(OGLTextureCore* texture, uint32_t& width, uint32_t& height, uint32_t& layers)
{
    if (auto* array = dynamic_cast<FBORenderTextureArray*>(texture)) {
        layers = array->count();
        return ZUtils::succeeded(array->getLevelExtent(0, width, height));
    }
    if (auto* cube = dynamic_cast<CubeTexture*>(texture); cube && texture->target() == GL_TEXTURE_CUBE_MAP) {
        layers = 6;
        return ZUtils::succeeded(cube->getLevelExtent(0, width, height));
    }
    return false;
}

} // namespace

ZUtils::Result OGLDevice::submitQueuedDraws()
{
    if (mClosed)
        return ZUtils::kFailure;
    makeCurrent();
    gl.glFlush();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLDevice::copyTexture(TextureBase* source, TextureBase* copy)
{
    if (mClosed)
        return ZUtils::kFailure;
    if (!gl.glCopyImageSubData || !hasExtension("GL_ARB_copy_image"))
        return ZUtils::kNotImplemented;
    OGLTextureCore* from = deviceTexture(source, this);
    OGLTextureCore* to = deviceTexture(copy, this);
    uint32_t width = 0, height = 0, layers = 0;
    uint32_t copyWidth = 0, copyHeight = 0, copyLayers = 0;
    if (!from || !to || from->target() != to->target() || from->row().internalFormat != to->row().internalFormat ||
        !copiedExtent(from, width, height, layers) || !copiedExtent(to, copyWidth, copyHeight, copyLayers) ||
        width != copyWidth || height != copyHeight || layers != copyLayers)
        return ZUtils::raiseError(ZUtils::kInvalidData,
                                  "QueuedDrawing::copyTexture called with textures of another kind, format or extent",
                                  drawLogCategory());
    makeCurrent();
    const uint32_t levels = std::min(from->levels(), to->levels());
    for (uint32_t level = 0; level < levels; ++level)
        gl.glCopyImageSubData(from->name(), from->target(), GLint(level), 0, 0, 0, to->name(), to->target(),
                              GLint(level), 0, 0, 0, GLsizei(std::max(width >> level, 1u)),
                              GLsizei(std::max(height >> level, 1u)), GLsizei(layers));
    return ZUtils::kSuccess;
}

} // namespace ZDraw
