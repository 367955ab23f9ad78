// The DirectInput layer: scan codes, data formats, states and buffered records.
#include <string.h>

#include <gtest/gtest.h>

#include "zdinput/DirectInput.h"

namespace {

using ZDInput::ObjectGuid;

// The codes from 0x9C up belong to the keyboard's extended list. The last two cases have no key
// and must give 0, which feedWindowEvent takes as nothing to press.
TEST(ScanCodes, KeyPositionsMapToDirectInputScanCodes)
{
    struct Case {
        uint32_t usage, scanCode;
    } cases[] = {{0x04, 0x1E}, {0x1D, 0x2C}, {0x29, 0x01}, {0x2C, 0x39}, {0x31, 0x2B}, {0x64, 0x56}, {0x44, 0x57},
                 {0x45, 0x58}, {0x58, 0x9C}, {0x54, 0xB5}, {0xE0, 0x1D}, {0xE4, 0x9D}, {0xE1, 0x2A}, {0xE5, 0x36},
                 {0xE2, 0x38}, {0xE6, 0xB8}, {0x52, 0xC8}, {0xE3, 0xDB}, {0x00, 0x00}, {0xFF, 0x00}};
    for (const Case& c : cases)
        EXPECT_EQ(ZDInput::scanCodeForUsage(c.usage), c.scanCode) << std::hex << c.usage;
}

class LayerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The DirectInput object is shared by the whole process, so devices and the foreground
        // flag left by another test are cleared first.
        ZDInput::directInput().reset();
        mDevice = ZDInput::directInput().attachJoystick("Stick", 0, {ObjectGuid::XAxis, ObjectGuid::YAxis}, 3);
        // A button first, so that the axes lie at odd offsets.
        ZDInput::DataFormat format;
        // The button takes byte 0, the X axis bytes 1 to 4 and the Y axis bytes 5 to 8; bytes 9 to
        // 11 belong to no object and read as 0.
        format.dataSize = 12;
        format.objects = {{0, ZDInput::kTypePushButton | (1u << 8)},
                          {1, ZDInput::kTypeAbsAxis | (0u << 8)},
                          {5, ZDInput::kTypeAbsAxis | (1u << 8)}};
        ASSERT_EQ(mDevice->setDataFormat(format), ZDInput::kOk);
        // Two places, so that a third change has to push out the first.
        mDevice->setBufferSize(2);
    }
    void TearDown() override { ZDInput::directInput().reset(); }

    std::shared_ptr<ZDInput::Device> mDevice;
};

TEST_F(LayerDeviceTest, TheStateFollowsTheDataFormat)
{
    mDevice->setButton(1, true);
    mDevice->setAxis(ObjectGuid::YAxis, -7);
    uint8_t state[12];
    ASSERT_EQ(mDevice->acquire(), ZDInput::kOk);
    ASSERT_EQ(mDevice->getDeviceState(sizeof state, state), ZDInput::kOk);
    EXPECT_EQ(state[0], 0x80);
    int32_t y = 0;
    memcpy(&y, state + 5, 4);
    EXPECT_EQ(y, -7);
    // A size other than the format's 12 is refused.
    EXPECT_EQ(mDevice->getDeviceState(8, state), ZDInput::kInvalidParam);
    int32_t minimum = 1, maximum = 0;
    ASSERT_EQ(mDevice->getRange(1, minimum, maximum), ZDInput::kOk);
    // attachJoystick sets no range, so these are the limits a Device starts with.
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 65535);
    // The button lies at offset 0, and only axes have a range.
    EXPECT_EQ(mDevice->getRange(0, minimum, maximum), ZDInput::kNotFound);
}

TEST_F(LayerDeviceTest, BufferedRecordsKeepTheNewestAndFailWithoutTheForeground)
{
    mDevice->setButton(1, true);
    mDevice->setButton(1, false);
    mDevice->setButton(1, true);
    ZDInput::DeviceRecord record;
    uint32_t count = 0;
    // Records taken before the foreground was lost stay queued: reads fail meanwhile and succeed
    // once it is back.
    ZDInput::directInput().setForeground(false);
    EXPECT_EQ(mDevice->acquire(), ZDInput::kNotAcquired);
    EXPECT_EQ(mDevice->getDeviceData(20, &record, count), ZDInput::kNotAcquired);
    ZDInput::directInput().setForeground(true);
    std::vector<uint32_t> data;
    while (mDevice->getDeviceData(20, &record, count) == ZDInput::kOk && count == 1) {
        EXPECT_EQ(record.offset, 0u);
        data.push_back(record.data);
    }
    // Press, release and press were made; the first press fell out of the two places, leaving 0
    // and 0x80.
    EXPECT_EQ(data, (std::vector<uint32_t>{0u, 0x80u}));
}

// The window system delivers a key's press and release in one pump when the key is
// tapped faster than a frame: the next state read still sees the press, once. A key
// let go while the window lost the focus is not read as pressed.
TEST_F(LayerDeviceTest, ATapBetweenTwoReadsReadsAsDownOnce)
{
    uint8_t state[12];
    // The unread press is a flag and not a counter, so two taps before one read show as a single
    // press.
    struct Case {
        const char* name;
        std::vector<bool> changes; // setButton calls before the first read
        std::vector<uint8_t> reads;
        bool focusLost;
    } cases[] = {
        {"tap", {true, false}, {0x80, 0x00}, false},
        {"held", {true}, {0x80, 0x80}, false},
        {"two taps", {true, false, true, false}, {0x80, 0x00}, false},
        {"untouched", {}, {0x00, 0x00}, false},
        {"tap, then focus lost", {true, false}, {0x00, 0x00}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool down : c.changes)
            mDevice->setButton(1, down);
        if (c.focusLost)
            mDevice->releaseAll();
        for (uint8_t expected : c.reads) {
            ASSERT_EQ(mDevice->getDeviceState(sizeof state, state), ZDInput::kOk);
            EXPECT_EQ(state[0], expected);
        }
        // The cases share one device. The release and the extra read use up the value and the
        // unread press, so the next case starts untouched.
        mDevice->setButton(1, false);
        mDevice->getDeviceState(sizeof state, state);
    }
}

TEST(LayerMouse, RelativeAxesReportMovementSinceTheLastRead)
{
    ZDInput::directInput().reset();
    std::shared_ptr<ZDInput::Device> mouse = ZDInput::directInput().mouse();
    ZDInput::DataFormat format;
    format.dataSize = 4;
    format.objects = {{0, ZDInput::kTypeRelAxis | (0u << 8)}};
    ASSERT_EQ(mouse->setDataFormat(format), ZDInput::kOk);
    mouse->setRelativeAxisMode();
    // Movements add up until they are read: 3 + 4 = 7. The read sets the axis back to 0, so the
    // second one gives 0.
    mouse->moveAxis(ObjectGuid::XAxis, 3);
    mouse->moveAxis(ObjectGuid::XAxis, 4);
    int32_t x = 0;
    mouse->getDeviceState(4, &x);
    EXPECT_EQ(x, 7);
    mouse->getDeviceState(4, &x);
    EXPECT_EQ(x, 0);
    ZDInput::directInput().reset();
}

} // namespace
