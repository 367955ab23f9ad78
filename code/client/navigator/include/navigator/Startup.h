// The start-up service of the application's launcher: whether developer mode is allowed,
// and the developer caption it shows (the name of the attract shot playing). It is
// installed by no library of the application (made by class id); without it developer
// mode is off.
#pragma once

#include "zutils/Unknown.h"

namespace HV {

class StartupService : public ZUtils::Unknown {
public:
    Z_INTERFACE(StartupService, ZUtils::Unknown, "{6C1E8F4A-3B52-4D7E-9A61-2F0B7C93D845}");

    virtual bool isDeveloperModeAllowed() = 0;
    virtual ZUtils::Result setDeveloperCaption(const char* text) = 0;
};

inline constexpr ZUtils::UUID kStartupServiceClass = ZUtils::UUID::literal("{6C1E8F4B-3B52-4D7E-9A61-2F0B7C93D845}");

} // namespace HV
