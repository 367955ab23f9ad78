// What the Direct3D devices' texture creators share: the creation flags of a 2D
// texture and the rule by which a constructed texture is handed out.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZDraw {

// Creation flags.
inline constexpr uint32_t kTextureDynamic = 1;
inline constexpr uint32_t kTextureRenderTarget = 2;
inline constexpr uint32_t kTextureDepthStencil = 4;
inline constexpr uint32_t kTextureCube = 8;

// The constructor's negative result releases the new object and is returned; an
// object that cannot be allocated gives kFailure.
template <class Made, class Out>
ZUtils::Result madeTexture(ZUtils::Ptr<Made> made, ZUtils::Result result, Out** texture)
{
    *texture = nullptr;
    if (!made) {
        return ZUtils::kFailure;
    }
    if (ZUtils::failed(result)) {
        return result;
    }
    *texture = made.detach();
    return result;
}

} // namespace ZDraw
