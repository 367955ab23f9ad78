// The base of the shader instances built on the shared core (the raw and the simple
// shader): the core, and the shader-instance operations it answers alone.
#pragma once

#include <stdint.h>

#include "ShaderBaseCore.h"
#include "zrender/Shader.h"

namespace ZRender {

// Base is an ImplementAggregatable over Interface (a ShaderInstance) and
// ZIO::Persistent; the core marks the Interface modified.
template <class Base, class Interface>
class CoreShaderInstance : public Base {
public:
    explicit CoreShaderInstance(ZUtils::Unknown* outer) : Base(outer), mCore(static_cast<Interface*>(this)) {}

    ZUtils::Result getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                             ZUtils::UInt32Collector** collector) override
    {
        return mCore.getPhases(context, device, extra, collector);
    }
    ZUtils::Result endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                            ZUtils::Unknown* phaseState) override
    {
        return mCore.endPhase(context, device, extra, phase, phaseState);
    }
    uint32_t getSortKey() override { return mCore.getSortKey(); }
    ZUtils::Result setShaderClass(ShaderClass* shaderClass) override { return mCore.setShaderClass(shaderClass); }
    ZUtils::Result getShaderClass(ShaderClass** out) override { return mCore.getShaderClass(out); }

protected:
    ShaderBaseCore mCore;
};

} // namespace ZRender
