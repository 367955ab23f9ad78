// The demo planet in this program, offscreen: closing its window ends the demo, and no
// frame is drawn after that; without its atmosphere and sea the planet is drawn
// straight onto the window.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "DemoRunHere.h"
#include "demoplanet/Demo.h"
#include "demoplanet/FrameCapture.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

// The message service, the render layer and I/O stay loaded for the whole program.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), true);

// The demo offscreen with its clip cache and access log in a folder of its own.
class DemoPlanetWindow : public testing::Test {
protected:
    DemoPlanetWindow()
    {
        const char* previous = uris->getRoot();
        oldRoot = previous ? previous : "";
        EXPECT_EQ(uris->setRoot(root.path().c_str()), ZUtils::kSuccess);
    }
    ~DemoPlanetWindow() override
    {
        if (!oldRoot.empty())
            uris->setRoot(oldRoot.c_str());
    }
    // The settings of the demo the test makes; the process has run a demo from then on.
    DemoPlanet::DemoSettings settings(uint32_t width, uint32_t height) const
    {
        DemoPlanetTest::demoRanHere() = true;
        return {Z_DEMO_PLANET_FOLDER "/clips", (std::filesystem::path(root.path()) / "access.log").string(),
                Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", width, height};
    }

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZTest::TempFolder root;
    ZIO::CURIManager uris;
    std::string oldRoot;
};

TEST_F(DemoPlanetWindow, ClosingTheWindowEndsTheDemo)
{
    if (DemoPlanetTest::ranApartAfterADemo())
        return;
    {
        DemoPlanet::Demo demo(settings(64, 48));
        std::string problem;
        ASSERT_TRUE(demo.open(&problem)) << problem;
        EXPECT_EQ(demo.frame(0.0f), ZUtils::kSuccess);
        EXPECT_FALSE(demo.isClosed());

        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&close), 1);
        for (int i = 0; i < 3 && !demo.isClosed(); ++i)
            demo.frame(0.0f);
        EXPECT_TRUE(demo.isClosed());
        EXPECT_EQ(demo.frame(0.0f), ZUtils::kFalse) << "nothing is drawn once the window has gone";
        EXPECT_FALSE(demo.waitUntilReady(100));
    }
}

// From orbit, along the middle row out from the centre: where the bare planet's disc
// ends, the full frame still shows the atmosphere's rim; the bare frame is black there.
// Drawn again, the next frame has its rim back.
TEST_F(DemoPlanetWindow, WithoutItsAtmosphereAndSeaThePlanetIsDrawnStraightOntoTheWindow)
{
    if (DemoPlanetTest::ranApartAfterADemo())
        return;
    constexpr uint32_t kWidth = 320, kHeight = 180;
    DemoPlanet::Demo demo(settings(kWidth, kHeight));
    std::string problem;
    ASSERT_TRUE(demo.open(&problem)) << problem;
    ASSERT_TRUE(demo.waitUntilReady(5000));
    auto frame = [&](bool atmosphereAndSea) {
        demo.view().drawAtmosphereAndSea(atmosphereAndSea);
        std::vector<DemoPlanet::Rgba> pixels;
        EXPECT_EQ(demo.frame(0.0f, [&] { pixels = DemoPlanet::captureFrame(kWidth, kHeight); }), ZUtils::kSuccess);
        EXPECT_EQ(pixels.size(), size_t(kWidth) * kHeight);
        return pixels;
    };
    auto brightness = [](const std::vector<DemoPlanet::Rgba>& pixels, uint32_t x) {
        const DemoPlanet::Rgba& pixel = pixels[size_t(kHeight / 2) * kWidth + x];
        return int(pixel[0]) + int(pixel[1]) + int(pixel[2]);
    };
    const std::vector<DemoPlanet::Rgba> full = frame(true);
    const std::vector<DemoPlanet::Rgba> bare = frame(false);
    const std::vector<DemoPlanet::Rgba> again = frame(true);
    ASSERT_FALSE(full.empty() || bare.empty() || again.empty());
    uint32_t edge = kWidth / 2;
    while (edge < kWidth && brightness(bare, edge) > 10)
        ++edge;
    ASSERT_GT(edge, kWidth / 2 + 10) << "the bare planet is drawn";
    ASSERT_LT(edge, kWidth) << "and fits in the frame";
    EXPECT_EQ(brightness(bare, kWidth - 1), 0) << "space is black";
    EXPECT_GT(brightness(full, edge), 30) << "the rim glows beyond the ground";
    EXPECT_GT(brightness(again, edge), 30) << "and does again";
}

} // namespace
