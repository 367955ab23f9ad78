#include "zrendertest/NullContextTest.h"

#include "zdrawnull/NullRenderer.h"
#include "ztest/TestSupport.h"

namespace ZRenderTest {

void NullContextTest::SetUp()
{
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    if (mWidth != 0) {
        ASSERT_EQ(device->init(nullptr, "", mWidth, mHeight, nullptr, nullptr, false), ZUtils::kSuccess);
    }
    context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
}

void NullContextTest::TearDown()
{
    context = nullptr;
    if (device)
        device->shutdown();
}

} // namespace ZRenderTest
