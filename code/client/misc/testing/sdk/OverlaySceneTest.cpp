#include "misctest/OverlaySceneTest.h"

#include <gtest/gtest.h>

#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zscenetest/StepContext.h"
#include "ztest/TestSupport.h"

namespace MiscTest {

namespace {

// Schedules the layers as the frame's parts.
class LayerRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    explicit LayerRoot(const std::vector<ZUtils::Unknown*>& layers) : mLayers(layers) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags) override
    {
        for (ZUtils::Unknown* layer : mLayers) {
            ZUtils::Ptr<ZRender::Renderable> drawn;
            if (ZUtils::succeeded(drawn.query(layer)))
                drawn->scheduleRender(context, device, profile, nullptr, flags);
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    std::vector<ZUtils::Unknown*> mLayers;
};

} // namespace

void OverlaySceneTest::SetUp()
{
    OpenGLDeviceTest::SetUp();
    ZTest::shutDownWorkQueueAtEnd();
    ASSERT_TRUE(device && device->isRunning());
    ASSERT_TRUE(screen && zone && scene);
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    scene->setExtent(OpenGLTest::kWidth, OpenGLTest::kHeight);
    scene->setRenderNode(zone.get());
    ASSERT_EQ(screen->setSceneContext(scene.get()), ZUtils::kSuccess);
}

void OverlaySceneTest::TearDown()
{
    screen->setSceneContext(nullptr);
    screen->end();
    OpenGLDeviceTest::TearDown();
}

OpenGLTest::Frame OverlaySceneTest::draw(const std::vector<ZUtils::Unknown*>& layers)
{
    ZScene::UpdateState state;
    zone->update(ZUtils::make<ZSceneTest::StepContext>(0.0f, scene.get()).get(), state, 0);
    clear(ZDraw::Vec4f(0, 0, 0, 1));
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    projection[0].x = 2.0f / OpenGLTest::kWidth;
    projection[1].y = 2.0f / OpenGLTest::kHeight;
    projection[3] = ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    ZUtils::Ptr<ZRender::RenderContext> context(ZRender::CRenderContext::kCLSID);
    EXPECT_TRUE(context);
    context->setRenderer(device.get());
    EXPECT_EQ(context->render(ZUtils::make<LayerRoot>(layers).get()), ZUtils::kSuccess);
    return readFrame();
}

} // namespace MiscTest
