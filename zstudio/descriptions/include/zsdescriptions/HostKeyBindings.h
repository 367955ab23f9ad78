// The editor host's key bindings. A binding (kKeyBindingClass) names its id, the key
// of the command it runs (Command::getName) and the key text as a viewport's key
// events write it (ViewportKey::getKeyText: "L", "Esc", "Ctrl+T"). The host's
// key-binding service (kKeyBindingServiceClass) holds them: the host's own
// (kRemoveSelectionBinding, "Del") and those each plug-in's InputPlugin registers when
// the service first needs them. A plug-in takes the bindings it acts on from the
// service by id and matches its viewport key events against them; a key that nothing
// in a viewport took reaches the main window, which runs the command of the binding
// in use for that key.
//
//     ZUtils::Ptr<ZStudio::KeyBindingRegistry> bindings(ZStudio::kKeyBindingServiceClass);
//     ZUtils::Ptr<ZStudio::KeyBinding> layout;
//     if (bindings && ZUtils::succeeded(bindings->getBinding(kLayoutBinding, layout.put())))
//         layout->matches(event);
#pragma once

#include <stdint.h>

#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class KeyBinding : public ZUtils::Unknown {
public:
    Z_INTERFACE(KeyBinding, ZUtils::Unknown, "{2A9F0CDF-C116-11D8-8001-000D6104A52E}");
    // The binding's id, the command key it runs, the key text and an option (0);
    // kInvalidData without a command key or a key.
    virtual ZUtils::Result setBinding(const ZUtils::UUID& bindingId, const char* commandKey, const char* key,
                                      int32_t option) = 0;
    virtual ZUtils::UUID getBindingId() = 0;
    virtual const char* getCommandKey() = 0;
    virtual const char* getKeyText() = 0;
    virtual int32_t getOption() = 0;
    // Whether the event (a key event answering ViewportKey) pressed the binding's key;
    // false for any other event.
    virtual bool matches(ZUtils::Unknown* event) = 0;
};
inline constexpr ZUtils::UUID kKeyBindingClass = ZUtils::UUID::literal("{2A9F0CE0-C116-11D8-8001-000D6104A52E}");

class KeyBindingRegistry : public ZUtils::Unknown {
public:
    Z_INTERFACE(KeyBindingRegistry, ZUtils::Unknown, "{6F0E2B47-93C1-4D8A-B5E2-1C7A9D30F458}");
    // Holds the binding in place of one with its id; `flag` 1 puts it in use (the main
    // window runs it), 0 only keeps it. kInvalidData for a null binding.
    virtual ZUtils::Result addBinding(int32_t flag, KeyBinding* binding) = 0;
    // The binding of the id, with a reference; kFailure (and null) when none has it.
    virtual ZUtils::Result getBinding(const ZUtils::UUID& bindingId, KeyBinding** out) = 0;
};
// The host's key-binding service (one for the host's lifetime).
inline constexpr ZUtils::UUID kKeyBindingServiceClass = ZUtils::UUID::literal("{6F0E2B48-93C1-4D8A-B5E2-1C7A9D30F458}");

class InputPlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(InputPlugin, ZUtils::Unknown, "{3E5BA3A0-85FF-11DC-A3E9-00FFF7E4FA55}");
    // Registers the plug-in's bindings; the first failure is answered.
    virtual ZUtils::Result registerBindings(KeyBindingRegistry* registry) = 0;
};

// The host's binding that removes what is selected ("Del").
inline constexpr ZUtils::UUID kRemoveSelectionBinding = ZUtils::UUID::literal("{9C2F89CE-2B8E-11DA-8002-000EA6B57523}");

} // namespace ZStudio
