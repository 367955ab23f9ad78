// The null device's standard shader: its own render states, the parameter states it
// declares and its diffuse and specular samplers. renderModel applies them to the
// device as a drawing shader would, and draws nothing.
#pragma once

#include <stdint.h>

#include "NullResources.h"

namespace ZDraw {

class NullStandardShader : public NullStateBlockImpl<StandardShader> {
public:
    using NullStateBlockImpl::NullStateBlockImpl;

    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override;
    ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** states) override;
    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) override;
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result renderModel(Model* model, uint32_t word) override;

private:
    // The sampler slot of an entry (its symbol, or 0 and 1 for diffuse and specular).
    ZUtils::Ptr<NullSampler>* samplerSlot(uint32_t entry);

    bool mHasParameters = false;
    StateStorage mParameters;
    ZUtils::Ptr<NullSampler> mDiffuse;
    ZUtils::Ptr<NullSampler> mSpecular;
};

} // namespace ZDraw
