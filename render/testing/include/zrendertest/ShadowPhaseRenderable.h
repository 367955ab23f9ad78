#pragma once
// A renderable for tests of what runs while a light is current: it registers its light
// and queues itself in the first shadow-cast phase, where `inShadowPhase` runs.
#include "zrender/Light.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrender/Renderable.h"
#include "zutils/Implement.h"

namespace ZRenderTest {

class ShadowPhaseRenderable : public ZUtils::Implement<ZRender::Renderable> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        ZRender::Light* lights[] = {light};
        context->setLights(nullptr, lights, 1);
        return context->queueRenderable(this, ZRender::kPhaseShadowCast0, 0, nullptr, 1, 0);
    }
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        inShadowPhase(context);
        return ZUtils::kSuccess;
    }

    ZRender::Light* light = nullptr;

protected:
    virtual void inShadowPhase(ZRender::RenderContext* context) = 0;
};

} // namespace ZRenderTest
