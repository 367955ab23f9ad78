/*
 * Brings up a null renderer for a test and runs the Screen on it, undoing both in the destructors.
 * A failed step is reported without stopping the test, so later steps check their pointers first.
 */
#include "zscenetest/NullDevice.h"

#include <gtest/gtest.h>

#include "zdrawnull/NullRenderer.h"

namespace ZSceneTest {

NullDevice::NullDevice(const char* title, uint32_t width, uint32_t height)
{
    EXPECT_EQ(ZDraw::createNullRenderer(mDevice.put()), ZUtils::kSuccess);
    if (mDevice) {
        EXPECT_EQ(mDevice->init(nullptr, title, width, height, nullptr, nullptr, false), ZUtils::kSuccess);
    }
}

NullDevice::~NullDevice()
{
    // The device holds its default target, which holds the device.
    if (mDevice)
        mDevice->shutdown();
}

RunningScreen::RunningScreen(uint32_t width, uint32_t height) : mDevice("screen", width, height)
{
    EXPECT_TRUE(mScreen) << "no Screen";
    if (mScreen && mDevice) {
        EXPECT_EQ(mScreen->begin(mDevice.get()), ZUtils::kSuccess);
    }
}

// The destructor body runs before the members are destroyed, so the Screen ends while its device
// is still up.
RunningScreen::~RunningScreen()
{
    if (mScreen)
        mScreen->end();
}

} // namespace ZSceneTest
