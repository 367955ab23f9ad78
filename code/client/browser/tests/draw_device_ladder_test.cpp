// The main program's draw device: the drivers in their order, each at the desktop size
// and then at the fallback size for the desktop's shape.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DrawDeviceLadder.h"
#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawopengl/OGLRenderer.h"
#include "ztest/TestSupport.h"

namespace {

TEST(DrawDeviceLadder, TheFallbackSizeFollowsTheDesktopsShape)
{
    struct Case {
        uint32_t width, height;
        uint32_t fallbackHeight;
    };
    // The two cases 1000 wide pin the threshold from both sides: 1000 / 633 + 0.2 is about 1.7798,
    // above 16 / 9 (1.7778), while 1000 / 634 + 0.2 is about 1.7773, below it.
    const Case cases[] = {
        {1920, 1080, 768},  // 16:9
        {1280, 1024, 1024}, // 5:4
        {1440, 900, 768},   // 16:10: within 0.2 of 16:9
        {1600, 1200, 1024}, // 4:3
        {2560, 1080, 768},  // wider than 16:9
        {1000, 634, 1024},  // 1.5773: just short of 16:9 less 0.2
        {1000, 633, 768},   // 1.5798: just past it
        {0, 0, 1024},       // no desktop
    };
    for (const Case& c : cases) {
        const HV::DrawDeviceSize size = HV::fallbackSize(c.width, c.height);
        EXPECT_EQ(size.width, 1280u) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.fallbackHeight) << c.width << "x" << c.height;
    }
}

// Gives the word that attempt strings start with. A class outside the ladder reads "other", which
// no case expects, so trying one fails the test.
std::string driverName(const ZUtils::UUID& driver)
{
    if (driver == ZDraw::kDX11RendererClass)
        return "dx11";
    if (driver == ZDraw::kDX10RendererClass)
        return "dx10";
    return driver == ZDraw::kGLRendererClass ? "gl" : "other";
}

// Runs the ladder against a maker that succeeds only for the attempts a case names, then checks
// the attempts made and the choice returned.
TEST(DrawDeviceLadder, TriesEachDriverAtTheDesktopThenTheFallbackSize)
{
    struct Case {
        const char* name;
        bool skipDX11;
        // May name attempts that are never reached: in the first case all three drivers would
        // work, yet only "dx11 1920" may be tried.
        std::set<std::string> working; // "driver width" that succeed
        std::vector<std::string> tried;
        std::string suffix;
        uint32_t width;
    };
    const std::vector<std::string> all = {"dx11 1920", "dx11 1280", "dx10 1920", "dx10 1280", "gl 1920", "gl 1280"};
    const Case cases[] = {
        {"direct3d 11 at once", false, {"dx11 1920", "dx10 1920", "gl 1920"}, {"dx11 1920"}, "-hlsl5", 1920},
        {"direct3d 11 at the fallback", false, {"dx11 1280", "dx10 1920"}, {"dx11 1920", "dx11 1280"}, "-hlsl5", 1280},
        {"direct3d 10 after 11 at the desktop size again",
         false,
         {"dx10 1920"},
         {"dx11 1920", "dx11 1280", "dx10 1920"},
         "-hlsl4",
         1920},
        {"direct3d 10 forced", true, {"dx11 1920", "dx10 1280"}, {"dx10 1920", "dx10 1280"}, "-hlsl4", 1280},
        {"opengl last",
         false,
         {"gl 1920"},
         {"dx11 1920", "dx11 1280", "dx10 1920", "dx10 1280", "gl 1920"},
         "-glsl",
         1920},
        {"nothing", false, {}, all, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tried;
        auto make = [&](const ZUtils::UUID& driver, uint32_t width, uint32_t height) {
            const std::string attempt = driverName(driver) + " " + std::to_string(width);
            tried.push_back(attempt);
            // The width alone identifies the size in an attempt, so the height is checked here:
            // 1920 goes with 1080, and the fallback for this 16:9 desktop is 1280 x 768.
            EXPECT_EQ(height, width == 1920 ? 1080u : 768u) << c.name;
            // The null renderer serves for every driver, as the ladder only tests whether it got a
            // device.
            return c.working.count(attempt) ? ZTest::create<ZDraw::Renderer>(ZDraw::kNullRendererClass)
                                            : ZUtils::Ptr<ZDraw::Renderer>();
        };
        const HV::DrawDeviceChoice choice = HV::chooseDrawDevice(make, 1920, 1080, c.skipDX11);
        // Compared as vectors, so order, repeats and any attempt after the first success count.
        EXPECT_EQ(tried, c.tried) << c.name;
        EXPECT_EQ(std::string(choice.suffix), c.suffix) << c.name;
        EXPECT_EQ(choice.width, c.width) << c.name;
        // An empty expected suffix marks the case in which no device is made.
        EXPECT_EQ(bool(choice.device), !c.suffix.empty()) << c.name;
    }
}

} // namespace
