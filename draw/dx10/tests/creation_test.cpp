// Making and setting up the Direct3D 10 device: "no device" without recording, the 10.1
// device and the plain Direct3D 10 fall-back, the swap chain it asks for, clears, and
// shutdown (the calls of the set-up are tested in the draw conformance suite).
#include "DX10TestSupport.h"
#include "ztest/LogRecorder.h"

namespace DX10Test {

namespace {

using CreationTest = DX10Test;

// Making the device object works without Direct3D; it is init that fails. The count of live
// objects is taken before the object is made and compared after it is released, so whatever a
// failed init leaves behind shows up.
TEST_F(CreationTest, WithoutRecordingThereIsNoDeviceAndNothingIsLeftBehind)
{
    ZD3D11::controls().recording = false;
    ZTest::LogRecorder log;
    const uint32_t before = ZD3D11::liveObjectCount();
    ZUtils::Ptr<ZDraw::DX10RendererImpl> device = makeDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->init(nullptr, "none", 320, 200, nullptr, nullptr, false), ZUtils::kFailure);
    EXPECT_EQ(device->device(), nullptr);
    // The failure is logged once, at a level below error, as the loop that follows checks.
    EXPECT_EQ(log.count("Renderer::initDevice"), 1u);
    // No device is the answer the driver walk expects on a machine without one.
    for (const ZTest::LogRecorder::Message& message : log.messages)
        EXPECT_NE(message.level, ZUtils::kLogError) << message.text;
    device = nullptr;
    EXPECT_EQ(ZD3D11::liveObjectCount(), before);
}

// Both rounds ask for the same window size and must get the same swap chain description; only the
// answer of isDirect3D101 differs.
TEST_F(CreationTest, TheDeviceIsDirect3D101WhereItExistsAndPlainDirect3D10Otherwise)
{
    for (const bool tenOne : {true, false}) {
        ZD3D11::controls().direct3D101 = tenOne;
        ZUtils::Ptr<ZDraw::DX10RendererImpl> device = initDevice(320, 200);
        ASSERT_NE(device->device(), nullptr);
        EXPECT_EQ(device->isDirect3D101(), tenOne);
        const ZD3D11::SwapChainRecord& chain = ZD3D11::recordOf(device->swapChain());
        EXPECT_EQ(chain.desc.BufferDesc.Width, 320u);
        EXPECT_EQ(chain.desc.BufferDesc.Height, 200u);
        EXPECT_EQ(chain.desc.BufferDesc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
        EXPECT_EQ(chain.desc.BufferCount, 2u);
        EXPECT_EQ(chain.desc.BufferUsage, DXGI_USAGE_RENDER_TARGET_OUTPUT);
        EXPECT_EQ(chain.desc.Flags, DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH);
        EXPECT_TRUE(chain.desc.Windowed);
        EXPECT_FALSE(device->isFullscreen());
        device->shutdown();
    }
}

// Flag 1 clears colour, 2 depth and 4 stencil. Depth and stencil share one Direct3D call with its
// own flags, 1 for depth and 2 for stencil, so 7 gives two clears: the colour, then depth and
// stencil together with flags 1 + 2 = 3.
TEST_F(CreationTest, ClearTakesTheClearStatesAndItsFlags)
{
    ZUtils::Ptr<ZDraw::DX10RendererImpl> device = initDevice(64, 64);
    ASSERT_EQ(device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.25f, 0.5f, 0.75f, 1.0f)), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateClearDepth, 0, 0.5f), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateClearStencil, 0, int32_t(3)), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& calls = record(*device);
    const size_t before = calls.clears.size();
    const struct {
        uint32_t flags;
        size_t clears;
        uint32_t depthFlags;
    } cases[] = {{1, 1, 0}, {2, 1, 1}, {4, 1, 2}, {7, 2, 3}};
    for (const auto& c : cases) {
        // The record keeps growing, so each case counts from where the one before ended.
        const size_t at = calls.clears.size();
        ASSERT_EQ(device->clear(c.flags), ZUtils::kSuccess);
        ASSERT_EQ(calls.clears.size() - at, c.clears) << c.flags;
        // With flags 7 this is the depth and stencil clear, because the colour is cleared first;
        // the colour value is therefore checked only in the case without depth flags.
        const ZD3D11::ClearRecord& last = calls.clears.back();
        if (c.depthFlags != 0) {
            EXPECT_EQ(last.flags, c.depthFlags) << c.flags;
            EXPECT_EQ(last.depth, 0.5f);
            EXPECT_EQ(last.stencil, 3);
        } else {
            EXPECT_EQ(last.color[1], 0.5f);
        }
    }
    EXPECT_GT(calls.clears.size(), before);
    device->shutdown();
}

TEST_F(CreationTest, ShutdownReleasesEveryObjectOfTheStandIn)
{
    const uint32_t before = ZD3D11::liveObjectCount();
    {
        // The inner block releases the last reference to the device before the final count, since
        // the device object may not outlive the comparison.
        ZUtils::Ptr<ZDraw::DX10RendererImpl> device = initDevice(64, 64);
        EXPECT_GT(ZD3D11::liveObjectCount(), before);
        EXPECT_EQ(device->shutdown(), ZUtils::kSuccess);
        EXPECT_EQ(device->present(), ZUtils::kFailure);
        // The count is exactly 1, so init presents no frame and the failed present above is the
        // one counted.
        EXPECT_EQ(device->getFrameCount(), 1u) << "a present counts the frame even when closed";
    }
    EXPECT_EQ(ZD3D11::liveObjectCount(), before);
}

} // namespace

} // namespace DX10Test
