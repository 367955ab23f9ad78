// The OpenGL draw device: the draw device of zdraw/Renderer.h drawing through OpenGL.
//
//     ZUtils::Ptr<ZDraw::Renderer> device(ZDraw::kGLRendererClass);   // by class id
//     device->init(&setup, "Halvoran", 1280, 720, nullptr, nullptr, false);
//
// The device draws into a draw window (zdrawwindow/DrawWindow.h) of its own, or into the
// window the set-up record names, through the window layer's GL context; it hears of
// its own window's size messages only. Its GL entry points are fetched by name.
#pragma once

#include "zdraw/Renderer.h"

namespace ZDraw {

// The class the factory makes ("ZDraw::CGLRenderer").
inline constexpr ZUtils::UUID kGLRendererClass = ZUtils::UUID::literal("{8F4C6181-0242-11D9-B416-00A0C9302C7B}");

class OGLRenderer : public Renderer {
public:
    Z_INTERFACE(OGLRenderer, Renderer, "{A16FC880-035A-11D9-B416-00A0C9302C7B}");

    // The address of a GL entry point by name, or null.
    virtual void* getProcAddress(const char* name) = 0;
    // Whether a GL context exists (init succeeded and no shutdown since).
    virtual bool isRunning() = 0;
    // Makes the device's context current on the calling thread: the main context on
    // the main thread, the shared second context on any other.
    virtual void makeCurrent() = 0;
};

} // namespace ZDraw
