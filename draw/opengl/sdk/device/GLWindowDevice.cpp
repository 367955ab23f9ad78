/*
 * Opens a window with a GL framebuffer, makes two GL contexts for it and runs the window-neutral
 * device on top. Start-up goes from window to main context, shared context, entry points and
 * message subscription, and only then to the base device's own init; a failure from the first
 * context on is undone in failInit. Drawing calls pass through makeCurrent, which picks the
 * context by thread and remembers the main thread's choice in sCurrentContext. Size messages of
 * the window come back through receive and end in resize.
 */
#include "GLWindowDevice.h"

#include "GLFunctions.h"
#include "zmessage/Message.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZDraw {
namespace {

// The samples asked of a multisampled framebuffer.
constexpr uint8_t kSamples = 4;

// The context the devices last made current on this thread: one device's context
// stays current until another device makes its own current. Kept in the static
// thread-local block that the loader reserves for libraries opened later: storage a
// plug-in makes on demand (the general model) is misread by the leak checker at exit,
// whose tracer then crashes.
thread_local ZWindow::GLContext* sCurrentContext __attribute__((tls_model("initial-exec"))) = nullptr;

void addAttributes(ZWindow::GLPixelFormat& framebuffer, PixelFormat* format)
{
    ZUtils::UUID classId{};
    if (format)
        format->getClassId(classId);
    if (classId == kDepth16PixelFormatClass) {
        framebuffer.depthBits = 16;
        framebuffer.stencilBits = 0;
    } else if (classId == kDepth24Stencil8PixelFormatClass) {
        framebuffer.depthBits = 24;
        framebuffer.stencilBits = 8;
    } else {
        framebuffer.redBits = 1;
        framebuffer.greenBits = 1;
        framebuffer.blueBits = 1;
        framebuffer.alphaBits = format && format->hasAlpha() ? 1 : 0;
    }
}

} // namespace

GLWindowDevice::GLWindowDevice() = default;

GLWindowDevice::~GLWindowDevice()
{
    shutdown();
}

ZWindow::GLPixelFormat GLWindowDevice::framebufferFor(PixelFormat* colorFormat, PixelFormat* depthFormat,
                                                      bool multisampled)
{
    ZWindow::GLPixelFormat framebuffer;
    // Zeroed here because addAttributes writes either the depth fields or the colour fields, not
    // both. A colour format without alpha plus the 24-bit depth format gives 1, 1, 1, 0 colour
    // bits and 24 and 8 depth and stencil bits.
    framebuffer.depthBits = 0;
    framebuffer.stencilBits = 0;
    addAttributes(framebuffer, colorFormat);
    addAttributes(framebuffer, depthFormat);
    framebuffer.doubleBuffer = true;
    framebuffer.stereo = false;
    framebuffer.sampleBuffers = multisampled ? 1 : 0;
    framebuffer.samples = multisampled ? kSamples : 0;
    return framebuffer;
}

ZUtils::Result GLWindowDevice::init(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
                                    PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen)
{
    // A second init keeps the window, contexts and subscription and only has the base device set
    // its state up again.
    if (mWindow)
        return OGLDevice::init(setup, title, width, height, colorFormat, depthFormat, fullscreen);
    ZUtils::Ptr<PixelFormat> color =
        colorFormat ? ZUtils::Ptr<PixelFormat>(colorFormat) : ZUtils::Ptr<PixelFormat>(kRGB8PixelFormatClass);
    ZUtils::Ptr<PixelFormat> depth = depthFormat ? ZUtils::Ptr<PixelFormat>(depthFormat)
                                                 : ZUtils::Ptr<PixelFormat>(kDepth24Stencil8PixelFormatClass);
    // Multisampled where the system has such a framebuffer (unless the set-up record
    // asks for none), else without.
    const bool multisampled = !setup || setup->multisample != 0;
    bool opened =
        openWindow(setup, title, width, height, fullscreen, framebufferFor(color.get(), depth.get(), multisampled));
    // The framebuffer is given to the window when it is made, so trying without samples takes a
    // new window. A null mWindow means the window object itself could not be made, which fewer
    // samples would not change.
    if (!opened && multisampled && mWindow) {
        closeWindow();
        opened = openWindow(setup, title, width, height, fullscreen, framebufferFor(color.get(), depth.get(), false));
    }
    if (!opened) {
        // Three ways to get here: no window object, an object without a native window, or a window
        // for which no main context could be made. Only the last has a system error worth passing
        // on.
        if (!mWindow)
            return kOutOfMemory;
        if (!mWindow->window())
            return failInit("no window");
        Z_LOG_ERROR("draw", "OpenGL: ChoosePixelFormat failed in back buffer create");
        return failInit(mWindow->window()->system().lastError().c_str());
    }
    const ZWindow::GLPixelFormat got = mMainContext->format();
    // The three channels are added up: 8 + 8 + 8 = 24 passes, while 3 + 3 + 2 = 8 is refused.
    if (got.redBits + got.greenBits + got.blueBits <= 8)
        return failInit("a display of 8 or fewer bits a pixel");
    // Other threads draw through a second context that shares the main one's objects.
    mSecondContext = mWindow->window()->createGLContext(mMainContext.get());
    // The device still starts without it; makeCurrent then does nothing on threads other than the
    // main one.
    if (!mSecondContext)
        Z_LOG_WARNING("draw", "OpenGL: no shared context for other threads: %s",
                      mWindow->window()->system().lastError().c_str());
    // Cleared before the switch, so that if it fails the cache names no context and a later
    // makeCurrent does not skip its work.
    sCurrentContext = nullptr;
    mMainThread = std::this_thread::get_id();
    if (!mMainContext->makeCurrent(*mWindow->window()))
        return failInit(mWindow->window()->system().lastError().c_str());
    sCurrentContext = mMainContext.get();

    // Needs the context made current above: GL answers glGetString only with a current context.
    loadEntryPoints();
    if (!gl.glClear || !gl.glMatrixMode)
        return failInit("no OpenGL entry points");
    setInitialGLState();
    mWindow->window()->system().setSwapInterval(1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mWindow->window()->swapBuffers();

    // Only this window's messages act on this device.
    if (mMessages && ZUtils::succeeded(mMessages->subscribe(mWindow.get(), static_cast<ZMessage::Receiver*>(this), 0, 0,
                                                            &kDrawDeviceChannel)))
        mSubscribed = true;
    // The set-up record is filled before the base init, from the window that was really opened,
    // which may be the second one without samples.
    if (setup) {
        setup->window = mWindow->window();
        setup->parent = mWindow->parent();
        setup->pumpMessages = mWindow->pumpsMessages() ? 1 : 0;
    }
    // Gets the formats with the defaults already filled in, so the back buffer describes the same
    // formats the window was asked for.
    ZUtils::Result result = OGLDevice::init(setup, title, width, height, color.get(), depth.get(), fullscreen);
    if (ZUtils::failed(result))
        return failInit("the device state could not be made");
    mWindow->setQuitOnDestroy(true);
    return ZUtils::kSuccess;
}

bool GLWindowDevice::openWindow(WindowSetup* setup, const char* title, uint32_t width, uint32_t height, bool fullscreen,
                                const ZWindow::GLPixelFormat& framebuffer)
{
    mWindow = ZUtils::make<DrawWindow>(setup, title ? title : "", 0, 0, int32_t(width), int32_t(height), fullscreen,
                                       true, &framebuffer);
    if (!mWindow)
        return false;
    // Until the device runs, its window is not the program's window.
    mWindow->setQuitOnDestroy(false);
    if (!mWindow->window())
        return false;
    // Null: this context shares objects with no other; the second context is later made to share
    // with this one.
    mMainContext = mWindow->window()->createGLContext(nullptr);
    return mMainContext != nullptr;
}

void GLWindowDevice::closeWindow()
{
    releaseContexts();
    mWindow->destroyWindow();
    mWindow = nullptr;
}

ZUtils::Result GLWindowDevice::failInit(const char* reason)
{
    Z_LOG_WARNING("draw", "OpenGL device not started: %s", reason ? reason : "");
    // Done while mWindow is still set, since the subscription is identified by the window and this
    // receiver.
    if (mSubscribed && mMessages)
        mMessages->unsubscribe(mWindow.get(), static_cast<ZMessage::Receiver*>(this));
    mSubscribed = false;
    releaseContexts();
    if (mWindow) {
        mWindow->setQuitOnDestroy(false);
        mWindow->destroyWindow();
        mWindow = nullptr;
    }
    return ZUtils::kFailure;
}

void GLWindowDevice::releaseContexts()
{
    // Must come before the contexts are deleted. A later context could get the same address, and
    // makeCurrent would then take it for the current one and skip the switch.
    if (sCurrentContext == mMainContext.get() || sCurrentContext == mSecondContext.get())
        sCurrentContext = nullptr;
    mSecondContext.reset();
    mMainContext.reset();
}

ZUtils::Result GLWindowDevice::shutdown()
{
    // The base shutdown lets go of GL resources, which needs their context current. The destructor
    // calls shutdown too, so each step also copes with a device already shut down or never
    // started.
    if (mMainContext)
        makeCurrent();
    OGLDevice::shutdown();
    if (mSubscribed && mMessages)
        mMessages->unsubscribe(mWindow.get(), static_cast<ZMessage::Receiver*>(this));
    mSubscribed = false;
    releaseContexts();
    if (mWindow) {
        mWindow->destroyWindow();
        mWindow = nullptr;
    }
    return ZUtils::kSuccess;
}

void GLWindowDevice::makeCurrent()
{
    if (!mWindow || !mWindow->window())
        return;
    if (std::this_thread::get_id() == mMainThread) {
        // The cache changes only when the switch succeeds, so a failed switch is tried again on
        // the next call.
        if (sCurrentContext != mMainContext.get() && mMainContext && mMainContext->makeCurrent(*mWindow->window()))
            sCurrentContext = mMainContext.get();
        return;
    }
    // The cache is the main thread's: another thread sets its context every time.
    if (mSecondContext)
        mSecondContext->makeCurrent(*mWindow->window());
}

void* GLWindowDevice::getProcAddress(const char* name)
{
    // Before the window exists, or after it is gone, names are looked up through the global window
    // system.
    ZWindow::WindowSystem& system =
        mWindow && mWindow->window() ? mWindow->window()->system() : ZWindow::windowSystem();
    return system.glProcAddress(name);
}

ZUtils::Result GLWindowDevice::visitWindow(NativeWindowVisitor visitor, void* argument)
{
    if (!visitor)
        return ZUtils::kInvalidData;
    // The visitor is called even without a window and then gets null, so it has to cope with that.
    return visitor(mWindow ? mWindow->window() : nullptr, argument);
}

ZUtils::Result GLWindowDevice::visitWindowCallback(NativeWindowCallback* callback)
{
    if (!callback)
        return ZUtils::kInvalidData;
    return callback->visit(mWindow ? mWindow->window() : nullptr);
}

ZUtils::Result GLWindowDevice::present()
{
    // A running device has a main context, and that is released before mWindow is dropped, so
    // mWindow is used below without a test.
    if (!isRunning())
        return ZUtils::kFalse;
    makeCurrent();
    // A window destroyed under the device has nothing to swap.
    if (!mWindow->window() || !mWindow->window()->swapBuffers())
        return ZUtils::kFalse;
    // Messages are handled after the swap, so a size change seen here takes effect from the next
    // frame.
    mWindow->pumpMessages();
    return OGLDevice::present();
}

ZUtils::Result GLWindowDevice::resize(uint32_t width, uint32_t height)
{
    // The base device takes the new extent only once the window has accepted it, which keeps the
    // viewport in step with the client area.
    if (mWindow && mWindow->resizeClient(int32_t(width), int32_t(height)))
        OGLDevice::resize(width, height);
    return ZUtils::kSuccess;
}

bool GLWindowDevice::isFullscreen()
{
    return mWindow && mWindow->isFullscreen();
}

ZUtils::Result GLWindowDevice::setFullscreen(bool fullscreen)
{
    if (!mWindow || !mWindow->setFullscreen(fullscreen))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result GLWindowDevice::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message)
{
    // The subscription names this device's window; the sender is checked as well.
    if (!message || !mWindow || sender != static_cast<ZUtils::Unknown*>(mWindow.get()) ||
        message->getType() != kMessageSize)
        return ZUtils::kFalse;
    ZUtils::CSymbolManager symbols;
    ZUtils::Ptr<ZMessage::Field> width;
    ZUtils::Ptr<ZMessage::Field> height;
    if (!symbols || ZUtils::failed(message->getField(symbols->lookup("width"), width.put())) ||
        ZUtils::failed(message->getField(symbols->lookup("height"), height.put())))
        return ZUtils::kFalse;
    const int32_t w = width->getInt();
    const int32_t h = height->getInt();
    // An empty size, such as 0 x 0, leaves the last extent in place. The test also has to come
    // before the casts, where -1 would turn into 4294967295.
    if (w <= 0 || h <= 0)
        return ZUtils::kFalse;
    return resize(uint32_t(w), uint32_t(h));
}

namespace {

// Installed while the library is loaded: every request makes a new device.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<GLWindowDevice>> sGLRendererClass(
    kGLRendererClass, "ZDraw::CGLRenderer", "OGL display driver", "zdrawopengl", 10);

} // namespace

} // namespace ZDraw
