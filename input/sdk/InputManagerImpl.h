// The process-wide input manager: the devices of the machine by port (ports 0 to 3 for
// the game pads of XInput user indices 0 to 3, the DirectInput devices from port 4),
// the changes each client has not seen yet, and the input symbols.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/WindowInputSink.h"
#include "zinput/Device.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Symbol.h"

namespace ZDInput {
struct DeviceInstance;
}

namespace ZInput {

class InputManagerImpl final
    : public ZUtils::Implement<InputManager, DeviceHolder, ZUtils::SymbolProvider, ZDraw::WindowInputSink> {
public:
    // The most ports a device mask can name.
    static constexpr uint32_t kMaxPorts = 32;
    static constexpr uint32_t kGamepadPorts = 4;

    InputManagerImpl();
    ~InputManagerImpl() override;

    ZUtils::Result initialize(const void* windowRecord) override;
    uint32_t getDeviceCount() override { return static_cast<uint32_t>(mDevices.size()); }
    uint32_t getDeviceMask() override;
    ZUtils::Result getChanges(uint32_t* mask, uint32_t* added, uint32_t* removed) override;
    ZUtils::Result getDevice(uint32_t port, Device** out) override;
    ZUtils::Result findDevice(uint32_t type, Device** out) override;
    ZUtils::Result update() override { return ZUtils::kSuccess; }

    ZUtils::Result deviceDestroyed(uint32_t port, Device* device) override;
    ZUtils::Result addSymbols(ZUtils::SymbolManager* manager) override;
    // The Screen hands over the draw device's native window (its ZWindow::Window): the
    // application runs, and the machine's game controllers and joysticks join in.
    ZUtils::Result attachWindow(void* nativeWindow) override;

private:
    void addDevice(const ZDInput::DeviceInstance& instance);

    uint32_t mWindow = 0;
    bool mSdlDevices = false;
    std::vector<ZUtils::Ptr<Device>> mDevices;
};

} // namespace ZInput
