// One compute dispatch of the OpenGL device: the numbers of thread groups in x, y and z.
// The programmable shader runs it with its program of compute shaders.
#pragma once

#include <stdint.h>

#include "OGLResource.h"
#include "zdraw/Compute.h"
#include "zutils/Implement.h"

namespace ZDraw {

class OGLComputeModel : public ZUtils::Implement<ComputeModel>, public OGLResource {
public:
    explicit OGLComputeModel(OGLDevice* device) : OGLResource(device, true) {}
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    ZUtils::Result setGroupCount(uint32_t x, uint32_t y, uint32_t z) override;
    ZUtils::Result getGroupCount(uint32_t& x, uint32_t& y, uint32_t& z) override;
    // Every count above 0.
    bool isReady() const { return mX != 0 && mY != 0 && mZ != 0; }
    // Dispatches the groups with the program in use; kFailure once the device is gone.
    ZUtils::Result dispatch();

private:
    uint32_t mX = 0;
    uint32_t mY = 0;
    uint32_t mZ = 0;
};

} // namespace ZDraw
