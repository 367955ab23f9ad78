#include "StarSurfaceRendererImpl.h"

#include "StoredFields.h"
#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "stars/StarsSymbols.h"
#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"

namespace HV {

ZUtils::Result StarSurfaceRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                       ZRender::ShaderProfile* profile, ZUtils::Unknown* extra,
                                                       uint32_t flags)
{
    if (!mShader)
        return ZUtils::kFalse;
    // The phases come from the near shader whichever shader will draw.
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    const ZUtils::Result result = mShader->getPhases(context, device, profile, phases.put());
    if (ZUtils::failed(result))
        return result;
    if (!phases)
        return ZUtils::kFalse;
    uint32_t phase = 0;
    uint32_t fetched = 0;
    while (phases->next(1, &phase, &fetched) == ZUtils::kSuccess && fetched == 1)
        context->queueRenderable(this, phase, 0, extra, static_cast<uint8_t>(flags), 0);
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                               ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    if (!mStar || !mPlanet)
        return ZUtils::kSuccess;
    bool near = false;
    mStar->applySurfaceStates(context, device, near);
    ZRender::Shader* shader = near ? mShader.get() : mSimpleShader.get();
    if (!shader)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    bool rebuilt = false;
    // 1: the shader takes no part in the phase; nothing to undo then.
    if (shader->beginPhase(context, device, profile, phase, drawShader.put(), phaseState.put(), rebuilt) !=
        ZUtils::kSuccess)
        return ZUtils::kSuccess;
    if (drawShader) {
        ZUtils::Ptr<ZUtils::Unknown> view;
        context->getInheritedObject(view.put());
        float minimum = 0.0f;
        float maximum = 0.0f;
        mPlanet->getDisplacementRange(&minimum, &maximum);
        device->setState(kStarSurfaceDisplacementRange, 0, ZDraw::Vec4f(minimum, maximum, 0.0f, 1.0f));
        const uint32_t slots = mPlanet->getVisibleSlotCount(view.get());
        for (uint32_t slot = 0; slot < slots; ++slot) {
            if (mPlanet->getVisibleNodeCount(view.get(), slot) == 0)
                continue;
            // A slot whose chunk another renderer draws is left to it.
            ChunkRuntime* runtime = mPlanet->getSlotRuntime(slot, 0);
            ZUtils::Ptr<Renderer> renderer;
            if (!runtime || ZUtils::failed(runtime->getRenderer(renderer.put())) ||
                renderer.get() != static_cast<Renderer*>(this))
                continue;
            mPlanet->drawChunkSlot(device, nullptr, view.get(), slot, drawShader.get(), 0, 0);
        }
    }
    shader->endPhase(context, device, profile, phase, phaseState.get());
    return ZUtils::kSuccess;
}

void StarSurfaceRendererImpl::replaceShader(ZUtils::Ptr<ZRender::Shader>& slot, ZRender::Shader* shader)
{
    if (slot.get() == shader)
        return;
    slot = shader;
    markModified(static_cast<ZIO::Persistent*>(this));
}

ZUtils::Result StarSurfaceRendererImpl::setSource(ZRender::Shader* shader)
{
    replaceShader(mShader, shader);
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::getSource(ZRender::Shader** out)
{
    *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::setPlanet(Planet* planet)
{
    if (!mPlanet)
        mPlanet = planet;
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::setStar(Star* star)
{
    if (!mStar)
        mStar = star;
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::getStar(Star** out)
{
    *out = ZUtils::Ptr<Star>(mStar).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::setSimpleShader(ZRender::Shader* shader)
{
    replaceShader(mSimpleShader, shader);
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::getSimpleShader(ZRender::Shader** out)
{
    *out = ZUtils::Ptr<ZRender::Shader>(mSimpleShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kStarSurfaceRendererClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result StarSurfaceRendererImpl::persist(ZIO::Codec* codec, uint32_t)
{
    const ZUtils::Result result = codeReference(codec, "shader", mShader);
    if (ZUtils::failed(result))
        return result;
    return codeReference(codec, "simpleshader", mSimpleShader);
}

} // namespace HV
