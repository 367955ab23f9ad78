// The OpenGL device as the factory makes it: the window-neutral device drawing into a
// draw window of the window layer through the layer's GL contexts. The pixel-format
// request becomes the window's GL framebuffer attributes; full screen is the draw
// window's borderless desktop full screen (the display mode never changes).
#pragma once

#include <memory>
#include <thread>

#include "OGLDevice.h"
#include "zdrawwindow/DrawWindow.h"
#include "zmessage/MessageManager.h"
#include "zwindow/GL.h"

namespace ZDraw {

class GLWindowDevice final : public OGLDevice {
public:
    GLWindowDevice();
    ~GLWindowDevice() override;

    // The framebuffer asked for the colour and depth formats: a colour format asks for
    // at least one bit of red, green and blue (and of alpha when it has alpha); the
    // 16-bit depth format for 16 depth bits, the 24-bit one for 24 depth and 8 stencil
    // bits (any other depth format is taken as a colour format); double buffered, not
    // stereo; with `multisampled` one sample buffer of 4 samples, else none.
    static ZWindow::GLPixelFormat framebufferFor(PixelFormat* colorFormat, PixelFormat* depthFormat, bool multisampled);

    ZUtils::Result init(WindowSetup* window, const char* title, uint32_t width, uint32_t height,
                        PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen) override;
    ZUtils::Result shutdown() override;
    ZUtils::Result visitWindow(NativeWindowVisitor visitor, void* argument) override;
    ZUtils::Result visitWindowCallback(NativeWindowCallback* callback) override;
    ZUtils::Result present() override;
    ZUtils::Result resize(uint32_t width, uint32_t height) override;
    bool isFullscreen() override;
    ZUtils::Result setFullscreen(bool fullscreen) override;
    void* getProcAddress(const char* name) override;
    bool isRunning() override { return mMainContext != nullptr && !isClosed(); }
    void makeCurrent() override;
    // Size messages of this device's own window resize the device.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    DrawWindow* drawWindow() const { return mWindow.get(); }

private:
    // Makes the draw window for the framebuffer and its main context; false when
    // either could not be made (what was made stays for the caller to release).
    bool openWindow(WindowSetup* setup, const char* title, uint32_t width, uint32_t height, bool fullscreen,
                    const ZWindow::GLPixelFormat& framebuffer);
    // Drops the window and contexts that openWindow made.
    void closeWindow();
    // Releases what a failed init made; the window goes without ending the program.
    ZUtils::Result failInit(const char* reason);
    void releaseContexts();

    ZMessage::CMessageManager mMessages;
    ZUtils::Ptr<DrawWindow> mWindow;
    std::unique_ptr<ZWindow::GLContext> mMainContext;
    std::unique_ptr<ZWindow::GLContext> mSecondContext;
    // The thread the device started on, which draws through the main context (a
    // thread of the operating system: cooperative tasks share it and its context).
    std::thread::id mMainThread;
    bool mSubscribed = false;
};

} // namespace ZDraw
