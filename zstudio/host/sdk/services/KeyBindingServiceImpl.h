// The host's key bindings (ZStudio::KeyBinding, made new each time) and its key-binding
// service (ZStudio::KeyBindingRegistry, one for the host's lifetime). The service holds
// the host's remove-selection binding from the start and asks each plug-in's
// InputPlugin for its bindings once, when a binding is first looked up or run (plug-ins
// loaded later are asked then). A window the service watches (the main window) runs the
// command of the binding in use for a key that reached it: a viewport hands a key first
// to the handler that captured its pointer, to the current tool and to its navigator,
// and only a key none of them took goes on to the window. A key no binding in use has
// runs the push or on/off command whose own shortcut it is ("Ctrl+F7"); the menus show
// each command's key (keyOf).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "zsdescriptions/HostKeyBindings.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

class QKeyEvent;
class QWidget;

namespace ZStudio {
class Command;
}

namespace ZStudioHost {

// A key text as key events write it, one press or two ("Ctrl+T, G"); empty for none.
std::string normalKey(const char* text);
// A push or on/off command's shortcut as key events write it ("Ctrl+F7"); empty when
// it has none.
std::string shortcutOf(ZStudio::Command* command);

// The text of a pressed key as bindings write it ("L", "Esc", "Ctrl+T"); empty for a
// modifier key alone.
std::string keyTextOf(const QKeyEvent& event);

class KeyBindingImpl final : public ZUtils::Implement<ZStudio::KeyBinding> {
public:
    ZUtils::Result setBinding(const ZUtils::UUID& bindingId, const char* commandKey, const char* key,
                              int32_t option) override;
    ZUtils::UUID getBindingId() override { return mId; }
    const char* getCommandKey() override { return mCommandKey.c_str(); }
    const char* getKeyText() override { return mKey.c_str(); }
    int32_t getOption() override { return mOption; }
    bool matches(ZUtils::Unknown* event) override;

private:
    ZUtils::UUID mId{};
    std::string mCommandKey;
    std::string mKey;
    int32_t mOption = 0;
};

class KeyBindingServiceImpl final : public ZUtils::Implement<ZStudio::KeyBindingRegistry> {
public:
    // The command key of the host's remove-selection binding.
    static constexpr const char* kRemoveSelectionCommand = "zstudio:host:removeSelection";

    KeyBindingServiceImpl();

    ZUtils::Result addBinding(int32_t flag, ZStudio::KeyBinding* binding) override;
    ZUtils::Result getBinding(const ZUtils::UUID& bindingId, ZStudio::KeyBinding** out) override;

    // Runs the command of the binding in use for the key text, else the command whose
    // shortcut the key is (with the selection's first entry as its context); false when
    // neither has the key or no command has the binding's command key. A key of two
    // presses ("Ctrl+T, G"): the first press is taken and kept, and the next one runs
    // the pair's command; a next press that completes no pair counts on its own.
    bool runKey(const std::string& keyText);
    // Whether a pair's first press waits for the next one; whether the press makes the
    // pair of a command; forgetting the first press.
    bool hasFirstPress() const { return !mFirstPress.empty(); }
    bool completesPair(const std::string& keyText);
    void dropFirstPress();
    // The key that runs the command: its own shortcut, else the key of a binding in use
    // that names it; empty when it has none.
    std::string keyOf(ZStudio::Command* command);
    // Runs the bindings of the keys that reach the window, for the window's lifetime.
    void watchWindow(QWidget* window);

private:
    struct Held {
        ZUtils::Ptr<ZStudio::KeyBinding> binding;
        bool inUse;
    };
    void askPlugins();
    // The command the whole key text runs (null: none).
    ZUtils::Ptr<ZStudio::Command> commandOfKey(const std::string& keyText);
    // Whether a binding in use or a shortcut starts with the press.
    bool startsPair(const std::string& keyText);

    std::vector<Held> mBindings;
    // The first press of a pair, until the next press.
    std::string mFirstPress;
    std::set<ZUtils::UUID> mAsked;
    bool mAsking = false;
};

// The host's key-binding service (null before the host is made).
KeyBindingServiceImpl* hostKeyBindings();

} // namespace ZStudioHost
