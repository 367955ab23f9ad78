// The fixtures of the planet's drawing tests: the OpenGL device offscreen with the
// process's Screen begun on it before each test and ended after it; and the same with
// the planet's compiled GLSL profile as the render context's.
#pragma once

#include <gtest/gtest.h>

#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"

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

// The planet's chunk profile database open, its "planet-profile-glsl" the context's
// shader profile, and the context drawing on the device.
class PlanetProfileDrawingTest : public ScreenDrawingTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScreenDrawingTest::SetUp());
        ASSERT_TRUE(shaders);
        profile = ZStore::findNamedObject<ZRender::ShaderProfile>("planet-profile-glsl");
        ASSERT_TRUE(profile);
        context->setRenderer(device.get());
        context->setShaderProfile(profile.get());
    }
    void TearDown() override
    {
        profile = nullptr;
        ScreenDrawingTest::TearDown();
    }

    ZStore::CDatabase shaders{"file://" Z_PLANET_CHUNK_PROFILE, ZStore::ReadOnly};
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZRender::CRenderContext context;
};

} // namespace PlanetTest
