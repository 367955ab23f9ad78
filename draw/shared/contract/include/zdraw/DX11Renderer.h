// The Direct3D 11 draw device: the draw contract (zdraw/Renderer.h) plus the driver's
// own extension. The library installs no factory; it exports getDX11Renderer, which
// the class id below is bound to.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"

namespace ZDraw {

inline constexpr ZUtils::UUID kDX11RendererClass = ZUtils::UUID::literal("{C3AE486B-EE68-11DF-A76F-90FBA6984601}");

class DX11Renderer : public Renderer {
public:
    Z_INTERFACE(DX11Renderer, Renderer, "{C3AE486A-EE68-11DF-A76F-90FBA6984601}");

    // Draws with the reference rasteriser instead of a hardware adapter.
    virtual ZUtils::Result useReferenceDevice(bool reference) = 0;
    virtual bool isReferenceDevice() = 0;
    // Maps a pixel format (by its class id) to a DXGI format number; the first
    // mapping of a class id or a format wins.
    virtual ZUtils::Result registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat) = 0;
    virtual ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                              uint32_t levels, uint32_t arraySize, uint32_t writable,
                                              TextureArray** texture) = 0;
    virtual ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                              uint32_t levels, uint32_t arraySize, TextureArray** texture) = 0;
    virtual ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                    uint32_t levels, uint32_t arraySize, uint32_t writable,
                                                    RenderTextureArray** texture) = 0;
    virtual ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                    uint32_t levels, uint32_t arraySize,
                                                    RenderTextureArray** texture) = 0;
    virtual ZUtils::Result createComputeModel(ComputeModel** model) = 0;
    // Binds a texture of this driver to a named entry.
    virtual ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) = 0;
    virtual ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) = 0;
    virtual ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) = 0;
};

} // namespace ZDraw
