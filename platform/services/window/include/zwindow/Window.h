// One window of the window system.
//
// A window lives as long as its object: destroying the object destroys the window.
// Positions and sizes are those of the client area (the part the program draws in),
// never of the frame around it. Changes a program makes (moving, resizing, full
// screen) take effect at once; the events that report them, like those of the user's
// actions, arrive through the window system's pump.
//
// Listeners see the window's events: the one added last first, as a window procedure
// subclassed last sees its messages first; a listener that consumes an event hides it
// from the listeners added before it.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "zwindow/Event.h"
#include "zwindow/GL.h"
#include "zwindow/Geometry.h"

namespace ZWindow {

class Window;
class WindowSystem;

class EventListener {
public:
    // One event of the window (`window` null for a system event given to the window
    // system's own listeners). True consumes the event.
    virtual bool handleEvent(Window* window, const Event& event) = 0;

protected:
    ~EventListener() = default;
};

struct WindowParams {
    std::string title;
    // The client area: in screen coordinates, or for a child window in its parent's
    // client coordinates.
    Rect clientRect;
    // A top-level window with the system's frame, or a full-screen window covering the
    // display it lies on (borderless, in the desktop's display mode).
    bool fullscreen = false;
    bool visible = true;
    // A child window inside the parent's client area, without a frame.
    Window* parent = nullptr;
    // Set for a window that GL contexts draw into, with the framebuffer they ask for.
    const GLPixelFormat* glFormat = nullptr;
};

class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window's number, unique for the life of the process; events name it.
    uint32_t id() const { return mId; }
    WindowSystem& system() const { return mSystem; }
    Window* parent() const { return mParent; }

    // The client area in screen coordinates.
    virtual Rect clientRect() = 0;
    // Moves and sizes the client area (screen coordinates; parent client coordinates
    // for a child). The system may refuse or limit the change: read clientRect after.
    virtual void setClientRect(const Rect& rect) = 0;
    // The frame the system draws around this window (none for a child or full-screen
    // window, and none while the system does not say).
    virtual FrameExtents frameExtents() = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    // Full screen covers the window's display; leaving it returns the window to the
    // client area it had before. A child window cannot be full screen (false).
    virtual bool setFullscreen(bool fullscreen) = 0;
    virtual bool isFullscreen() = 0;
    virtual bool isMinimized() = 0;
    // Asks for the keyboard focus (raising the window).
    virtual void focus() = 0;
    virtual bool hasFocus() = 0;

    // A GL context for this window (made with a GL pixel format), current on it when
    // made, sharing objects (textures, buffers, programs) with `shareWith` when given.
    // Null, with the system's error, on failure.
    virtual std::unique_ptr<GLContext> createGLContext(GLContext* shareWith) = 0;
    // Shows what the current context drew (double buffering).
    virtual bool swapBuffers() = 0;

    void addListener(EventListener* listener);
    // Safe during the window's own event delivery: a removed listener is not called.
    void removeListener(EventListener* listener);
    bool hasListener(EventListener* listener) const;
    // Newest first.
    std::vector<EventListener*> listeners() const;

protected:
    // Registers the window with its system under `id`.
    Window(WindowSystem& system, uint32_t id, Window* parent);

private:
    WindowSystem& mSystem;
    uint32_t mId;
    Window* mParent;
    std::vector<EventListener*> mListeners; // oldest first
};

} // namespace ZWindow
