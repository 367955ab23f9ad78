// The main program's start-up service ("HV::CStartupService", one per process): developer
// mode as the command line's "-developer" sets it, the PIX profile mode noted, and in
// developer mode the developer caption (the attract shot playing) shown after the
// program's name in the title of the draw device's window.
#pragma once

#include <string>

#include "navigator/Startup.h"
#include "zutils/Implement.h"

namespace HV {

class StartupServiceImpl final : public ZUtils::Implement<StartupService> {
public:
    // The window title's first part, before the caption.
    static constexpr const char* kTitle = "Halvoran";

    bool isDeveloperModeAllowed() override { return mDeveloperMode; }
    // Outside developer mode nothing is shown; after an empty caption the title is the
    // program's name alone.
    ZUtils::Result setDeveloperCaption(const char* text) override;
    ZUtils::Result setDeveloperMode(bool on) override;
    ZUtils::Result enablePixProfile() override;

private:
    bool mDeveloperMode = false;
};

} // namespace HV
