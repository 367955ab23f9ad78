/*
 * Manages devices by port and reports which come and go. A window starts everything: attachWindow
 * brings up the SDL controllers and joysticks, and initialize then lists the DirectInput devices
 * from port 4 up. Pads on ports 0 to 3 are probed whenever the mask is asked for, but their
 * objects are made only when getDevice first needs them. getChanges and getDevice both rest on
 * getDeviceMask, so without a window no port is present.
 */
#include "InputManagerImpl.h"

#include <string.h>

#include "DX9Device.h"
#include "InputSymbols.h"
#include "XInputImpl.h"
#include "zdinput/DirectInput.h"
#include "zdinput/SdlJoysticks.h"
#include "zinput/Symbols.h"
#include "zwindow/Window.h"
#include "zxinput/SdlControllers.h"
#include "zxinput/XInput.h"

namespace ZInput {

// Reserves four null entries for the pads, so the first device appended gets port 4.
InputManagerImpl::InputManagerImpl() : mDevices(kGamepadPorts) {}

// The cast below holds because ports 0 to 3 are filled by getDevice alone, and only with
// XInputImpl.
InputManagerImpl::~InputManagerImpl()
{
    // Pads that clients still hold must not tell a manager that is gone; those that
    // go now find the list already empty.
    for (uint32_t port = 0; port < kGamepadPorts; ++port)
        if (mDevices[port])
            static_cast<XInputImpl*>(mDevices[port].get())->forgetHolder();
    std::vector<ZUtils::Ptr<Device>> devices;
    devices.swap(mDevices);
    if (mWindow != 0)
        ZDInput::directInput().stopListening();
    if (mSdlDevices) {
        ZXInput::stopSdlControllers();
        ZDInput::stopSdlJoysticks();
    }
}

ZUtils::Result InputManagerImpl::attachWindow(void* nativeWindow)
{
    // Started before initialize lists the devices, so that joysticks can be among them. The flag
    // prevents a second start when an earlier window had number 0 and mWindow is still unset.
    if (mWindow == 0 && !mSdlDevices) {
        mSdlDevices = true;
        ZXInput::startSdlControllers();
        ZDInput::startSdlJoysticks();
    }
    // The draw devices hand out their window-system window: the record initialize
    // reads holds its number.
    const auto* window = static_cast<const ZWindow::Window*>(nativeWindow);
    const uint32_t record[2] = {window ? window->id() : 0u, 0u};
    return initialize(record);
}

ZUtils::Result InputManagerImpl::initialize(const void* windowRecord)
{
    // The first window wins; listing the devices again would add each a second time.
    if (mWindow != 0)
        return ZUtils::kSuccess;
    uint32_t window = 0;
    if (windowRecord)
        memcpy(&window, windowRecord, sizeof window);
    // Succeeds without recording anything, so a later call with a real window still takes effect.
    if (window == 0)
        return ZUtils::kSuccess;
    // Set before the enumeration, because addDevice hands mWindow to each device it makes.
    mWindow = window;
    // The window's keys and mouse reach the keyboard and the mouse.
    ZDInput::directInput().listenToWindow(window);
    return ZDInput::directInput().enumDevices([this](const ZDInput::DeviceInstance& instance) {
        addDevice(instance);
        return true;
    });
}

void InputManagerImpl::addDevice(const ZDInput::DeviceInstance& instance)
{
    // A game pad that XInput serves is not listed a second time.
    if (ZXInput::servesProduct(instance.productId))
        return;
    // Ports beyond the 32 bits of a device mask could never be reported.
    if (mDevices.size() >= kMaxPorts)
        return;
    ZDInput::DirectInput& input = ZDInput::directInput();
    ZUtils::Ptr<Device> device;
    // The low byte holds the device kind; the bits above it carry further detail and are ignored
    // here.
    switch (instance.devType & 0xFF) {
    case ZDInput::kDevTypeKeyboard:
        device = ZUtils::make<DX9Keyboard>(input, mWindow, instance);
        break;
    case ZDInput::kDevTypeMouse:
        device = ZUtils::make<DX9Mouse>(input, mWindow, instance);
        break;
    default:
        device = ZUtils::make<DX9Device>(input, mWindow, instance);
        break;
    }
    // A device that could not be made takes no port, so there are no gaps from port 4 on.
    if (device)
        mDevices.push_back(std::move(device));
}

uint32_t InputManagerImpl::getDeviceMask()
{
    if (mWindow == 0)
        return 0;
    ZXInput::pollSdlControllers();
    uint32_t mask = 0;
    // Every user index is probed: a pad at index 2 counts while index 0 is empty.
    for (uint32_t index = 0; index < kGamepadPorts; ++index) {
        ZXInput::State state;
        if (ZXInput::getState(index, &state) == ZXInput::kSuccess)
            mask |= 1u << index;
    }
    // Listed devices count as present without a probe. With one pad at index 0 and two listed
    // devices the mask is 0x31.
    for (uint32_t port = kGamepadPorts; port < mDevices.size() && port < kMaxPorts; ++port)
        mask |= 1u << port;
    return mask;
}

// The mask belongs to the caller: it brings the ports that client last saw and leaves with the
// current ones. An old mask of 0x11 against a current 0x12 gives added 0x02 and removed 0x01.
ZUtils::Result InputManagerImpl::getChanges(uint32_t* mask, uint32_t* added, uint32_t* removed)
{
    if (mWindow == 0) {
        *removed = *mask;
        *added = 0;
        *mask = 0;
        return *removed ? kDevicesChanged : ZUtils::kSuccess;
    }
    uint32_t current = getDeviceMask();
    *added = current & ~*mask;
    *removed = *mask & ~current;
    *mask = current;
    return *added || *removed ? kDevicesChanged : ZUtils::kSuccess;
}

ZUtils::Result InputManagerImpl::getDevice(uint32_t port, Device** out)
{
    *out = nullptr;
    // The range test comes first because shifting by 32 or more is undefined. A set bit also
    // proves that the port lies inside mDevices.
    if (port >= kMaxPorts || !(getDeviceMask() & (1u << port)))
        return kNoSuchDevice;
    if (port < kGamepadPorts && !mDevices[port]) {
        DeviceHolder* holder = this;
        mDevices[port] = ZUtils::make<XInputImpl>(holder, port);
    }
    if (!mDevices[port])
        return kNoSuchDevice;
    return ZUtils::handOut(mDevices[port].get(), out);
}

// Searches existing objects in port order and probes nothing, so a pad not yet requested through
// getDevice is not found.
ZUtils::Result InputManagerImpl::findDevice(uint32_t type, Device** out)
{
    *out = nullptr;
    for (const ZUtils::Ptr<Device>& device : mDevices)
        if (device && device->getType() == type) {
            *out = device.get();
            // This reference belongs to the caller.
            device->addRef();
            return ZUtils::kSuccess;
        }
    return kNoSuchDevice;
}

ZUtils::Result InputManagerImpl::deviceDestroyed(uint32_t port, Device* device)
{
    // Clears the entry only if it still holds this very device. detach gives up the pointer
    // without a release, which an object already being destroyed must not receive.
    if (port < mDevices.size() && mDevices[port].get() == device)
        mDevices[port].detach();
    return ZUtils::kSuccess;
}

ZUtils::Result InputManagerImpl::addSymbols(ZUtils::SymbolManager* manager)
{
    return mapInputSymbols(manager);
}

} // namespace ZInput
