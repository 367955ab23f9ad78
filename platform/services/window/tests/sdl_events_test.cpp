// SDL's events turned into ours: which are passed on, with which fields.
#include <gtest/gtest.h>

#include <cstring>

#include "sdl/SdlEvents.h"

namespace {

using ZWindow::Event;
using ZWindow::EventType;

// Starts from an empty vector each time, so its size shows exactly how many events one SDL event
// became: none when dropped, two when a key also types.
std::vector<Event> translate(const SDL_Event& sdl)
{
    std::vector<Event> out;
    ZWindow::translateSdlEvent(sdl, out);
    return out;
}

// The window id is 7 so that a copied id can be told from an unset one. What data1 and data2 mean
// depends on the kind: x and y for MOVED, width and height for SIZE_CHANGED, nothing for most
// others.
SDL_Event windowEvent(uint8_t kind, int32_t data1 = 0, int32_t data2 = 0)
{
    SDL_Event sdl{};
    sdl.type = SDL_WINDOWEVENT;
    sdl.window.windowID = 7;
    sdl.window.event = kind;
    sdl.window.data1 = data1;
    sdl.window.data2 = data2;
    return sdl;
}

// Scancode and keycode are passed separately because they differ on layouts other than US: the
// first is the key's position, the second what the layout puts there.
SDL_Event keyEvent(uint32_t type, SDL_Scancode scancode, SDL_Keycode key, uint16_t mod = 0, uint8_t repeat = 0)
{
    SDL_Event sdl{};
    sdl.type = type;
    sdl.key.windowID = 7;
    sdl.key.keysym.scancode = scancode;
    sdl.key.keysym.sym = key;
    sdl.key.keysym.mod = mod;
    sdl.key.repeat = repeat;
    return sdl;
}

TEST(SdlEvents, WindowEventsKeepTheirWindowAndData)
{
    struct Case {
        uint8_t sdl;
        EventType type;
    } cases[] = {
        {SDL_WINDOWEVENT_SHOWN, EventType::Shown},          {SDL_WINDOWEVENT_HIDDEN, EventType::Hidden},
        {SDL_WINDOWEVENT_MINIMIZED, EventType::Minimized},  {SDL_WINDOWEVENT_MAXIMIZED, EventType::Maximized},
        {SDL_WINDOWEVENT_RESTORED, EventType::Restored},    {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::FocusGained},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventType::FocusLost}, {SDL_WINDOWEVENT_TAKE_FOCUS, EventType::TakeFocus},
        {SDL_WINDOWEVENT_CLOSE, EventType::CloseRequested},
    };
    for (const Case& c : cases) {
        std::vector<Event> out = translate(windowEvent(c.sdl));
        // ASSERT rather than EXPECT, since out[0] below must not be read from an empty vector. The
        // cast to int makes the message show a number; a uint8_t would print as a character.
        ASSERT_EQ(out.size(), 1u) << int(c.sdl);
        EXPECT_EQ(out[0].type, c.type) << int(c.sdl);
        EXPECT_EQ(out[0].windowId, 7u);
    }

    // The negative x checks that the sign survives, as for a window on a display left of the
    // primary one.
    std::vector<Event> moved = translate(windowEvent(SDL_WINDOWEVENT_MOVED, -20, 300));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].type, EventType::Moved);
    EXPECT_EQ(moved[0].x, -20);
    EXPECT_EQ(moved[0].y, 300);

    // SIZE_CHANGED is the kind that yields Resized. SDL sends it for sizes set by the program as
    // well as by the user, whereas RESIZED comes only for changes from outside.
    std::vector<Event> sized = translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0].type, EventType::Resized);
    EXPECT_EQ(sized[0].width, 800);
    EXPECT_EQ(sized[0].height, 600);
}

// If RESIZED were passed on too, a single resize by the user would reach listeners twice.
TEST(SdlEvents, EventsWithoutMeaningHereAreDropped)
{
    // RESIZED is always followed by SIZE_CHANGED; closing is asked per window.
    for (uint8_t kind :
         {SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_LEAVE})
        EXPECT_TRUE(translate(windowEvent(kind, 1, 1)).empty()) << int(kind);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(translate(quit).empty());
}

TEST(SdlEvents, KeysCarryPositionCodeModifiersAndRepeat)
{
    // The key at the Q position types an a here, as on a French keyboard. The scancode must stay Q
    // while the virtual key becomes 'A' (65), the capital of SDL's lowercase keycode (97).
    std::vector<Event> down =
        translate(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a, KMOD_LSHIFT | KMOD_RCTRL | KMOD_NUM, 1));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, EventType::KeyDown);
    EXPECT_EQ(down[0].windowId, 7u);
    EXPECT_EQ(down[0].scancode, uint32_t(SDL_SCANCODE_Q));
    EXPECT_EQ(down[0].virtualKey, uint32_t('A'));
    // Left shift and right control come out as plain shift and control: the modifier mask doesn't
    // tell the sides apart.
    EXPECT_EQ(down[0].modifiers, ZWindow::kModifierShift | ZWindow::kModifierCtrl | ZWindow::kModifierNumLock);
    EXPECT_TRUE(down[0].repeat);

    std::vector<Event> up = translate(keyEvent(SDL_KEYUP, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, EventType::KeyUp);
    // The key itself does keep its side: the right shift has a virtual key of its own, unlike the
    // modifier bit above.
    EXPECT_EQ(up[0].virtualKey, 161u);
    EXPECT_FALSE(up[0].repeat);
}

// SDL sends no text input for Return or Backspace, so the translation adds a Text event itself,
// after the KeyDown and for the same window.
TEST(SdlEvents, KeysThatTypeControlCharactersAlsoGiveTheCharacter)
{
    std::vector<Event> enter = translate(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN));
    ASSERT_EQ(enter.size(), 2u);
    EXPECT_EQ(enter[0].type, EventType::KeyDown);
    EXPECT_EQ(enter[1].type, EventType::Text);
    EXPECT_EQ(enter[1].windowId, 7u);
    EXPECT_EQ(enter[1].text, "\r");
    // The last argument marks an auto-repeat: a held key goes on typing its character.
    EXPECT_EQ(translate(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 1))[1].text, "\b");
    EXPECT_EQ(translate(keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN)).size(), 1u) << "releasing types nothing";
}

TEST(SdlEvents, TextMouseAndDisplayEvents)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = 7;
    // One character in two UTF-8 bytes, which must arrive unchanged and in one event.
    strcpy(text.text.text, "\xC3\xA9"); // é
    std::vector<Event> typed = translate(text);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].type, EventType::Text);
    EXPECT_EQ(typed[0].text, "\xC3\xA9");

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 7;
    motion.motion.x = 12;
    motion.motion.y = 34;
    motion.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
    std::vector<Event> moved = translate(motion);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].type, EventType::MouseMove);
    EXPECT_EQ(moved[0].x, 12);
    EXPECT_EQ(moved[0].y, 34);
    // Button n sits at bit n - 1. The expected mask is built from the layer's own button numbers,
    // so the check holds whether or not they run in SDL's order.
    EXPECT_EQ(moved[0].buttons, (1u << (ZWindow::kMouseLeft - 1)) | (1u << (ZWindow::kMouseRight - 1)));

    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.windowID = 7;
    button.button.button = SDL_BUTTON_MIDDLE;
    button.button.clicks = 2;
    button.button.x = 5;
    button.button.y = 6;
    std::vector<Event> released = translate(button);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].type, EventType::MouseButtonUp);
    EXPECT_EQ(released[0].button, ZWindow::kMouseMiddle);
    EXPECT_EQ(released[0].clicks, 2);
    EXPECT_EQ(released[0].x, 5);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = 7;
    // Only the precise fields are set, so the expected half step can't come from the integer ones.
    // FLIPPED means the system reports the opposite direction, and the translation turns both
    // signs back: 0.5 becomes -0.5 and -2 becomes 2.
    wheel.wheel.preciseX = 0.5f;
    wheel.wheel.preciseY = -2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    std::vector<Event> turned = translate(wheel);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_FLOAT_EQ(turned[0].wheelX, -0.5f);
    EXPECT_FLOAT_EQ(turned[0].wheelY, 2.0f);

    SDL_Event display{};
    display.type = SDL_DISPLAYEVENT;
    display.display.display = 1;
    display.display.event = SDL_DISPLAYEVENT_CONNECTED;
    std::vector<Event> changed = translate(display);
    ASSERT_EQ(changed.size(), 1u);
    // A display event belongs to no window, hence window id 0; the index of the display travels in
    // code instead.
    EXPECT_EQ(changed[0].type, EventType::DisplayChanged);
    EXPECT_EQ(changed[0].windowId, 0u);
    EXPECT_EQ(changed[0].code, 1);
}

} // namespace
