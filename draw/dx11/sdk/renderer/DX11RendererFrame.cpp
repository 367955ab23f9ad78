// What is where: present with its pacing, occlusion wait and lost-device handling;
// clear; resize; the full-screen switch; the window's messages and the move to another
// monitor.
#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zdrawd3d/DeviceWindow.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZDraw {

namespace {

// The single-precision 0.001 held as a double: time left for the present itself.
constexpr double kPresentMargin = static_cast<double>(0.001f);

bool deviceLost(HRESULT result)
{
    return result == DXGI_ERROR_DEVICE_REMOVED || result == DXGI_ERROR_DEVICE_RESET;
}

} // namespace

ZUtils::Result DX11RendererImpl::present()
{
    // Frames are counted even when the device is closed and nothing is presented.
    ++mFrames;
    if (mClosed) {
        return ZUtils::kFailure;
    }
    const double now = mClock.now();
    const float elapsed = static_cast<float>(now - mLastPresent);
    // The wait fills up the frame interval less the margin: with an interval of 0.0167 and 0.010
    // elapsed, it is 0.0167 - 0.001 - 0.010 = 0.0057. A late frame gives a negative value and does
    // not wait, nor does a sync interval of 0.
    const float wait = static_cast<float>((static_cast<double>(mFrameInterval) - kPresentMargin) - elapsed);
    if (wait > 0.0f && mStates.syncInterval() != 0) {
        mClock.suspendFor(wait);
    }
    // A missing swap chain is treated as a removed device, so the code below makes everything
    // again.
    HRESULT presented = mSwapChain ? mSwapChain->Present(mStates.syncInterval(), 0) : DXGI_ERROR_DEVICE_REMOVED;
    if (mWindow) {
        mWindow->pumpMessages();
    }
    if (presented == DXGI_STATUS_OCCLUDED) {
        // Keep the window and the other tasks running until the window shows again.
        while (mSwapChain && !mClosed) {
            // The test flag shows nothing and just asks whether the window is still occluded. The
            // loop checks the swap chain and mClosed on every turn, because messages handled in
            // between can change both.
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
    ZUtils::Result result = ZUtils::kSuccess;
    // This check follows the occlusion loop because the test present can also report a lost
    // device.
    if (deviceLost(presented)) {
        // A lost device is made again; when that fails the device shuts down and the
        // caller hears of it, so that it can stop instead of presenting into nothing.
        Z_REPORT_DX11(mDevice ? mDevice->GetDeviceRemovedReason() : presented, "Present");
        result = recreateDevice();
    }
    // The clock is read anew, so the frame duration covers the pacing wait, the present and any
    // occlusion or re-creation. The next call measures its elapsed time from this point.
    const double after = mClock.now();
    mStates.setFrameDuration(static_cast<float>(after - mLastPresent));
    mLastPresent = after;
    return result;
}

ZUtils::Result DX11RendererImpl::clear(uint32_t flags)
{
    DX11RenderTarget* current = mTargets.current();
    if (current == nullptr) {
        return ZUtils::kFailure;
    }
    Vec4f color;
    // These starting values are the far depth and a zero stencil; the clear states are then read
    // over them.
    float depth = 1.0f;
    int32_t stencil = 0;
    bool kept = false;
    mStates.get(StateClearColor, 0, color, kept);
    mStates.get(StateClearDepth, 0, depth, kept);
    mStates.get(StateClearStencil, 0, stencil, kept);
    return current->clearTarget(flags, color, depth, static_cast<uint32_t>(stencil));
}

ZUtils::Result DX11RendererImpl::resize(uint32_t width, uint32_t height)
{
    if (!mTargets.defaultIsCurrent()) {
        return ZUtils::kFailure;
    }
    // A size message that repeats the current size ends here, without touching the swap chain.
    if (width == mSwapDesc.BufferDesc.Width && height == mSwapDesc.BufferDesc.Height) {
        return ZUtils::kSuccess;
    }
    if (!mWindow || !mSwapChain) {
        return ZUtils::kFailure;
    }
    // Resizing the window can itself raise a size message; receive ignores it while this flag is
    // set, so resize does not run inside itself.
    mResizing = true;
    // ResizeBuffers needs every reference to the back buffers gone, so they are unbound from the
    // context and then released before the call.
    unbindDefaultTarget();
    mTargets.releaseOwn();
    mWindow->resizeClient(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // The window may end up with another client size than the one asked for, so the buffers take
    // the size read back from it.
    const ZWindow::Rect client = mWindow->window()->clientRect();
    mSwapDesc.BufferDesc.Width = static_cast<UINT>(client.width());
    mSwapDesc.BufferDesc.Height = static_cast<UINT>(client.height());
    const HRESULT resized = mSwapChain->ResizeBuffers(3, mSwapDesc.BufferDesc.Width, mSwapDesc.BufferDesc.Height,
                                                      mSwapDesc.BufferDesc.Format, 0);
    if (FAILED(resized)) {
        Z_REPORT_DX11(resized, "ResizeBuffers");
        keepSwapChainSize(mSwapChain.get(), mSwapDesc);
    }
    // The back buffer objects are made again even after a failed ResizeBuffers, since the earlier
    // ones were released above.
    createBackBufferObjects();
    mResizing = false;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RendererImpl::setFullscreen(bool fullscreen)
{
    if (!mTargets.defaultIsCurrent()) {
        return ZUtils::kFailure;
    }
    // Windowed is the opposite of full screen: a request for true with Windowed at FALSE compares
    // true with true and changes nothing.
    if (fullscreen == !mSwapDesc.Windowed) {
        return ZUtils::kSuccess;
    }
    if (!mWindow || !mSwapChain) {
        return ZUtils::kFailure;
    }
    unbindDefaultTarget();
    mTargets.releaseOwn();
    mSwapDesc.Windowed = !fullscreen;
    mWindow->setFullscreen(fullscreen);
    // DXGI takes a target output only when entering full screen; on the way back to a window it
    // must be null.
    const HRESULT switched = mSwapChain->SetFullscreenState(fullscreen, fullscreen ? mOutput.get() : nullptr);
    if (FAILED(switched)) {
        Z_REPORT_DX11(switched, "setFullscreen");
    }
    const ZWindow::Rect client = mWindow->window()->clientRect();
    mSwapDesc.BufferDesc.Width = static_cast<UINT>(client.width());
    mSwapDesc.BufferDesc.Height = static_cast<UINT>(client.height());
    // The buffers follow the window's new size.
    const HRESULT resized = mSwapChain->ResizeBuffers(0, mSwapDesc.BufferDesc.Width, mSwapDesc.BufferDesc.Height,
                                                      mSwapDesc.BufferDesc.Format, 0);
    if (FAILED(resized)) {
        Z_REPORT_DX11(resized, "ResizeBuffers");
        keepSwapChainSize(mSwapChain.get(), mSwapDesc);
    }
    createBackBufferObjects();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RendererImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (message == nullptr || mClosed) {
        return ZUtils::kSuccess;
    }
    switch (message->getType()) {
    case kMessageSize: {
        if (mResizing) {
            return ZUtils::kSuccess;
        }
        ZUtils::CSymbolManager symbols;
        ZUtils::Ptr<ZMessage::Field> width;
        ZUtils::Ptr<ZMessage::Field> height;
        // A size message without both fields is ignored and answered with success.
        if (ZUtils::failed(message->getField(symbols->lookup("width"), width.put())) ||
            ZUtils::failed(message->getField(symbols->lookup("height"), height.put()))) {
            return ZUtils::kSuccess;
        }
        return resize(static_cast<uint32_t>(width->getInt()), static_cast<uint32_t>(height->getInt()));
    }
    case kMessageMove:
        onMonitorChanged();
        return ZUtils::kSuccess;
    default:
        return ZUtils::kSuccess;
    }
}

void DX11RendererImpl::onMonitorChanged()
{
    if (!mWindow || mWindow->window() == nullptr) {
        return;
    }
    const HMONITOR monitor = MonitorFromWindow(mWindow->window(), MONITOR_DEFAULTTONEAREST);
    if (monitor == mMonitor) {
        return;
    }
    // The new monitor is stored before the adapter choice, because selectAdapter matches adapters
    // against mMonitor.
    mMonitor = monitor;
    // Holding a reference keeps the old adapter alive, so its address cannot be reused by a new
    // one and the pointer comparison below stays valid.
    const ComPtr<IDXGIAdapter> previous = mAdapter;
    chooseDeviceAdapter(true);
    // On the same adapter the device and its resources stay usable, so only the swap chain, its
    // output and the back buffer objects are made anew.
    if (mAdapter.get() == previous.get()) {
        if (!mOutput || !mSwapChain) {
            return;
        }
        unbindDefaultTarget();
        mTargets.releaseOwn();
        mOutput.reset();
        mSwapChain.reset();
        const HRESULT made = mFactory->CreateSwapChain(mDevice.get(), &mSwapDesc, mSwapChain.put());
        // After a failure mSwapChain stays null, which the next present takes for a removed device
        // and answers with a re-creation.
        if (FAILED(made) || !mSwapChain) {
            Z_REPORT_DX11(made, "CreateSwapChain");
            return;
        }
        mSwapChain->GetContainingOutput(mOutput.put());
        createBackBufferObjects();
        return;
    }
    // A device belongs to the adapter it was made on, so a move to another adapter needs a whole
    // new device.
    recreateDevice();
}

} // namespace ZDraw
