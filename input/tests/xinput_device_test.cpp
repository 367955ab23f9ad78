// Game pads over the XInput layer: buttons, triggers, sticks, keystroke events and the
// vibration motors.
#include "InputTestSupport.h"
#include "zinput/Symbols.h"
#include "zxinput/XInput.h"

namespace {

using InputTest::InputFixture;
using InputTest::RecordingQueue;

// Connects a simulated pad and takes its device from an input manager. The tests change the state
// of ZXInput::pad(1), then call update() on the device, which reads that state into the attributes
// and posts events if there is a queue.
class XInputDeviceTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Connected before the manager is made, so that the pad is present when device 1 is asked
        // for.
        ZXInput::pad(1).connect();
        mManager = makeManager();
        ASSERT_EQ(mManager->getDevice(1, mPad.put()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // The device goes before the manager that handed it out.
        mPad = nullptr;
        mManager = nullptr;
        InputFixture::TearDown();
    }

    ZUtils::Ptr<RecordingQueue> mQueue = ZUtils::make<RecordingQueue>();
    ZUtils::Ptr<ZInput::InputManager> mManager;
    ZUtils::Ptr<ZInput::Device> mPad;
};

TEST_F(XInputDeviceTest, AButtonReadsWhileHeldAndPostsOnePressAndOneRelease)
{
    // Given before the first update, since without a queue no keystroke is taken from the pad.
    giveQueue(mPad.get(), mQueue.get());
    ZUtils::Ptr<ZShell::Attribute> a = attribute(mPad.get(), ZInput::XboxAButton);
    EXPECT_STREQ(mPad->getName(), "Xbox 360 Gamepad");
    // Changes the simulated pad only; the attribute follows at the next update().
    ZXInput::pad(1).press(ZXInput::kA);
    mPad->update();
    EXPECT_FLOAT_EQ(a->getFloat(), 1.0f);
    EXPECT_FLOAT_EQ(attribute(mPad.get(), ZInput::XboxBButton)->getFloat(), 0.0f);
    ZXInput::pad(1).release(ZXInput::kA);
    mPad->update();
    EXPECT_FLOAT_EQ(a->getFloat(), 0.0f);
    // Asserted, as the checks below index both events. Two updates with one change each give
    // exactly one press and one release.
    ASSERT_EQ(mQueue->events.size(), 2u);
    EXPECT_EQ(mQueue->malformed, 0);
    EXPECT_EQ(mQueue->events[0].type, ZInput::EventPress);
    EXPECT_EQ(mQueue->events[1].type, ZInput::EventRelease);
    // Compares pointers: the event carries the device's own attribute object, not a copy with the
    // same id.
    EXPECT_EQ(mQueue->events[0].value.get(), a.get());
}

TEST_F(XInputDeviceTest, SticksTriggersAndTheirEvents)
{
    giveQueue(mPad.get(), mQueue.get());
    ZXInput::Gamepad state;
    // The largest 16-bit stick value, which reads as about 1.0 on the y axis.
    state.thumbLY = 32767;
    state.thumbRX = 5000; // within the dead zone
    state.rightTrigger = 255;
    ZXInput::pad(1).setGamepad(state);
    mPad->update();
    // Started at 9 so that a zero read back must have been written by getVec2f.
    ZMath::Vec2<float> left(9, 9), right(9, 9);
    ASSERT_EQ(attribute(mPad.get(), ZInput::XboxLeftThumb)->getVec2f(left), ZUtils::kSuccess);
    EXPECT_EQ(left.x, 0.0f);
    EXPECT_NEAR(left.y, 1.0f, 1e-4);
    attribute(mPad.get(), ZInput::XboxRightThumb)->getVec2f(right);
    EXPECT_EQ(right, ZMath::Vec2<float>(0.0f, 0.0f));
    EXPECT_EQ(attribute(mPad.get(), ZInput::XboxLeftThumb)->getType(), ZShell::kAttributeVec2f);
    // A trigger keeps its 0 to 255 range and isn't scaled to 1 as a stick is.
    EXPECT_FLOAT_EQ(attribute(mPad.get(), ZInput::XboxRightTrigger)->getFloat(), 255.0f);

    // A default state lets the stick and the trigger go, so this second update posts the releases.
    ZXInput::pad(1).setGamepad(ZXInput::Gamepad());
    mPad->update();
    ZUtils::Ptr<ZShell::Attribute> thumb = attribute(mPad.get(), ZInput::XboxLeftThumb);
    ZUtils::Ptr<ZShell::Attribute> trigger = attribute(mPad.get(), ZInput::XboxRightTrigger);
    std::vector<std::pair<uint32_t, ZShell::Attribute*>> seen;
    for (const InputTest::PostedEvent& event : mQueue->events)
        seen.emplace_back(event.type, event.value.get());
    // Within each update the trigger comes before the stick, whatever the order in which the state
    // was filled. The right stick has no entry, because 5000 lies in the dead zone and counts as
    // no movement.
    const std::vector<std::pair<uint32_t, ZShell::Attribute*>> expected = {{ZInput::EventPress, trigger.get()},
                                                                           {ZInput::EventPress, thumb.get()},
                                                                           {ZInput::EventRelease, trigger.get()},
                                                                           {ZInput::EventRelease, thumb.get()}};
    EXPECT_EQ(seen, expected);
}

TEST_F(XInputDeviceTest, MotorsAreClampedAndSentOnlyWhenTheSpeedsChange)
{
    ZUtils::Ptr<ZShell::Attribute> left = attribute(mPad.get(), ZInput::XboxLeftMotor);
    ASSERT_TRUE(left);
    // 1.5 is clamped to 1.0 and sent at full speed, 65535. No update() is needed: setting a motor
    // sends at once.
    ASSERT_EQ(left->setFloat(1.5f), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(left->getFloat(), 1.0f);
    EXPECT_EQ(ZXInput::pad(1).vibration().leftMotorSpeed, 65535);
    EXPECT_EQ(ZXInput::pad(1).vibrationCount(), 1u);
    // The same speed again sends nothing, so the count stays at 1.
    left->setFloat(1.0f);
    EXPECT_EQ(ZXInput::pad(1).vibrationCount(), 1u);
    // 0.5 * 65535 is 32767.5, cut to 32767. This is the second send.
    left->setFloat(0.5f);
    EXPECT_EQ(ZXInput::pad(1).vibration().leftMotorSpeed, 32767);
    // -2.0 is clamped to 0, the speed the right motor already has, so the count remains 2.
    attribute(mPad.get(), ZInput::XboxRightMotor)->setFloat(-2.0f);
    EXPECT_EQ(ZXInput::pad(1).vibrationCount(), 2u);
    EXPECT_FLOAT_EQ(attribute(mPad.get(), ZInput::XboxRightMotor)->getFloat(), 0.0f);
}

TEST_F(XInputDeviceTest, WithoutQueueKeystrokesStayWithXInput)
{
    ZXInput::pad(1).press(ZXInput::kY);
    mPad->update();
    EXPECT_FLOAT_EQ(attribute(mPad.get(), ZInput::XboxYButton)->getFloat(), 1.0f);
    // The update refreshed the button's state but left its keystroke pending, as there was no
    // queue to post it to.
    EXPECT_EQ(ZXInput::pad(1).pendingKeystrokes(), 1u);
}

TEST_F(XInputDeviceTest, AttributesInListOrder)
{
    std::vector<uint32_t> ids;
    for (const ZUtils::Ptr<ZShell::Attribute>& a : attributes(mPad.get()))
        ids.push_back(a->getId());
    // The twenty controls of the pad, then the same three standard attributes that end the
    // keyboard's list. Comparing whole vectors checks the order and the count together.
    const std::vector<uint32_t> expected = {
        ZInput::XboxDpadUpButton, ZInput::XboxDpadDownButton, ZInput::XboxDpadLeftButton,  ZInput::XboxDpadRightButton,
        ZInput::XboxStartButton,  ZInput::XboxBackButton,     ZInput::XboxLeftThumbButton, ZInput::XboxRightThumbButton,
        ZInput::XboxLeftShoulder, ZInput::XboxRightShoulder,  ZInput::XboxAButton,         ZInput::XboxBButton,
        ZInput::XboxXButton,      ZInput::XboxYButton,        ZInput::XboxLeftTrigger,     ZInput::XboxRightTrigger,
        ZInput::XboxLeftThumb,    ZInput::XboxRightThumb,     ZInput::XboxLeftMotor,       ZInput::XboxRightMotor,
        ZInput::EventQueue,       ZInput::DeviceType,         ZInput::DeviceName};
    EXPECT_EQ(ids, expected);
}

} // namespace
