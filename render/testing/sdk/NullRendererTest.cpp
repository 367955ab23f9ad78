/*
 * Creates a null device for each test and shuts it down afterwards, initialising it only when a
 * width is set.
 */
#include "zrendertest/NullRendererTest.h"

#include "zdrawnull/NullRenderer.h"

namespace ZRenderTest {

void NullRendererTest::SetUp()
{
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    if (mWidth != 0) {
        ASSERT_EQ(device->init(nullptr, "", mWidth, mHeight, nullptr, nullptr, false), ZUtils::kSuccess);
    }
}

void NullRendererTest::TearDown()
{
    // TearDown also runs after a failed SetUp, when there may be no device.
    if (device)
        device->shutdown();
}

} // namespace ZRenderTest
