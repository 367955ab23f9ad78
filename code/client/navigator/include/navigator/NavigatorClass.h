// The navigator's class ("HV::CNavigator", library "navigator").
#pragma once

#include <stdint.h>

#include "planet/Navigator.h"
#include "zutils/UUID.h"

namespace HV {

struct CNavigator {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2A4F7026-27B9-11DB-8F00-000FEA25C2F5}");
};

} // namespace HV
