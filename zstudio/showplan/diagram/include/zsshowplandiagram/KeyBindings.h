// The key bindings a plug-in gives the editor host: the host asks each InputPlugin to
// register its bindings with the host's registry; each binding is a host object
// (kKeyBindingClass) naming the binding's id, the command key it runs and the key
// text ("L", "Esc"). The diagram manager registers three: layout "L", execute "X" and
// stop "Esc".
//
//     ZUtils::Ptr<ZStudio::InputPlugin> plugin;
//     plugin.query(manager);
//     plugin->registerBindings(registry);
#pragma once

#include <stdint.h>

#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class KeyBinding : public ZUtils::Unknown {
public:
    Z_INTERFACE(KeyBinding, ZUtils::Unknown, "{2A9F0CDF-C116-11D8-8001-000D6104A52E}");
    // The binding's id, the command key it runs, the key text and an option (0).
    virtual ZUtils::Result setBinding(const ZUtils::UUID& bindingId, const char* commandKey, const char* key,
                                      int32_t option) = 0;
};
inline constexpr ZUtils::UUID kKeyBindingClass = ZUtils::UUID::literal("{2A9F0CE0-C116-11D8-8001-000D6104A52E}");

class KeyBindingRegistry : public ZUtils::Unknown {
public:
    Z_INTERFACE(KeyBindingRegistry, ZUtils::Unknown, "{6F0E2B47-93C1-4D8A-B5E2-1C7A9D30F458}");
    // Holds the binding; `flag` 1 adds it to the bindings in use.
    virtual ZUtils::Result addBinding(int32_t flag, KeyBinding* binding) = 0;
};

class InputPlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(InputPlugin, ZUtils::Unknown, "{3E5BA3A0-85FF-11DC-A3E9-00FFF7E4FA55}");
    // Registers the plug-in's bindings; the first failure is answered.
    virtual ZUtils::Result registerBindings(KeyBindingRegistry* registry) = 0;
};

// The diagram's bindings.
inline constexpr ZUtils::UUID kLayoutBinding = ZUtils::UUID::literal("{C7035C88-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kExecuteBinding = ZUtils::UUID::literal("{C7035C89-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kStopBinding = ZUtils::UUID::literal("{83B1ED9D-30B4-11DD-B7C8-A0B1C2D3E4F5}");

} // namespace ZStudio
