// OpenGL contexts on windows of the window system.
//
//     ZWindow::GLPixelFormat format;            // the drawing device's request
//     format.depthBits = 24;
//     params.glFormat = &format;                // the window is made for it
//     auto window = system.createWindow(params);
//     auto context = window->createGLContext(nullptr);   // current on the window
//     auto clear = system.glProcAddress("glClear");
#pragma once

#include <stdint.h>

namespace ZWindow {

class Window;

// The framebuffer a GL window and its contexts ask for. Bit counts are minimums: the
// system gives the best format that has at least these.
struct GLPixelFormat {
    uint8_t redBits = 1;
    uint8_t greenBits = 1;
    uint8_t blueBits = 1;
    uint8_t alphaBits = 0;
    uint8_t depthBits = 24;
    uint8_t stencilBits = 8;
    bool doubleBuffer = true;
    bool stereo = false;
    // Multisampling: 1 buffer and the number of samples, or 0 and 0.
    uint8_t sampleBuffers = 0;
    uint8_t samples = 0;

    constexpr bool operator==(const GLPixelFormat&) const = default;
};

// One GL context. Destroying it releases it (it must not be current on another thread).
class GLContext {
public:
    virtual ~GLContext() = default;
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes the context current on the calling thread, drawing into the window (one
    // made with a GL pixel format). False, with the system's error, on failure.
    virtual bool makeCurrent(Window& window) = 0;
    // The framebuffer the context got (the counts the system chose).
    virtual GLPixelFormat format() const = 0;

protected:
    GLContext() = default;
};

} // namespace ZWindow
