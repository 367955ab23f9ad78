// The programmable shader: its own device states, samplers by entry and a GLSL
// program, drawn around a model. The program reads the matrices and its states when
// it is bound; the shader applies its states and raster states and hands its samplers
// to the device under their entries. It runs compute models the same way.
#pragma once

#include <stdint.h>

#include <map>

#include "OGLComputeModel.h"
#include "OGLGLSLProgram.h"
#include "OGLSampler.h"
#include "OGLStateBlock.h"

namespace ZDraw {

class OGLShaderIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLShaderIdentity, ZUtils::Unknown, "{2ED66E00-07DC-11D9-B416-00A0C9302C7B}");
};

class OGLShader : public OGLShaderCommon<ProgrammableShader, OGLShaderIdentity, ComputeShader> {
public:
    using OGLShaderCommon::OGLShaderCommon;

    // Every entry keeps slot 0, whatever slot is given.
    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) override;
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result renderModel(Model* model, uint32_t word) override;
    ZUtils::Result setProgram(Program* program) override;
    ZUtils::Result getProgram(Program** program) override;
    // ComputeShader: dispatches the model with the program (of compute shaders), its
    // states applied and its samplers under their entries as for a draw.
    ZUtils::Result runCompute(ComputeModel* model) override;

private:
    // Hands the samplers to the device under their entries.
    void bindSamplers(OGLDevice* owner);

    std::map<StateKey, ZUtils::Ptr<OGLSampler>> mSamplers;
    ZUtils::Ptr<OGLProgram> mProgram;
};

} // namespace ZDraw
