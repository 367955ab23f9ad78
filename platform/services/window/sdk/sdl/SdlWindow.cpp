/*
 * Wraps an SDL window and its GL contexts. Position, size and state flags are read from SDL on
 * each call and not cached; the window itself keeps only its GL format and the rectangle to return
 * to from full screen. A context is created from the window's format, made current on a window,
 * and shown by swapBuffers.
 */
#include "sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include "sdl/SdlWindowSystem.h"
#include "sdl/X11WindowWatch.h"

namespace ZWindow {
namespace {

int attribute(SDL_GLattr name)
{
    // Starts at 0, which is what an attribute SDL cannot read counts as.
    int value = 0;
    SDL_GL_GetAttribute(name, &value);
    return value;
}

// The framebuffer of the current context.
GLPixelFormat currentFormat()
{
    // Needs a current context and describes what the driver gave, which may differ from the
    // request: 24 depth bits asked for can come back as 32.
    GLPixelFormat format;
    format.redBits = uint8_t(attribute(SDL_GL_RED_SIZE));
    format.greenBits = uint8_t(attribute(SDL_GL_GREEN_SIZE));
    format.blueBits = uint8_t(attribute(SDL_GL_BLUE_SIZE));
    format.alphaBits = uint8_t(attribute(SDL_GL_ALPHA_SIZE));
    format.depthBits = uint8_t(attribute(SDL_GL_DEPTH_SIZE));
    format.stencilBits = uint8_t(attribute(SDL_GL_STENCIL_SIZE));
    format.doubleBuffer = attribute(SDL_GL_DOUBLEBUFFER) != 0;
    format.stereo = attribute(SDL_GL_STEREO) != 0;
    format.sampleBuffers = uint8_t(attribute(SDL_GL_MULTISAMPLEBUFFERS));
    format.samples = uint8_t(attribute(SDL_GL_MULTISAMPLESAMPLES));
    return format;
}

} // namespace

// SDL keeps these attributes globally and uses them for the next window or context it makes, so
// this must run before that call. The colour, depth and stencil sizes are minimums.
void applyGLAttributes(const GLPixelFormat& format)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_STEREO, format.stereo ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, format.sampleBuffers);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, format.samples);
}

// Takes ownership of the SDL window, which the destructor destroys. The client rectangle is
// remembered for a window that starts in full screen, where setFullscreen never had a windowed one
// to record.
SdlWindow::SdlWindow(SdlWindowSystem& system, SDL_Window* window, const Rect& clientRect,
                     std::optional<GLPixelFormat> glFormat)
    : Window(system, SDL_GetWindowID(window), nullptr), mSdl(system), mWindow(window), mGLFormat(glFormat),
      mWindowedRect(clientRect)
{
    X11WindowWatch::watch(window);
}

SdlWindow::~SdlWindow()
{
    // Must come before SDL_DestroyWindow, after which the handle is no longer valid.
    X11WindowWatch::forget(mWindow);
    SDL_DestroyWindow(mWindow);
}

Rect SdlWindow::clientRect()
{
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    SDL_GetWindowSize(mWindow, &width, &height);
    return Rect::fromSize(x, y, width, height);
}

void SdlWindow::setClientRect(const Rect& rect)
{
    SDL_SetWindowPosition(mWindow, rect.left, rect.top);
    SDL_SetWindowSize(mWindow, rect.width(), rect.height());
}

FrameExtents SdlWindow::frameExtents()
{
    FrameExtents frame;
    // A failed query gives an empty frame and not whatever was partly filled in.
    if (isFullscreen() || SDL_GetWindowBordersSize(mWindow, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        return {};
    return frame;
}

void SdlWindow::setTitle(const std::string& title)
{
    SDL_SetWindowTitle(mWindow, title.c_str());
}

void SdlWindow::setVisible(bool visible)
{
    if (visible)
        SDL_ShowWindow(mWindow);
    else
        SDL_HideWindow(mWindow);
}

bool SdlWindow::isVisible()
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN) != 0;
}

bool SdlWindow::setFullscreen(bool fullscreen)
{
    bool wasFullscreen = isFullscreen();
    // Recorded only on entering, and before the switch: afterwards clientRect would report the
    // full-screen size.
    if (fullscreen && !wasFullscreen)
        mWindowedRect = clientRect();
    // The desktop variant keeps the display's mode and fits the window to it.
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        mSdl.reportSdlError("SDL_SetWindowFullscreen");
        return false;
    }
    // Set explicitly, because SDL may know no earlier size for a window that was created in full
    // screen.
    if (!fullscreen && wasFullscreen)
        setClientRect(mWindowedRect);
    return true;
}

bool SdlWindow::isFullscreen()
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for both kinds of full
    // screen.
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindow::isMinimized()
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlWindow::focus()
{
    // A request that the window manager may delay or refuse, so hasFocus can still be false
    // afterwards.
    SDL_RaiseWindow(mWindow);
}

bool SdlWindow::hasFocus()
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

std::unique_ptr<GLContext> SdlWindow::createGLContext(GLContext* shareWith)
{
    if (!mGLFormat) {
        // No SDL call has failed here, so the error text is set by hand before it is reported.
        SDL_SetError("the window was not made for GL");
        mSdl.reportSdlError("SDL_GL_CreateContext");
        return nullptr;
    }
    // Remembered so that a failed creation can make the earlier context current again.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    // Applied again because another window's format may have been set since this one was made.
    applyGLAttributes(*mGLFormat);
    if (shareWith) {
        // SDL shares with the context current when the new one is made.
        auto* shared = dynamic_cast<SdlGLContext*>(shareWith);
        if (!shared || SDL_GL_MakeCurrent(mWindow, shared->handle()) != 0) {
            mSdl.reportSdlError("SDL_GL_MakeCurrent");
            return nullptr;
        }
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    }
    SDL_GLContext context = SDL_GL_CreateContext(mWindow);
    // The setting is global, so it is cleared whether or not creation worked; otherwise a later
    // context would share with whichever one is current.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context) {
        mSdl.reportSdlError("SDL_GL_CreateContext");
        SDL_GL_MakeCurrent(previousWindow, previousContext);
        return nullptr;
    }
    // SDL leaves the new context current, which currentFormat relies on. It stays current on
    // return, so a caller that needs the earlier one must make it current again.
    return std::make_unique<SdlGLContext>(mSdl, context, currentFormat());
}

bool SdlWindow::swapBuffers()
{
    if (!mGLFormat)
        return false;
    // SDL_GL_SwapWindow returns nothing, so true means only that the swap was requested.
    SDL_GL_SwapWindow(mWindow);
    return true;
}

SdlGLContext::SdlGLContext(SdlWindowSystem& system, SDL_GLContext context, const GLPixelFormat& format)
    : mSdl(system), mContext(context), mFormat(format)
{}

SdlGLContext::~SdlGLContext()
{
    SDL_GL_DeleteContext(mContext);
}

bool SdlGLContext::makeCurrent(Window& window)
{
    // The window may be another than the one the context was made for, but it must be an SDL one;
    // a FakeWindow fails here.
    auto* sdl = dynamic_cast<SdlWindow*>(&window);
    if (!sdl) {
        SDL_SetError("the window is not an SDL window");
        mSdl.reportSdlError("SDL_GL_MakeCurrent");
        return false;
    }
    if (SDL_GL_MakeCurrent(sdl->sdl(), mContext) == 0)
        return true;
    mSdl.reportSdlError("SDL_GL_MakeCurrent");
    return false;
}

} // namespace ZWindow
