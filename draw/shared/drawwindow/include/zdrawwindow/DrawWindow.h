// The draw window: the window a draw device presents its frames into, shared by the
// Direct3D 11, Direct3D 10 and OpenGL devices.
//
// A device makes one draw window (or adopts a window its caller names), pumps the
// window events in present, resizes and switches the window to full screen, and hears
// of the window's events as engine messages on the draw device's channel:
//
//     ZUtils::Ptr<ZDraw::DrawWindow> window =
//         ZUtils::make<ZDraw::DrawWindow>(setup, title, 0, 0, width, height, fullscreen, true);
//     messages->subscribe(window.get(), deviceReceiver, 0, 0, &ZDraw::kDrawDeviceChannel);
//     ...
//     window->pumpMessages();             // in present: the messages arrive from here
//
// Every message of the window names the window as its sender. A receiver that serves one
// window subscribes with the window as source (as above) or compares the sender, so that
// the events of another device's window (an editor view, a probe window) do not act on
// it.
//
// Everything runs on the main task, where the window system's events are pumped.
#pragma once

#include <stdint.h>

#include <memory>
#include <optional>

#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zutils/Implement.h"
#include "zutils/String.h"
#include "zwindow/WindowSystem.h"

namespace ZDraw {

// The channel of the draw window's and the draw device's messages: the interface id of
// the draw device.
inline constexpr ZUtils::UUID kDrawDeviceChannel = ZUtils::UUID::literal("{B205CFA0-FC20-11D8-B851-0050DADF7A2A}");

// The kinds (message types) of the window's messages on that channel; the draw
// devices' own kinds follow them (zdraw/DeviceMessages.h).
enum DrawWindowMessage : uint32_t {
    kMessageActivation = 1,    // field "active": bool
    kMessageSize = 2,          // fields "width" and "height": the new client size
    kMessageMove = 3,          // the client area moved
    kMessageClose = 4,         // the user asked to close the window
    kMessageDisplayChange = 6, // a display's configuration changed
};

// A window of the window system.
using WindowHandle = ZWindow::Window*;

// What a device's caller says about the window: handed to the device's init, which
// writes the window it used back into it.
struct WindowSetup {
    // A window to draw into, adopted as it is: no window is made.
    WindowHandle window = nullptr;
    // A parent window to make a child window in.
    WindowHandle parent = nullptr;
    // Whether the device pumps the window events (in present and when destroying the
    // window).
    uint8_t pumpMessages = 1;
    // Whether a click into the window gives it the keyboard focus.
    uint8_t takeFocus = 1;
    // Whether the window's own framebuffer is multisampled where the system has such
    // framebuffers (an OpenGL device asks for one). A program that draws its scene
    // into a multisampled target of its own and copies the averaged picture onto the
    // window needs none: the window's samples would only be averaged again at every
    // swap.
    uint8_t multisample = 1;
};

class DrawWindow : public ZUtils::Implement<ZUtils::Unknown>, private ZWindow::EventListener {
public:
    // Makes the window (client rectangle x, y, width, height; see create), or adopts the
    // window the set-up record names. Without a record both flags are set. glFormat
    // makes a window that GL contexts draw into, with that framebuffer.
    DrawWindow(const WindowSetup* setup, const ZUtils::String& title, int32_t x, int32_t y, int32_t width,
               int32_t height, bool fullscreen, bool show, const ZWindow::GLPixelFormat* glFormat = nullptr);
    ~DrawWindow() override;

    // Makes the window: a child at 0, 0 of the parent; a full-screen window covering its
    // display; else a framed window whose frame's top-left corner lies at x, y, moved
    // and cut to fit the work area of the nearest display. Hidden without show. On
    // failure window() stays null.
    void create(bool show);
    // When the window pumps messages: hands every waiting event of the window system to
    // its listeners (this window's messages are sent from there). Never blocks.
    void pumpMessages();
    // The client area on the screen now.
    ZWindow::Rect clientRectOnScreen();
    // Switches between full screen and a framed window; false (and nothing changes) for
    // a child window.
    bool setFullscreen(bool fullscreen);
    // Gives the client area the size, keeping its origin; whether the window took
    // exactly that rectangle. In full screen the size is kept for the return to a
    // framed window, and the result says whether the display has that size.
    bool resizeClient(int32_t width, int32_t height);
    // Destroys the window this object made (an adopted one stays), then pumps messages.
    // Destroying a top-level window asks the program to quit (exit code 0), unless
    // the window was told not to (see setQuitOnDestroy).
    void destroyWindow();
    // Whether destroying this top-level window asks the program to quit (it does
    // unless told otherwise). A device sets it off while it is still trying the
    // window out: the window of a device that failed to start is not the program's
    // window, and its end must not end the program.
    void setQuitOnDestroy(bool quit) { mQuitOnDestroy = quit; }
    bool quitsOnDestroy() const { return mQuitOnDestroy; }
    // Sends the message to the receivers of the draw device's channel, now, with this
    // window as the sender.
    ZUtils::Result sendMessage(ZMessage::Message* message);

    // The window drawn into (made or adopted); null after destroyWindow or a failed
    // creation.
    ZWindow::Window* window() const { return mWindow; }
    ZWindow::Window* parent() const { return mParent; }
    bool pumpsMessages() const { return mPumpMessages; }
    bool takesFocus() const { return mTakeFocus; }
    bool isActive() const { return mActive; }
    bool inSizeMove() const { return mInSizeMove; }
    bool isFullscreen() const { return mFullscreen; }
    // The client rectangle as the device last set it (screen coordinates); in full
    // screen, the rectangle the framed window returns to.
    const ZWindow::Rect& clientRect() const { return mClientRect; }
    bool ownsWindow() const { return mOwnsWindow; }
    const ZUtils::String& title() const { return mTitle; }

private:
    // The window procedure: one event of the window.
    bool handleEvent(ZWindow::Window* window, const ZWindow::Event& event) override;

    void applyFullscreenStyle();
    void applyClientRect();
    void storeClientRect(const ZWindow::Rect& rect);
    // Reports a new client size (kind 2) and a new origin (kind 3) of the window.
    void checkSize();
    // Moves and cuts a window made before its frame was known into the work area, once
    // the window manager has framed it.
    void fitWhenFramed();
    void activate();
    void deactivate();
    // The window hides the cursor at most once and shows it only when it hid it.
    void hideCursor();
    void restoreCursor();
    void send(uint32_t kind);
    void sendActivation(bool active);
    void sendSize(int32_t width, int32_t height);

    ZWindow::WindowSystem& mSystem;
    std::unique_ptr<ZWindow::Window> mOwned;
    ZWindow::Window* mWindow = nullptr;
    ZWindow::Window* mParent = nullptr;
    bool mPumpMessages = true;
    bool mTakeFocus = true;
    bool mActive = true;
    bool mInSizeMove = false;
    bool mFullscreen;
    ZWindow::Rect mClientRect;
    // The client rectangle last reported or set: a change is reported once.
    ZWindow::Rect mReportedRect;
    bool mOwnsWindow = false;
    bool mCursorHidden = false;
    bool mQuitOnDestroy = true;
    bool mFitWhenFramed = false;
    ZUtils::String mTitle;
    std::optional<ZWindow::GLPixelFormat> mGLFormat;
    ZMessage::CMessageManager mMessageService;
};

} // namespace ZDraw
