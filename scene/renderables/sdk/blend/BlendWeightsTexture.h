// The Direct3D blend path's weights texture: one row, one 16-bit float texel
// (weight, 0, 0, 0) per weight, rewritten at every scheduling.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"

namespace ZScene {

class BlendWeightsTexture {
public:
    // Makes the texture at the first call (as wide as the weight count) and again,
    // wider, when the weights have outgrown it; then writes every weight. A texture
    // that cannot be made is tried again at the next call.
    ZUtils::Result write(ZDraw::Renderer* device, const std::vector<float>& weights);
    ZDraw::Texture* texture() const { return mTexture.get(); }

private:
    ZUtils::Result make(ZDraw::Renderer* device, uint32_t width);

    ZUtils::Ptr<ZDraw::Texture> mTexture;
    uint32_t mWidth = 0;
};

} // namespace ZScene
