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
                suspends.push_back(seconds);
                now += seconds;
            },
            [] { ++cooperativeYields; }, [] { ++processorYields; }};
}

namespace {

template <class... Also>
class ClassIdFormat : public ZUtils::Implement<ZDraw::PixelFormat, Also...> {
public:
    explicit ClassIdFormat(const ZUtils::UUID& classId) : mClassId(classId) {}
    uint32_t getComponentCount() override { return 4; }
    bool hasAlpha() override { return true; }
    ZUtils::Result getClassId(ZUtils::UUID& classId) override
    {
        classId = mClassId;
        return ZUtils::kSuccess;
    }
    uint32_t getBitsPerPixel() override { return 32; }
    uint32_t getLayoutIndex() override { return 0; }
    uint32_t getPixel(ZImageTools::Image*, uint32_t, uint32_t) override { return 0; }
    void setPixel(ZImageTools::Image*, uint32_t, uint32_t, uint32_t) override {}
    ZImageTools::Texel readPixel(ZImageTools::Image*, uint32_t, uint32_t) override { return {}; }
    void writePixel(ZImageTools::Image*, uint32_t, uint32_t, const ZImageTools::Texel&) override {}
    ZUtils::Result createImageOver(uint32_t, uint32_t, uint32_t, void*, ZImageTools::Image**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result createImage(uint32_t, uint32_t, ZImageTools::Image**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result createVolumeImageOver(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, void*,
                                         ZImageTools::Image**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result createPixelStream(ZImageTools::Image*, uint32_t, ZImageTools::PixelStream**) override
    {
        return ZUtils::kNotImplemented;
    }

private:
    ZUtils::UUID mClassId;
};

} // namespace

ZUtils::Ptr<ZDraw::PixelFormat> formatOf(const ZUtils::UUID& classId)
{
    return ZUtils::make<ClassIdFormat<>>(classId);
}

ZUtils::Ptr<ZDraw::PixelFormat> blockFormatOf(const ZUtils::UUID& classId)
{
    return ZUtils::make<ClassIdFormat<ZImageTools::BlockPixelFormat>>(classId);
}

DX11Test::DX11Test() : use(fake)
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
    EXPECT_EQ(device->init(nullptr, "DX11 test", width, height, nullptr, nullptr, false), ZUtils::kSuccess);
    return device;
}

} // namespace DX11Test
