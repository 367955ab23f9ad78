// The start-up service of the application's launcher: whether developer mode is allowed,
// and the developer caption it shows (the name of the attract shot playing). The main
// program installs it (made by class id) and sets developer mode from its command line;
// without it developer mode is off.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace HV {

class StartupService : public ZUtils::Unknown {
public:
    Z_INTERFACE(StartupService, ZUtils::Unknown, "{86243F3F-9BFB-11DB-8C00-000CF1FF8D88}");

    virtual bool isDeveloperModeAllowed() = 0;
    virtual ZUtils::Result setDeveloperCaption(const char* text) = 0;
    // The launcher's side: developer mode on or off, which isDeveloperModeAllowed then
    // answers; and the PIX profile mode (a Direct3D profiler's), kept but with nothing
    // to profile on this platform.
    virtual ZUtils::Result setDeveloperMode(bool on) = 0;
    virtual ZUtils::Result enablePixProfile() = 0;
};

inline constexpr ZUtils::UUID kStartupServiceClass = ZUtils::UUID::literal("{6590DD3B-9BFC-11DB-8C00-000CF1FF8D88}");

// The start-up service when one is installed, else none: its absence is the normal case
// and is not reported.
inline ZUtils::Ptr<StartupService> findStartupService()
{
    ZUtils::ErrorSuppression optional(ZUtils::kClassNotAvailable);
    return ZUtils::Ptr<StartupService>(kStartupServiceClass);
}

} // namespace HV
