// The window system's events in a form of our own, the same for every window system
// (SDL, or the fake one of the tests). The pump of the window system hands each event
// to the listeners of its window (see WindowSystem).
#pragma once

#include <stdint.h>

#include <string>

namespace ZWindow {

enum class EventType : uint8_t {
    // Events of one window (windowId set).
    Shown,
    Hidden,
    Moved,   // x, y: the new client origin in screen coordinates
    Resized, // width, height: the new client size
    Minimized,
    Maximized,
    Restored,
    FocusGained, // the window became the one with keyboard focus
    FocusLost,
    TakeFocus,      // the window system offers the window the keyboard focus
    CloseRequested, // the user asked to close the window; it stays open
    KeyDown,        // scancode, virtualKey, modifiers, repeat
    KeyUp,
    Text,            // text: typed characters in UTF-8
    MouseMove,       // x, y in client coordinates; buttons held
    MouseButtonDown, // x, y; button; clicks
    MouseButtonUp,
    MouseWheel, // wheelX, wheelY: steps, positive to the right and away from the user
    // Events of the whole system (windowId 0).
    DisplayChanged, // code: the display whose configuration changed; given to every window too
    Quit,           // code: the exit code given to WindowSystem::postQuit
};

// Modifier keys held during a key event (bits of Event::modifiers).
enum Modifier : uint16_t {
    kModifierShift = 1,
    kModifierCtrl = 2,
    kModifierAlt = 4,
    kModifierSystem = 8, // the "Windows" or command key
    kModifierCapsLock = 16,
    kModifierNumLock = 32,
};

// Mouse buttons (Event::button) and their bits in Event::buttons (1 << (button - 1)).
enum MouseButton : uint8_t {
    kMouseLeft = 1,
    kMouseMiddle = 2,
    kMouseRight = 3,
    kMouseX1 = 4,
    kMouseX2 = 5,
};

struct Event {
    EventType type = EventType::Quit;
    uint32_t windowId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t code = 0;
    // Keys: the key's position as a USB HID usage (keyboard page), its virtual-key code
    // (see Keys.h; 0 for keys without one), the modifiers held, and whether the key
    // down repeats a held key.
    uint32_t scancode = 0;
    uint32_t virtualKey = 0;
    uint16_t modifiers = 0;
    bool repeat = false;
    // Mouse.
    uint8_t button = 0;
    uint8_t clicks = 0;
    uint32_t buttons = 0;
    float wheelX = 0.0f;
    float wheelY = 0.0f;
    std::string text;
};

} // namespace ZWindow
