#include "zwindow/Keys.h"

#include <array>

namespace ZWindow {
namespace {

// USB HID usages of the keyboard page (SDL's scancodes have the same numbers).
constexpr uint32_t kUsageA = 4;
constexpr uint32_t kUsageZ = 29;
constexpr uint32_t kUsage1 = 30;
constexpr uint32_t kUsage0 = 39;
constexpr uint32_t kUsageLeftCtrl = 224;

// Virtual-key codes by usage, from Enter (40) to the Application key (101). The key
// left of 1 gives 223, the code of the engine's "BACKQUOTE" key, and Print Screen 42,
// that of its "PRNTSCRN" key.
constexpr std::array<uint8_t, 62> kFrom40 = {
    13,  27,  8,   9,   32,  189, 187, 219, 221, 220,           // Enter Esc Backspace Tab Space - = [ ] backslash
    220, 186, 222, 223, 188, 190, 191, 20,                      // non-US # ; ' ` , . / CapsLock
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, // F1 to F12
    42,  145, 19,  45,  36,  33,  46,  35,  34,            // PrintScreen ScrollLock Pause Insert Home PgUp Del End PgDn
    39,  37,  40,  38,                                     // Right Left Down Up
    144, 111, 106, 109, 107, 13,                           // NumLock keypad / * - + Enter
    97,  98,  99,  100, 101, 102, 103, 104, 105, 96,  110, // keypad 1 to 9, 0, .
    226, 93,                                               // non-US backslash, Application
};
constexpr uint32_t kUsageF13 = 104;
constexpr uint32_t kUsageF24 = 115;
// Left Ctrl, Shift, Alt, system key, then the right ones.
constexpr std::array<uint8_t, 8> kModifierKeys = {162, 160, 164, 91, 163, 161, 165, 92};

} // namespace

uint32_t virtualKeyFor(uint32_t usage, uint32_t character)
{
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 'A';
    if (character >= 'A' && character <= 'Z')
        return character;
    if (usage >= kUsageA && usage <= kUsageZ)
        return usage - kUsageA + 'A';
    if (usage >= kUsage1 && usage < kUsage0)
        return usage - kUsage1 + '1';
    if (usage == kUsage0)
        return '0';
    if (usage >= 40 && usage < 40 + kFrom40.size())
        return kFrom40[usage - 40];
    if (usage >= kUsageF13 && usage <= kUsageF24)
        return usage - kUsageF13 + 124;
    if (usage >= kUsageLeftCtrl && usage < kUsageLeftCtrl + kModifierKeys.size())
        return kModifierKeys[usage - kUsageLeftCtrl];
    return 0;
}

uint32_t controlCharacterFor(uint32_t virtualKey)
{
    switch (virtualKey) {
    case 8:
    case 9:
    case 13:
    case 27:
        return virtualKey;
    default:
        return 0;
    }
}

} // namespace ZWindow
