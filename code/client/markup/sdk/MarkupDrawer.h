// What the hoop and pole drawers share: a plain scene node that queues itself in the
// phases of its shader class (main profile only) and draws its items with one model,
// built on its first draw on a device (the drawer may outlive it), translucent over the
// scene. `Derived` builds the model and draws the items.
#pragma once

#include <stdint.h>

#include "misc/HVRenderHelper.h"
#include "zdraw/MadeBy.h"
#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zmath/Matrix.h"
#include "zrender/PhaseQueue.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zscene/Transform.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/WorldMatrix.h"
#include "zutils/Implement.h"

namespace HV {

template <class Drawer, class Derived>
class MarkupDrawer : public ZScene::NodeBaseExt<ZUtils::Implement<Drawer, ZScene::Cloneable, ZRender::Renderable>> {
public:
    // Selects the shader class of the profiles named by the symbol.
    explicit MarkupDrawer(uint32_t shaderClass) : mShaderClass(ZRender::CProfileShaderClass::kCLSID)
    {
        if (mShaderClass)
            mShaderClass->setClassName(shaderClass);
    }

    void update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t) override
    {
        state.hasBox = false;
        state.wantsUpdate = true;
    }

    ZUtils::Result setWireframe(bool wireframe) override
    {
        mWireframe = wireframe;
        return ZUtils::kSuccess;
    }
    bool isWireframe() override { return mWireframe; }

    // 1 (nothing queued) for a profile other than the main one or without phases.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
        if (!helper || !helper->isMainProfile(profile) || !mShaderClass)
            return ZUtils::kFalse;
        // The profile shader class finds its class in the profile handed to it.
        return ZRender::queueInShaderPhases(mShaderClass.get(), context, device, profile, this, extra,
                                            static_cast<uint8_t>(flags));
    }

    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t, ZUtils::Unknown*) override
    {
        // The model draws only on the device that made it: a drawer kept for the process
        // builds it again on the next device.
        if (!ZDraw::madeBy(mModel.get(), device))
            mModel = static_cast<Derived*>(this)->buildModel(device);
        if (!mShaderClass)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZDraw::Shader> drawShader;
        ZUtils::Ptr<ZUtils::Unknown> phaseState;
        bool rebuilt = false;
        // Phase 0: the class's own drawing, whichever phase it was queued in.
        if (mShaderClass->beginPhase(context, device, profile, 0, drawShader.put(), phaseState.put(), rebuilt) !=
            ZUtils::kSuccess)
            return ZUtils::kSuccess;
        if (drawShader && rebuilt)
            declareStates(device, drawShader.get());
        if (drawShader && mModel)
            static_cast<Derived*>(this)->drawItems(device, drawShader.get(), mModel.get());
        mShaderClass->endPhase(context, device, profile, 0, phaseState.get());
        return ZUtils::kSuccess;
    }

protected:
    static constexpr ZUtils::Result kStateNotKept = ZUtils::resultCode(0x80040308);

    // The colour of an item at the fade: white, a tenth as opaque as the fade.
    static ZMath::Vec4f emissiveAt(float fade) { return ZMath::Vec4f(1.0f, 1.0f, 1.0f, 0.1f * fade); }

private:
    // Whether the device keeps the wireframe state: a draw shader holding a state its
    // device cannot apply draws nothing at all.
    static bool keepsWireframe(ZDraw::Renderer* device)
    {
        const ZUtils::ErrorSuppression quiet(kStateNotKept);
        bool wireframe = false;
        return ZUtils::succeeded(device->getState(ZDraw::StateWireframeMode, 0, wireframe));
    }

    // The translucent states the draw shader keeps as its own (the wireframe flag where
    // the device has one); the colour is set per item.
    void declareStates(ZDraw::Renderer* device, ZDraw::Shader* shader)
    {
        // A device without wireframe drawing refuses the state; the shader then draws
        // without it rather than not at all.
        if (keepsWireframe(device)) {
            shader->addShaderState(ZDraw::StateWireframeMode, 0);
            shader->setState(ZDraw::StateWireframeMode, 0, mWireframe);
        }
        shader->addShaderState(ZDraw::StateBlending, 0);
        shader->setState(ZDraw::StateBlending, 0, true);
        shader->addShaderState(ZDraw::StateDepthWrite, 0);
        shader->setState(ZDraw::StateDepthWrite, 0, false);
        shader->addShaderState(ZDraw::StateSourceBlendFactor, 0);
        shader->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(6));
        shader->addShaderState(ZDraw::StateDestinationBlendFactor, 0);
        shader->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t(7));
        shader->addShaderState(ZDraw::StateEmissiveColor, 0);
    }

    ZUtils::Ptr<ZRender::ProfileShaderClass> mShaderClass;
    ZUtils::Ptr<ZDraw::Model> mModel;
    bool mWireframe = false;
};

} // namespace HV
