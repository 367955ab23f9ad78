// The Direct3D 11 device's tests: a fake window system, the recording stand-in switched
// on, a clock the test moves, and a device made and set up for each test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "DX11RendererImpl.h"
#include "zdrawd3dtest/ClassIdFormat.h"
#include "zdrawd3dtest/DeviceFixture.h"
#include "zdrawd3dtest/RecordingStandIn.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace DX11Test {

// A clock that moves only when the test moves it, or by the waits of present.
struct TestClock {
    static double now;
    static std::vector<double> suspends;
    static int cooperativeYields;
    static int processorYields;
    static void reset();
    static ZDraw::FrameClock clock();
};

using ZDrawD3DTest::blockFormatOf;
using ZDrawD3DTest::formatOf;

class DX11Test : public ::testing::Test, protected ZDrawD3DTest::RecordingStandIn {
protected:
    DX11Test();
    ~DX11Test() override;

    // A new device on the test clock (not set up).
    ZUtils::Ptr<ZDraw::DX11RendererImpl> makeDevice();
    // A device set up at that size without a window set-up record; fails the test
    // when init fails.
    ZUtils::Ptr<ZDraw::DX11RendererImpl> initDevice(uint32_t width = 640, uint32_t height = 480);
    const ZD3D11::ContextRecord& contextRecord(ZDraw::DX11RendererImpl& device)
    {
        return ZD3D11::recordOf(device.context());
    }
    const ZD3D11::SwapChainRecord& swapRecord(ZDraw::DX11RendererImpl& device)
    {
        return ZD3D11::recordOf(device.swapChain());
    }
};

// With a device set up at the default size for each test.
using DX11DeviceTest = ZDrawD3DTest::WithDevice<DX11Test, ZDraw::DX11RendererImpl>;

// With the device's default colour format beside it, for the texture tests.
class DX11TextureDeviceTest : public DX11DeviceTest {
protected:
    void SetUp() override
    {
        DX11DeviceTest::SetUp();
        format = ZUtils::Ptr<ZDraw::PixelFormat>(ZDraw::kDefaultColorFormatClass);
        ASSERT_TRUE(format);
    }

    ZUtils::Ptr<ZDraw::PixelFormat> format;
};

} // namespace DX11Test
