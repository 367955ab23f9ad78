// The window system over SDL2's video subsystem.
#pragma once

#include <deque>

#include "zwindow/WindowSystem.h"

namespace ZWindow {

class SdlWindowSystem final : public WindowSystem {
public:
    // The process's SDL window system, starting SDL's video subsystem on first use.
    static SdlWindowSystem& instance();

    // Null when SDL's video subsystem could not start, or for a child window (SDL
    // cannot place a window inside another).
    std::unique_ptr<Window> createWindow(const WindowParams& params) override;
    std::vector<Display> displays() override;
    // The frame of an open, decorated window, as far as the window manager tells;
    // none before one is open.
    FrameExtents frameExtents() override;
    void* glProcAddress(const char* name) override;
    bool setSwapInterval(int interval) override;
    bool cursorPosition(int32_t& x, int32_t& y) override;

    void reportSdlError(const char* operation);

protected:
    bool nextSystemEvent(Event& event) override;
    void applyCursorVisible(bool visible) override;

private:
    SdlWindowSystem();

    bool mVideo = false;
    bool mGLLoaded = false;
    std::deque<Event> mPending;
};

} // namespace ZWindow
