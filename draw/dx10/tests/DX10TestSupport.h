// The Direct3D 10 device's tests: a fake window system, the recording stand-in switched
// on, and a device made and set up for each test.
#pragma once

#include <gtest/gtest.h>

#include "DX10RendererImpl.h"
#include "zdrawd3dtest/DeviceFixture.h"
#include "zdrawd3dtest/RecordingStandIn.h"

namespace DX10Test {

class DX10Test : public ::testing::Test, protected ZDrawD3DTest::RecordingStandIn {
protected:
    // A new device (not set up).
    static ZUtils::Ptr<ZDraw::DX10RendererImpl> makeDevice()
    {
        ZUtils::Ptr<ZDraw::DX10RendererImpl> device;
        device.attach(static_cast<ZDraw::DX10RendererImpl*>(getDX10Renderer()));
        return device;
    }
    // A device set up at that size without a window set-up record; fails the test when
    // init fails.
    static ZUtils::Ptr<ZDraw::DX10RendererImpl> initDevice(uint32_t width = 640, uint32_t height = 480)
    {
        ZUtils::Ptr<ZDraw::DX10RendererImpl> device = makeDevice();
        EXPECT_EQ(device->init(nullptr, "DX10 test", width, height, nullptr, nullptr, false), ZUtils::kSuccess);
        return device;
    }
    static const ZD3D11::ContextRecord& record(ZDraw::DX10RendererImpl& device)
    {
        return ZD3D11::recordOf(device.device());
    }
};

// With a device set up at the default size for each test.
using DX10DeviceTest = ZDrawD3DTest::WithDevice<DX10Test, ZDraw::DX10RendererImpl>;

// With a 64 x 64 device set up for each test and shut down after it.
class DX10SmallDeviceTest : public DX10Test {
protected:
    void SetUp() override { device = initDevice(64, 64); }
    void TearDown() override { device->shutdown(); }

    ZUtils::Ptr<ZDraw::DX10RendererImpl> device;
};

} // namespace DX10Test
