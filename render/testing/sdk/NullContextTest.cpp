/*
 * Gives each test a render context drawing on the null device, dropped before the base fixture
 * shuts that device down.
 */
#include "zrendertest/NullContextTest.h"

#include "ztest/TestSupport.h"

namespace ZRenderTest {

void NullContextTest::SetUp()
{
    // A fatal failure in the base only leaves the base, so the wrapper is what stops setup here.
    ASSERT_NO_FATAL_FAILURE(NullRendererTest::SetUp());
    context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
}

void NullContextTest::TearDown()
{
    context = nullptr;
    NullRendererTest::TearDown();
}

} // namespace ZRenderTest
