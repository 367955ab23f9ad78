// The standard shader: fixed-function style drawing with a diffuse and a specular
// sampler, through one program per process compiled from "stdshader.hlsl" whose
// permutation is chosen by the model's vertex components and the samplers bound.
#pragma once

#include "DX11BufferEntry.h"
#include "DX11ShaderStates.h"
#include "DX11Sampler.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11ProgramImpl;
class DX11RendererImpl;

// The program every standard shader draws with: made on the first call with that
// device and kept for the rest of the run.
DX11ProgramImpl* standardProgram(DX11RendererImpl* device);

class DX11StandardShader : public DX11ShaderStates<StandardShader> {
public:
    explicit DX11StandardShader(DX11RendererImpl* renderer);

    ZUtils::Result setSampler(uint32_t entry, uint32_t index, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t index, Sampler** sampler) override;
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result renderModel(Model* model, uint32_t instance) override;

private:
    DX11ProgramImpl* mProgram;
    ZUtils::Ptr<DX11Sampler> mDiffuse;
    ZUtils::Ptr<DX11Sampler> mSpecular;
};

} // namespace ZDraw
