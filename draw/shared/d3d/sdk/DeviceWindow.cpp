// The adapter choice, the device's window and its swap chain's description.
#include "zdrawd3d/DeviceWindow.h"

namespace ZDraw {

// Walks the adapter's outputs until one's monitor handle matches. An adapter without outputs, or a
// failed enumeration, ends the walk with false.
bool adapterShowsMonitor(IDXGIAdapter* adapter, HMONITOR monitor)
{
    for (UINT index = 0;; ++index) {
        ComPtr<IDXGIOutput> output;
        if (adapter->EnumOutputs(index, output.put()) == DXGI_ERROR_NOT_FOUND || !output)
            return false;
        DXGI_OUTPUT_DESC desc{};
        if (SUCCEEDED(output->GetDesc(&desc)) && desc.Monitor == monitor)
            return true;
    }
}

// Takes the first adapter, in the factory's order, that qualifies and, with matchMonitor, shows
// the monitor. The monitor is an input with matchMonitor and an output without it.
bool chooseAdapter(IDXGIFactory* factory, ComPtr<IDXGIAdapter>& adapter, HMONITOR& monitor, bool matchMonitor,
                   const std::function<bool(IDXGIAdapter*)>& qualifies)
{
    // An adapter already held is kept without asking qualifies() again, unless it must match a
    // monitor it does not show.
    if (adapter && (!matchMonitor || adapterShowsMonitor(adapter.get(), monitor)))
        return true;
    for (UINT index = 0;; ++index) {
        ComPtr<IDXGIAdapter> candidate;
        if (factory->EnumAdapters(index, candidate.put()) == DXGI_ERROR_NOT_FOUND || !candidate)
            break;
        if (!qualifies(candidate.get()))
            continue;
        if (matchMonitor && !adapterShowsMonitor(candidate.get(), monitor))
            continue;
        adapter = candidate;
        // The choice was free, so the monitor follows the adapter's first output; with no output
        // it keeps its old value.
        if (!matchMonitor) {
            ComPtr<IDXGIOutput> first;
            DXGI_OUTPUT_DESC desc{};
            if (SUCCEEDED(candidate->EnumOutputs(0, first.put())) && first && SUCCEEDED(first->GetDesc(&desc)))
                monitor = desc.Monitor;
        }
        return true;
    }
    // Drops an adapter held from before that does not show the monitor, so false comes with an
    // empty pointer.
    adapter.reset();
    return false;
}

ZUtils::Ptr<DrawWindow> openDeviceWindow(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
                                         bool fullscreen, HMONITOR& monitor,
                                         const std::function<void(bool matchMonitor)>& choose)
{
    const ZUtils::String name(title != nullptr ? title : "");
    const auto w = static_cast<int32_t>(width);
    const auto h = static_cast<int32_t>(height);
    ZUtils::Ptr<DrawWindow> window;
    if (setup != nullptr && (setup->window != nullptr || setup->parent != nullptr)) {
        // The caller's window or parent fixes the screen, so the window comes first and the
        // adapter is then matched to the monitor it lies on.
        window = ZUtils::make<DrawWindow>(setup, name, 0, 0, w, h, fullscreen, true);
        if (window && window->window() != nullptr)
            monitor = MonitorFromWindow(window->window(), MONITOR_DEFAULTTONEAREST);
        choose(true);
    } else {
        // With neither given, the adapter is chosen first, free of any monitor.
        choose(false);
        MONITORINFO info{};
        const bool known = monitor != nullptr && GetMonitorInfoW(monitor, &info);
        window = ZUtils::make<DrawWindow>(setup, name, known ? info.rcWork.left : 0, known ? info.rcWork.top : 0, w, h,
                                          fullscreen, true);
    }
    if (!window || window->window() == nullptr)
        return nullptr;
    window->setQuitOnDestroy(false);
    return window;
}

// The buffers take the window's real client size, which can differ from the size asked for.
DXGI_SWAP_CHAIN_DESC describeSwapChain(DrawWindow& window, bool fullscreen)
{
    DXGI_SWAP_CHAIN_DESC desc{};
    const ZWindow::Rect client = window.window()->clientRect();
    desc.BufferDesc.Width = static_cast<UINT>(client.width());
    desc.BufferDesc.Height = static_cast<UINT>(client.height());
    desc.BufferDesc.RefreshRate = {0, 0};
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.OutputWindow = window.window();
    desc.Windowed = !fullscreen;
    // Discard leaves the back buffer undefined after a present, so a frame cannot build on the one
    // before.
    desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    return desc;
}

// With the window written back, a second openDeviceWindow() with this setup takes the branch for a
// given window.
void publishWindow(const DrawWindow& window, WindowSetup* setup)
{
    if (setup == nullptr)
        return;
    setup->window = window.window();
    setup->parent = window.parent();
    setup->pumpMessages = window.pumpsMessages() ? 1 : 0;
    setup->takeFocus = window.takesFocus() ? 1 : 0;
}

// Replaces the size in desc with the chain's own; without a chain, or when it cannot answer, desc
// stays as it was.
void keepSwapChainSize(IDXGISwapChain* chain, DXGI_SWAP_CHAIN_DESC& desc)
{
    DXGI_SWAP_CHAIN_DESC actual{};
    if (chain != nullptr && SUCCEEDED(chain->GetDesc(&actual))) {
        desc.BufferDesc.Width = actual.BufferDesc.Width;
        desc.BufferDesc.Height = actual.BufferDesc.Height;
    }
}

} // namespace ZDraw
