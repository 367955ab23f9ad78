// The application mode "run" (class "ZScene::CApplicationModeRun"): opens the configured
// draw device and runs the Screen's main loop on the scene context that the connected
// databases hold.
#pragma once

#include "zmessage/TickBroadcaster.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zutils/Implement.h"

namespace ZScene {

class RunModeImpl final : public ZUtils::Implement<ZShell::ApplicationMode, ZMessage::TickListener> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B61B39F0-05C7-11DB-8F00-000FEA25C2F5}");

    const char* name() override { return "run"; }
    const char* description() override { return "The z application launcher (requires scene startup)"; }
    float priority() override { return 0.0f; }
    ZUtils::Result handleInput(ZShell::Application* application) override;
    ZUtils::Result attach(ZShell::Application* application) override;
    ZUtils::Result run(ZShell::Application* application) override;
    ZUtils::Result quit() override;

    // Counts the drawn frames when a frame count was given.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    // Finds the scene context to run; with `start`, hands it to the Screen.
    ZUtils::Result findSceneContext(bool start);

    ZShell::CVec4fOption mBackground;
    ZShell::CStringOption mStartNode;
    ZShell::CVec2uiOption mExtent;
    ZShell::CBoolOption mFullscreen;
    ZShell::CBoolOption mReferenceRasterizer;
    ZShell::CBoolOption mNoVSync;
    ZShell::CIntegerOption mFrames;
    int32_t mFramesLeft = 0;
};

} // namespace ZScene
