// A game console's draw device, as the render layer's console classes use it: a
// texture-environment (TEV) pipeline instead of programmable stages. No driver of this
// system is a console device; the render layer asks a device for WiiRenderer and, where
// it is not answered, leaves its console classes unused on that device.
//
//     ZUtils::Ptr<ZDraw::WiiRenderer> console;
//     if (ZUtils::failed(console.query(device)))
//         return ZUtils::kFailure;            // not a console device
//     ZUtils::Ptr<ZDraw::WiiProgram> program;
//     console->createResource(ZDraw::WiiProgram::kIID, program.putVoid());
//
// Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zdraw/Vec4b.h"

namespace ZDraw {

// One TEV stage of the console pipeline, configured by typed console states.
class WiiTevStage : public Resource {
public:
    Z_INTERFACE_WITHOUT_ID(WiiTevStage, Resource);
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, bool value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) = 0;
};

// The console device's program: its TEV stages in order and typed console states.
class WiiProgram : public Program {
public:
    Z_INTERFACE(WiiProgram, Program, "{EBC18FE0-F735-11DB-BF7D-000FEAE91F49}");
    virtual ZUtils::Result setTevStage(uint32_t index, WiiTevStage* stage) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, bool value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4b& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& value) = 0;
};

// A console draw device: the draw contract followed by the console's own operations.
// Its float states are the device's (Renderer::setState).
class WiiRenderer : public Renderer {
public:
    Z_INTERFACE(WiiRenderer, Renderer, "{111B4D18-F884-11DB-BF7D-000FEAE91F49}");
    // Makes a console resource of the kind the id names (WiiProgram); kFailure for
    // any other.
    virtual ZUtils::Result createResource(const ZUtils::UUID& id, void** resource) = 0;
    virtual ZUtils::Result createTevStage(WiiTevStage** stage) = 0;
    virtual ZUtils::Result createIndirectTevStage(WiiTevStage** stage) = 0;
    // A texture drawn from a buffer component of the console's frame buffer.
    virtual ZUtils::Result createRenderTexture(PixelFormat* format, uint8_t component, uint32_t width, uint32_t height,
                                               uint32_t levels, RenderTexture** texture) = 0;
    // Turns a light's view matrix, in place, into the console's convention for the
    // device's front-face setting.
    virtual ZUtils::Result convertLightViewMatrix(Matrix4f& matrix, uint32_t frontFace) = 0;
};

} // namespace ZDraw
