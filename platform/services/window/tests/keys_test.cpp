// Virtual-key codes from key positions and layouts, and the control characters keys type.
#include <gtest/gtest.h>

#include "zwindow/Keys.h"

namespace {

// USB HID usages of some keys.
enum Usage : uint32_t {
    kA = 4,
    kQ = 20,
    kZ = 29,
    k1 = 30,
    k0 = 39,
    kEnter = 40,
    kEscape = 41,
    kBackspace = 42,
    kTab = 43,
    kSpace = 44,
    kMinus = 45,
    kSemicolon = 51,
    kGrave = 53,
    kF1 = 58,
    kF12 = 69,
    kPrintScreen = 70,
    kRight = 79,
    kUp = 82,
    kKeypadDivide = 84,
    kKeypadEnter = 88,
    kKeypad1 = 89,
    kKeypad0 = 98,
    kKeypadPeriod = 99,
    kF13 = 104,
    kLeftCtrl = 224,
    kLeftShift = 225,
    kLeftAlt = 226,
    kLeftSystem = 227,
    kRightCtrl = 228,
    kRightShift = 229,
    kRightAlt = 230,
    kRightSystem = 231,
    kMute = 127,
};

TEST(VirtualKeys, KeysGetTheCodesTheKeyboardDevicesKnow)
{
    struct Case {
        uint32_t usage;
        uint32_t character;
        uint32_t expected;
    } cases[] = {
        {kA, 'a', 'A'},
        {kZ, 'z', 'Z'},
        {kQ, 'a', 'A'},         // AZERTY: the key in Q's place types a
        {kSemicolon, 'm', 'M'}, // AZERTY: M lies where US keyboards have the semicolon
        {kA, 0x444, 'A'},       // a Cyrillic layout: the position decides
        {k1, '&', '1'},         // the digit row follows its position
        {k0, '0', '0'},
        {kEnter, '\r', 13},
        {kKeypadEnter, '\r', 13},
        {kEscape, 27, 27},
        {kBackspace, 8, 8},
        {kTab, '\t', 9},
        {kSpace, ' ', 32},
        {kMinus, '-', 189},
        {kSemicolon, ';', 186},
        {kGrave, '`', 223},
        {kF1, 0, 112},
        {kF12, 0, 123},
        {kF13, 0, 124},
        {kPrintScreen, 0, 42},
        {kRight, 0, 39},
        {kUp, 0, 38},
        {kKeypadDivide, '/', 111},
        {kKeypad1, '1', 97},
        {kKeypad0, '0', 96},
        {kKeypadPeriod, '.', 110},
        {kLeftShift, 0, 160},
        {kRightShift, 0, 161},
        {kLeftCtrl, 0, 162},
        {kRightCtrl, 0, 163},
        {kLeftAlt, 0, 164},
        {kRightAlt, 0, 165},
        {kLeftSystem, 0, 91},
        {kRightSystem, 0, 92},
        {kMute, 0, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZWindow::virtualKeyFor(c.usage, c.character), c.expected) << "usage " << c.usage;
}

TEST(VirtualKeys, OnlyBackspaceTabEnterAndEscapeTypeControlCharacters)
{
    EXPECT_EQ(ZWindow::controlCharacterFor(8), 8u);
    EXPECT_EQ(ZWindow::controlCharacterFor(9), 9u);
    EXPECT_EQ(ZWindow::controlCharacterFor(13), 13u);
    EXPECT_EQ(ZWindow::controlCharacterFor(27), 27u);
    for (uint32_t other : {0u, uint32_t('A'), 32u, 46u, 112u, 160u})
        EXPECT_EQ(ZWindow::controlCharacterFor(other), 0u) << other;
}

} // namespace
