// What the driver's own textures and texture buffers offer the rest of the driver: the
// views by which shaders read and write them, and (textures) the level-0 extent that
// copies compare.
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"
#include "zdrawd3d/TextureCopy.h"
#include "zutils/Unknown.h"

namespace ZDraw {

// A resource that shaders read through a shader resource view.
class DX11ShaderView {
public:
    // The view to bind, after pending CPU writes were made visible; null without
    // device objects.
    virtual ID3D11ShaderResourceView* getShaderView() = 0;
    virtual ID3D11Resource* getResource() = 0;
    // The unordered-access view, or null.
    virtual ID3D11UnorderedAccessView* getUnorderedAccessView() = 0;

protected:
    ~DX11ShaderView() = default;
};

// Answered by every texture class of the driver (2D, cube, array and volume).
class DX11TextureBase : public ZUtils::Unknown, public DX11ShaderView {
public:
    Z_INTERFACE(DX11TextureBase, ZUtils::Unknown, "{C3AE4878-EE68-11DF-A76F-90FBA6984601}");
    // Level-0 width and height, and the slices a copy compares (the depth of a volume,
    // else 1).
    virtual void copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices) = 0;
};

} // namespace ZDraw
