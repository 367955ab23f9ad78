// Compute dispatches on a device without the Direct3D 11 interface (the OpenGL device
// with compute shaders): the device makes compute models, its programmable shader runs
// them with a program of compute shaders. A device or shader without compute does not
// answer these interfaces.
//
//     ZUtils::Ptr<ZDraw::ComputeRenderer> compute;
//     if (ZUtils::succeeded(compute.query(device)) && ... compute->createComputeModel(model.put()))
//         model->setGroupCount(8, 8, 1);
//     ZUtils::Ptr<ZDraw::ComputeShader> runner;  // the programmable shader
//     runner.query(shader);  runner->runCompute(model.get());
#pragma once

#include <stdint.h>

#include "zdraw/GLSLProgram.h"
#include "zdraw/Resources.h"

namespace ZDraw {

class ComputeRenderer : public ZUtils::Unknown {
public:
    Z_INTERFACE(ComputeRenderer, ZUtils::Unknown, "{6E0C2B51-5A43-4B7E-9A1D-3F2C8D4E7B10}");
    virtual ZUtils::Result createComputeModel(ComputeModel** model) = 0;
};

class ComputeShader : public ZUtils::Unknown {
public:
    Z_INTERFACE(ComputeShader, ZUtils::Unknown, "{6E0C2B52-5A43-4B7E-9A1D-3F2C8D4E7B10}");
    // Dispatches the model's thread groups with the shader's program; nothing (0) when
    // a group count is 0.
    virtual ZUtils::Result runCompute(ComputeModel* model) = 0;
};

// The compute stage of a GLSL program: a program of compute shaders only. Its image
// uniforms are bound to the device sampler entries of their names (the entry's texture,
// level 0, read and written).
class GLSLComputeProgram : public ZUtils::Unknown {
public:
    Z_INTERFACE(GLSLComputeProgram, ZUtils::Unknown, "{6E0C2B53-5A43-4B7E-9A1D-3F2C8D4E7B10}");
    virtual ZUtils::Result addComputeShaderFromMedia(ZIO::MediaObject* source, uint32_t defineCount,
                                                     const ShaderDefine* defines) = 0;
    virtual ZUtils::Result addComputeShader(const char* source, uint32_t defineCount, const ShaderDefine* defines) = 0;
};

} // namespace ZDraw
