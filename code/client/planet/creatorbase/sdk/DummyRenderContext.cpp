#include "planetcreatorbase/DummyRenderContext.h"

#include "zscene/SceneContext.h"
#include "zscene/Screen.h"

namespace HV {

ZUtils::Result DummyRenderContext::getRenderer(ZDraw::Renderer** out)
{
    *out = ZUtils::Ptr<ZDraw::Renderer>(mDevice).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result DummyRenderContext::getExtent(int32_t& width, int32_t& height)
{
    if (!mDevice)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Buffer> backBuffer;
    ZUtils::Result result = mDevice->getBackBuffer(backBuffer.put());
    if (ZUtils::failed(result) || !backBuffer)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    uint32_t w = 0;
    uint32_t h = 0;
    result = backBuffer->getExtent(w, h);
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return result;
}

ZUtils::Result DummyRenderContext::queueRenderable(ZRender::Renderable* renderable, uint32_t phase, uint32_t,
                                                   ZUtils::Unknown* extra, uint8_t, uint8_t)
{
    if (!mRenderImmediately)
        return ZUtils::kSuccess;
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
