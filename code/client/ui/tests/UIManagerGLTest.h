// The UI manager on the OpenGL device offscreen: the Screen runs on the device, the
// application's main profile draws, and drawUI clears the frame to black and draws the
// controls under the manager's root once. A test takes its controls off the root again.
#pragma once

#include "UITestSupport.h"
#include "uihelp/UIManager.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zdrawwindow/DrawWindow.h"
#include "zrender/RenderContext.h"
#include "zscene/Screen.h"
#include "ztest/TestSupport.h"

namespace UITest {

class UIManagerGLTest : public OpenGLTest::OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        manager = ZTest::create<HV::UIManager>(HV::kUIManagerClass);
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->getRootControl(root.put()), ZUtils::kSuccess);
        context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        ASSERT_TRUE(context);
        context->setRenderer(device.get());
        context->setShaderProfile(profile.get());
        ASSERT_EQ(drawn.query(manager.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        drawn = nullptr;
        context = nullptr;
        root = nullptr;
        manager = nullptr;
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    // Ends the screen and the device, then starts both again on a new device (the
    // window the last one drew into has gone with it).
    void restartOnANewDevice()
    {
        TearDown();
        setup = ZDraw::WindowSetup();
        SetUp();
    }

    ZUtils::Result drawUI()
    {
        clear(ZDraw::Vec4f(0, 0, 0, 1));
        return context->render(drawn.get());
    }

    ZScene::CScreen screen;
    UIProfile& profile = mainProfile("halvoran-profile-glsl");
    ZUtils::Ptr<HV::UIManager> manager;
    ZUtils::Ptr<HV::UIControlContainer> root;
    ZUtils::Ptr<ZRender::RenderContext> context;
    ZUtils::Ptr<ZRender::Renderable> drawn;
};

} // namespace UITest
