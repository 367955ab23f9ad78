/*
 * Provides the hand-moved clock and the devices the Direct3D 11 tests run on. The clock's state is
 * static, so its callbacks capture nothing, and the fixture's constructor resets it to keep one
 * test's waits out of the next.
 */
#include "DX11TestSupport.h"

namespace DX11Test {

double TestClock::now = 0.0;
std::vector<double> TestClock::suspends;
int TestClock::cooperativeYields = 0;
int TestClock::processorYields = 0;

void TestClock::reset()
{
    now = 0.0;
    suspends.clear();
    cooperativeYields = 0;
    processorYields = 0;
}

ZDraw::FrameClock TestClock::clock()
{
    return {[] { return now; },
            [](double seconds) {
                // No real time passes: a suspend of 0.5 at time 1.0 is recorded and sets the clock
                // to 1.5.
                suspends.push_back(seconds);
                now += seconds;
            },
            [] { ++cooperativeYields; }, [] { ++processorYields; }};
}

DX11Test::DX11Test()
{
    TestClock::reset();
}

DX11Test::~DX11Test() = default;

ZUtils::Ptr<ZDraw::DX11RendererImpl> DX11Test::makeDevice()
{
    ZUtils::Ptr<ZDraw::DX11RendererImpl> device;
    device.attach(static_cast<ZDraw::DX11RendererImpl*>(getDX11Renderer()));
    device->setClock(TestClock::clock());
    return device;
}

ZUtils::Ptr<ZDraw::DX11RendererImpl> DX11Test::initDevice(uint32_t width, uint32_t height)
{
    ZUtils::Ptr<ZDraw::DX11RendererImpl> device = makeDevice();
    // The ASSERT macros need a function returning void, so a failed init is reported here and the
    // device is still returned.
    EXPECT_EQ(device->init(nullptr, "DX11 test", width, height, nullptr, nullptr, false), ZUtils::kSuccess);
    return device;
}

} // namespace DX11Test
