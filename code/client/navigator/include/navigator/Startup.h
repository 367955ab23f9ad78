// The start-up service of the application's launcher: whether developer mode is allowed,
// and the developer caption it shows (the name of the attract shot playing). It is
// installed by no library of the application (made by class id); without it developer
// mode is off.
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
