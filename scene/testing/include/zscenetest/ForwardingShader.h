// A draw shader for tests over a standard shader of a device: every operation goes to
// the standard shader (`mInner`), so that a test's shader overrides only what it
// records or answers itself.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZSceneTest {

// Calls go one way, from this object to the inner shader. What the inner shader calls on itself
// does not come back here, so an override in a derived class sees only the calls made on the outer
// object.
class ForwardingShader : public ZUtils::Implement<ZDraw::Shader> {
public:
    // The device is used during construction only and must not be null; no reference to it is kept
    // here.
    explicit ForwardingShader(ZDraw::Renderer* device)
    {
        // The outcome shows in mInner alone, and it must be set before any of the forwarding
        // methods is called.
        device->createShader(ZDraw::StandardShader::kIID, mInner.putVoid());
    }

    ZUtils::Result getRenderer(ZDraw::Renderer** out) override { return mInner->getRenderer(out); }
    ZUtils::Result clear() override { return mInner->clear(); }
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** out) override { return mInner->getStates(out); }
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return mInner->enableState(id, index); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return mInner->disableState(id, index); }
    bool isStateEnabled(uint32_t id, uint32_t index) override { return mInner->isStateEnabled(id, index); }
    // A derived class that declares one setState hides the other overloads for calls through its
    // own type, unless it adds a using declaration for them. Calls through ZDraw::Shader still
    // reach them all. The same goes for getState.
    ZUtils::Result setState(uint32_t id, uint32_t index, bool v) override { return mInner->setState(id, index, v); }
    // The type of the caller's variable picks the overload, and a non-const reference needs an
    // exact match: a float variable reads the float state and is not converted from another type.
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& v) override { return mInner->getState(id, index, v); }
    // The argument's type decides which state is written: true goes to the bool overload, 1 to
    // this one and 1.0f to the float one.
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t v) override { return mInner->setState(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& v) override { return mInner->getState(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, float v) override { return mInner->setState(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, float& v) override { return mInner->getState(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4f& v) override
    {
        return mInner->setState(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4f& v) override
    {
        return mInner->getState(id, index, v);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4i& v) override
    {
        return mInner->setState(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4i& v) override
    {
        return mInner->getState(id, index, v);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Matrix4f& v) override
    {
        return mInner->setState(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Matrix4f& v) override
    {
        return mInner->getState(id, index, v);
    }
    // This works on the values that the inner shader received. An override of setState that does
    // not pass its value on leaves apply without it.
    ZUtils::Result apply() override { return mInner->apply(); }
    ZUtils::Result capture() override { return mInner->capture(); }
    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override { return mInner->addShaderState(id, index); }
    ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** out) override
    {
        return mInner->getShaderStates(out);
    }
    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, ZDraw::Sampler* sampler) override
    {
        return mInner->setSampler(entry, slot, sampler);
    }
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, ZDraw::Sampler** sampler) override
    {
        return mInner->getSampler(entry, slot, sampler);
    }
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** out) override
    {
        return mInner->getSamplerEntries(out);
    }
    // An override that only records the model can call this version afterwards, so that the inner
    // shader still gets the draw.
    ZUtils::Result renderModel(ZDraw::Model* model, uint32_t word) override { return mInner->renderModel(model, word); }

protected:
    // The device's standard shader (null when the device made none).
    ZUtils::Ptr<ZDraw::Shader> mInner;
};

} // namespace ZSceneTest
