// What the planet textures that live on the Screen's draw device share: the bytes a
// device texture takes, its place in the video texture totals and the sampler they draw
// with.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace HV {

// A render texture of the device, counted in the video texture totals from `count` until
// it is dropped, replaced through `put` or destroyed.
class CountedRenderTexture {
public:
    CountedRenderTexture() = default;
    CountedRenderTexture(const CountedRenderTexture&) = delete;
    CountedRenderTexture& operator=(const CountedRenderTexture&) = delete;
    ~CountedRenderTexture() { drop(); }

    // The slot a device fills with a new texture; the one held before is dropped first.
    ZDraw::RenderTexture** put();
    // Counts the held texture as `bytes` of video memory; nothing without a texture.
    void count(uint32_t bytes);
    // Takes the held texture out of the totals and releases it.
    void drop();

    ZDraw::RenderTexture* get() const { return mTexture.get(); }
    ZDraw::RenderTexture* operator->() const { return mTexture.get(); }
    explicit operator bool() const { return bool(mTexture); }

private:
    ZUtils::Ptr<ZDraw::RenderTexture> mTexture;
    uint32_t mBytes = 0;
    bool mCounted = false;
};

// Bytes of width x height texels and of every mip level below them that `held` has, in
// the format the device holds `held` in, or in `format` when there is no held texture
// or it names none; 0 without either.
uint32_t deviceTextureBytes(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format, ZDraw::Texture* held);

// Filters the sampler linearly (a texture with mip levels within the level nearest to
// its size on the screen) or by the nearest texel.
void setTextureFilter(ZDraw::Sampler* sampler, bool linear, ZDraw::TextureBase* texture);

// A texture of the device like `texture` with the full chain of mip levels down to one
// texel (width x height the first), made on the device from its first level; empty
// when the device cannot make it or the extent is a single texel.
ZUtils::Ptr<ZDraw::RenderTexture> deriveMipChain(ZDraw::RenderTexture* texture, uint32_t width, uint32_t height);

// A sampler of the Screen's device over the texture, filtering linearly when the
// magnification mode is 1 (shrunk, within the nearest mip level of a texture that has
// them) and by the nearest texel otherwise. Without a device the
// sampler is left empty and the answer is success; the device's failure otherwise.
ZUtils::Result makeDeviceSampler(ZDraw::Texture* texture, uint32_t magnification, ZUtils::Ptr<ZDraw::Sampler>& sampler);

} // namespace HV
