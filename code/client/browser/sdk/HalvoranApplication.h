// The main program's application mode "halvoran": opens the databases, makes the draw
// device and the scene context, opens the application database, hands the start-up
// object its era and window, and runs the Screen's main loop until the application
// quits.
#pragma once

#include <vector>

#include "planet/PlanetManager.h"
#include "zdrawwindow/DrawWindow.h"
#include "zmessage/Receiver.h"
#include "zregistry/Registry.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"

namespace HV {

class HalvoranApplication final : public ZUtils::Implement<ZShell::ApplicationMode, ZMessage::Receiver> {
public:
    const char* name() override { return "halvoran"; }
    const char* description() override { return "The halvoran browser"; }
    float priority() override { return 0.0f; }
    // The mode takes no inputs of its own.
    ZUtils::Result handleInput(ZShell::Application*) override { return ZUtils::kFailure; }
    ZUtils::Result attach(ZShell::Application* application) override;
    ZUtils::Result run(ZShell::Application* application) override;
    ZUtils::Result quit() override;

    // The engine's quit message quits the application.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    // Opens "root:/data/<name>.z2" as an input of the shell (a missing database is
    // reported by the shell and the run goes on without it).
    void openInput(ZShell::Application* application, const ZUtils::String& name);
    // Opens "root:/data/<name>.z2" through the database resolver; null when it fails.
    ZUtils::Ptr<ZStore::Database> openResolved(const ZUtils::String& name);
    // The run once the draw device exists; its failure ends the run before any frame.
    // The settings stored while the scene starts go to the registry file in one write
    // (`startUp` is committed before the first frame).
    ZUtils::Result runScene(ZShell::Application* application, ZDraw::Renderer* device, uint32_t width, uint32_t height,
                            const char* suffix, ZRegistry::Batch& startUp);

    ZShell::CBoolOption mFullscreen;
    ZShell::CBoolOption mRefrast;
    ZShell::CStringOption mDatabase;
    ZShell::CBoolOption mDeveloper;
    ZShell::CBoolOption mScreensaver;
    ZShell::CBoolOption mNoThreads;
    ZShell::CBoolOption mPixProfile;
    ZShell::CIntegerOption mEra;
    ZShell::CBoolOption mDX10;
    ZShell::CBoolOption mFooterAlwaysOn;
    ZShell::CBoolOption mRoads;
    // The databases opened through the resolver (a null entry for one that failed),
    // held as long as the mode.
    std::vector<ZUtils::Ptr<ZStore::Database>> mDatabases;
    ZDraw::WindowSetup mWindow;
    // Made on first use and kept as long as the mode (the program's life).
    ZUtils::Ptr<PlanetManager> mPlanets;
};

} // namespace HV
