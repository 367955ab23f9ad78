// The XInput layer: pads, keystrokes and vibration.
#include <gtest/gtest.h>

#include "zxinput/XInput.h"

namespace {

// Checks the pad layer without a controller: its error codes, keystroke queue, stick direction
// keys and recorded vibration. The pads outlive a single test, so the fixture resets them before
// and after each one. A test connects a pad, feeds it through the pad object and reads it back by
// index.
class PadTest : public ::testing::Test {
protected:
    void SetUp() override { ZXInput::resetPads(); }
    void TearDown() override { ZXInput::resetPads(); }
};

TEST_F(PadTest, AnAbsentPadAnswersNotConnected)
{
    ZXInput::State state;
    ZXInput::Keystroke keystroke;
    ZXInput::Vibration vibration;
    EXPECT_EQ(ZXInput::getState(0, &state), ZXInput::kErrorNotConnected);
    // Indexes run from 0 to 3, so 4 is the first one out of range; it gets the same answer as an
    // absent pad.
    EXPECT_EQ(ZXInput::getState(4, &state), ZXInput::kErrorNotConnected);
    EXPECT_EQ(ZXInput::getKeystroke(0, 0, &keystroke), ZXInput::kErrorNotConnected);
    EXPECT_EQ(ZXInput::setState(0, &vibration), ZXInput::kErrorNotConnected);
    ZXInput::pad(0).connect();
    EXPECT_EQ(ZXInput::getState(0, &state), ZXInput::kSuccess);
    // Connected with nothing queued is a different answer from not connected.
    EXPECT_EQ(ZXInput::getKeystroke(0, 0, &keystroke), ZXInput::kErrorEmpty);
}

TEST_F(PadTest, ButtonsTriggersAndSticksQueueKeystrokes)
{
    ZXInput::pad(2).connect();
    ZXInput::Gamepad input;
    input.buttons = ZXInput::kA | ZXInput::kStart;
    input.leftTrigger = 200;
    input.thumbRX = -20000;
    input.thumbRY = 20000;
    ZXInput::pad(2).setGamepad(input);
    // A default gamepad has everything released, so this call queues the key-ups for what the
    // previous call pressed.
    ZXInput::pad(2).setGamepad(ZXInput::Gamepad());
    std::vector<std::pair<uint16_t, uint16_t>> seen;
    ZXInput::Keystroke keystroke;
    while (ZXInput::getKeystroke(2, 0, &keystroke) == ZXInput::kSuccess) {
        EXPECT_EQ(keystroke.userIndex, 2);
        seen.emplace_back(keystroke.virtualKey, keystroke.flags);
    }
    // Four inputs give eight entries, the key-ups in the same order as the key-downs. The right
    // stick at X -20000, Y 20000 yields the single diagonal key 0x5834, not one key per axis.
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {
        {0x5800, ZXInput::kKeyDown}, {0x5814, ZXInput::kKeyDown}, {0x5806, ZXInput::kKeyDown},
        {0x5834, ZXInput::kKeyDown}, {0x5800, ZXInput::kKeyUp},   {0x5814, ZXInput::kKeyUp},
        {0x5806, ZXInput::kKeyUp},   {0x5834, ZXInput::kKeyUp}};
    EXPECT_EQ(seen, expected);
}

TEST(ThumbDirections, EightDirectionsOutsideTheThreshold)
{
    EXPECT_EQ(ZXInput::thumbDirectionKey(false, 0, 0), 0);
    EXPECT_EQ(ZXInput::thumbDirectionKey(false, 0, 7849), 0);
    // The threshold itself still counts as centred: 7849 gives 0 and 7850 is the first value to
    // give a key.
    EXPECT_EQ(ZXInput::thumbDirectionKey(false, 0, 7850), 0x5820);
    EXPECT_EQ(ZXInput::thumbDirectionKey(false, 0, -30000), 0x5821);
    EXPECT_EQ(ZXInput::thumbDirectionKey(false, 30000, 0), 0x5822);
    EXPECT_EQ(ZXInput::thumbDirectionKey(true, -30000, 0), 0x5833);
    EXPECT_EQ(ZXInput::thumbDirectionKey(true, 30000, -30000), 0x5836);
}

TEST_F(PadTest, VibrationIsRecorded)
{
    ZXInput::pad(3).connect();
    ZXInput::Vibration vibration{100, 200};
    EXPECT_EQ(ZXInput::setState(3, &vibration), ZXInput::kSuccess);
    EXPECT_EQ(ZXInput::pad(3).vibration().rightMotorSpeed, 200);
    EXPECT_EQ(ZXInput::pad(3).vibrationCount(), 1u);
}

} // namespace
