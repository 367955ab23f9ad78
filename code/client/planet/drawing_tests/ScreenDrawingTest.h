// The fixture of the planet's drawing tests: the OpenGL device offscreen with the
// process's Screen begun on it before each test and ended after it.
#pragma once

#include <gtest/gtest.h>

#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zscene/Screen.h"

namespace PlanetTest {

class ScreenDrawingTest : public OpenGLTest::OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    ZScene::CScreen screen;
};

} // namespace PlanetTest
