#include "JovianRendererImpl.h"

#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zstore/Storable.h"

namespace HV {

ZUtils::Result JovianRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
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

ZUtils::Result JovianRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    if (!mJovian || !mPlanet)
        return ZUtils::kSuccess;
    bool near = false;
    if (ZUtils::failed(mJovian->applySurfaceStates(context, device, near)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Planet> renderPlanet;
    if (ZUtils::succeeded(mJovian->getRenderPlanet(renderPlanet.put())) && renderPlanet)
        renderPlanet->applyRenderStates(device, context, profile);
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

void JovianRendererImpl::replaceShader(ZUtils::Ptr<ZRender::Shader>& slot, ZRender::Shader* shader)
{
    if (slot.get() == shader)
        return;
    slot = shader;
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(static_cast<ZIO::Persistent*>(this))))
        stored->setModified(true);
}

ZUtils::Result JovianRendererImpl::setSource(ZRender::Shader* shader)
{
    replaceShader(mShader, shader);
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::getSource(ZRender::Shader** out)
{
    *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::setPlanet(Planet* planet)
{
    if (!mPlanet)
        mPlanet = planet;
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::setJovian(Jovian* jovian)
{
    if (!mJovian)
        mJovian = jovian;
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::getJovian(Jovian** out)
{
    *out = ZUtils::Ptr<Jovian>(mJovian).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::setSimpleShader(ZRender::Shader* shader)
{
    replaceShader(mSimpleShader, shader);
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::getSimpleShader(ZRender::Shader** out)
{
    *out = ZUtils::Ptr<ZRender::Shader>(mSimpleShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kJovianRendererClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result JovianRendererImpl::persist(ZIO::Codec* codec, uint32_t)
{
    for (auto [name, shader] : {std::pair{"shader", &mShader}, std::pair{"simpleshader", &mSimpleShader}}) {
        ZUtils::Result result = ZUtils::kSuccess;
        if (codec->isReading()) {
            result = codec->codeObject(name, nullptr, ZRender::Shader::kIID, shader->putVoid(), 4);
        } else {
            ZRender::Shader* written = shader->get();
            result = codec->codeObject(name, nullptr, ZRender::Shader::kIID, reinterpret_cast<void**>(&written), 4);
        }
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
