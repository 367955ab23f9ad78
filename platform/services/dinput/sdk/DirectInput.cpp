// The layer's DirectInput object: the attached devices, the system keyboard and mouse
// and the window events that drive them.
#include "zdinput/DirectInput.h"

#include <optional>

#include "zwindow/Event.h"

namespace ZDInput {

namespace {

// The scan codes of a standard keyboard.
constexpr uint8_t kExtendedScanCodes[] = {0x9C, 0x9D, 0xB5, 0xB7, 0xB8, 0xC5, 0xC7, 0xC8, 0xC9,
                                          0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xDB, 0xDC};

// Lists 0x01 to 0x58 without 0x54 and 0x55, which is 86 keys, and then the 18 extended ones: 104
// objects. A scan code not listed here has no object, so setButton ignores it.
std::vector<ObjectInstance> keyboardObjects()
{
    std::vector<ObjectInstance> objects;
    auto add = [&objects](uint32_t scanCode) {
        objects.push_back({ObjectGuid::Key, kTypePushButton | (scanCode << 8)});
    };
    for (uint32_t scanCode = 0x01; scanCode <= 0x58; ++scanCode)
        if (scanCode < 0x54 || scanCode > 0x55)
            add(scanCode);
    for (uint8_t scanCode : kExtendedScanCodes)
        add(scanCode);
    return objects;
}

// The axes take instances 0 to 2, so the buttons start at 3; mouseButtonInstance must return the
// same numbers.
std::vector<ObjectInstance> mouseObjects()
{
    std::vector<ObjectInstance> objects = {{ObjectGuid::XAxis, kTypeRelAxis | (0u << 8)},
                                           {ObjectGuid::YAxis, kTypeRelAxis | (1u << 8)},
                                           {ObjectGuid::ZAxis, kTypeRelAxis | (2u << 8)}};
    for (uint32_t button = 3; button <= 7; ++button)
        objects.push_back({ObjectGuid::Button, kTypePushButton | (button << 8)});
    return objects;
}

std::u16string utf16(const std::string& text)
{
    std::u16string out;
    for (unsigned char c : text)
        out.push_back(c); // names given here are ASCII
    return out;
}

// The mouse's button objects: left, right, middle, then the side buttons.
uint32_t mouseButtonInstance(uint8_t button)
{
    switch (button) {
    case ZWindow::kMouseLeft:
        return 3;
    case ZWindow::kMouseRight:
        return 4;
    case ZWindow::kMouseMiddle:
        return 5;
    case ZWindow::kMouseX1:
        return 6;
    case ZWindow::kMouseX2:
        return 7;
    default:
        return 0;
    }
}

// Wheel movement per step, as DirectInput counts it.
constexpr float kWheelDelta = 120.0f;

} // namespace

DirectInput::DirectInput()
{
    reset();
}

void DirectInput::reset()
{
    // Devices still held elsewhere live on but get no further window events, as mKeyboard and
    // mMouse are replaced below.
    mDevices.clear();
    // Numbers start over: the keyboard is 1, the mouse 2 and the first joystick 3, so a guid kept
    // from before a reset may name another device.
    mNextGuid = 1;
    mForeground = true;
    mLastPosition.reset();
    mKeyboard = attach({0, 0, kDevTypeKeyboard, u"Keyboard"}, keyboardObjects());
    mMouse = attach({0, 0, kDevTypeMouse, u"Mouse"}, mouseObjects());
}

int32_t DirectInput::enumDevices(const std::function<bool(const DeviceInstance&)>& visit) const
{
    for (const std::shared_ptr<Device>& device : mDevices)
        if (!visit(device->instance()))
            break;
    return kOk;
}

// Hands out the attached device itself, not a new one, so callers with the same guid share its
// data format, state and records. An unknown guid gives nullptr.
std::shared_ptr<Device> DirectInput::createDevice(uint32_t guid) const
{
    for (const std::shared_ptr<Device>& device : mDevices)
        if (device->instance().guid == guid)
            return device;
    return nullptr;
}

std::shared_ptr<Device> DirectInput::attach(DeviceInstance instance, std::vector<ObjectInstance> objects)
{
    // Replaces whatever guid came in, which is why the callers here pass 0.
    instance.guid = mNextGuid++;
    auto device = std::make_shared<Device>(std::move(instance), std::move(objects));
    mDevices.push_back(device);
    return device;
}

std::shared_ptr<Device> DirectInput::attachJoystick(const std::string& name, uint32_t productId,
                                                    const std::vector<ObjectGuid>& axes, uint32_t buttons)
{
    std::vector<ObjectInstance> objects;
    uint32_t sliders = 0;
    for (ObjectGuid axis : axes) {
        // Sliders share one ObjectGuid, so the instance tells them apart: axes X, Y, Slider,
        // Slider get 0, 1, 6, 7. Buttons count from 0 on their own, and the kind bits keep them
        // distinct from axes.
        uint32_t instance = axis == ObjectGuid::Slider ? 6 + sliders++ : static_cast<uint32_t>(axis);
        objects.push_back({axis, kTypeAbsAxis | (instance << 8)});
    }
    for (uint32_t button = 0; button < buttons; ++button)
        objects.push_back({ObjectGuid::Button, kTypePushButton | (button << 8)});
    return attach({0, productId, kDevTypeJoystick, utf16(name)}, std::move(objects));
}

// Sets only the flag that Device::acquire and getDeviceData test. Held keys are let go by the
// focus events in feedWindowEvent.
void DirectInput::setForeground(bool foreground)
{
    mForeground = foreground;
}

void DirectInput::feedWindowEvent(const ZWindow::Event& event)
{
    switch (event.type) {
    case ZWindow::EventType::KeyDown:
    case ZWindow::EventType::KeyUp:
        if (mKeyboard)
            if (uint32_t scanCode = scanCodeForUsage(event.scancode))
                mKeyboard->setButton(scanCode, event.type == ZWindow::EventType::KeyDown);
        break;
    case ZWindow::EventType::MouseMove:
        // The first position after a reset or a focus loss has nothing to be measured from and is
        // only stored; going from 100 to 103 then moves the axis by 3.
        if (mMouse && mLastPosition) {
            mMouse->moveAxis(ObjectGuid::XAxis, event.x - mLastPosition->first);
            mMouse->moveAxis(ObjectGuid::YAxis, event.y - mLastPosition->second);
        }
        mLastPosition = std::make_pair(event.x, event.y);
        break;
    case ZWindow::EventType::MouseWheel:
        // One step gives 120 and half a step back -60. The cast cuts towards zero, so a movement
        // under 1/120 step becomes 0, which moveAxis ignores.
        if (mMouse)
            mMouse->moveAxis(ObjectGuid::ZAxis, static_cast<int32_t>(event.wheelY * kWheelDelta));
        break;
    case ZWindow::EventType::MouseButtonDown:
    case ZWindow::EventType::MouseButtonUp:
        if (mMouse)
            if (uint32_t instance = mouseButtonInstance(event.button))
                mMouse->setButton(instance, event.type == ZWindow::EventType::MouseButtonDown);
        break;
    case ZWindow::EventType::FocusLost:
    case ZWindow::EventType::Minimized:
        // The window hears nothing of keys let go elsewhere: held keys would read as
        // down for ever.
        if (mKeyboard)
            mKeyboard->releaseAll();
        if (mMouse)
            mMouse->releaseAll();
        // Otherwise the way the pointer went while the window was inactive would arrive as one
        // large jump.
        mLastPosition.reset();
        break;
    default:
        break;
    }
}

DirectInput& directInput()
{
    static DirectInput sInput;
    return sInput;
}

} // namespace ZDInput
