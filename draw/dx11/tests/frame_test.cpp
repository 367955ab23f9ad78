// Frames: pacing on the test clock, presents while occluded, a lost device, the
// window's size messages, resize and the full-screen switch.
#include <cmath>

#include "DX11TestSupport.h"
#include "zdraw/DeviceMessages.h"

namespace DX11Test {
namespace {

using ZDraw::DX11RendererImpl;
using ZDraw::StateWireframeMode;

// The kinds of the draw device channel's messages.
class KindRecorder : public ZUtils::Implement<ZMessage::Receiver> {
public:
    // Only the type is kept, in order of arrival, so the tests can compare the whole sequence or
    // look at the last entry.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        kinds.push_back(message->getType());
        return ZUtils::kSuccess;
    }
    std::vector<uint32_t> kinds;
};

class DX11FrameTest : public DX11Test {
protected:
    void SetUp() override
    {
        // The clock is static and keeps its value from one test to the next, so each test sets its
        // own start time.
        TestClock::now = 100.0; // a clock that has run for a while
        ASSERT_EQ(messages->subscribe(nullptr, recorder.get(), 0, 0, &ZDraw::kDrawDeviceChannel), ZUtils::kSuccess);
    }
    // This runs before the fixture's members are destroyed, so the manager drops the recorder
    // while both still exist.
    void TearDown() override { messages->unsubscribe(nullptr, recorder.get()); }

    ZMessage::CMessageManager messages;
    ZUtils::Ptr<KindRecorder> recorder = ZUtils::make<KindRecorder>();
};

TEST_F(DX11FrameTest, PresentWaitsForTheRestOfTheFrameWithVSyncAndNeverWithout)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice();
    ASSERT_EQ(device->present(), ZUtils::kSuccess); // long after time 0: no wait
    EXPECT_TRUE(TestClock::suspends.empty());

    TestClock::now += 0.005; // a frame drawn in 5 ms
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    ASSERT_EQ(TestClock::suspends.size(), 1u);
    // In numbers: 1/60 s is about 0.016667, less a margin of 0.001 gives 0.015667, less the 0.005
    // already spent leaves about 0.010667 s to wait. The mix of float constants and double
    // arithmetic keeps the rounding within the tolerance of 1e-6.
    const float expected = static_cast<float>((static_cast<double>(1.0f / 60.0f) - static_cast<double>(0.001f)) -
                                              static_cast<double>(0.005f));
    EXPECT_NEAR(TestClock::suspends[0], expected, 1e-6);
    float duration = 0;
    ASSERT_EQ(device->getState(ZDraw::StateFrameDuration, 0, duration), ZUtils::kSuccess);
    // That is 0.005 + 0.010667, about 0.015667 s, so the time spent suspended counts as part of
    // the frame.
    EXPECT_NEAR(duration, 0.005 + expected, 1e-5); // measured after the present returned

    ASSERT_EQ(device->setState(ZDraw::StateWaitVSync, 0, false), ZUtils::kSuccess);
    TestClock::now += 0.005;
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    // The count stays at one: this frame was as short as the one before, but with the vertical
    // sync wait turned off no time is made up.
    EXPECT_EQ(TestClock::suspends.size(), 1u);
    // One record for each present: the first without a wait, the second after the wait, and the
    // third with sync off and therefore an interval of 0.
    const std::vector<ZD3D11::PresentRecord>& presents = swapRecord(*device).presents;
    ASSERT_EQ(presents.size(), 3u);
    EXPECT_EQ(presents[1].syncInterval, 1u);
    EXPECT_EQ(presents[2].syncInterval, 0u);
    EXPECT_EQ(device->getFrameCount(), 3u);
}

TEST_F(DX11FrameTest, AClosedDeviceCountsFramesAndFailsEveryPresent)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice();
    device->shutdown();
    // The count is cleared after the shutdown, so the three below can come only from the loop, in
    // which every present fails. The counter therefore counts attempts, not frames shown.
    device->resetFrameCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(device->present(), ZUtils::kFailure);
    }
    EXPECT_EQ(device->getFrameCount(), 3u);
}

TEST_F(DX11FrameTest, AnOccludedPresentTestsYieldsAndPumpsUntilATestPresentSucceeds)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice();
    // Three presents in a row answer occluded: the real one and the first two tests. The third
    // test succeeds, which makes the four records checked below.
    ZD3D11::controls().occludedPresents = 3;
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    const std::vector<ZD3D11::PresentRecord>& presents = swapRecord(*device).presents;
    ASSERT_EQ(presents.size(), 4u);
    EXPECT_EQ(presents[0].flags, 0u);
    for (size_t i = 1; i < 4; ++i) {
        // DXGI_PRESENT_TEST asks for the state of the output without showing a frame, so waiting
        // this way does not present the same picture again and again.
        EXPECT_EQ(presents[i].flags, DXGI_PRESENT_TEST);
        EXPECT_EQ(presents[i].syncInterval, 0u);
    }
    EXPECT_EQ(presents[3].result, S_OK);
    // Two yields of each kind for three tests: one pair for each test that was still occluded, and
    // none for the test that succeeded.
    EXPECT_EQ(TestClock::cooperativeYields, 2);
    EXPECT_EQ(TestClock::processorYields, 2);
}

TEST_F(DX11FrameTest, ALostDeviceIsReportedAndMadeAgainOrTheDeviceShutsDown)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice();
    const ZDraw::ComPtr<ID3D11Device> lost(device->device()); // kept, so its address is not reused
    ZD3D11::removeDevices();
    {
        ZTest::LogRecorder log;
        // The caller sees success although the device was lost, because the device is made again
        // within this same call. The loss shows only in the log and in the message recorded below.
        EXPECT_EQ(device->present(), ZUtils::kSuccess);
        // 0x887a0005 is DXGI_ERROR_DEVICE_REMOVED.
        EXPECT_EQ(log.count("in Present: 0x887a0005"), 1u) << log.matching("");
    }
    EXPECT_NE(device->device(), lost.get());
    EXPECT_EQ(device->device()->GetDeviceRemovedReason(), S_OK);
    // The whole list is compared, so this also shows that no shutdown message was sent while the
    // device could still be made again.
    EXPECT_EQ(recorder->kinds, std::vector<uint32_t>{ZDraw::kMessageDeviceObjectsReleased});
    EXPECT_EQ(device->present(), ZUtils::kSuccess);

    // When the device cannot be made again the caller hears of it.
    ZD3D11::removeDevices(DXGI_ERROR_DEVICE_RESET);
    // The removal makes the next present try for a new device, and this control makes that attempt
    // fail. Both are needed to reach the shutdown path.
    ZD3D11::controls().nextDeviceFailure = E_OUTOFMEMORY;
    {
        ZTest::LogRecorder log;
        EXPECT_EQ(device->present(), ZUtils::kFailure);
        EXPECT_EQ(log.count("initDevice failed, shutting down"), 1u);
    }
    EXPECT_TRUE(device->isClosed());
    // Only the last entry is looked at, because the list still holds the message from the first
    // loss.
    EXPECT_EQ(recorder->kinds.back(), ZDraw::kMessageDeviceShutDown);
    EXPECT_EQ(device->present(), ZUtils::kFailure);
    // The shutdown took the window down as well, so a device that cannot be made again leaves no
    // empty window behind.
    EXPECT_EQ(fake.lastWindow(), nullptr);
}

TEST_F(DX11FrameTest, OneSizeMessageOfItsOwnWindowGivesOneResize)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice(640, 480);
    ZWindow::FakeWindow* window = fake.lastWindow();
    fake.userResize(*window, 800, 600);
    ASSERT_EQ(device->present(), ZUtils::kSuccess); // the messages arrive while present pumps
    EXPECT_EQ(swapRecord(*device).resizes, 1u);
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Width, 800u);
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Height, 600u);
    ZUtils::Ptr<ZDraw::Buffer> back;
    device->getBackBuffer(back.put());
    uint32_t width = 0, height = 0;
    back->getExtent(width, height);
    // The back buffer is fetched after the resize, so this reads the size the device itself
    // reports, next to the size in the swap chain's record.
    EXPECT_EQ(width, 800u);

    // Another window's size message leaves the device alone.
    ZUtils::Ptr<ZDraw::DrawWindow> other =
        ZUtils::make<ZDraw::DrawWindow>(nullptr, "other", 0, 0, 300, 200, false, true);
    // The newest window is now the other one, which is why lastWindow no longer names the device's
    // window here. The pointer taken at the start of the test still does.
    fake.userResize(*fake.lastWindow(), 400, 300);
    // The messages are delivered through the other window's own pump, so the device does have a
    // chance to react to them before the count is checked.
    other->pumpMessages();
    EXPECT_EQ(swapRecord(*device).resizes, 1u);

    // The device's own resize moves the window; its message starts no second resize.
    ASSERT_EQ(device->resize(1000, 700), ZUtils::kSuccess);
    // This present pumps the size message that the device's own resize caused. The total of two is
    // one resize by the user and one by the call; a third would mean that the device had answered
    // its own message.
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    EXPECT_EQ(swapRecord(*device).resizes, 2u);
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Width, 1000u);
}

TEST_F(DX11FrameTest, ResizeAndFullScreenKeepTheCurrentModeAndRefuseWhileAnotherTargetIsCurrent)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice(640, 480);
    // Asking for the size or mode already in use must succeed without touching the context, so the
    // number of recorded calls is taken first and has to be the same afterwards.
    const size_t calls = contextRecord(*device).calls.size();
    EXPECT_EQ(device->resize(640, 480), ZUtils::kSuccess);
    EXPECT_EQ(device->setFullscreen(false), ZUtils::kSuccess);
    EXPECT_EQ(contextRecord(*device).calls.size(), calls);

    ASSERT_EQ(device->setFullscreen(true), ZUtils::kSuccess);
    EXPECT_TRUE(device->isFullscreen());
    EXPECT_TRUE(swapRecord(*device).fullscreen);
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Width, 1920u); // the whole display
    ASSERT_EQ(device->setFullscreen(false), ZUtils::kSuccess);
    EXPECT_FALSE(swapRecord(*device).fullscreen);
    // Leaving full screen brings back the 640 from before the switch, so the windowed size is kept
    // while the display's size is in use.
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Width, 640u);

    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createBuffer(formatOf(ZDraw::kDefaultColorFormatClass).get(), 64, 64, buffer.put()),
              ZUtils::kSuccess);
    ASSERT_EQ(target->attach(ZDraw::kAttachColor, 0, buffer.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    // Both requests ask for a real change, 320 by 240 instead of 640 by 480 and full screen
    // instead of windowed. The shortcut for an unchanged mode therefore cannot answer them, and
    // the refusal comes from the other target being current.
    EXPECT_EQ(device->resize(320, 240), ZUtils::kFailure);
    EXPECT_EQ(device->setFullscreen(true), ZUtils::kFailure);
}

} // namespace
} // namespace DX11Test

namespace DX11Test {
namespace {

class DX11MonitorTest : public DX11Test {
protected:
    void SetUp() override
    {
        TestClock::now = 100.0;
        // The second display is there before a device is made, so the move in each test is between
        // two monitors known from the start.
        addSecondDisplay();
    }
};

TEST_F(DX11MonitorTest, AMoveToAMonitorOfTheSameAdapterMakesOnlyTheSwapChainAgain)
{
    // Each inner list holds the monitors of one adapter. Here a single adapter drives both 0 and
    // 1; the next test gives each monitor an adapter of its own.
    ZD3D11::controls().adapters = {{0, 1}};
    ZUtils::Ptr<DX11RendererImpl> device = initDevice(320, 240);
    const ZDraw::ComPtr<ID3D11Device> before(device->device());
    // The old swap chain is held for the same reason as the old device: a new one at a reused
    // address would look unchanged.
    const ZDraw::ComPtr<IDXGISwapChain> chain(device->swapChain());
    // An x of 2200 lies to the right of the first display, which is 1920 wide, so the window ends
    // up on the second. The device acts on the move when present pumps the messages.
    fake.userMove(*fake.lastWindow(), 2200, 100);
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    EXPECT_EQ(device->device(), before.get());
    EXPECT_NE(device->swapChain(), chain.get());
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Width, 320u);
}

TEST_F(DX11MonitorTest, AMoveToAMonitorOfAnotherAdapterMakesTheDeviceAgainWithItsStates)
{
    ZD3D11::controls().adapters = {{0}, {1}};
    ZUtils::Ptr<DX11RendererImpl> device = initDevice(320, 240);
    ASSERT_EQ(device->setState(StateWireframeMode, 0, true), ZUtils::kSuccess);
    // This sets the state on the old context. The test does not call it again after the move, so a
    // wireframe state on the new context was put there by the device.
    device->applyStates();
    const ZDraw::ComPtr<ID3D11Device> before(device->device());
    fake.userMove(*fake.lastWindow(), 2200, 100);
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    EXPECT_NE(device->device(), before.get());
    // The states were set on the new device's context.
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    // The next lines call into this object, so the test stops here if no rasterizer state was set.
    ASSERT_NE(record.rasterizer, nullptr);
    D3D11_RASTERIZER_DESC desc{};
    // The fill mode is read back from the state object bound on the new context, not from the
    // device's own list of states, which would say wireframe even if nothing had been bound.
    record.rasterizer->GetDesc(&desc);
    EXPECT_EQ(desc.FillMode, D3D11_FILL_WIREFRAME);
    EXPECT_EQ(record.clears.size(), 2u);
}

} // namespace
} // namespace DX11Test

namespace DX11Test {
namespace {

TEST_F(DX11Test, AFailedResizeOfTheSwapChainKeepsTheBuffersAtTheSizeTheyHave)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice(640, 480);
    ZUtils::Ptr<ZDraw::Buffer> back;
    device->getBackBuffer(back.put());
    // A reference to the swap chain's buffer held elsewhere makes ResizeBuffers fail.
    const ZDraw::ComPtr<ID3D11Texture2D> held(static_cast<ZDraw::DX11Buffer*>(back.get())->texture());
    ZTest::LogRecorder log;
    // The call reports success even though the swap chain could not be resized; the log line is
    // where the failure shows. 0x887a0001 is DXGI_ERROR_INVALID_CALL, which ResizeBuffers returns
    // while references to its buffers are outstanding.
    EXPECT_EQ(device->resize(800, 600), ZUtils::kSuccess);
    EXPECT_EQ(log.count("in ResizeBuffers: 0x887a0001"), 1u) << log.matching("");
    uint32_t width = 0, height = 0;
    // This is the buffer object fetched before the resize. It is still usable and still gives 640
    // by 480, the size its texture really has.
    back->getExtent(width, height);
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
    // The viewport set last must match the buffers and not the size asked for. One 800 wide would
    // place part of the picture outside a target 640 wide.
    EXPECT_EQ(contextRecord(*device).viewports.back().Width, 640.0f);
}

} // namespace
} // namespace DX11Test
