// The key bindings the diagram manager registers with the editor host (its
// InputPlugin): layout "L", execute "X" and stop "Esc". The diagram takes them, and the
// host's remove-selection binding, from the host's key-binding service.
//
//     ZUtils::Ptr<ZStudio::InputPlugin> plugin;
//     plugin.query(manager);
//     plugin->registerBindings(registry);
#pragma once

#include "zsdescriptions/HostKeyBindings.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kLayoutBinding = ZUtils::UUID::literal("{C7035C88-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kExecuteBinding = ZUtils::UUID::literal("{C7035C89-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kStopBinding = ZUtils::UUID::literal("{83B1ED9D-30B4-11DD-B7C8-A0B1C2D3E4F5}");

} // namespace ZStudio
