// The window keyboard: key states and events from the application window's key and
// text events (see zinput/WindowsDevice.h).
#pragma once

#include <stdint.h>

#include "DeviceBase.h"
#include "zwindow/Window.h"

namespace ZInput {

class Win32Impl final : public DeviceBase {
public:
    Win32Impl();
    ~Win32Impl() override;

    // Nothing sets it: the device stands for the window, not for a keyboard.
    bool isConnected() override { return false; }
    // The window's events drive the device: nothing to poll.
    ZUtils::Result update() override { return ZUtils::kSuccess; }

    // A key of the window went down (1) or up (0); `code` is its virtual-key code.
    void keyChange(uint32_t code, uint8_t state);
    // A character was typed (a Unicode code point).
    void character(uint32_t code);

private:
    class WindowListener final : public ZWindow::EventListener {
    public:
        explicit WindowListener(Win32Impl& device) : mDevice(device) {}
        bool handleEvent(ZWindow::Window* window, const ZWindow::Event& event) override;

    private:
        Win32Impl& mDevice;
    };

    uint8_t mKeys[256] = {};
    WindowListener mListener{*this};
    // The number of the window listened to (0 when none).
    uint32_t mWindow = 0;
};

} // namespace ZInput
