// One compute dispatch of the OpenGL device: the numbers of thread groups in x, y and z.
// The programmable shader runs it with its program of compute shaders.
#pragma once

#include <stdint.h>

#include "OGLResource.h"
#include "zdraw/Compute.h"
#include "zdrawstates/ComputeFields.h"
#include "zutils/Implement.h"

namespace ZDraw {

class OGLComputeModel : public ComputeFields<ZUtils::Implement<ComputeModel>>, public OGLResource {
public:
    explicit OGLComputeModel(OGLDevice* device) : OGLResource(device, true) {}
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    // Dispatches the groups with the program in use; kFailure once the device is gone.
    ZUtils::Result dispatch();
};

} // namespace ZDraw
