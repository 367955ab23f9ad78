// The Direct3D 10 draw device: the draw contract (zdraw/Renderer.h) followed by the
// driver's own operations. Its library installs no factory; it exports getDX10Renderer,
// which the class id below is bound to. Operation order is the binary layout: never
// reorder.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"

namespace ZDraw {

inline constexpr ZUtils::UUID kDX10RendererClass = ZUtils::UUID::literal("{DE8549E8-381D-11DB-BFDA-0003C923BD89}");

class DX10Renderer : public Renderer {
public:
    Z_INTERFACE(DX10Renderer, Renderer, "{CF38A06B-381D-11DB-BFDA-0003C923BD89}");

    // Draws with the reference rasteriser instead of a hardware adapter; chosen before
    // init.
    virtual ZUtils::Result setReferenceRasterizer(bool reference) = 0;
    virtual bool isReferenceRasterizer() = 0;
    // Maps a pixel format (by its class id) to a DXGI format number.
    virtual void registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat) = 0;
    virtual ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                              uint32_t levels, uint32_t arraySize, TextureArray** texture) = 0;
    virtual ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                    uint32_t levels, uint32_t arraySize,
                                                    RenderTextureArray** texture) = 0;
    // Binds a texture of this driver to a named entry.
    virtual ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) = 0;
    virtual ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) = 0;
    virtual ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) = 0;
    // True when the device is a Direct3D 10.1 one.
    virtual bool isDirect3D101() = 0;
};

} // namespace ZDraw
