// A window over an SDL window, and GL contexts on SDL windows.
#pragma once

#include <SDL2/SDL_video.h>

#include <optional>

#include "zwindow/Window.h"

namespace ZWindow {

class SdlWindowSystem;

class SdlWindow final : public Window {
public:
    // Takes the SDL window, which it destroys. `clientRect`: the framed window's client
    // area (the one asked for when the window starts in full screen).
    SdlWindow(SdlWindowSystem& system, SDL_Window* window, const Rect& clientRect,
              std::optional<GLPixelFormat> glFormat);
    ~SdlWindow() override;

    Rect clientRect() override;
    void setClientRect(const Rect& rect) override;
    FrameExtents frameExtents() override;
    void setTitle(const std::string& title) override;
    void setVisible(bool visible) override;
    bool isVisible() override;
    bool setFullscreen(bool fullscreen) override;
    bool isFullscreen() override;
    bool isMinimized() override;
    void focus() override;
    bool hasFocus() override;
    std::unique_ptr<GLContext> createGLContext(GLContext* shareWith) override;
    bool swapBuffers() override;

    SDL_Window* sdl() const { return mWindow; }

private:
    SdlWindowSystem& mSdl;
    SDL_Window* mWindow;
    std::optional<GLPixelFormat> mGLFormat;
    // The client area to return to when leaving full screen (SDL's drivers do not all
    // restore it).
    Rect mWindowedRect;
};

class SdlGLContext final : public GLContext {
public:
    SdlGLContext(SdlWindowSystem& system, SDL_GLContext context, const GLPixelFormat& format);
    ~SdlGLContext() override;

    bool makeCurrent(Window& window) override;
    GLPixelFormat format() const override { return mFormat; }

    SDL_GLContext handle() const { return mContext; }

private:
    SdlWindowSystem& mSdl;
    SDL_GLContext mContext;
    GLPixelFormat mFormat;
};

// Sets SDL's framebuffer attributes for the windows and contexts made next.
void applyGLAttributes(const GLPixelFormat& format);

} // namespace ZWindow
