/*
 * Compiles a profile into the fixture's database and ties it, the device and the clip planes to
 * one render context, which drawSeen then uses for each frame. drawWith has to succeed before
 * drawSeen is called.
 */
#include "zrendertoolstest/ProfileDrawTest.h"

#include "zrendertest/ViewRoot.h"
#include "zrendertoolstest/CompileProfile.h"

namespace ZRenderToolsTest {

void ProfileDrawTest::drawWith(const char* path, float nearClip, float farClip)
{
    ASSERT_TRUE(device && device->isRunning());
    ASSERT_TRUE(context);
    ASSERT_TRUE(compileProfile(path, shaders.get(), profile));
    context->setRenderer(device.get());
    context->setShaderProfile(profile.get());
    context->setNearClip(nearClip);
    context->setFarClip(farClip);
}

OpenGLTest::Frame ProfileDrawTest::drawSeen(ZRender::Renderable* drawn, const ZMath::Matrix4f& view, float zoom,
                                            float clearDepth)
{
    device->setState(ZDraw::StateClearDepth, 0, clearDepth);
    clear(ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    // Back to 1, so a caller's clearDepth doesn't leak into later clears.
    device->setState(ZDraw::StateClearDepth, 0, 1.0f);
    // Converted before dividing, since integer division would drop the fraction.
    const float aspect = float(OpenGLTest::kWidth) / float(OpenGLTest::kHeight);
    EXPECT_EQ(context->render(ZUtils::make<ZRenderTest::ViewRoot>(drawn, view, zoom, aspect).get()), ZUtils::kSuccess);
    return readFrame();
}

} // namespace ZRenderToolsTest
