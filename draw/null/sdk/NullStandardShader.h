// The null device's standard shader: its own render states, the parameter states it
// declares and its diffuse and specular samplers. renderModel applies them to the
// device as a drawing shader would, and draws nothing.
#pragma once

#include <stdint.h>

#include "NullResources.h"

namespace ZDraw {

class NullStandardShader : public ZUtils::Implement<StandardShader, StateBlockBase> {
public:
    explicit NullStandardShader(Renderer* device) : mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    ZUtils::Result clear() override;
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** states) override;
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return states().set(id, index, true); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return states().set(id, index, false); }
    bool isStateEnabled(uint32_t id, uint32_t index) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, bool v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, float v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, float& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4f& v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4f& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4i& v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4i& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& v) override {
        return states().set(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Matrix4f& v) override { return states().get(id, index, v); }
    ZUtils::Result apply() override;
    ZUtils::Result capture() override;

    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override;
    ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** states) override;
    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) override;
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result renderModel(Model* model, uint32_t word) override;

private:
    // The sampler slot of an entry (its symbol, or 0 and 1 for diffuse and specular).
    ZUtils::Ptr<NullSampler>* samplerSlot(uint32_t entry);

    NullDeviceLink mDevice;
    bool mHasParameters = false;
    StateStorage mParameters;
    ZUtils::Ptr<NullSampler> mDiffuse;
    ZUtils::Ptr<NullSampler> mSpecular;
};

} // namespace ZDraw
