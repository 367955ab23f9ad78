// Virtual-key codes: the key numbers that the engine's keyboard devices know (the
// Windows numbering: 'A' to 'Z', '0' to '9', 13 Enter, 27 Escape, 112 F1 ...). Left and
// right modifier keys have codes of their own (160 left Shift, 161 right Shift, 162 and
// 163 Ctrl, 164 and 165 Alt); no key reports the generic 16, 17 or 18.
#pragma once

#include <stdint.h>

namespace ZWindow {

// The virtual-key code of a key given by its position (a USB HID usage of the keyboard
// page) and the character the keyboard layout puts on it (0 when none). A key that
// types a Latin letter gets that letter's code wherever it lies; every other key
// follows its position. 0 for keys without a code.
uint32_t virtualKeyFor(uint32_t usage, uint32_t character);

// The control character that typing the key gives (8 Backspace, 9 Tab, 13 Enter and
// keypad Enter, 27 Escape), or 0. Printable characters arrive as text events.
uint32_t controlCharacterFor(uint32_t virtualKey);

} // namespace ZWindow
