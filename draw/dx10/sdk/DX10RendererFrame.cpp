// What is where: present with its pacing and occlusion wait; clear; resize; the
// full-screen switch; the window's messages and the move to another monitor.
#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/DeviceWindow.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zutils/Symbol.h"

namespace ZDraw {

namespace {

// The single-precision 0.001 held as a double: time left for the present itself.
constexpr double kPresentMargin = static_cast<double>(0.001f);

} // namespace

// Paces the frame, presents it, then lets the window handle its messages. The frame is counted
// before the closed test, so calls on a closed device count too. The swap chain's answer only
// decides whether to wait for an occluded window: an open device answers kSuccess whatever Present
// returned.
ZUtils::Result DX10RendererImpl::present()
{
    ++mFrames;
    if (mClosed) {
        return ZUtils::kFailure;
    }
    const double now = mClock.now();
    const float elapsed = static_cast<float>(now - mLastPresent);
    // With an interval of 0.0167 s and 0.010 s already gone, the wait is 0.0167 - 0.001 - 0.010 =
    // 0.0057 s. After 0.016 s it is negative and nothing is slept. A sync interval of 0 turns the
    // pacing off.
    const float wait = static_cast<float>((static_cast<double>(mFrameInterval) - kPresentMargin) - elapsed);
    if (wait > 0.0f && mStates.syncInterval() != 0) {
        mClock.suspendFor(wait);
    }
    HRESULT presented = mSwapChain ? mSwapChain->Present(mStates.syncInterval(), 0) : DXGI_ERROR_DEVICE_REMOVED;
    // Handling messages can run code that closes the device or drops the swap chain, which is why
    // the loop below tests both again on each round.
    if (mWindow) {
        mWindow->pumpMessages();
    }
    if (presented == DXGI_STATUS_OCCLUDED) {
        // Keep the window and the other tasks running until the window shows again.
        while (mSwapChain && !mClosed && mSwapChain->Present(0, DXGI_PRESENT_TEST) != S_OK) {
            if (mWindow) {
                mWindow->pumpMessages();
            }
            mClock.yieldCooperative();
            mClock.yieldProcessor();
        }
    }
    // Taken after the occlusion wait, so the frame duration includes it, and the next frame is
    // paced from this moment.
    const double after = mClock.now();
    mStates.setFrameDuration(static_cast<float>(after - mLastPresent));
    mLastPresent = after;
    return ZUtils::kSuccess;
}

// Clears whichever target is current with the colour, depth and stencil held in the states; flags
// go to the target unchanged. Without a device or a current target it fails.
ZUtils::Result DX10RendererImpl::clear(uint32_t flags)
{
    if (!mDevice) {
        return ZUtils::kFailure;
    }
    Vec4f color;
    float depth = 1.0f;
    int32_t stencil = 0;
    bool kept = false;
    mStates.get(StateClearColor, 0, color, kept);
    mStates.get(StateClearDepth, 0, depth, kept);
    mStates.get(StateClearStencil, 0, stencil, kept);
    DX10RenderTarget* current = mTargets.current();
    return current != nullptr ? current->clearTarget(flags, color, depth, static_cast<uint32_t>(stencil))
                              : ZUtils::kFailure;
}

// Sizes the window first and the buffers after it, and only while the default target is current.
// An unchanged size returns before the window and swap chain are needed.
ZUtils::Result DX10RendererImpl::resize(uint32_t width, uint32_t height)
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
    // Sizing the window can send a size message back to receive(), which would enter resize()
    // again with the views already released. The flag makes receive() ignore it and must stay set
    // until the back buffer is set up.
    mResizing = true;
    // ResizeBuffers fails while anything still refers to the old buffers, so their views go first.
    releaseBackBufferViews();
    mWindow->resizeClient(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // The window may not get the size asked for, so the buffers follow the client area it really
    // has.
    const ZWindow::Rect client = mWindow->window()->clientRect();
    mSwapDesc.BufferDesc.Width = static_cast<UINT>(client.width());
    mSwapDesc.BufferDesc.Height = static_cast<UINT>(client.height());
    const HRESULT resized = mSwapChain->ResizeBuffers(3, mSwapDesc.BufferDesc.Width, mSwapDesc.BufferDesc.Height,
                                                      DXGI_FORMAT_R8G8B8A8_UNORM, 0);
    if (FAILED(resized)) {
        Z_REPORT_D3D(resized, "ResizeBuffers");
        // The buffers keep the size the swap chain has.
        keepSwapChainSize(mSwapChain.get(), mSwapDesc);
    }
    setupBackBuffer();
    mResizing = false;
    return ZUtils::kSuccess;
}

ZUtils::Result DX10RendererImpl::setFullscreen(bool fullscreen)
{
    if (!mTargets.defaultIsCurrent()) {
        return ZUtils::kFailure;
    }
    // Windowed is the opposite of fullscreen: with Windowed true, a request for false compares
    // false == false and there is nothing to do.
    if (fullscreen == !mSwapDesc.Windowed) {
        return ZUtils::kSuccess;
    }
    if (!mWindow || !mSwapChain) {
        return ZUtils::kFailure;
    }
    releaseBackBufferViews();
    mSwapDesc.Windowed = !fullscreen;
    mWindow->setFullscreen(fullscreen);
    // DXGI takes an output only when entering full screen; on leaving, the target must be null.
    const HRESULT switched = mSwapChain->SetFullscreenState(fullscreen, fullscreen ? mOutput.get() : nullptr);
    if (FAILED(switched)) {
        Z_REPORT_D3D(switched, "setFullscreen");
    }
    const ZWindow::Rect client = mWindow->window()->clientRect();
    mSwapDesc.BufferDesc.Width = static_cast<UINT>(client.width());
    mSwapDesc.BufferDesc.Height = static_cast<UINT>(client.height());
    setupBackBuffer();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10RendererImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (message == nullptr || mClosed) {
        return ZUtils::kSuccess;
    }
    switch (message->getType()) {
    case kMessageActivation:
        // The answer here is a flag, 1 in full screen and 0 in a window, not a result code.
        return isFullscreen() ? 1 : 0;
    case kMessageSize: {
        if (mResizing) {
            return ZUtils::kSuccess;
        }
        ZUtils::CSymbolManager symbols;
        ZUtils::Ptr<ZMessage::Field> width;
        ZUtils::Ptr<ZMessage::Field> height;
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

// Does nothing until the window's nearest monitor changes. A different adapter then needs a new
// device; the same adapter only needs a new swap chain and output.
void DX10RendererImpl::onWindowMoved()
{
    if (!mWindow || mWindow->window() == nullptr) {
        return;
    }
    const HMONITOR monitor = MonitorFromWindow(mWindow->window(), MONITOR_DEFAULTTONEAREST);
    if (monitor == mMonitor) {
        return;
    }
    mMonitor = monitor;
    // This reference keeps the old adapter alive during the choice, so its address cannot be
    // reused and the comparison below stays valid.
    const ComPtr<IDXGIAdapter> previous = mAdapter;
    chooseAdapter(mFactory.get(), mAdapter, mMonitor, true, [](IDXGIAdapter*) { return true; });
    if (mAdapter.get() != previous.get()) {
        recreateDevice();
        return;
    }
    if (!mSwapChain || !mOutput) {
        return;
    }
    releaseBackBufferViews();
    mOutput.reset();
    mSwapChain.reset();
    // mSwapDesc still holds the current size and windowed flag, so the new chain takes them over.
    // If this fails, mSwapChain stays null and present() uses DXGI_ERROR_DEVICE_REMOVED in place
    // of a Present result.
    const HRESULT made = mFactory->CreateSwapChain(mDevice.get(), &mSwapDesc, mSwapChain.put());
    if (FAILED(made) || !mSwapChain) {
        Z_REPORT_D3D(made, "CreateSwapChain");
        return;
    }
    // setFullscreen() hands this output to DXGI, so it has to belong to the new chain.
    mSwapChain->GetContainingOutput(mOutput.put());
    setupBackBuffer();
}

} // namespace ZDraw
