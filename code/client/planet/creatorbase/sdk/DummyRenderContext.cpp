/*
 * Provides the render context that shader phases ask for, built on a single device, and draws a
 * queued renderable on the spot or drops it.
 */
#include "planetcreatorbase/DummyRenderContext.h"

#include "zrender/BackBufferExtent.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"

namespace HV {

// Detaching passes the new reference to the caller, who has to release it.
ZUtils::Result DummyRenderContext::getRenderer(ZDraw::Renderer** out)
{
    *out = ZUtils::Ptr<ZDraw::Renderer>(mDevice).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result DummyRenderContext::getExtent(int32_t& width, int32_t& height)
{
    return ZRender::backBufferExtent(mDevice.get(), width, height);
}

ZUtils::Result DummyRenderContext::queueRenderable(ZRender::Renderable* renderable, uint32_t phase, uint32_t,
                                                   ZUtils::Unknown* extra, uint8_t, uint8_t)
{
    // Success here does not mean that something was drawn.
    if (!mRenderImmediately)
        return ZUtils::kSuccess;
    // The profile stays null if the screen, its scene context or its profile is unavailable;
    // screenProfile keeps it alive during the render call.
    ZRender::ShaderProfile* profile = nullptr;
    ZUtils::Ptr<ZScene::SceneContext> sceneContext;
    ZUtils::Ptr<ZRender::ShaderProfile> screenProfile;
    ZScene::CScreen screen;
    if (screen && ZUtils::succeeded(screen->getSceneContext(sceneContext.put())) && sceneContext &&
        ZUtils::succeeded(sceneContext->getProfile(screenProfile.put())))
        profile = screenProfile.get();
    return renderable->render(this, mDevice.get(), profile, phase, extra);
}

} // namespace HV
