// The input manager: ports, the changes each client sees, device creation and look-up.
#include "InputTestSupport.h"
#include "zdinput/DirectInput.h"
#include "zinput/Symbols.h"
#include "zxinput/XInput.h"

namespace {

using InputTest::InputFixture;
using ZDInput::directInput;

// Ports are read as mask bits throughout: bits 0 to 3 are the pads, bit 4 the keyboard, bit 5 the
// mouse, and further DirectInput devices follow from bit 6.
class InputManagerTest : public InputFixture {};

TEST_F(InputManagerTest, WithoutWindowNoPortIsPresentAndHeldPortsAreReportedRemoved)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager(0);
    ZXInput::pad(0).connect();
    EXPECT_EQ(manager->getDeviceMask(), 0u);
    // The mask goes in as the ports the client last held, here 0, 4 and 5 (0x31), and comes back
    // as those present now. Added starts at 7 to show that it is overwritten.
    uint32_t mask = 0x31, added = 7, removed = 0;
    EXPECT_EQ(manager->getChanges(&mask, &added, &removed), ZInput::kDevicesChanged);
    EXPECT_EQ(mask, 0u);
    EXPECT_EQ(added, 0u);
    EXPECT_EQ(removed, 0x31u);
    ZUtils::Ptr<ZInput::Device> device;
    EXPECT_EQ(manager->getDevice(0, device.put()), ZInput::kNoSuchDevice);
    EXPECT_EQ(manager->getDevice(4, device.put()), ZInput::kNoSuchDevice);
}

TEST_F(InputManagerTest, DirectInputDevicesFollowTheFourPadPortsAndAreReportedOnce)
{
    directInput().attachJoystick("Stick", 0x12345678, {ZDInput::ObjectGuid::XAxis}, 2);
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    // The four pad ports count even while empty: 4 + keyboard, mouse and stick = 7. Only the last
    // three are present, so added is bits 4 to 6, 0x70.
    EXPECT_EQ(manager->getDeviceCount(), 7u);
    uint32_t mask = 0, added = 0, removed = 0;
    EXPECT_EQ(manager->getChanges(&mask, &added, &removed), ZInput::kDevicesChanged);
    EXPECT_EQ(added, 0x70u);
    EXPECT_EQ(removed, 0u);
    // The mask filled in by the first call goes back in, so the second finds no difference.
    EXPECT_EQ(manager->getChanges(&mask, &added, &removed), ZUtils::kSuccess);
    EXPECT_EQ(added, 0u);
    EXPECT_EQ(removed, 0u);

    const uint32_t types[] = {ZInput::DeviceTypeKeyboard, ZInput::DeviceTypeMouse, ZInput::DeviceTypeJoystick};
    for (uint32_t port = 4; port < 7; ++port) {
        ZUtils::Ptr<ZInput::Device> device;
        ASSERT_EQ(manager->getDevice(port, device.put()), ZUtils::kSuccess);
        EXPECT_EQ(device->getType(), types[port - 4]);
    }
    ZUtils::Ptr<ZInput::Device> joystick = device(manager.get(), ZInput::DeviceTypeJoystick);
    EXPECT_STREQ(joystick->getName(), "Stick");
}

TEST_F(InputManagerTest, EveryPadIndexIsProbedEvenWhenAnEarlierOneIsEmpty)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZXInput::pad(2).connect();
    // 0x30 for keyboard and mouse plus 0x4 for pad 2. A probe that stopped at empty pad 0 would
    // give 0x30.
    EXPECT_EQ(manager->getDeviceMask(), 0x34u);
    ZXInput::pad(0).connect();
    ZXInput::pad(2).disconnect();
    EXPECT_EQ(manager->getDeviceMask(), 0x31u);
}

TEST_F(InputManagerTest, PadsComeAndGoAndKeepTheirDeviceObject)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    uint32_t mask = 0, added = 0, removed = 0;
    // Uses up the report of keyboard and mouse, so that the next changes concern the pad alone.
    manager->getChanges(&mask, &added, &removed);
    ZXInput::pad(2).connect(2);
    EXPECT_EQ(manager->getChanges(&mask, &added, &removed), ZInput::kDevicesChanged);
    EXPECT_EQ(added, 0x4u);
    ZUtils::Ptr<ZInput::Device> first, again;
    ASSERT_EQ(manager->getDevice(2, first.put()), ZUtils::kSuccess);
    EXPECT_EQ(first->getType(), ZInput::DeviceTypeGamepad);
    EXPECT_STREQ(first->getName(), "Xbox 360 Wheel");
    ASSERT_EQ(manager->getDevice(2, again.put()), ZUtils::kSuccess);
    EXPECT_EQ(first.get(), again.get());

    ZXInput::pad(2).disconnect();
    EXPECT_EQ(manager->getChanges(&mask, &added, &removed), ZInput::kDevicesChanged);
    EXPECT_EQ(removed, 0x4u);
    ZUtils::Ptr<ZInput::Device> absent;
    EXPECT_EQ(manager->getDevice(2, absent.put()), ZInput::kNoSuchDevice);
    ZXInput::pad(2).connect();
    EXPECT_EQ(manager->getChanges(&mask, &added, &removed), ZInput::kDevicesChanged);
    EXPECT_EQ(added, 0x4u);
    ASSERT_EQ(manager->getDevice(2, again.put()), ZUtils::kSuccess);
    // Holding first while the pad is unplugged keeps its address from being reused, so equal
    // pointers do mean the same object.
    EXPECT_EQ(first.get(), again.get());
}

TEST_F(InputManagerTest, ASecondInitializeKeepsTheFirstEnumeration)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager(1);
    directInput().attachJoystick("Late", 0, {ZDInput::ObjectGuid::XAxis}, 1);
    uint32_t other[1] = {2};
    EXPECT_EQ(manager->initialize(other), ZUtils::kSuccess);
    // Four pads, keyboard and mouse: the stick attached after the first initialize is not listed,
    // although the second call reports success.
    EXPECT_EQ(manager->getDeviceCount(), 6u);
    EXPECT_EQ(directInput().keyboard()->cooperativeWindow(), 1u);
}

TEST_F(InputManagerTest, FindDevicePrefersACreatedPadToADirectInputGamepad)
{
    directInput().attachJoystick("GIC USB Joystick", 0, {ZDInput::ObjectGuid::XAxis}, 4);
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZXInput::pad(0).connect();
    // Pad 0 is connected, but its device object has not been requested yet, so the search yields
    // the DirectInput gamepad. Once getDevice has been called for port 0, the same search returns
    // the pad.
    ZUtils::Ptr<ZInput::Device> found = device(manager.get(), ZInput::DeviceTypeGamepad);
    ASSERT_TRUE(found);
    EXPECT_STREQ(found->getName(), "GIC USB Joystick");
    ZUtils::Ptr<ZInput::Device> pad;
    ASSERT_EQ(manager->getDevice(0, pad.put()), ZUtils::kSuccess);
    EXPECT_EQ(device(manager.get(), ZInput::DeviceTypeGamepad).get(), pad.get());
    ZUtils::Ptr<ZInput::Device> none;
    EXPECT_EQ(manager->findDevice(ZInput::DeviceTypeBalanceBoard, none.put()), ZInput::kNoSuchDevice);
}

TEST_F(InputManagerTest, APadServedByXInputIsNotListedAgainAsAJoystick)
{
    ZXInput::pad(1).connect(1, 0x028E045E);
    directInput().attachJoystick("Controller", 0x028E045E, {ZDInput::ObjectGuid::XAxis}, 10);
    directInput().attachJoystick("Other", 0x00011234, {ZDInput::ObjectGuid::XAxis}, 10);
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    // The pad and "Controller" share 0x028E045E, so only "Other" joins the four pads, keyboard and
    // mouse. A count of 8 would mean that the pad was listed twice.
    EXPECT_EQ(manager->getDeviceCount(), 7u);
    EXPECT_STREQ(device(manager.get(), ZInput::DeviceTypeJoystick)->getName(), "Other");
}

TEST_F(InputManagerTest, PortsStopAtThirtyTwoSoTheMaskCanNameThemAll)
{
    for (int i = 0; i < 30; ++i)
        directInput().attachJoystick("Stick", 0, {ZDInput::ObjectGuid::XAxis}, 1);
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    // 4 pads, keyboard, mouse and 30 sticks would need 36 ports; the 32-bit mask has room for 32.
    // The empty pads leave its low four bits clear.
    EXPECT_EQ(manager->getDeviceCount(), 32u);
    EXPECT_EQ(manager->getDeviceMask(), 0xFFFFFFF0u);
    ZUtils::Ptr<ZInput::Device> device;
    EXPECT_EQ(manager->getDevice(31, device.put()), ZUtils::kSuccess);
    EXPECT_EQ(manager->getDevice(32, device.put()), ZInput::kNoSuchDevice);
}

} // namespace
