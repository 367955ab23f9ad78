// What the driver's own textures offer the rest of the driver: the view by which
// shaders read them and the level-0 extent that copies compare. Only the driver's
// textures answer DX10TextureBase.
#pragma once

#include <stdint.h>

#include "zd3d11/D3D10.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class DX10TextureBase : public ZUtils::Unknown {
public:
    Z_INTERFACE(DX10TextureBase, ZUtils::Unknown, "{819BAB3E-81AB-11D9-8F3A-0003C923BD89}");
    // The view to bind, after pending CPU writes were uploaded; null without device
    // objects.
    virtual ID3D10ShaderResourceView* getShaderView() = 0;
    // The Direct3D texture, without uploading.
    virtual ID3D10Resource* getResource() = 0;
    // Level-0 width and height, and the slices a copy compares (1 for 2D textures).
    virtual void copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices) = 0;
};

} // namespace ZDraw
