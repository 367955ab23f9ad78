// Keyboards, mice and joysticks over the DirectInput layer: attributes, polling and
// events.
#include <cfloat>

#include "InputTestSupport.h"
#include "zdinput/DirectInput.h"
#include "zinput/Symbols.h"
#include "zwindow/Event.h"

namespace {

using InputTest::InputFixture;
using InputTest::RecordingQueue;
using ZDInput::directInput;
using ZDInput::ObjectGuid;

// GoogleTest builds a new fixture for each test, so the recorded events start empty every time.
class DirectInputDeviceTest : public InputFixture {
protected:
    ZUtils::Ptr<RecordingQueue> mQueue = ZUtils::make<RecordingQueue>();
};

// The DirectInput scan code of the A key, used with setButton. Window events name the same key by
// another number, 0x04 in the table of window keys below.
constexpr uint32_t kScanA = 0x1E;

TEST_F(DirectInputDeviceTest, AKeyReadsWhileHeldAndPostsPressThenRelease)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> keyboard = device(manager.get(), ZInput::DeviceTypeKeyboard);
    ASSERT_TRUE(keyboard);
    // The queue is set before the first poll, because a poll without one posts no events.
    giveQueue(keyboard.get(), mQueue.get());
    ZUtils::Ptr<ZShell::Attribute> keyA = attribute(keyboard.get(), ZInput::KeyA);
    ASSERT_TRUE(keyA);
    // Checks the number behind the symbol too, since ids are written into stored bindings and a
    // renumbering would change what those mean.
    EXPECT_EQ(ZInput::KeyA, 0x1005Du);

    directInput().keyboard()->setButton(kScanA, true);
    // The attribute shows a change only after a poll, so each setButton is followed by an update.
    keyboard->update();
    EXPECT_FLOAT_EQ(keyA->getFloat(), 1.0f);
    EXPECT_TRUE(keyA->getBool());
    directInput().keyboard()->setButton(kScanA, false);
    keyboard->update();
    EXPECT_FLOAT_EQ(keyA->getFloat(), 0.0f);

    ASSERT_EQ(mQueue->events.size(), 2u);
    EXPECT_EQ(mQueue->malformed, 0);
    EXPECT_EQ(mQueue->events[0].type, ZInput::EventPress);
    EXPECT_EQ(mQueue->events[1].type, ZInput::EventRelease);
    // The event must carry the very attribute the keyboard hands out, not a copy with the same
    // value.
    for (const InputTest::PostedEvent& event : mQueue->events)
        EXPECT_EQ(event.value.get(), keyA.get());
}

TEST_F(DirectInputDeviceTest, KeyboardAttributesFollowTheScanCodeTable)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> keyboard = device(manager.get(), ZInput::DeviceTypeKeyboard);
    int backslashes = 0, keys = 0;
    for (const ZUtils::Ptr<ZShell::Attribute>& a : attributes(keyboard.get())) {
        // Each comparison adds 0 or 1, so these lines count attributes, not distinct symbols.
        backslashes += a->getId() == ZInput::KeyBACKSLASH;
        keys += a->getId() >= ZInput::KeyESC && a->getId() <= ZInput::KeyRIGHTWINDOWS;
        // These two symbols must not turn up on the keyboard at all.
        EXPECT_NE(a->getId(), ZInput::KeyNUMBERSIGN);
        EXPECT_NE(a->getId(), ZInput::KeyASTERISK);
    }
    // Two keys share the backslash symbol, so it appears twice in the list.
    EXPECT_EQ(backslashes, 2);
    EXPECT_EQ(keys, 104);
    // The standard attributes close the list.
    std::vector<ZUtils::Ptr<ZShell::Attribute>> list = attributes(keyboard.get());
    // The three lines below index back from the end; with fewer than three entries the unsigned
    // subtraction would wrap around.
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[list.size() - 3]->getId(), ZInput::EventQueue);
    EXPECT_EQ(list[list.size() - 2]->getUInt(), ZInput::DeviceTypeKeyboard);
    EXPECT_STREQ(list[list.size() - 1]->getString(), "Keyboard");
}

TEST_F(DirectInputDeviceTest, WindowKeysReachTheKeyboardWithLeftAndRightModifiersApart)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> keyboard = device(manager.get(), ZInput::DeviceTypeKeyboard);
    struct Case {
        uint32_t usage;
        // The first number is the USB usage code the window reports for a key. The plain modifier
        // symbols stand for the left-hand keys: 0xE1 is the left shift and reads as KeySHIFT, 0xE5
        // the right one and reads as KeyRIGHTSHIFT.
        uint32_t symbol;
    } cases[] = {{0xE1, ZInput::KeySHIFT},     {0xE5, ZInput::KeyRIGHTSHIFT}, {0xE0, ZInput::KeyCTRL},
                 {0xE4, ZInput::KeyRIGHTCTRL}, {0xE2, ZInput::KeyALT},        {0xE6, ZInput::KeyRIGHTALT},
                 {0x2C, ZInput::KeySPACE},     {0x52, ZInput::KeyUP},         {0x58, ZInput::KeyNUMENTER},
                 {0x04, ZInput::KeyA},         {0x1A, ZInput::KeyW}};
    for (const Case& c : cases) {
        ZWindow::Event down;
        down.type = ZWindow::EventType::KeyDown;
        down.scancode = c.usage;
        directInput().feedWindowEvent(down);
        keyboard->update();
        // Looks at all key attributes, not just the expected one, so a key that also set its
        // opposite modifier would be caught.
        for (const ZUtils::Ptr<ZShell::Attribute>& a : attributes(keyboard.get())) {
            if (a->getId() >= ZInput::KeyESC && a->getId() <= ZInput::KeyRIGHTWINDOWS) {
                EXPECT_EQ(a->getFloat(), a->getId() == c.symbol ? 1.0f : 0.0f) << std::hex << c.usage;
            }
        }
        // Copying the press keeps the scan code. Without this release the key would still be held
        // in the next round, where every other key must read 0.
        ZWindow::Event up = down;
        up.type = ZWindow::EventType::KeyUp;
        directInput().feedWindowEvent(up);
        keyboard->update();
    }
}

TEST_F(DirectInputDeviceTest, KeysHeldWhenTheWindowLosesFocusAreReleased)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> keyboard = device(manager.get(), ZInput::DeviceTypeKeyboard);
    giveQueue(keyboard.get(), mQueue.get());
    ZWindow::Event event;
    event.type = ZWindow::EventType::KeyDown;
    event.scancode = 0x1A; // W
    directInput().feedWindowEvent(event);
    keyboard->update();
    ZUtils::Ptr<ZShell::Attribute> keyW = attribute(keyboard.get(), ZInput::KeyW);
    EXPECT_FLOAT_EQ(keyW->getFloat(), 1.0f);
    // No key-up event is fed: the loss of focus alone has to release W and to post the release.
    // The old scan code is still in the event, but the type is what changed.
    event.type = ZWindow::EventType::FocusLost;
    directInput().feedWindowEvent(event);
    keyboard->update();
    EXPECT_FLOAT_EQ(keyW->getFloat(), 0.0f);
    ASSERT_EQ(mQueue->events.size(), 2u);
    EXPECT_EQ(mQueue->events[1].type, ZInput::EventRelease);
}

TEST_F(DirectInputDeviceTest, AFailedAcquisitionKeepsTheLastStateAndPostsNothing)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> keyboard = device(manager.get(), ZInput::DeviceTypeKeyboard);
    giveQueue(keyboard.get(), mQueue.get());
    ZUtils::Ptr<ZShell::Attribute> keyA = attribute(keyboard.get(), ZInput::KeyA);
    directInput().keyboard()->setButton(kScanA, true);
    keyboard->update();
    // Out of the foreground the keyboard cannot be acquired. The key is let go in that time, so
    // the real state and the last state read differ, and the poll must keep the old 1 and post
    // nothing.
    directInput().setForeground(false);
    directInput().keyboard()->setButton(kScanA, false);
    keyboard->update();
    EXPECT_FLOAT_EQ(keyA->getFloat(), 1.0f);
    EXPECT_EQ(mQueue->events.size(), 1u);
    directInput().setForeground(true);
    // The first poll after the foreground returns catches up: the key reads 0 and the missed
    // release is posted as the second event.
    keyboard->update();
    EXPECT_FLOAT_EQ(keyA->getFloat(), 0.0f);
    EXPECT_EQ(mQueue->events.size(), 2u);
}

TEST_F(DirectInputDeviceTest, WithoutQueueAPollReadsStateAndLeavesTheRecords)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> keyboard = device(manager.get(), ZInput::DeviceTypeKeyboard);
    directInput().keyboard()->setButton(kScanA, true);
    keyboard->update();
    EXPECT_FLOAT_EQ(attribute(keyboard.get(), ZInput::KeyA)->getFloat(), 1.0f);
    // The press left one buffered record. Reading the current state does not take it, and with no
    // queue to post to, the poll leaves it there.
    EXPECT_EQ(directInput().keyboard()->pendingRecords(), 1u);
}

TEST_F(DirectInputDeviceTest, MouseOffersButtonsRelativeAndAbsoluteAxes)
{
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> mouse = device(manager.get(), ZInput::DeviceTypeMouse);
    ASSERT_TRUE(mouse);
    std::vector<uint32_t> ids;
    for (const ZUtils::Ptr<ZShell::Attribute>& a : attributes(mouse.get()))
        ids.push_back(a->getId());
    // The order matters as well as the content: five buttons and the relative axes, then the three
    // standard attributes, with the absolute axes after those.
    const std::vector<uint32_t> expected = {ZInput::MouseButton,      ZInput::MouseButton, ZInput::MouseButton,
                                            ZInput::MouseButton,      ZInput::MouseButton, ZInput::MouseAxisRelative,
                                            ZInput::EventQueue,       ZInput::DeviceType,  ZInput::DeviceName,
                                            ZInput::MouseAxisAbsolute};
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(attribute(mouse.get(), ZInput::MouseButton, 4));
    // Button slots run from 0 to 4, so slot 5 has no attribute.
    EXPECT_FALSE(attribute(mouse.get(), ZInput::MouseButton, 5));

    ZWindow::Event event;
    event.type = ZWindow::EventType::MouseMove;
    // The first move only sets the starting point. The second goes from (100, 100) to (110, 95),
    // which is 10 to the right and 5 up.
    event.x = 100;
    event.y = 100;
    directInput().feedWindowEvent(event);
    event.x = 110;
    event.y = 95;
    directInput().feedWindowEvent(event);
    event.type = ZWindow::EventType::MouseWheel;
    // One wheel step reads as 120 on the z axis.
    event.wheelY = 1.0f;
    directInput().feedWindowEvent(event);
    event.type = ZWindow::EventType::MouseButtonDown;
    event.button = ZWindow::kMouseRight;
    directInput().feedWindowEvent(event);
    // One poll takes in all the events fed so far, so movement, wheel and button show up together.
    mouse->update();

    ZMath::Vec3<float> relative(0, 0, 0), absolute(0, 0, 0);
    ASSERT_EQ(attribute(mouse.get(), ZInput::MouseAxisRelative)->getVec3f(relative), ZUtils::kSuccess);
    EXPECT_EQ(relative, ZMath::Vec3<float>(10.0f, 5.0f, 120.0f)); // y up
    // The right button is slot 1.
    EXPECT_FLOAT_EQ(attribute(mouse.get(), ZInput::MouseButton, 1)->getFloat(), 1.0f);
    // Nothing was fed since the last poll, so the relative axes fall back to 0, while the absolute
    // axes keep the sum of the movement.
    mouse->update();
    attribute(mouse.get(), ZInput::MouseAxisRelative)->getVec3f(relative);
    EXPECT_EQ(relative.x, 0.0f);
    EXPECT_EQ(relative.y, 0.0f);
    EXPECT_EQ(relative.z, 0.0f);
    ZUtils::Ptr<ZShell::Attribute> position = attribute(mouse.get(), ZInput::MouseAxisAbsolute);
    position->getVec3f(absolute);
    EXPECT_EQ(absolute, ZMath::Vec3<float>(10.0f, 5.0f, 120.0f));
    EXPECT_FALSE(position->isReadOnly());
    // The absolute position can be written. Setting two components also puts z back to 0, so the
    // 120 from the wheel is gone.
    position->setVec2f(ZMath::Vec2<float>(10.0f, 20.0f));
    position->getVec3f(absolute);
    EXPECT_EQ(absolute, ZMath::Vec3<float>(10.0f, 20.0f, 0.0f));
}

// A joystick axis is centred on the middle of its range, scaled to ±1 and given a
// dead zone of 0.2, wherever its range starts.
TEST_F(DirectInputDeviceTest, JoystickAxesAreCentredScaledAndDeadZoned)
{
    // The expected numbers fit a centre 32767 above the minimum and a half range of 32767.5. For
    // 49151 in 0 to 65535 the offset is 16384, or 0.500008; less the dead zone, 0.300008 / 0.8 =
    // 0.37501. The top end is 32768 away and so reads slightly over 1, the bottom end 32767 away
    // and slightly short of -1. In the signed range, 6000 lies 6001 from the centre, about 0.183,
    // inside the dead zone.
    struct Case {
        int32_t minimum, maximum, value;
        float reads;
    } cases[] = {
        {0, 65535, 32767, 0.0f},
        {0, 65535, 49151, 0.37501f},
        {0, 65535, 65535, 1.000019f},
        {0, 65535, 0, -0.999981f},
        {-32768, 32767, 0, 0.0f},
        {-32768, 32767, 32767, 1.000019f},
        {-32768, 32767, -32768, -0.999981f},
        {-32768, 32767, 6000, 0.0f},
    };
    for (const Case& c : cases) {
        // Removes the stick of the previous case, so that the manager finds the one with the range
        // under test.
        directInput().reset();
        auto stick = directInput().attachJoystick("Stick", 0, {ObjectGuid::XAxis, ObjectGuid::YAxis}, 0);
        stick->setAxisRange(ObjectGuid::XAxis, c.minimum, c.maximum);
        stick->setAxisRange(ObjectGuid::YAxis, c.minimum, c.maximum);
        // The manager is made after the stick has been attached and given its ranges, so the
        // device it creates meets the final setup.
        ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
        ZUtils::Ptr<ZInput::Device> joystick = device(manager.get(), ZInput::DeviceTypeJoystick);
        stick->setAxis(ObjectGuid::XAxis, c.value);
        stick->setAxis(ObjectGuid::YAxis, c.value);
        joystick->update();
        ZMath::Vec3<float> axis(9, 9, 9);
        ASSERT_EQ(attribute(joystick.get(), ZInput::JoystickAxis)->getVec3f(axis), ZUtils::kSuccess);
        EXPECT_NEAR(axis.x, c.reads, 1e-5) << c.minimum << " " << c.value;
        // Both axes get the same raw value, and y must come out with the opposite sign. The z axis
        // was not attached and must read 0, not the 9 put in before.
        EXPECT_NEAR(axis.y, -c.reads, 1e-5);
        EXPECT_EQ(axis.z, 0.0f);
    }
}

TEST_F(DirectInputDeviceTest, AJoystickWithOnlyRxHasRotationButNoAxis)
{
    auto stick = directInput().attachJoystick("Knob", 0, {ObjectGuid::RxAxis}, 2);
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    ZUtils::Ptr<ZInput::Device> joystick = device(manager.get(), ZInput::DeviceTypeJoystick);
    // The stick has no X, Y or Z axis, so the attribute for them is missing altogether instead of
    // reading 0.
    EXPECT_FALSE(attribute(joystick.get(), ZInput::JoystickAxis));
    stick->setAxis(ObjectGuid::RxAxis, 65535);
    stick->setButton(1, true);
    joystick->update();
    ZMath::Vec3<float> rotation(9, 9, 9);
    ASSERT_EQ(attribute(joystick.get(), ZInput::JoystickAxisRotation)->getVec3f(rotation), ZUtils::kSuccess);
    // The full deflection lands slightly over 1, as in the axis table above, and the tolerance
    // leaves room for that. The two rotation axes that were not attached read 0.
    EXPECT_NEAR(rotation.x, 1.0f, 1e-4);
    EXPECT_EQ(rotation.y, 0.0f);
    EXPECT_EQ(rotation.z, 0.0f);
    EXPECT_FLOAT_EQ(attribute(joystick.get(), ZInput::JoystickButton, 1)->getFloat(), 1.0f);
    // The other button stays up, which shows that the slot picks out the button that was set.
    EXPECT_FLOAT_EQ(attribute(joystick.get(), ZInput::JoystickButton, 0)->getFloat(), 0.0f);
}

TEST_F(DirectInputDeviceTest, TheGicJoystickIsAGamepadWithDualShockNames)
{
    auto stick = directInput().attachJoystick(
        "GIC USB Joystick", 0, {ObjectGuid::XAxis, ObjectGuid::YAxis, ObjectGuid::ZAxis, ObjectGuid::RzAxis}, 20);
    ZUtils::Ptr<ZInput::InputManager> manager = makeManager();
    // The device is looked up as a gamepad although it was attached through attachJoystick; its
    // own type attribute must agree.
    ZUtils::Ptr<ZInput::Device> pad = device(manager.get(), ZInput::DeviceTypeGamepad);
    ASSERT_TRUE(pad);
    EXPECT_EQ(attribute(pad.get(), ZInput::DeviceType)->getUInt(), ZInput::DeviceTypeGamepad);
    // Buttons and sticks appear under the pad's own symbols. The plain joystick symbols checked
    // after them must be missing: no axis, no rotation, and no button in slot 16.
    EXPECT_TRUE(attribute(pad.get(), ZInput::DualShockTriangleButton));
    EXPECT_TRUE(attribute(pad.get(), ZInput::DualShockLeftButton));
    EXPECT_TRUE(attribute(pad.get(), ZInput::DualShockAnalogLeft));
    EXPECT_TRUE(attribute(pad.get(), ZInput::DualShockAnalogRight));
    EXPECT_FALSE(attribute(pad.get(), ZInput::JoystickButton, 16));
    EXPECT_FALSE(attribute(pad.get(), ZInput::JoystickAxis));
    EXPECT_FALSE(attribute(pad.get(), ZInput::JoystickAxisRotation));
    // Traces one button through the renaming: raw button 2 reads as the cross button.
    stick->setButton(2, true);
    pad->update();
    EXPECT_FLOAT_EQ(attribute(pad.get(), ZInput::DualShockCrossButton)->getFloat(), 1.0f);
}

} // namespace
