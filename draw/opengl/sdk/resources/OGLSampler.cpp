#include "OGLSampler.h"

#include <algorithm>

#include <GL/glext.h>

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "zdrawstates/StateStorage.h"

namespace ZDraw {
namespace {

// Filter and address-mode codes; unknown codes take the last of their table.
GLint filter(uint32_t code)
{
    static const GLint kFilters[] = {GL_NEAREST,
                                     GL_LINEAR,
                                     GL_NEAREST_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_NEAREST,
                                     GL_NEAREST_MIPMAP_LINEAR,
                                     GL_LINEAR_MIPMAP_LINEAR};
    return kFilters[std::min<uint32_t>(code, 5)];
}

GLint addressMode(uint32_t code)
{
    static const GLint kModes[] = {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_REPEAT, GL_MIRRORED_REPEAT};
    return kModes[std::min<uint32_t>(code, 3)];
}

// Magnification knows only nearest and linear: a mipmap code keeps its texel filter.
GLint magnificationFilter(uint32_t code)
{
    return code == 0 || code == 2 || code == 4 ? GL_NEAREST : GL_LINEAR;
}

} // namespace

OGLSampler::OGLSampler(OGLDevice* device) : OGLResource(device, true) {}

ZUtils::Result OGLSampler::setTexture(TextureBase* texture)
{
    ZUtils::Ptr<OGLTextureIdentity> ours;
    ZUtils::Result result = ZUtils::kSuccess;
    if (texture) {
        texture->queryInterface(OGLTextureIdentity::kIID, ours.putVoid());
        ZUtils::Ptr<Renderer> owner;
        texture->getRenderer(owner.put());
        if (!ours || owner.get() != static_cast<Renderer*>(static_cast<OGLRenderer*>(device()))) {
            ours = nullptr;
            result = ZUtils::raiseError(ZUtils::kInvalidData, "Sampler::setTexture called with foreign texture",
                                        drawLogCategory());
        }
    }
    mTexture = ours;
    applyParameters();
    return result;
}

ZUtils::Result OGLSampler::getTexture(TextureBase** texture)
{
    *texture = nullptr;
    if (!mTexture)
        return ZUtils::kFailure;
    return mTexture->queryInterface(TextureBase::kIID, reinterpret_cast<void**>(texture));
}

ZUtils::Result OGLSampler::setFilter(uint32_t minification, uint32_t magnification)
{
    mMinFilter = minification;
    mMagFilter = magnification;
    applyParameters();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLSampler::getFilter(uint32_t& minification, uint32_t& magnification)
{
    minification = mMinFilter;
    magnification = mMagFilter;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLSampler::setMaxAnisotropy(uint32_t anisotropy)
{
    const uint32_t most = device() ? uint32_t(std::max(device()->maxAnisotropy(), 1)) : 1u;
    mAnisotropy = std::clamp<uint32_t>(anisotropy, 1, most);
    applyParameters();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLSampler::setAddressMode(uint32_t u, uint32_t v, uint32_t w)
{
    mAddress = {u, v, w};
    applyParameters();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLSampler::getAddressMode(uint32_t& u, uint32_t& v, uint32_t& w)
{
    u = mAddress[0];
    v = mAddress[1];
    w = mAddress[2];
    return ZUtils::kSuccess;
}

ZUtils::Result OGLSampler::setBorderColor(float red, float green, float blue, float alpha)
{
    mBorder = {red, green, blue, alpha};
    applyParameters();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLSampler::getBorderColor(float& red, float& green, float& blue, float& alpha)
{
    red = mBorder[0];
    green = mBorder[1];
    blue = mBorder[2];
    alpha = mBorder[3];
    return ZUtils::kSuccess;
}

void OGLSampler::applyParameters()
{
    OGLDevice* owner = device();
    if (!mTexture || !owner)
        return;
    auto* core = dynamic_cast<OGLTextureCore*>(mTexture.get());
    if (!core || !core->bindForUpdate())
        return;
    const GLenum target = core->target();
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter(mMinFilter));
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnificationFilter(mMagFilter));
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, addressMode(mAddress[0]));
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, addressMode(mAddress[1]));
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_R, addressMode(mAddress[2]));
    gl.glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, mBorder.data());
    if (owner->hasExtension("GL_EXT_texture_filter_anisotropic"))
        gl.glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, GLint(mAnisotropy));
}

} // namespace ZDraw
