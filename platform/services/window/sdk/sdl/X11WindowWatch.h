// The program's windows on an X server, watched for their destruction from outside (a
// window manager's destroy, "xdotool windowclose"): the X server then answers every
// request about the window, the GL driver's drawing into it among them, with an error
// that Xlib's default handler ends the process for. The watch takes those errors, and the
// server's DestroyNotify, as the window's end, which the window layer reports as a close
// request, so the program ends as when its window is closed. Other X errors go to the
// handler that was in place before. Without SDL's X11 driver the watch does nothing.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <stdint.h>

#include <vector>

namespace ZWindow {

namespace X11WindowWatch {

// Starts watching the window (SDL's X11 driver only).
void watch(SDL_Window* window);
// Stops watching the window, before the program destroys it itself. One destroyed from
// outside stays known, so that the errors of its destruction are taken too.
void forget(SDL_Window* window);
// Takes in an event of the window system's own (SDL_SYSWMEVENT): a DestroyNotify of a
// watched window marks it destroyed.
void takeSystemEvent(const SDL_SysWMmsg* message);
// The SDL ids of the watched windows destroyed from outside since the last call.
std::vector<uint32_t> takeDestroyed();

} // namespace X11WindowWatch

} // namespace ZWindow
