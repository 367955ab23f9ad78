// Keyboards, mice and every other DirectInput device. Each builds its own data format
// from the objects the device reports, exposes keys and buttons as byte attributes and
// axes as vector attributes, and posts press and release events from the device's
// buffered records.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <vector>

#include "DeviceBase.h"
#include "ValueAttributes.h"
#include "zdinput/DirectInput.h"

namespace ZInput {

class DX9DeviceBase : public DeviceBase {
public:
    // type: DeviceTypeKeyboard, DeviceTypeMouse or DeviceTypeJoystick.
    DX9DeviceBase(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance, uint32_t type);

    ZUtils::Result update() override;

protected:
    // The mouse adds its absolute position after the base's attributes.
    virtual void afterPoll() {}
    std::shared_ptr<ZDInput::Device> mDevice;

private:
    void buildFormat();
    void buildAttributes(bool gicJoystick);
    void makeAxis(const ZDInput::ObjectFormat& object, uint32_t instance);
    void makeButton(const ZDInput::ObjectFormat& object, uint32_t instance, bool gicJoystick);

    uint32_t mDataSize = 0;
    std::vector<ZDInput::ObjectFormat> mObjects;
    std::map<uint32_t, ZShell::Attribute*> mOffsetMap;
    std::vector<uint8_t> mState;
    ZUtils::Ptr<ZShell::Attribute> mAxes[6];
};

class DX9Keyboard final : public DX9DeviceBase {
public:
    DX9Keyboard(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance);
};

class DX9Mouse final : public DX9DeviceBase {
public:
    DX9Mouse(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance);

private:
    void afterPoll() override;
    ZUtils::Ptr<DX9AbsAxisValue> mAbsolute;
};

class DX9Device final : public DX9DeviceBase {
public:
    DX9Device(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance);
};

// The symbol of a keyboard scan code, 0 for codes without one.
uint32_t keySymbolForScanCode(uint32_t scanCode);

} // namespace ZInput
