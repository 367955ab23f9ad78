// The complex shader: a shader class made of passes, each naming a render phase, the
// shader that draws in it and, optionally, a renderable queued into that phase as well
// (one that prepares what the pass reads, for example).
//
//     ZRender::CComplexShader glass;
//     glass->addPass(ZRender::kPhaseDepth, depthOnly);
//     glass->addPass(ZRender::kPhaseDepthSort, refraction);
//     glass->setRequirement(ZRender::kPhaseDepthSort, backgroundCopy);
//
// Callers keep the phase state that beginPhase stores (one per drawing) and hand it
// to endPhase, as with every shader.
#pragma once

#include <stdint.h>

#include "zrender/Renderable.h"
#include "zrender/Shader.h"

namespace ZRender {

class ComplexShader : public ShaderClass {
public:
    Z_INTERFACE(ComplexShader, ShaderClass, "{B4B15301-DE1C-11D7-9C53-0050DADF7A2A}");

    // A phase that has a pass already keeps it as it is.
    virtual ZUtils::Result addPass(uint32_t phase, Shader* shader) = 0;
    virtual ZUtils::Result setRequirement(uint32_t phase, Renderable* renderable) = 0;
    virtual ZUtils::Result getRequirement(uint32_t phase, Renderable** out) = 0;
};

class CComplexShader : public ZUtils::Ptr<ComplexShader> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{70F17C3A-DE78-11D9-8F00-000FEAE922AD}");
    CComplexShader() : Ptr(kCLSID) {}
};

} // namespace ZRender
