// The window side that the Direct3D devices share over DXGI: which adapter shows a
// monitor, the adapter choice, the device's window, the description of its swap chain,
// and the window handed back to the caller's set-up.
#pragma once

#include <stdint.h>

#include <functional>

#include "zd3d11/D3D11.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawwindow/DrawWindow.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// Whether one of the adapter's outputs shows the monitor.
bool adapterShowsMonitor(IDXGIAdapter* adapter, HMONITOR monitor);

// Keeps `adapter` when there is one and it shows `monitor` (or no match is asked for);
// else takes the first adapter of the factory that `qualifies` (and shows the monitor
// when asked). Without a match asked for, the monitor of the chosen adapter's first
// output becomes `monitor`. False, with no adapter, when none qualifies: the device is
// then made on the default one.
bool chooseAdapter(IDXGIFactory* factory, ComPtr<IDXGIAdapter>& adapter, HMONITOR& monitor, bool matchMonitor,
                   const std::function<bool(IDXGIAdapter*)>& qualifies);

// The device's window: the caller's own window or one inside the caller's parent (then
// `choose(true)` picks the adapter of its monitor), else a new window placed on the work
// area of the monitor that `choose(false)` leaves in `monitor`. Null when no window
// could be made. Until the device runs its window does not end the program when it is
// destroyed (a failed attempt destroys it).
ZUtils::Ptr<DrawWindow> openDeviceWindow(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
                                         bool fullscreen, HMONITOR& monitor,
                                         const std::function<void(bool matchMonitor)>& choose);

// A two-buffer R8G8B8A8 swap chain over the window's client area.
DXGI_SWAP_CHAIN_DESC describeSwapChain(DrawWindow& window, bool fullscreen);

// The window as the caller's set-up takes it back.
void publishWindow(const DrawWindow& window, WindowSetup* setup);

// The buffer size the swap chain has, into `desc` (after a resize that failed).
void keepSwapChainSize(IDXGISwapChain* chain, DXGI_SWAP_CHAIN_DESC& desc);

} // namespace ZDraw
