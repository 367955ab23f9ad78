// The frame: present paced to the target frame time while vertical sync is on, the
// frame duration it measures, the occlusion wait, and resizing the back buffer.
#include <functional>
#include <vector>

#include "DX10TestSupport.h"

namespace DX10Test {

namespace {

// A clock that moves only when the test moves it, or by the waits of present.
struct TestClock {
    static inline double now = 0.0;
    static inline std::vector<double> suspends;
    static inline int yields = 0;
    // Runs at every cooperative yield (after it is counted).
    static inline std::function<void()> onYield;
    // Making the clock also resets the shared statics, onYield included. A test must therefore set
    // its hook after this call, or the hook is lost before the first yield.
    static ZDraw::DX10FrameClock clock()
    {
        now = 0.0;
        suspends.clear();
        yields = 0;
        onYield = nullptr;
        // The callables come in the order read, suspend, yield and one that does nothing here.
        // Suspending moves now forward by the seconds asked for, so a paced present sees its wait
        // as over without real time passing.
        return {[] { return now; },
                [](double seconds) {
                    suspends.push_back(seconds);
                    now += seconds;
                },
                [] {
                    ++yields;
                    // The hook is empty unless a test sets one, and calling an empty std::function
                    // would throw.
                    if (onYield) {
                        onYield();
                    }
                },
                [] {}};
    }
};

class FrameTest : public DX10Test {
protected:
    void SetUp() override
    {
        device = makeDevice();
        // The clock goes in before init, so that the device's frame times start from the test's
        // zero.
        device->setClock(TestClock::clock());
        ASSERT_EQ(device->init(nullptr, "frame", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    }
    void TearDown() override { device->shutdown(); }

    ZUtils::Ptr<ZDraw::DX10RendererImpl> device;
};

TEST_F(FrameTest, PresentWaitsForTheRestOfTheFrameOnlyWithVerticalSync)
{
    // The wait aims 1 ms short of a 60 Hz frame: 1/60 - 0.001 = 0.015667 s. With 0.005 s gone,
    // 0.010667 s is left to wait. With 0.020 s gone the frame is already late, and without
    // vertical sync nothing is waited for.
    const struct {
        bool vsync;
        double elapsed;
        bool waits;
    } cases[] = {{true, 0.005, true}, {true, 0.020, false}, {false, 0.005, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(device->setState(ZDraw::StateWaitVSync, 0, c.vsync), ZUtils::kSuccess);
        ASSERT_EQ(device->present(), ZUtils::kSuccess); // starts the frame
        // The present that starts the frame may have waited too, since the clock runs on from the
        // case before. Its wait is dropped so that only the second present is counted.
        TestClock::suspends.clear();
        const double start = TestClock::now;
        TestClock::now += c.elapsed;
        ASSERT_EQ(device->present(), ZUtils::kSuccess);
        // This must be an ASSERT, because the next check reads suspends[0].
        ASSERT_EQ(TestClock::suspends.size(), c.waits ? 1u : 0u) << c.vsync << " " << c.elapsed;
        if (c.waits) {
            EXPECT_NEAR(TestClock::suspends[0], 1.0 / 60.0 - 0.001 - c.elapsed, 1e-6);
        }
        float duration = 0.0f;
        ASSERT_EQ(device->getState(ZDraw::StateFrameDuration, 0, duration), ZUtils::kSuccess);
        // The duration runs from present to present and includes the wait: about 0.015667 s in the
        // first case, then 0.020 s and 0.005 s where nothing is waited for.
        EXPECT_NEAR(duration, TestClock::now - start, 1e-6);
    }
    // The last case left vertical sync off, so the newest present must have asked for no interval.
    EXPECT_EQ(ZD3D11::recordOf(device->swapChain()).presents.back().syncInterval, 0u);
}

TEST_F(FrameTest, AnOccludedWindowIsWaitedForWithTestPresents)
{
    ASSERT_EQ(device->setState(ZDraw::StateWaitVSync, 0, false), ZUtils::kSuccess);
    // Three presents answer occluded. The real one uses up the first, two test presents the
    // others, and the third test present succeeds, which makes four records. The two yields fall
    // between the three test presents.
    ZD3D11::controls().occludedPresents = 3;
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    const std::vector<ZD3D11::PresentRecord>& presents = ZD3D11::recordOf(device->swapChain()).presents;
    ASSERT_EQ(presents.size(), 4u);
    EXPECT_EQ(presents[1].flags, DXGI_PRESENT_TEST);
    EXPECT_EQ(presents[3].result, S_OK);
    EXPECT_EQ(TestClock::yields, 2);
}

TEST_F(FrameTest, ALostDeviceEndsTheWaitForAnOccludedWindow)
{
    ASSERT_EQ(device->setState(ZDraw::StateWaitVSync, 0, false), ZUtils::kSuccess);
    // Far more occluded answers than the test uses up, so that only the loss of the device can end
    // the wait.
    ZD3D11::controls().occludedPresents = 100;
    // The device is removed inside the first yield, after one occluded test present. The next test
    // present gets the removed error and must end the loop, which leaves one yield and three
    // presents.
    TestClock::onYield = [this] {
        if (TestClock::yields == 1) {
            ZD3D11::removeDevices();
        } else if (TestClock::yields == 10) {
            device->shutdown(); // a wait that never ends would otherwise hang the test
        }
    };
    // The loss isn't passed on to the caller: present still answers success.
    EXPECT_EQ(device->present(), ZUtils::kSuccess);
    EXPECT_EQ(TestClock::yields, 1);
    // A null swap chain would mean that the shutdown at the tenth yield had run, and recordOf
    // needs one to look up.
    ASSERT_NE(device->swapChain(), nullptr);
    const std::vector<ZD3D11::PresentRecord>& presents = ZD3D11::recordOf(device->swapChain()).presents;
    ASSERT_EQ(presents.size(), 3u);
    EXPECT_EQ(presents[2].flags, DXGI_PRESENT_TEST);
    EXPECT_EQ(presents[2].result, DXGI_ERROR_DEVICE_REMOVED);
}

TEST_F(FrameTest, ResizingMakesBuffersAndViewsOfTheNewSize)
{
    // The record is taken once and read again after each resize, which works because the same swap
    // chain is resized and not replaced.
    const ZD3D11::SwapChainRecord& chain = ZD3D11::recordOf(device->swapChain());
    ASSERT_EQ(device->resize(64, 48), ZUtils::kSuccess);
    EXPECT_EQ(chain.resizes, 0u) << "the same size does nothing";
    ASSERT_EQ(device->resize(100, 80), ZUtils::kSuccess);
    EXPECT_EQ(chain.resizes, 1u);
    EXPECT_EQ(chain.desc.BufferDesc.Width, 100u);
    EXPECT_EQ(chain.desc.BufferDesc.Height, 80u);
    const ZD3D11::ContextRecord& calls = record(*device);
    // DXGI resizes buffers only once the views on them are released, so the target, the depth view
    // and the viewport all have to be set again afterwards.
    ASSERT_EQ(calls.viewports.size(), 1u);
    EXPECT_EQ(calls.viewports[0].Width, 100.0f);
    EXPECT_EQ(calls.viewports[0].Height, 80.0f);
    ASSERT_EQ(calls.renderTargets.size(), 1u);
    EXPECT_NE(calls.renderTargets[0], nullptr);
    EXPECT_NE(calls.depthView, nullptr);
}

// A second display right of the first.
class MonitorTest : public DX10Test {
protected:
    // No device is made here, since each case has to choose its adapters before the device exists.
    void SetUp() override { addSecondDisplay(); }
};

TEST_F(MonitorTest, AMoveMakesTheSwapChainOrTheWholeDeviceAgain)
{
    // Each inner list holds the displays of one adapter: {{0, 1}} is one adapter with both
    // displays, {{0}, {1}} is two adapters with one each. A device belongs to its adapter, so only
    // the second layout forces a new one.
    const struct {
        const char* name;
        std::vector<std::vector<int>> adapters;
        bool newDevice;
    } cases[] = {{"same adapter", {{0, 1}}, false}, {"another adapter", {{0}, {1}}, true}};
    for (const auto& c : cases) {
        ZD3D11::controls().adapters = c.adapters;
        ZUtils::Ptr<ZDraw::DX10RendererImpl> device = makeDevice();
        device->setClock(TestClock::clock());
        ASSERT_EQ(device->init(nullptr, "move", 320, 240, nullptr, nullptr, false), ZUtils::kSuccess);
        // Wireframe isn't the usual fill mode. Finding it in the rasterizer after the move shows
        // that the states were applied again and not left at their defaults.
        ASSERT_EQ(device->setState(ZDraw::StateWireframeMode, 0, true), ZUtils::kSuccess);
        device->flushStateObjects();
        // The old device and swap chain are held through the move. Were they freed, a new object
        // could get the same address and the pointer comparisons would prove nothing.
        const ZDraw::ComPtr<ID3D10Device> before(device->device());
        const ZDraw::ComPtr<IDXGISwapChain> chain(device->swapChain());
        // An x of 2200 puts the window on the second display, and the new swap chain must be in
        // place by the end of the next present.
        fake.userMove(*fake.lastWindow(), 2200, 100);
        ASSERT_EQ(device->present(), ZUtils::kSuccess);
        EXPECT_EQ(device->device() != before.get(), c.newDevice) << c.name;
        EXPECT_NE(device->swapChain(), chain.get()) << c.name;
        EXPECT_EQ(ZD3D11::recordOf(device->swapChain()).desc.BufferDesc.Width, 320u) << c.name;
        const ZD3D11::ContextRecord& calls = record(*device);
        ASSERT_FALSE(calls.renderTargets.empty()) << c.name;
        EXPECT_NE(calls.renderTargets[0], nullptr) << c.name;
        ASSERT_NE(calls.rasterizer, nullptr) << c.name;
        D3D11_RASTERIZER_DESC desc{};
        calls.rasterizer->GetDesc(&desc);
        EXPECT_EQ(desc.FillMode, D3D11_FILL_WIREFRAME) << c.name << ": the states survive";
        device->shutdown();
    }
}

TEST_F(DX10Test, TheReferenceRasteriserIsChosenBeforeInitOrMakesTheDeviceAgain)
{
    ZUtils::Ptr<ZDraw::DX10RendererImpl> device = makeDevice();
    // Before init there is no device to make again, so the choice is only kept, and the call
    // answers 1.
    EXPECT_EQ(device->setReferenceRasterizer(true), 1);
    EXPECT_TRUE(device->isReferenceRasterizer());
    ASSERT_EQ(device->init(nullptr, "reference", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    // Culling is turned off so that the CULL_NONE read from the new device's rasterizer can only
    // come from the state carried over.
    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, false), ZUtils::kSuccess);
    const ZDraw::ComPtr<ID3D10Device> before(device->device());
    ASSERT_EQ(device->setReferenceRasterizer(false), ZUtils::kSuccess);
    EXPECT_FALSE(device->isReferenceRasterizer());
    EXPECT_NE(device->device(), before.get());
    D3D11_RASTERIZER_DESC desc{};
    record(*device).rasterizer->GetDesc(&desc);
    EXPECT_EQ(desc.CullMode, D3D11_CULL_NONE);
    EXPECT_EQ(record(*device).clears.size(), 2u) << "the new device is cleared";
    device->shutdown();
}

} // namespace

} // namespace DX10Test
