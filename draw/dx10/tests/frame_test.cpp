// The frame: present paced to the target frame time while vertical sync is on, the
// frame duration it measures, the occlusion wait, and resizing the back buffer.
#include <vector>

#include "DX10TestSupport.h"

namespace DX10Test {

namespace {

// A clock that moves only when the test moves it, or by the waits of present.
struct TestClock {
    static inline double now = 0.0;
    static inline std::vector<double> suspends;
    static inline int yields = 0;
    static ZDraw::DX10FrameClock clock()
    {
        now = 0.0;
        suspends.clear();
        yields = 0;
        return {[] { return now; },
                [](double seconds) {
                    suspends.push_back(seconds);
                    now += seconds;
                },
                [] { ++yields; }, [] {}};
    }
};

class FrameTest : public DX10Test {
protected:
    void SetUp() override
    {
        device = makeDevice();
        device->setClock(TestClock::clock());
        ASSERT_EQ(device->init(nullptr, "frame", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    }
    void TearDown() override { device->shutdown(); }

    ZUtils::Ptr<ZDraw::DX10RendererImpl> device;
};

TEST_F(FrameTest, PresentWaitsForTheRestOfTheFrameOnlyWithVerticalSync)
{
    const struct {
        bool vsync;
        double elapsed;
        bool waits;
    } cases[] = {{true, 0.005, true}, {true, 0.020, false}, {false, 0.005, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(device->setState(ZDraw::StateWaitVSync, 0, c.vsync), ZUtils::kSuccess);
        ASSERT_EQ(device->present(), ZUtils::kSuccess); // starts the frame
        TestClock::suspends.clear();
        const double start = TestClock::now;
        TestClock::now += c.elapsed;
        ASSERT_EQ(device->present(), ZUtils::kSuccess);
        ASSERT_EQ(TestClock::suspends.size(), c.waits ? 1u : 0u) << c.vsync << " " << c.elapsed;
        if (c.waits) {
            EXPECT_NEAR(TestClock::suspends[0], 1.0 / 60.0 - 0.001 - c.elapsed, 1e-6);
        }
        float duration = 0.0f;
        ASSERT_EQ(device->getState(ZDraw::StateFrameDuration, 0, duration), ZUtils::kSuccess);
        EXPECT_NEAR(duration, TestClock::now - start, 1e-6);
    }
    EXPECT_EQ(ZD3D11::recordOf(device->swapChain()).presents.back().syncInterval, 0u);
}

TEST_F(FrameTest, AnOccludedWindowIsWaitedForWithTestPresents)
{
    ASSERT_EQ(device->setState(ZDraw::StateWaitVSync, 0, false), ZUtils::kSuccess);
    ZD3D11::controls().occludedPresents = 3;
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    const std::vector<ZD3D11::PresentRecord>& presents = ZD3D11::recordOf(device->swapChain()).presents;
    ASSERT_EQ(presents.size(), 4u);
    EXPECT_EQ(presents[1].flags, DXGI_PRESENT_TEST);
    EXPECT_EQ(presents[3].result, S_OK);
    EXPECT_EQ(TestClock::yields, 2);
}

TEST_F(FrameTest, ResizingMakesBuffersAndViewsOfTheNewSize)
{
    const ZD3D11::SwapChainRecord& chain = ZD3D11::recordOf(device->swapChain());
    ASSERT_EQ(device->resize(64, 48), ZUtils::kSuccess);
    EXPECT_EQ(chain.resizes, 0u) << "the same size does nothing";
    ASSERT_EQ(device->resize(100, 80), ZUtils::kSuccess);
    EXPECT_EQ(chain.resizes, 1u);
    EXPECT_EQ(chain.desc.BufferDesc.Width, 100u);
    EXPECT_EQ(chain.desc.BufferDesc.Height, 80u);
    const ZD3D11::ContextRecord& calls = record(*device);
    ASSERT_EQ(calls.viewports.size(), 1u);
    EXPECT_EQ(calls.viewports[0].Width, 100.0f);
    EXPECT_EQ(calls.viewports[0].Height, 80.0f);
    ASSERT_EQ(calls.renderTargets.size(), 1u);
    EXPECT_NE(calls.renderTargets[0], nullptr);
    EXPECT_NE(calls.depthView, nullptr);
}

} // namespace

} // namespace DX10Test
