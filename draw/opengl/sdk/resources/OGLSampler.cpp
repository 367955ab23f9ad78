/*
 * Keeps a reference to one texture and writes the sampler's settings into that texture's GL
 * object. Both setTexture and samplerChanged end in applyParameters, which sets the whole group
 * again instead of tracking single changes. Without a texture or a device the settings just stay
 * in the sampler until a texture arrives.
 */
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
    // Code 3 gives GL_LINEAR_MIPMAP_NEAREST; code 9 is cut to 5 and gives GL_LINEAR_MIPMAP_LINEAR.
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
    // Codes 2 and 4 pick the nearest texel within a level, so they become GL_NEAREST; 3 and 5
    // become GL_LINEAR. GL rejects mipmap filters for magnification.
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
        // Both sides are compared as Renderer pointers, since the device's address may differ
        // between its base classes.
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

uint32_t OGLSampler::keptAnisotropy(uint32_t asked)
{
    // The inner maximum keeps the upper bound at 1 or more, as std::clamp needs ordered bounds. A
    // detached sampler keeps 1.
    const uint32_t most = device() ? uint32_t(std::max(device()->maxAnisotropy(), 1)) : 1u;
    return std::clamp<uint32_t>(asked, 1, most);
}

void OGLSampler::applyParameters()
{
    OGLDevice* owner = device();
    if (!mTexture || !owner)
        return;
    // The parameters go to whatever is bound to the target, so bindForUpdate has to succeed first.
    auto* core = dynamic_cast<OGLTextureCore*>(mTexture.get());
    if (!core || !core->bindForUpdate())
        return;
    const GLenum target = core->target();
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter(minification()));
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnificationFilter(magnification()));
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, addressMode(addressModes()[0]));
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, addressMode(addressModes()[1]));
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_R, addressMode(addressModes()[2]));
    gl.glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, borderColor());
    // GL knows this parameter only with the extension and would otherwise raise an error.
    if (owner->hasExtension("GL_EXT_texture_filter_anisotropic"))
        gl.glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, GLint(anisotropy()));
}

} // namespace ZDraw
