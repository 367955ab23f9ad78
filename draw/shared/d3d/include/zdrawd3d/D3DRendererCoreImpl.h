// The member functions of D3DRendererCore. One file of each driver includes this, with
// the driver's classes complete, and instantiates the core once; the others see only
// D3DRendererCore.h.
//
// What is where: construction and destruction; set-up (init, the device with its swap
// chain, the back buffer, the output views), releasing device objects, re-creating the
// device and shutting down; the live-object lists and messages; the frame (present,
// clear, resize, full screen, window messages, the move to another monitor); typed
// states; sampler and texture entries and the light list; the shader stages' draw
// context and buffers; targets and visibility; the creation of objects; the macro
// instantiating the typed states.
#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "zdraw/DeviceMessages.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DModel.h"
#include "zdrawd3d/D3DRendererCore.h"
#include "zdrawd3d/DeviceWindow.h"
#include "zdrawd3d/LightStates.h"
#include "zdrawstates/OwnObject.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsys23.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZDraw {

// A constructor can't return a result, so a failed factory creation is only logged and leaves
// mFactory empty. init tests mFactory and turns that into a failure for the caller.
template <class Api, class Device, class Base>
D3DRendererCore<Api, Device, Base>::D3DRendererCore()
    : mClock(systemFrameClock()), mMessages(ZMessage::CMessageManager())
{
    if (FAILED(CreateDXGIFactory(IID_IDXGIFactory, mFactory.putVoid()))) {
        Z_LOG_ERROR("render", "The correct version of DirectX is not installed");
        return;
    }
    uint32_t taskIndex = 0;
    // Registers the calling thread with the system's multimedia scheduler. The handle is kept
    // because the destructor must hand it back, and Windows wants that done on the same thread.
    mMmTask = AvSetMmThreadCharacteristicsW(u"Games", &taskIndex);
}

// Works both after shutdown and without it. mSubscribed is cleared by shutdown, so the core
// unsubscribes once, and detachObjects finds empty lists if shutdown has already run it.
template <class Api, class Device, class Base>
D3DRendererCore<Api, Device, Base>::~D3DRendererCore()
{
    if (mMmTask != nullptr) {
        AvRevertMmThreadCharacteristics(mMmTask);
    }
    if (mSubscribed && mMessages) {
        mMessages->unsubscribe(mWindow.get(), this);
    }
    // The lists hold plain pointers, and listed objects may outlive the core. They have to be told
    // to let go of it while it still exists.
    detachObjects();
    mStates.releaseObjects();
    mWindow = nullptr;
}

// --- Set-up and shutdown.

// The colour formats init accepts: those drawn as R8G8B8A8_UNORM.
inline constexpr ZUtils::UUID kD3DAcceptedColorFormats[] = {
    ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF3-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF4-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF0-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BEC-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF1-C694-11D8-808F-000102AC7283}"),
};

// Opens the window, describes a swap chain for it and lets initDevice build the rest. The order
// matters: describeSwapChain needs the window, and initDevice needs mSwapDesc. On success the
// window is subscribed to, the states are reset and the first clear is done.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::init(WindowSetup* setup, const char* title, uint32_t width,
                                                        uint32_t height, PixelFormat* colorFormat,
                                                        PixelFormat* depthFormat, bool fullscreen)
{
    mSwapDesc = {};
    // A null colour format skips the check altogether. One that is given must report a class id
    // found in the table above, otherwise init fails before a window is opened.
    if (colorFormat != nullptr) {
        ZUtils::UUID classId;
        if (ZUtils::failed(colorFormat->getClassId(classId)) ||
            std::find(std::begin(kD3DAcceptedColorFormats), std::end(kD3DAcceptedColorFormats), classId) ==
                std::end(kD3DAcceptedColorFormats)) {
            return ZUtils::kFailure;
        }
    }
    // Without a DXGI factory there is nothing to choose an adapter from.
    if (!mFactory || mWindow) {
        // A window that is already set means init has succeeded before, so a second call is
        // refused without touching the running device.
        return ZUtils::kFailure;
    }
    // The colour format is only validated, not kept: the back buffer takes its format from
    // mSwapDesc. The depth format is kept because setupBackBuffer needs it each time the targets
    // are built.
    mColorFormat = nullptr;
    mDepthFormat = depthFormat;
    mWindow = openDeviceWindow(setup, title, width, height, fullscreen, mMonitor,
                               [this](bool matchMonitor) { self().selectAdapter(matchMonitor); });
    if (!mWindow) {
        return ZUtils::kFailure;
    }
    mSwapDesc = describeSwapChain(*mWindow, fullscreen);

    const ZUtils::Result created = initDevice();
    if (ZUtils::failed(created)) {
        // The caller releases this object and may try again at another size: leave
        // nothing behind. The device never ran, so nobody hears of its objects.
        mClosed = true;
        // mClosed has to be set before this call, since releaseDeviceObjects reads it to decide
        // whether to send its message. The window goes last, after the swap chain that presents
        // into it.
        releaseDeviceObjects();
        self().releaseDevice();
        mWindow->destroyWindow();
        mWindow = nullptr;
        return created;
    }
    // Subscribing comes after the device is up, so receive is not called for window messages while
    // the swap chain and targets are half built. A failed subscription does not fail init; it only
    // leaves nothing to unsubscribe later.
    if (mMessages && ZUtils::succeeded(mMessages->subscribe(mWindow.get(), this, 0, 0, &kDrawDeviceChannel))) {
        mSubscribed = true;
    }
    // Set only past the failure path above, which destroys the window as well: a failed attempt
    // should not ask for the quit that goes with the real window's end.
    mWindow->setQuitOnDestroy(true);
    // clear reads its colour, depth and stencil from mStates, so the states are reset first.
    resetDeviceStates();
    clear(kClearAll);
    publishWindow(*mWindow, setup);
    return ZUtils::kSuccess;
}

// Builds everything that depends on the device, from the existing window and mSwapDesc. Both init
// and recreateDevice use it. On failure it returns with whatever was made so far still in place;
// the callers do the releasing.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::initDevice()
{
    if (const ZUtils::Result made = self().createDevice(); ZUtils::failed(made)) {
        return made;
    }
    const HRESULT chain = mFactory->CreateSwapChain(self().device(), &mSwapDesc, mSwapChain.put());
    if (FAILED(chain)) {
        Z_REPORT_D3D(chain, "CreateSwapChain");
        return ZUtils::kFailure;
    }
    if (!mSwapChain) {
        return ZUtils::kFailure;
    }
    // The output is the monitor the chain shows on. setFullscreen switches on it, and
    // onWindowMoved rebuilds the chain only if there is one. The result is not tested, so mOutput
    // may stay empty.
    mSwapChain->GetContainingOutput(mOutput.put());
    mPixelFormats.registerPixelFormats(self().device());
    // With no adapter chosen beforehand, the one the device was really made on is read back.
    // onWindowMoved compares against it to tell whether a new monitor belongs to another adapter.
    if (!mAdapter) {
        ComPtr<IDXGIDevice> dxgi;
        if (SUCCEEDED(self().device()->QueryInterface(IID_IDXGIDevice, dxgi.putVoid())) && dxgi) {
            dxgi->GetAdapter(mAdapter.put());
        }
    }
    if (const ZUtils::Result made = setupBackBuffer(); ZUtils::failed(made)) {
        return made;
    }
    mStates.setDefaultTargetCurrent(true, mTargets.defaultTarget()->countColourAttachments());
    return mTargets.bindDefault();
}

// Wraps buffer 0 of the swap chain as the default target. It runs again after each change of the
// chain or its buffers, and takes size and format from mSwapDesc, so the description must be up to
// date before the call.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setupBackBuffer()
{
    ComPtr<typename Api::Texture2D> texture;
    const HRESULT got = mSwapChain ? mSwapChain->GetBuffer(0, IID_ID3D11Texture2D, texture.putVoid()) : E_FAIL;
    if (FAILED(got) || !texture) {
        Z_REPORT_D3D(got, "GetBuffer");
        return ZUtils::kFailure;
    }
    self().defaultFormats();
    return mTargets.setUp(&self(), texture.get(), mSwapDesc.BufferDesc.Width, mSwapDesc.BufferDesc.Height,
                          mSwapDesc.BufferDesc.Format, mDepthFormat.get());
}

// Makes the target's colour and depth views the device's output. With no issuer to send commands
// through, it leaves the current binding as it is.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::bindRenderTargetViews(Target& target)
{
    typename Api::Issuer* issuer = Api::issuer(&self());
    if (issuer == nullptr) {
        return;
    }
    // All slots start as null, so the loop below can walk the whole array and skip the slots
    // outputViews left alone, whatever count it returned.
    typename Api::RenderTargetView* views[Target::kColorSlots] = {};
    const UINT count = D3DDeviceTargets<Api>::outputViews(target, views);
    for (typename Api::RenderTargetView* view : views) {
        if (view != nullptr) {
            // No stage may read what is about to be drawn into.
            ComPtr<typename Api::DeviceResource> resource;
            // GetResource hands out a counted reference. Declaring the pointer inside the loop
            // drops that reference again before the next view.
            view->GetResource(resource.put());
            self().removeFromStages(resource.get());
        }
    }
    Api::setRenderTargets(issuer, count, views, target.depthView());
}

// Frees what the objects hold on the device but leaves the objects on their lists, so they survive
// recreateDevice. State is cleared first, because bindings in the device context would keep the
// resources alive.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::releaseDeviceObjects()
{
    self().clearState();
    // The loop walks a copy of the list, so an object that calls removeResource while it releases
    // does not upset the iteration. The shader objects get the same treatment.
    for (Resource* object : std::vector<Resource*>(mResources)) {
        object->releaseDeviceObjects();
    }
    for (Resource* object : std::vector<Resource*>(mShaderObjects)) {
        object->releaseDeviceObjects();
    }
    // The views refer to the swap chain's buffer, so they are released before the chain itself.
    releaseBackBufferViews();
    mSwapChain.reset();
    mOutput.reset();
    mStates.releaseObjects();
    // A closed core stays silent here: shutdown has already sent its own message, and a failed
    // init has no listeners.
    if (!mClosed) {
        sendMessage(kMessageDeviceObjectsReleased);
    }
}

// Replaces the device under the same window, at the size and mode in mSwapDesc. If the new device
// can't be made, the core is shut down for good, and the caller gets the failure from initDevice,
// not the success that shutdown returns.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::recreateDevice()
{
    releaseDeviceObjects();
    self().releaseDevice();
    const ZUtils::Result result = initDevice();
    if (ZUtils::succeeded(result)) {
        // A new device starts from the API's default states, so the stored ones have to be sent to
        // it again.
        self().reapplyStates();
        clear(kClearAll);
        return result;
    }
    Z_LOG_ERROR("draw", "initDevice failed, shutting down");
    shutdown();
    return result;
}

// Ends the core's use of the device. The message goes out first, while listeners can still find
// everything in place, and mClosed then keeps it from being sent twice. From there on present
// fails and receive ignores what it gets.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::shutdown()
{
    if (!mClosed) {
        sendMessage(kMessageDeviceShutDown);
    }
    mClosed = true;
    // DXGI does not allow a swap chain to be released in full screen, so the core goes back to
    // windowed mode first. setFullscreen refuses to work unless the default target is current,
    // hence the setRenderTarget before it.
    if (mSwapChain && !mSwapDesc.Windowed) {
        setRenderTarget(mTargets.defaultTarget());
        setFullscreen(false);
    }
    releaseDeviceObjects();
    // Must follow releaseDeviceObjects, which walks the lists that this call empties.
    detachObjects();
    // The device's own targets and buffers and its entries hold objects that hold the
    // device in turn.
    mTargets.forget();
    this->mOverrides.clear();
    mSamplerEntries.clear();
    mTextureEntries.clear();
    mLightList = nullptr;
    forgetShaderState();
    self().releaseDevice();
    if (mSubscribed && mMessages) {
        // Clearing mSubscribed keeps the destructor from unsubscribing a second time. mWindow
        // itself stays set after destroyWindow, so a later init on this core is refused.
        mMessages->unsubscribe(mWindow.get(), this);
        mSubscribed = false;
    }
    if (mWindow) {
        mWindow->destroyWindow();
    }
    return ZUtils::kSuccess;
}

// Cuts the tie from the objects to the core and forgets them. These loops run over the lists
// themselves, not copies, so detachRenderer must not add or remove entries.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::detachObjects()
{
    for (Resource* object : mResources) {
        object->detachRenderer();
    }
    for (Resource* object : mShaderObjects) {
        object->detachRenderer();
    }
    mResources.clear();
    mShaderObjects.clear();
}

// Searches the ordinary resources first, then the shader objects, and stops at the first match. An
// object on neither list, for example after detachObjects, is ignored.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::removeResource(Resource* object)
{
    for (std::vector<Resource*>* list : {&mResources, &mShaderObjects}) {
        auto found = std::find(list->begin(), list->end(), object);
        if (found != list->end()) {
            list->erase(found);
            return;
        }
    }
}

// Sends on the same channel that init subscribes to, with this renderer as the sender. Without a
// message manager or a message object the notice is dropped silently, so no caller may depend on
// its arrival.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::sendMessage(uint32_t kind)
{
    if (!mMessages) {
        return;
    }
    ZMessage::CMessage message;
    if (!message) {
        return;
    }
    message->setType(kind);
    message->setInterfaceId(kDrawDeviceChannel);
    mMessages->send(static_cast<typename Api::RendererInterface*>(&self()), nullptr, message.get());
}

// --- Frame, present and window events.

// The single-precision 0.001 held as a double: time left for the present itself.
inline constexpr double kD3DPresentMargin = static_cast<double>(0.001f);

// Paces the frame, presents it, lets the window handle its messages, waits while the window is
// hidden, and then leaves the outcome to the driver's afterPresent. A closed core still counts the
// frame but does nothing else.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::present()
{
    ++mFrames;
    if (mClosed) {
        return ZUtils::kFailure;
    }
    const double now = mClock.now();
    const float elapsed = static_cast<float>(now - mLastPresent);
    // What is left of the frame interval, less the margin. With an interval of 0.016 and 0.010
    // elapsed, the wait is 0.016 - 0.001 - 0.010 = 0.005; with 0.020 elapsed it is negative and
    // the frame goes out at once. A sync interval of 0 turns the waiting off.
    const float wait = static_cast<float>((static_cast<double>(mFrameInterval) - kD3DPresentMargin) - elapsed);
    if (wait > 0.0f && mStates.syncInterval() != 0) {
        mClock.suspendFor(wait);
    }
    // A missing swap chain is reported as a removed device, so afterPresent deals with both
    // through the same status.
    HRESULT presented = mSwapChain ? mSwapChain->Present(mStates.syncInterval(), 0) : DXGI_ERROR_DEVICE_REMOVED;
    if (mWindow) {
        mWindow->pumpMessages();
    }
    if (presented == DXGI_STATUS_OCCLUDED) {
        // Keep the window and the other tasks running until the window shows again.
        while (mSwapChain && !mClosed) {
            // The test flag asks for the status without showing a frame. Messages pumped in this
            // loop can close the core or drop the swap chain, which is why both are checked again
            // on each round.
            presented = mSwapChain->Present(0, DXGI_PRESENT_TEST);
            if (presented != DXGI_STATUS_OCCLUDED) {
                break;
            }
            if (mWindow) {
                mWindow->pumpMessages();
            }
            mClock.yieldCooperative();
            mClock.yieldProcessor();
        }
    }
    const ZUtils::Result result = self().afterPresent(presented);
    const double after = mClock.now();
    // Measured from the end of one present to the end of the next, so it includes the pacing wait
    // and any time spent hidden. The same time stamp is the starting point for the next frame's
    // pacing.
    mStates.setFrameDuration(static_cast<float>(after - mLastPresent));
    mLastPresent = after;
    return result;
}

// Clears whichever target is current, not necessarily the back buffer, and fails if there is no
// target or no device. The flags select what is cleared; the values come from the clear states at
// index 0.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::clear(uint32_t flags)
{
    Target* current = mTargets.current();
    if (current == nullptr || self().device() == nullptr) {
        return ZUtils::kFailure;
    }
    Vec4f color;
    // Starting values for a get that leaves its argument alone: 1.0 is the far end of the depth
    // range.
    float depth = 1.0f;
    int32_t stencil = 0;
    bool kept = false;
    mStates.get(StateClearColor, 0, color, kept);
    mStates.get(StateClearDepth, 0, depth, kept);
    mStates.get(StateClearStencil, 0, stencil, kept);
    return current->clearTarget(flags, color, depth, static_cast<uint32_t>(stencil));
}

// Reached from callers and, through receive, from the window's size messages. It works only while
// the default target is current, because that target is torn down and built again here. An
// unchanged size succeeds without touching the buffers.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::resize(uint32_t width, uint32_t height)
{
    if (!mTargets.defaultIsCurrent()) {
        return ZUtils::kFailure;
    }
    if (width == mSwapDesc.BufferDesc.Width && height == mSwapDesc.BufferDesc.Height) {
        return ZUtils::kSuccess;
    }
    if (!mWindow || !mSwapChain) {
        return ZUtils::kFailure;
    }
    // Resizing the window can itself produce a size message. While this flag is set receive
    // ignores such messages, so resize is not entered again halfway through.
    mResizing = true;
    // ResizeBuffers fails as long as anything still refers to the old buffers, so the views go
    // first.
    releaseBackBufferViews();
    mWindow->resizeClient(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // The window may not get the size that was asked for. If 1080 rows are requested and the
    // client area ends up with 1017, the buffers are made with 1017.
    takeClientSize();
    resizeBuffers(3);
    setupBackBuffer();
    mResizing = false;
    return ZUtils::kSuccess;
}

// Copies the window's real client size into the swap chain description. The caller must have
// checked mWindow.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::takeClientSize()
{
    const ZWindow::Rect client = mWindow->window()->clientRect();
    mSwapDesc.BufferDesc.Width = static_cast<UINT>(client.width());
    mSwapDesc.BufferDesc.Height = static_cast<UINT>(client.height());
}

// Size and format come from mSwapDesc, so takeClientSize has to run first and the back buffer
// views must be gone. A count of 0 tells DXGI to keep the present number of buffers.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::resizeBuffers(UINT bufferCount)
{
    const HRESULT resized = mSwapChain->ResizeBuffers(bufferCount, mSwapDesc.BufferDesc.Width,
                                                      mSwapDesc.BufferDesc.Height, mSwapDesc.BufferDesc.Format, 0);
    if (FAILED(resized)) {
        Z_REPORT_D3D(resized, "ResizeBuffers");
        keepSwapChainSize(mSwapChain.get(), mSwapDesc);
    }
}

// Switches window and swap chain together, then builds the back buffer again for the new client
// size. Like resize, it needs the default target to be current.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setFullscreen(bool fullscreen)
{
    if (!mTargets.defaultIsCurrent()) {
        return ZUtils::kFailure;
    }
    // Windowed is the opposite of full screen. Asking for full screen when Windowed is already
    // FALSE compares true with true and returns early.
    if (fullscreen == !mSwapDesc.Windowed) {
        return ZUtils::kSuccess;
    }
    if (!mWindow || !mSwapChain) {
        return ZUtils::kFailure;
    }
    releaseBackBufferViews();
    // The description has to follow the mode, since initDevice and onWindowMoved create later swap
    // chains from it.
    mSwapDesc.Windowed = !fullscreen;
    mWindow->setFullscreen(fullscreen);
    // DXGI accepts an output only when entering full screen; on the way back it must be null. A
    // null output on entering leaves the choice of monitor to DXGI.
    const HRESULT switched = mSwapChain->SetFullscreenState(fullscreen, fullscreen ? mOutput.get() : nullptr);
    if (FAILED(switched)) {
        Z_REPORT_D3D(switched, "setFullscreen");
    }
    takeClientSize();
    // Decided per driver at compile time: some need their buffers resized after the switch. The 0
    // keeps the buffer count.
    if constexpr (Api::kResizeBuffersAfterFullScreen) {
        resizeBuffers(0);
    }
    setupBackBuffer();
    return ZUtils::kSuccess;
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::receive(ZMessage::MessageManager*, ZUtils::Unknown*,
                                                           ZMessage::Message* message)
{
    // Messages can still arrive during or after shutdown. They are answered with success and
    // dropped, so nothing is rebuilt on a released device.
    if (message == nullptr || mClosed) {
        return ZUtils::kSuccess;
    }
    switch (message->getType()) {
    case kMessageActivation:
        // On drivers with this trait the result carries an answer, 1 for full screen and 0 for
        // windowed, so the sender must not read it as plain success.
        if constexpr (Api::kActivationAnswersFullScreen) {
            return isFullscreen() ? 1 : 0;
        } else {
            return ZUtils::kSuccess;
        }
    case kMessageSize: {
        // This size message comes from the window change made by resize, which is already handling
        // it.
        if (mResizing) {
            return ZUtils::kSuccess;
        }
        ZUtils::CSymbolManager symbols;
        ZUtils::Ptr<ZMessage::Field> width;
        ZUtils::Ptr<ZMessage::Field> height;
        // A size message lacking either field is ignored, not treated as a size of zero.
        if (ZUtils::failed(message->getField(symbols->lookup("width"), width.put())) ||
            ZUtils::failed(message->getField(symbols->lookup("height"), height.put()))) {
            return ZUtils::kSuccess;
        }
        return resize(static_cast<uint32_t>(width->getInt()), static_cast<uint32_t>(height->getInt()));
    }
    case kMessageMove:
        onWindowMoved();
        return ZUtils::kSuccess;
    default:
        return ZUtils::kSuccess;
    }
}

// Has three outcomes: the same monitor changes nothing, a monitor on another adapter rebuilds the
// whole device, and another monitor on the same adapter only gets a new swap chain.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::onWindowMoved()
{
    if (!mWindow || mWindow->window() == nullptr) {
        return;
    }
    const HMONITOR monitor = MonitorFromWindow(mWindow->window(), MONITOR_DEFAULTTONEAREST);
    if (monitor == mMonitor) {
        return;
    }
    mMonitor = monitor;
    // Holding a reference keeps the old adapter alive across selectAdapter. Otherwise a new
    // adapter could be given the freed one's address and the comparison below would see no change.
    const ComPtr<IDXGIAdapter> previous = mAdapter;
    self().selectAdapter(true);
    if (mAdapter.get() != previous.get()) {
        recreateDevice();
        return;
    }
    if (!mSwapChain || !mOutput) {
        return;
    }
    // Everything that refers to the old chain is let go before its replacement is created for the
    // same window. mSwapDesc carries the size and mode over.
    releaseBackBufferViews();
    mOutput.reset();
    mSwapChain.reset();
    const HRESULT made = mFactory->CreateSwapChain(self().device(), &mSwapDesc, mSwapChain.put());
    if (FAILED(made) || !mSwapChain) {
        Z_REPORT_D3D(made, "CreateSwapChain");
        return;
    }
    mSwapChain->GetContainingOutput(mOutput.put());
    setupBackBuffer();
}

// --- Typed states.

template <class Api, class Device, class Base>
template <class T>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setTyped(uint32_t id, uint32_t index, const T& value)
{
    // The state's id fixes its type. A set with another type is turned away here, before overrides
    // or stored values are touched.
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return setTypedState(id, index, value, this->mOverrides, this->mUserStates, mStates,
                         [this](uint32_t id, uint32_t index, const auto& value) {
                             // mStates is asked first, and kept tells whether the id is one of its
                             // own. If so its result stands, even a failure; if not, the value
                             // goes to the user states.
                             bool kept = false;
                             const ZUtils::Result result = mStates.set(id, index, value, kept);
                             if (kept)
                                 return result;
                             // The test is made at compile time, so the setValue call is not even
                             // instantiated for bool. An unkept bool state is therefore an error,
                             // while an unkept float is stored as a user state.
                             if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                                 return kStateInvalid; // a bool state this device does not keep
                             else
                                 return this->mUserStates.setValue(id, index, value);
                         });
}

template <class Api, class Device, class Base>
template <class T>
ZUtils::Result D3DRendererCore<Api, Device, Base>::getTyped(uint32_t id, uint32_t index, T& value)
{
    // The same type check as in setTyped. After it the sources are tried in a fixed order: values
    // derived from the light list, then mStates, then the user states. A state the lights answer
    // thus wins over a stored one with the same id.
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return getTypedState(id, index, value, this->mUserStates, [this](uint32_t id, uint32_t index, auto& value) {
        // By reference: clang finds `this` unused where no branch calls the lambda.
        auto state = [&](uint32_t state, auto& read) { getTyped(state, 0, read); };
        // Working out a light state can take other states, which the lambda fetches by calling
        // getTyped again at index 0. A light state must not depend on itself, or this would never
        // end.
        if (LightStates(currentLights(), state).read(id, index, value))
            return ZUtils::kSuccess;
        bool kept = false;
        const ZUtils::Result result = mStates.get(id, index, value, kept);
        if (kept)
            return result;
        return this->mUserStates.getValue(id, index, value);
    });
}

// --- Sampler and texture entries, the light list.

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setSampler(uint32_t entry, uint32_t index, Sampler* sampler)
{
    // The sampler has to be of the driver's own class and made by this very core. Anything else is
    // refused before the entry is written, so the earlier sampler stays in place.
    auto* own = asOwn<typename Api::Sampler, typename Api::SamplerIdentity>(sampler);
    if (own == nullptr || own->renderer() != &self()) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setSampler called with foreign sampler",
                                  drawLogCategory());
    }
    mSamplerEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(sampler);
    ZUtils::Ptr<TextureBase> texture;
    // A sampler that carries a texture also sets the texture entry under the same entry and index.
    // One without a texture leaves that entry as it was.
    if (ZUtils::succeeded(sampler->getTexture(texture.put())) && texture) {
        setTexture(entry, index, texture.get());
    }
    return ZUtils::kSuccess;
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setTexture(uint32_t entry, uint32_t index, TextureBase* texture)
{
    if (asOwn<typename Api::TextureBase, typename Api::TextureBase>(texture) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setTexture called with foreign texture",
                                  drawLogCategory());
    }
    // Replaces whatever was stored under this pair. The entry holds the texture until it is
    // replaced or shutdown clears the map.
    mTextureEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
    return ZUtils::kSuccess;
}

template <class Api, class Device, class Base>
typename Api::Sampler* D3DRendererCore<Api, Device, Base>::samplerEntry(uint32_t entry, uint32_t index) const
{
    return ownEntry<typename Api::Sampler, typename Api::SamplerIdentity>(mSamplerEntries, entry, index);
}

template <class Api, class Device, class Base>
typename Api::TextureBase* D3DRendererCore<Api, Device, Base>::textureEntry(uint32_t entry, uint32_t index) const
{
    return ownEntry<typename Api::TextureBase, typename Api::TextureBase>(mTextureEntries, entry, index);
}

// Gives null when no light list is set. getTyped and findBufferEntry pass the result on as it is,
// null included.
template <class Api, class Device, class Base>
typename Api::LightList* D3DRendererCore<Api, Device, Base>::currentLights() const
{
    return mLightList ? asOwn<typename Api::LightList, typename Api::LightList>(mLightList.get()) : nullptr;
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::getLightList(LightList** list)
{
    *list = nullptr;
    if (!mLightList) {
        return ZUtils::kFailure;
    }
    return mLightList->queryInterface(LightList::kIID, reinterpret_cast<void**>(list));
}

// --- Shader stages and their buffers.

template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::setDrawProviders(typename Api::BufferProvider* shader,
                                                          typename Api::Model* model, typename Api::InputBuffer* input,
                                                          uint32_t instance)
{
    mShaderBuffers = shader;
    // Model and program are each stored twice: once as a held ZUtils::Unknown that keeps the
    // object alive, once as a plain typed pointer for quick use. The two must change together, or
    // the plain pointer could outlive its object.
    mCurrentModel = ZUtils::Ptr<ZUtils::Unknown>(static_cast<Model*>(model));
    mModel = model;
    mVertexInput = ZUtils::Ptr<ZUtils::Unknown>(input);
    mInstance = instance;
}

template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::setCurrentProgram(typename Api::Program* program)
{
    mCurrentProgram = ZUtils::Ptr<ZUtils::Unknown>(static_cast<typename Api::ProgramInterface*>(program));
    mProgram = program;
}

// Called by bindRenderTargetViews for each colour resource about to become output. Stages without
// a program are skipped.
template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::removeFromStages(typename Api::DeviceResource* resource)
{
    for (const ZUtils::Ptr<typename Api::ShaderStage>& stage : mStagePrograms) {
        if (stage) {
            stage->unbindObject(&self(), resource);
        }
    }
}

// Offers heldBufferEntry every place a buffer can live: the device's own, the model with its
// instance, the lights, the shader's and the program's. The answer depends on the latest
// setDrawProviders and setCurrentProgram, so those come first in a draw.
template <class Api, class Device, class Base>
CBufferEntry<Api>* D3DRendererCore<Api, Device, Base>::findBufferEntry(D3DBufferDesc* desc)
{
    return heldBufferEntry<Api>(&self(), desc, mDeviceBuffers, mModel, mInstance, currentLights(), mShaderBuffers,
                                mProgram);
}

template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::forgetShaderState()
{
    for (ZUtils::Ptr<typename Api::ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    setDrawProviders(nullptr, nullptr, nullptr, 0);
    setCurrentProgram(nullptr);
    // Assigning a fresh provider drops the device's own buffers. shutdown needs this done before
    // releaseDevice, because those buffers hold the device.
    mDeviceBuffers = typename Api::BufferProvider();
    mLayouts.clear();
}

// --- Targets and visibility.

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setRenderTarget(RenderTarget* target)
{
    const ZUtils::Result result = mTargets.select(&self(), target);
    // Runs whether or not select succeeded and reads the target that is current now, so the states
    // match what is really bound.
    if (Target* current = mTargets.current()) {
        mStates.setDefaultTargetCurrent(current->isDefault(), current->countColourAttachments());
    }
    return result;
}

// True if the box shows in at least one view. A result of 2 settles it at once; other results are
// collected, so views answering 0 and then 1 give true, and all zeros give false. With no views
// the box counts as not visible.
template <class Api, class Device, class Base>
bool D3DRendererCore<Api, Device, Base>::isBoxVisible(const ZMath::Box3f& box)
{
    uint32_t answer = 0;
    const ZMath::Box2f clip(-1.0f, -1.0f, 1.0f, 1.0f);
    for (uint32_t view = 0; view < mStates.views(); ++view) {
        const uint32_t visible = mStates.worldViewProjection(view).visible(box, clip);
        if (visible == 2) {
            return true;
        }
        answer |= visible;
    }
    return answer != 0;
}

// --- Creation.

// Makes an object of the driver's class Made into `out` (kOutOfMemory when it cannot be
// allocated).
template <class Made, class Out, class... Args>
ZUtils::Result makeDeviceObject(Out** out, Args&&... args)
{
    *out = ZUtils::make<Made>(std::forward<Args>(args)...).detach();
    // detach has given up ownership, so the reference in *out now belongs to the caller.
    return *out != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createVertexArray(uint32_t usage, VertexArray** array)
{
    return makeDeviceObject<typename Api::VertexArray>(array, &self(), usage);
}

// The usage argument is accepted but plays no part: the object is made from the renderer alone.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createMultiVertexArray(uint32_t, MultiVertexArray** array)
{
    return makeDeviceObject<typename Api::MultiVertexArray>(array, &self());
}

// Both overloads go through makeDeviceModel and differ only in the kind of vertex source, a multi
// vertex array here and a single one below.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createModel(uint32_t usage, uint32_t primitiveType, bool indexed,
                                                               MultiVertexArray* vertices, Model** model)
{
    return makeDeviceModel<typename Api::Model>(&self(), usage, primitiveType, indexed, vertices, model);
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createModel(uint32_t usage, uint32_t primitiveType, bool indexed,
                                                               VertexArray* vertices, Model** model)
{
    return makeDeviceModel<typename Api::Model>(&self(), usage, primitiveType, indexed, vertices, model);
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createStateBlock(StateBlock** block)
{
    return makeDeviceObject<typename Api::StateBlock>(block, &self());
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createSampler(Sampler** sampler)
{
    return makeDeviceObject<typename Api::Sampler>(sampler, &self());
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createOcclusionQuery(OcclusionQuery** query)
{
    return makeDeviceObject<typename Api::OcclusionQuery>(query, &self());
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createLight(uint32_t kind, Light** light)
{
    return makeDeviceObject<typename Api::Light>(light, &self(), kind);
}

// Only makes the list. It does not become the current one that currentLights and getLightList look
// at.
template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createLightList(LightList** list)
{
    return makeDeviceObject<typename Api::LightListImpl>(list, &self());
}

} // namespace ZDraw

// The typed sets and gets of a driver's core (Core: its D3DRendererCore), made beside
// the core's explicit instantiation (the typed state calls of every other file use them).
#define Z_D3D_TYPED_STATE(Core, T)                                                                                     \
    template ZUtils::Result Core::setTyped<T>(uint32_t, uint32_t, const T&);                                           \
    template ZUtils::Result Core::getTyped<T>(uint32_t, uint32_t, T&);
// The template bodies exist only in this header, so each type used elsewhere needs its set and get
// instantiated here. A new state type needs a line of its own, or calls from other files will not
// link.
#define Z_D3D_TYPED_STATES(Core)                                                                                       \
    Z_D3D_TYPED_STATE(Core, bool)                                                                                      \
    Z_D3D_TYPED_STATE(Core, int32_t)                                                                                   \
    Z_D3D_TYPED_STATE(Core, float)                                                                                     \
    Z_D3D_TYPED_STATE(Core, Vec4f)                                                                                     \
    Z_D3D_TYPED_STATE(Core, Vec4i)                                                                                     \
    Z_D3D_TYPED_STATE(Core, Matrix4f)
