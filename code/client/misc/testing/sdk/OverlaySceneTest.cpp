#include "misctest/OverlaySceneTest.h"

#include <gtest/gtest.h>

#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zrendertest/PartsRoot.h"
#include "zscenetest/StepContext.h"
#include "ztest/TestSupport.h"

namespace MiscTest {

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
    std::vector<ZRender::Renderable*> parts;
    for (ZUtils::Unknown* layer : layers) {
        ZUtils::Ptr<ZRender::Renderable> drawn;
        if (ZUtils::succeeded(drawn.query(layer)))
            parts.push_back(drawn.get());
    }
    EXPECT_EQ(context->render(ZUtils::make<ZRenderTest::PartsRoot>(std::move(parts)).get()), ZUtils::kSuccess);
    return readFrame();
}

} // namespace MiscTest
