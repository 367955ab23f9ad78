// SDL's events in our form.
#pragma once

#include <SDL2/SDL_events.h>

#include <vector>

#include "zwindow/Event.h"

namespace ZWindow {

// Appends the events that the SDL event stands for: none for those the window layer
// does not pass on, two for a key that also types a control character (the key down,
// then the character, as a window system that translates keys reports them).
void translateSdlEvent(const SDL_Event& sdl, std::vector<Event>& out);

} // namespace ZWindow
