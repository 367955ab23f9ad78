// The classes of the database console (library "zstoretools"): the mode "edit", the
// input handler of edit scripts (".zes", "application/x-zes-script") and the
// console commands of the store.
#pragma once

#include "zutils/UUID.h"

namespace ZStore {

inline constexpr ZUtils::UUID kApplicationModeEditClass =
    ZUtils::UUID::literal("{B61B39F2-05C7-11DB-8F00-000FEA25C2F5}");
inline constexpr ZUtils::UUID kEditScriptLoaderClass = ZUtils::UUID::literal("{6640B4B0-0864-11DB-8F00-000FEA25C2F5}");
inline constexpr const char* kEditScriptMimeType = "application/x-zes-script";

inline constexpr ZUtils::UUID kHelpCommandClass = ZUtils::UUID::literal("{031F8EE2-B631-11D8-8853-000A3A50670E}");
inline constexpr ZUtils::UUID kQuitCommandClass = ZUtils::UUID::literal("{031F8EE6-B631-11D8-8853-000A3A50670E}");

} // namespace ZStore
