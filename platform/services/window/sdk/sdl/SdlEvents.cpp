/*
 * Turns one SDL event into the window layer's form, keeping no state between calls. The type
 * selects a helper or a case, which fills just the fields that this kind of event uses. Window
 * numbers are SDL's own window ids, which SdlWindow also registers under, so
 * WindowSystem::dispatch can match them.
 */
#include "sdl/SdlEvents.h"

#include "zwindow/Keys.h"

namespace ZWindow {
namespace {

uint16_t modifiersOf(uint16_t sdl)
{
    // SDL's masks cover the left and right keys together, so either Shift sets the same bit.
    uint16_t modifiers = 0;
    if (sdl & KMOD_SHIFT)
        modifiers |= kModifierShift;
    if (sdl & KMOD_CTRL)
        modifiers |= kModifierCtrl;
    if (sdl & KMOD_ALT)
        modifiers |= kModifierAlt;
    if (sdl & KMOD_GUI)
        modifiers |= kModifierSystem;
    if (sdl & KMOD_CAPS)
        modifiers |= kModifierCapsLock;
    if (sdl & KMOD_NUM)
        modifiers |= kModifierNumLock;
    return modifiers;
}

Event windowEvent(EventType type, uint32_t windowId)
{
    Event event;
    event.type = type;
    event.windowId = windowId;
    return event;
}

void translateWindowEvent(const SDL_WindowEvent& sdl, std::vector<Event>& out)
{
    // Shown is only the starting value; the cases below replace it, and an unhandled kind returns
    // before anything is appended.
    Event event = windowEvent(EventType::Shown, sdl.windowID);
    switch (sdl.event) {
    case SDL_WINDOWEVENT_SHOWN:
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        event.type = EventType::Hidden;
        break;
    case SDL_WINDOWEVENT_MOVED:
        event.type = EventType::Moved;
        event.x = sdl.data1;
        event.y = sdl.data2;
        break;
    // SDL reports every size change as SIZE_CHANGED (after RESIZED for the user's).
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL_WINDOWEVENT_RESIZED itself falls to the default case, so a resize by the user gives
        // one Resized and not two.
        event.type = EventType::Resized;
        event.width = sdl.data1;
        event.height = sdl.data2;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        event.type = EventType::Minimized;
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        event.type = EventType::Maximized;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        event.type = EventType::Restored;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        event.type = EventType::FocusGained;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        event.type = EventType::FocusLost;
        break;
    case SDL_WINDOWEVENT_TAKE_FOCUS:
        event.type = EventType::TakeFocus;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        event.type = EventType::CloseRequested;
        break;
    default:
        return;
    }
    out.push_back(event);
}

void translateKey(const SDL_KeyboardEvent& sdl, std::vector<Event>& out)
{
    Event event = windowEvent(sdl.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, sdl.windowID);
    event.scancode = uint32_t(sdl.keysym.scancode);
    // Only keycodes from 1 to 127 count as characters. SDL sets a high bit in the keycodes of keys
    // such as F1 or the arrows, so these give 0 and virtualKeyFor goes by the scancode.
    uint32_t character = sdl.keysym.sym > 0 && sdl.keysym.sym < 0x80 ? uint32_t(sdl.keysym.sym) : 0;
    // The character comes before the position: on a French layout the key at the US Q position
    // types 'a' and gives 'A'.
    event.virtualKey = virtualKeyFor(event.scancode, character);
    event.modifiers = modifiersOf(sdl.keysym.mod);
    event.repeat = sdl.repeat != 0;
    out.push_back(event);
    // Backspace, Tab, Enter and Esc also yield a Text event. Enter has usage 40 and virtual key
    // 13, so its press appends KeyDown and then Text with the single character 13. A held key
    // repeats both; a release adds no text.
    uint32_t control = controlCharacterFor(event.virtualKey);
    if (event.type == EventType::KeyDown && control) {
        Event text = windowEvent(EventType::Text, sdl.windowID);
        text.text = std::string(1, char(control));
        out.push_back(text);
    }
}

void translateMouseButton(const SDL_MouseButtonEvent& sdl, std::vector<Event>& out)
{
    Event event = windowEvent(sdl.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp,
                              sdl.windowID);
    event.x = sdl.x;
    event.y = sdl.y;
    // A button's number as SDL counts them: 1 left, 2 middle, 3 right.
    event.button = sdl.button;
    event.clicks = sdl.clicks;
    out.push_back(event);
}

} // namespace

void translateSdlEvent(const SDL_Event& sdl, std::vector<Event>& out)
{
    switch (sdl.type) {
    case SDL_WINDOWEVENT:
        translateWindowEvent(sdl.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(sdl.key, out);
        break;
    case SDL_TEXTINPUT: {
        Event event = windowEvent(EventType::Text, sdl.text.windowID);
        // SDL's text is UTF-8, so one character may take several bytes.
        event.text = sdl.text.text;
        out.push_back(event);
        break;
    }
    case SDL_MOUSEMOTION: {
        Event event = windowEvent(EventType::MouseMove, sdl.motion.windowID);
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        // A bit mask, unlike the button number of a click: left is 1, middle 2 and right 4, so
        // left and right held together give 5.
        event.buttons = sdl.motion.state;
        out.push_back(event);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translateMouseButton(sdl.button, out);
        break;
    case SDL_MOUSEWHEEL: {
        Event event = windowEvent(EventType::MouseWheel, sdl.wheel.windowID);
        // With a flipped direction SDL reports the opposite sign, and this turns it back: -0.5
        // becomes 0.5. The precise values keep the fractions of a step that smooth wheels and
        // touchpads send.
        float sign = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        event.wheelX = sign * sdl.wheel.preciseX;
        event.wheelY = sign * sdl.wheel.preciseY;
        out.push_back(event);
        break;
    }
    case SDL_DISPLAYEVENT: {
        // Number 0 makes dispatch treat this as a system event. SDL's kinds of display event are
        // not told apart; the code holds the display's index.
        Event event = windowEvent(EventType::DisplayChanged, 0);
        event.code = int32_t(sdl.display.display);
        out.push_back(event);
        break;
    }
    default:
        // SDL_QUIT among others: closing is asked per window (CloseRequested).
        break;
    }
}

} // namespace ZWindow
