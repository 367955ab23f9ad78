#include "zdrawwindow/DrawWindow.h"

#include <algorithm>

#include "zutils/LogSite.h"

namespace ZDraw {
namespace {

using ZWindow::Rect;

// Moves the rectangle into the work area: shifted right or down when it starts before
// it, shifted back and cut at the work area's far edges when it ends beyond them.
Rect fitIntoWorkArea(Rect rect, const Rect& workArea)
{
    if (rect.left < workArea.left) {
        rect.right += workArea.left - rect.left;
        rect.left = workArea.left;
    }
    if (rect.top < workArea.top) {
        rect.bottom += workArea.top - rect.top;
        rect.top = workArea.top;
    }
    if (rect.right > workArea.right) {
        rect.left = std::max(workArea.left, rect.left - (rect.right - workArea.right));
        rect.right = workArea.right;
    }
    if (rect.bottom > workArea.bottom) {
        rect.top = std::max(workArea.top, rect.top - (rect.bottom - workArea.bottom));
        rect.bottom = workArea.bottom;
    }
    return rect;
}

ZWindow::WindowSystem& systemOf(const WindowSetup* setup)
{
    if (setup && setup->window)
        return setup->window->system();
    return ZWindow::windowSystem();
}

} // namespace

DrawWindow::DrawWindow(const WindowSetup* setup, const ZUtils::String& title, int32_t x, int32_t y, int32_t width,
                       int32_t height, bool fullscreen, bool show, const ZWindow::GLPixelFormat* glFormat)
    : mSystem(systemOf(setup)), mFullscreen(fullscreen), mClientRect(Rect::fromSize(x, y, width, height)),
      mReportedRect(mClientRect), mTitle(title)
{
    if (glFormat)
        mGLFormat = *glFormat;
    if (setup) {
        mParent = setup->parent;
        mPumpMessages = setup->pumpMessages != 0;
        mTakeFocus = setup->takeFocus != 0;
        if (setup->window) {
            // Adopted as it is: not moved, not listened to, never destroyed here.
            mWindow = setup->window;
            return;
        }
    }
    create(show);
}

DrawWindow::~DrawWindow()
{
    destroyWindow();
    restoreCursor();
}

void DrawWindow::create(bool show)
{
    ZWindow::WindowParams params;
    params.title = mTitle.utf8();
    params.visible = show;
    params.parent = mParent;
    params.glFormat = mGLFormat ? &*mGLFormat : nullptr;
    if (mParent) {
        // A child window is never full screen.
        mFullscreen = false;
        params.clientRect = Rect::fromSize(0, 0, mClientRect.width(), mClientRect.height());
    } else if (mFullscreen) {
        params.fullscreen = true;
        params.clientRect = mClientRect;
    } else {
        // The frame's top-left corner goes to x, y; then the whole window into the work area.
        ZWindow::FrameExtents frame = mSystem.frameExtents();
        Rect outer = frame.around(mClientRect).movedTo(mClientRect.left, mClientRect.top);
        outer = fitIntoWorkArea(outer, mSystem.workAreaNearest(outer));
        params.clientRect = frame.inside(outer);
        // The first window's frame is not known before a window manager has framed it:
        // the window is fitted again once it is.
        mFitWhenFramed = frame == ZWindow::FrameExtents{};
    }

    mOwned = mSystem.createWindow(params);
    if (!mOwned) {
        Z_LOG_WARNING("draw", "Cannot make the draw window: %s", mSystem.lastError().c_str());
        return;
    }
    mWindow = mOwned.get();
    mOwnsWindow = true;
    mWindow->addListener(this);
    // A full-screen window covers its display: it keeps the asked-for rectangle to
    // return to.
    storeClientRect(mFullscreen ? params.clientRect : clientRectOnScreen());
    if (mFullscreen)
        hideCursor();
    pumpMessages();
}

void DrawWindow::pumpMessages()
{
    if (mPumpMessages)
        mSystem.pumpEvents();
    fitWhenFramed();
}

void DrawWindow::fitWhenFramed()
{
    if (!mFitWhenFramed || !mWindow || mFullscreen)
        return;
    const ZWindow::FrameExtents frame = mWindow->frameExtents();
    if (frame == ZWindow::FrameExtents{})
        return;
    mFitWhenFramed = false;
    const Rect outer = frame.around(clientRectOnScreen());
    const Rect fitted = fitIntoWorkArea(outer, mSystem.workAreaNearest(outer));
    if (fitted == outer)
        return;
    // Reported as a resize by the window system's events, as the user's would be.
    mWindow->setClientRect(frame.inside(fitted));
}

Rect DrawWindow::clientRectOnScreen()
{
    return mWindow ? mWindow->clientRect() : Rect{};
}

bool DrawWindow::setFullscreen(bool fullscreen)
{
    if (mParent)
        return false;
    if (fullscreen != mFullscreen) {
        mFullscreen = fullscreen;
        mInSizeMove = true;
        applyFullscreenStyle();
        mInSizeMove = false;
    }
    return true;
}

void DrawWindow::applyFullscreenStyle()
{
    if (mFullscreen) {
        if (mWindow)
            mWindow->setFullscreen(true);
        hideCursor();
        return;
    }
    restoreCursor();
    if (mWindow) {
        mWindow->setFullscreen(false);
        mWindow->setClientRect(mClientRect);
    }
}

bool DrawWindow::resizeClient(int32_t width, int32_t height)
{
    Rect origin = mFullscreen ? mClientRect : clientRectOnScreen();
    Rect wanted = Rect::fromSize(origin.left, origin.top, width, height);
    storeClientRect(wanted);
    applyClientRect();
    if (mFullscreen) {
        Rect screen = clientRectOnScreen();
        return screen.width() == width && screen.height() == height;
    }
    return mClientRect == wanted;
}

void DrawWindow::applyClientRect()
{
    // A full-screen window keeps covering its display.
    if (mFullscreen)
        return;
    if (mWindow)
        mWindow->setClientRect(mParent ? Rect::fromSize(0, 0, mClientRect.width(), mClientRect.height()) : mClientRect);
    storeClientRect(clientRectOnScreen());
}

void DrawWindow::storeClientRect(const Rect& rect)
{
    mClientRect = rect;
    mReportedRect = rect;
}

void DrawWindow::destroyWindow()
{
    if (!mWindow || !mOwnsWindow)
        return;
    bool topLevel = !mParent;
    mWindow->removeListener(this);
    mOwned.reset();
    mWindow = nullptr;
    restoreCursor();
    // As a top-level window's destruction does, the program is asked to quit (exit code 0).
    if (topLevel && mQuitOnDestroy)
        mSystem.postQuit(0);
    pumpMessages();
}

void DrawWindow::hideCursor()
{
    if (mCursorHidden)
        return;
    mCursorHidden = true;
    mSystem.showCursor(false);
}

void DrawWindow::restoreCursor()
{
    if (!mCursorHidden)
        return;
    mCursorHidden = false;
    mSystem.showCursor(true);
}

} // namespace ZDraw
