// What the chunk renderers of a sky body's render planet share (the star surface
// renderer, the jovian renderer): queued once per phase of the near shader (the
// renderer's source); each phase lets the body set its surface values and say whether
// the camera is near, then draws every chunk slot of the view whose chunk the renderer
// renders with the near or the simple shader. The body and the planet attach
// themselves at run time and the first of each stays; the two shaders are stored as
// "shader" and "simpleshader".
//
//     class JovianRendererImpl final : public SurfaceRendererBase<JovianRenderer, Jovian> { ... };
//
// `Body` answers applySurfaceStates(context, device, bool& near).
#pragma once

#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "stars/StoredFields.h"
#include "zdraw/Renderer.h"
#include "zio/Persistent.h"
#include "zrender/PhaseQueue.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

template <class Interface, class Body>
class SurfaceRendererBase : public ZUtils::ImplementAggregatable<Interface, ZIO::Persistent> {
public:
    explicit SurfaceRendererBase(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<Interface, ZIO::Persistent>(outer)
    {}

    // Renderable: 1 (nothing queued) without a near shader or when it gives no phases.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        if (!mShader)
            return ZUtils::kFalse;
        // The phases come from the near shader whichever shader will draw.
        return ZRender::queueInShaderPhases(mShader.get(), context, device, profile, this, extra,
                                            static_cast<uint8_t>(flags));
    }

    // Renderable: draws nothing until the body and the planet are attached.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown*) override
    {
        if (!mBody || !mPlanet)
            return ZUtils::kSuccess;
        bool near = false;
        if (ZUtils::failed(mBody->applySurfaceStates(context, device, near)))
            return ZUtils::kSuccess;
        beforePhase(context, device, profile);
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
            beforeDrawing(device);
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

    // Renderer: a sky body's surface reads no chunk map. 0.
    ZUtils::Result collectAttributes(AssetSource*, ZUtils::UnknownCollector*) override { return ZUtils::kSuccess; }
    ZUtils::Result setSource(ZRender::Shader* shader) override
    {
        replaceShader(mShader, shader);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSource(ZRender::Shader** out) override
    {
        *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPlanet(Planet* planet) override
    {
        if (!mPlanet)
            mPlanet = planet;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setSimpleShader(ZRender::Shader* shader) override
    {
        replaceShader(mSimpleShader, shader);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSimpleShader(ZRender::Shader** out) override
    {
        *out = ZUtils::Ptr<ZRender::Shader>(mSimpleShader).detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        ZUtils::Result result = ZIO::codeObjectLink(codec, "shader", mShader, kReferenceFlags);
        return ZUtils::failed(result) ? result
                                      : ZIO::codeObjectLink(codec, "simpleshader", mSimpleShader, kReferenceFlags);
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // Once the body has set its values, before the phase begins.
    virtual void beforePhase(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*) {}
    // Once the phase has begun with a draw shader, before the slots are drawn.
    virtual void beforeDrawing(ZDraw::Renderer*) {}

    // The body (not held); the first one given stays.
    void attachBody(Body* body)
    {
        if (!mBody)
            mBody = body;
    }
    ZUtils::Result giveBody(Body** out)
    {
        *out = ZUtils::Ptr<Body>(mBody).detach();
        return ZUtils::kSuccess;
    }

    Planet* mPlanet = nullptr;
    Body* mBody = nullptr;

private:
    // Holds the shader in the slot; the stored object is modified when it changes.
    void replaceShader(ZUtils::Ptr<ZRender::Shader>& slot, ZRender::Shader* shader)
    {
        if (slot.get() == shader)
            return;
        slot = shader;
        markModified(static_cast<ZIO::Persistent*>(this));
    }

    ZUtils::Ptr<ZRender::Shader> mShader;
    ZUtils::Ptr<ZRender::Shader> mSimpleShader;
};

} // namespace HV
