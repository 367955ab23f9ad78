// The recording DXGI: the factory, adapters whose outputs are the window layer's
// displays, swap chains with a back buffer in CPU memory, and the monitor functions.
#include <algorithm>
#include <cstdint>

#include "RecordingObjects.h"
#include "zwindow/WindowSystem.h"

namespace ZD3D11 {
namespace {

// Plays the DXGI side on top of the window layer: a factory lists adapters, an adapter lists
// outputs, and an output is a display index looked up in the current display list. The factory
// also makes swap chains; each holds its device, owns one back buffer and keeps the record that
// recordOf returns. Presenting, resizing and switching fullscreen report the device's removal.
// Objects are reference counted, and the creation reference of a new one is either passed to the
// caller or released here. The monitor functions use the same display indices, packed into
// handles.
HMONITOR monitorOf(int display)
{
    // Shifted by one so that display 0 does not become a null handle: display 0 gives 1, display 1
    // gives 2.
    return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(display + 1));
}

// Reverses monitorOf. A null handle gives -1, which GetMonitorInfoW rejects with its range check.
int displayOf(HMONITOR monitor)
{
    return static_cast<int>(reinterpret_cast<uintptr_t>(monitor)) - 1;
}

RECT toRect(const ZWindow::Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

int displayOfWindow(HWND window)
{
    // Without a window there is no rectangle to place; callers take a negative index as no
    // display.
    if (window == nullptr) {
        return -1;
    }
    return ZWindow::windowSystem().displayNearest(window->clientRect());
}

class RecordingOutput : public Counted<IDXGIOutput> {
public:
    explicit RecordingOutput(int display) : mDisplay(display) {}
    HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) override
    {
        // The list is fetched on each call and the index checked against it, so an output that
        // outlives its display answers not found instead of reading past the end.
        const std::vector<ZWindow::Display> displays = ZWindow::windowSystem().displays();
        if (mDisplay < 0 || mDisplay >= static_cast<int>(displays.size())) {
            return DXGI_ERROR_NOT_FOUND;
        }
        desc->DesktopCoordinates = toRect(displays[mDisplay].bounds);
        desc->AttachedToDesktop = true;
        desc->Monitor = monitorOf(mDisplay);
        return S_OK;
    }
    int display() const { return mDisplay; }

protected:
    bool answers(REFIID iid) override { return iid == IID_IDXGIOutput; }

private:
    int mDisplay;
};

// An adapter is a list of display indices. The index given to EnumOutputs is a position in that
// list, not a display: with displays {2, 0}, output 0 is display 2. Each call makes a new output
// object, so outputs are to be compared by their description and not by pointer.
class RecordingAdapter : public Counted<IDXGIAdapter> {
public:
    explicit RecordingAdapter(std::vector<int> displays) : mDisplays(std::move(displays)) {}
    HRESULT EnumOutputs(UINT index, IDXGIOutput** output) override
    {
        *output = nullptr;
        if (index >= mDisplays.size()) {
            return DXGI_ERROR_NOT_FOUND;
        }
        *output = new RecordingOutput(mDisplays[index]);
        return S_OK;
    }
    bool hasDisplay(int display) const
    {
        return std::find(mDisplays.begin(), mDisplays.end(), display) != mDisplays.end();
    }

protected:
    bool answers(REFIID iid) override { return iid == IID_IDXGIAdapter; }

private:
    std::vector<int> mDisplays;
};

std::vector<int> allDisplays()
{
    std::vector<int> displays;
    const size_t count = ZWindow::windowSystem().displays().size();
    for (size_t index = 0; index < count; ++index) {
        displays.push_back(static_cast<int>(index));
    }
    return displays;
}

class RecordingSwapChain : public Counted<IDXGISwapChain> {
public:
    // Only stores the description. The back buffer comes from makeBuffer, which can fail, so it
    // has to be called and its result checked before the chain is handed out.
    RecordingSwapChain(RecordingDevice* device, const DXGI_SWAP_CHAIN_DESC& desc) : mDevice(device)
    {
        mRecord.desc = desc;
        mRecord.fullscreen = !desc.Windowed;
    }
    ~RecordingSwapChain() override
    {
        if (mBuffer != nullptr) {
            mBuffer->Release();
        }
    }

    // Builds a single-level, single-sample texture from the recorded description, so mRecord.desc
    // must already hold the wanted size and format. It makes the texture directly and not through
    // CreateTexture2D, so back buffers do not use up the failResourceAt countdown.
    HRESULT makeBuffer()
    {
        D3D11_TEXTURE2D_DESC desc{};
        desc.Width = mRecord.desc.BufferDesc.Width;
        desc.Height = mRecord.desc.BufferDesc.Height;
        desc.MipLevels = 1;
        desc.ArraySize = 1;
        desc.Format = mRecord.desc.BufferDesc.Format;
        desc.SampleDesc = {1, 0};
        desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
        ID3D11Texture2D* texture = nullptr;
        bool blocks = false;
        if (desc.Width == 0 || desc.Height == 0 || formatBytes(desc.Format, blocks) == 0) {
            return E_INVALIDARG;
        }
        texture = new RecordingTexture(mDevice.get(), desc);
        // The old buffer goes only after the new one exists; on the failing path above it stays in
        // place, which ResizeBuffers relies on.
        if (mBuffer != nullptr) {
            mBuffer->Release();
        }
        mBuffer = static_cast<RecordingTexture*>(texture);
        return S_OK;
    }

    HRESULT Present(UINT syncInterval, UINT flags) override
    {
        HRESULT result = mDevice->GetDeviceRemovedReason();
        // A removed device takes precedence and leaves the count of occluded presents untouched.
        // DXGI_STATUS_OCCLUDED is a success code, so callers that test only with FAILED will not
        // notice it.
        if (SUCCEEDED(result) && controls().occludedPresents > 0) {
            --controls().occludedPresents;
            result = DXGI_STATUS_OCCLUDED;
        }
        // Failed and occluded presents are recorded as well, together with their result.
        mRecord.presents.push_back({syncInterval, flags, result});
        return result;
    }
    HRESULT GetBuffer(UINT buffer, REFIID iid, void** surface) override
    {
        *surface = nullptr;
        // Buffer 0 is the only one that exists, whatever BufferCount says.
        if (buffer != 0 || mBuffer == nullptr) {
            return DXGI_ERROR_INVALID_CALL;
        }
        return mBuffer->QueryInterface(iid, surface);
    }
    HRESULT SetFullscreenState(BOOL fullscreen, IDXGIOutput*) override
    {
        if (FAILED(mDevice->GetDeviceRemovedReason())) {
            return mDevice->GetDeviceRemovedReason();
        }
        mRecord.fullscreen = fullscreen;
        // Windowed in the description and the fullscreen flag are kept as opposites, as the
        // constructor sets them up; change them together.
        mRecord.desc.Windowed = !fullscreen;
        return S_OK;
    }
    HRESULT GetFullscreenState(BOOL* fullscreen, IDXGIOutput** target) override
    {
        if (fullscreen != nullptr) {
            *fullscreen = mRecord.fullscreen;
        }
        if (target != nullptr) {
            *target = nullptr;
        }
        return S_OK;
    }
    HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc) override
    {
        *desc = mRecord.desc;
        return S_OK;
    }
    // Works on a copy of the description, so that a refused request leaves the chain as it was.
    HRESULT ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT flags) override
    {
        if (FAILED(mDevice->GetDeviceRemovedReason())) {
            return mDevice->GetDeviceRemovedReason();
        }
        // One reference is the chain's own. Any further one, from GetBuffer for instance, blocks
        // the resize until the caller releases it.
        if (mBuffer != nullptr && mBuffer->references() > 1) {
            return DXGI_ERROR_INVALID_CALL; // the buffer is still referenced
        }
        DXGI_SWAP_CHAIN_DESC desc = mRecord.desc;
        // Each zero side is filled from the window's client area on its own: 0 x 600 on an 800 x
        // 500 client area gives 800 x 600.
        if (width == 0 || height == 0) {
            const ZWindow::Rect client = desc.OutputWindow->clientRect();
            width = width == 0 ? static_cast<UINT>(client.width()) : width;
            height = height == 0 ? static_cast<UINT>(client.height()) : height;
        }
        desc.BufferDesc.Width = width;
        desc.BufferDesc.Height = height;
        // An unknown format and a count of zero keep the present values, whereas the flags are
        // always replaced.
        if (format != DXGI_FORMAT_UNKNOWN) {
            desc.BufferDesc.Format = format;
        }
        if (count != 0) {
            desc.BufferCount = count;
        }
        desc.Flags = flags;
        const DXGI_SWAP_CHAIN_DESC previous = mRecord.desc;
        // makeBuffer reads the recorded description, so the new one is put in place first and the
        // previous one restored on failure. Only successful resizes are counted.
        mRecord.desc = desc;
        const HRESULT made = makeBuffer();
        if (FAILED(made)) {
            mRecord.desc = previous;
            return made;
        }
        ++mRecord.resizes;
        return S_OK;
    }
    HRESULT GetContainingOutput(IDXGIOutput** output) override
    {
        *output = nullptr;
        const int display = displayOfWindow(mRecord.desc.OutputWindow);
        auto* adapter = static_cast<RecordingAdapter*>(mDevice->adapter());
        // The window may stand on a display that belongs to another adapter; this adapter then has
        // no output to name.
        if (display < 0 || adapter == nullptr || !adapter->hasDisplay(display)) {
            return DXGI_ERROR_NOT_FOUND;
        }
        *output = new RecordingOutput(display);
        return S_OK;
    }

    SwapChainRecord& record() { return mRecord; }

protected:
    bool answers(REFIID iid) override { return iid == IID_IDXGISwapChain; }

private:
    Held<RecordingDevice> mDevice;
    RecordingTexture* mBuffer = nullptr;
    SwapChainRecord mRecord;
};

class RecordingFactory : public Counted<IDXGIFactory> {
public:
    // The same adapter object for the same index, as long as the factory lives.
    HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) override
    {
        *adapter = nullptr;
        if (!recordingEnabled()) {
            return DXGI_ERROR_NOT_FOUND;
        }
        // The list is built once, on the first call made while recording is enabled. Later changes
        // to controls().adapters do not reach this factory.
        if (mAdapters.empty()) {
            const std::vector<std::vector<int>>& wanted = controls().adapters;
            // With no adapters configured there is one that has every display. Otherwise each
            // inner list makes one adapter: {{0}, {1}} gives two with one output each, and an
            // empty inner list gives an adapter without outputs.
            if (wanted.empty()) {
                mAdapters.emplace_back(new RecordingAdapter(allDisplays()));
            }
            for (const std::vector<int>& displays : wanted) {
                mAdapters.emplace_back(new RecordingAdapter(displays));
            }
            for (Held<RecordingAdapter>& made : mAdapters) {
                made->Release(); // the creation reference; Held keeps its own
            }
        }
        if (index >= mAdapters.size()) {
            return DXGI_ERROR_NOT_FOUND;
        }
        *adapter = mAdapters[index].get();
        (*adapter)->AddRef();
        return S_OK;
    }

    HRESULT CreateSwapChain(IUnknown* device, DXGI_SWAP_CHAIN_DESC* desc, IDXGISwapChain** swapChain) override
    {
        *swapChain = nullptr;
        // QueryInterface adds a reference to the device, which is released at the end of the
        // method on success and failure alike. The chain keeps its own through Held.
        ID3D11Device* d3d = nullptr;
        if (device == nullptr || desc == nullptr || desc->OutputWindow == nullptr ||
            FAILED(device->QueryInterface(IID_ID3D11Device, reinterpret_cast<void**>(&d3d)))) {
            return E_INVALIDARG;
        }
        auto* recording = static_cast<RecordingDevice*>(d3d);
        const HRESULT removed = recording->GetDeviceRemovedReason();
        DXGI_SWAP_CHAIN_DESC wanted = *desc;
        if (wanted.BufferDesc.Width == 0 || wanted.BufferDesc.Height == 0) {
            const ZWindow::Rect client = wanted.OutputWindow->clientRect();
            wanted.BufferDesc.Width = static_cast<UINT>(client.width());
            wanted.BufferDesc.Height = static_cast<UINT>(client.height());
        }
        const Controls& limits = controls();
        // The checks run in order and the first failure stands: device removal, then the size
        // limits, then the buffer count. A limit of 0 means no limit.
        HRESULT result = removed;
        if (SUCCEEDED(result) &&
            ((limits.maxSwapChainWidth != 0 && wanted.BufferDesc.Width > limits.maxSwapChainWidth) ||
             (limits.maxSwapChainHeight != 0 && wanted.BufferDesc.Height > limits.maxSwapChainHeight))) {
            result = E_OUTOFMEMORY;
        }
        if (SUCCEEDED(result) && wanted.BufferCount == 0) {
            result = E_INVALIDARG;
        }
        if (SUCCEEDED(result)) {
            auto* made = new RecordingSwapChain(recording, wanted);
            result = made->makeBuffer();
            if (SUCCEEDED(result)) {
                *swapChain = made;
            } else {
                // Dropping the creation reference destroys the half-made chain, and with it its
                // hold on the device.
                made->Release();
            }
        }
        d3d->Release();
        return result;
    }

protected:
    bool answers(REFIID iid) override { return iid == IID_IDXGIFactory; }

private:
    std::vector<Held<RecordingAdapter>> mAdapters;
};

} // namespace

// The caller receives the creation reference and has to release it once it holds its own.
IDXGIAdapter* makeReferenceAdapter()
{
    return new RecordingAdapter(allDisplays());
}

const SwapChainRecord& recordOf(IDXGISwapChain* swapChain)
{
    return static_cast<RecordingSwapChain*>(swapChain)->record();
}

} // namespace ZD3D11

using namespace ZD3D11;

HRESULT CreateDXGIFactory(REFIID iid, void** factory)
{
    *factory = nullptr;
    if (!(iid == IID_IDXGIFactory)) {
        return E_NOINTERFACE;
    }
    *factory = static_cast<IDXGIFactory*>(new RecordingFactory);
    return S_OK;
}

HMONITOR MonitorFromWindow(HWND window, UINT)
{
    const int display = displayOfWindow(window);
    // A window without a display falls back to display 0, so the handle is never null.
    return display >= 0 ? monitorOf(display) : monitorOf(0);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info)
{
    const std::vector<ZWindow::Display> displays = ZWindow::windowSystem().displays();
    const int display = displayOf(monitor);
    if (display < 0 || display >= static_cast<int>(displays.size())) {
        return false;
    }
    info->rcMonitor = toRect(displays[display].bounds);
    info->rcWork = toRect(displays[display].workArea);
    info->dwFlags = display == 0 ? 1 : 0;
    return true;
}

namespace {
int sMmRegistrations = 0;
}

// The address of the counter serves as the handle: it is never null, and every registration gets
// the same one. Reverting therefore checks the address and the count, and succeeds as often as
// there were registrations.
HANDLE AvSetMmThreadCharacteristicsW(const char16_t*, uint32_t* taskIndex)
{
    if (taskIndex != nullptr) {
        *taskIndex = 0;
    }
    ++sMmRegistrations;
    return &sMmRegistrations;
}

BOOL AvRevertMmThreadCharacteristics(HANDLE handle)
{
    if (handle != &sMmRegistrations || sMmRegistrations == 0) {
        return false;
    }
    --sMmRegistrations;
    return true;
}
