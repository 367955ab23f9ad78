// The classes of library "zshelltools": the configuration console (the mode
// "config", its script input ".zcs" and its commands), the regression harness
// (the mode "regression") and the identifier generator (the mode "uuidgen").
#pragma once

#include "zutils/UUID.h"

namespace ZShell {

inline constexpr ZUtils::UUID kApplicationModeConfigClass =
    ZUtils::UUID::literal("{A2971890-41CB-11DC-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kConfigScriptLoaderClass =
    ZUtils::UUID::literal("{FECA5E7A-41D9-11DC-9900-0019D1030FFD}");
inline constexpr const char* kConfigScriptMimeType = "application/x-zcs-script";

inline constexpr ZUtils::UUID kConfigCommandExportClass =
    ZUtils::UUID::literal("{EE666759-1EC9-11DE-85CF-001111249366}");
inline constexpr ZUtils::UUID kConfigCommandHelpClass = ZUtils::UUID::literal("{3EA22F3C-41E4-11DC-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kConfigCommandLogClass = ZUtils::UUID::literal("{3679C136-44EF-11DC-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kConfigCommandQuitClass = ZUtils::UUID::literal("{54D4961C-41E1-11DC-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kConfigCommandRuntimeClass =
    ZUtils::UUID::literal("{DCB9D968-41E9-11DC-9900-0019D1030FFD}");

inline constexpr ZUtils::UUID kApplicationModeRegressionClass =
    ZUtils::UUID::literal("{F77C7986-4FEA-11DC-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kApplicationModeUUIDGenClass =
    ZUtils::UUID::literal("{3FBACFC1-0CD4-11DB-8F00-000FEA25C2F5}");

} // namespace ZShell
