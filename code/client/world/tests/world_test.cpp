// The world made from the Earth's image: its colours at known places, the levels the
// image supports, and a small cut of its clips (two levels) drawn from orbit with the
// demo's planet, its frame read back where land and sea lie on the image.
#include <gtest/gtest.h>

#include <math.h>

#include <filesystem>

#include "demoplanet/Demo.h"
#include "demoplanet/DemoPlanetClips.h"
#include "demoplanet/DescentNavigator.h"
#include "demoplanet/FrameCapture.h"
#include "world/WorldClips.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), true);

struct Place {
    const char* name;
    double latitude, longitude;
    bool water;
};

// Places well inside their continent or ocean, so that the image's resolution and the
// frame's do not matter.
constexpr Place kPlaces[] = {
    {"the Gulf of Guinea", 0.0, 0.0, true},      {"the Sahara", 22.0, 10.0, false},
    {"the Congo basin", -2.0, 22.0, false},      {"the South Atlantic", -30.0, -15.0, true},
    {"Arabia", 23.0, 45.0, false},               {"the Indian Ocean", -20.0, 75.0, true},
    {"Australia", -25.0, 134.0, false},          {"the Pacific", 0.0, -150.0, true},
    {"Brazil", -10.0, -55.0, false},             {"the North Atlantic", 35.0, -40.0, true},
};

const World::EarthImage& earth()
{
    static const World::EarthImage image = [] {
        World::EarthImage loaded;
        std::string problem;
        EXPECT_TRUE(loaded.load(Z_EARTH_IMAGE, &problem)) << problem;
        return loaded;
    }();
    return image;
}

TEST(EarthImage, TellsLandFromSeaWhereTheyAre)
{
    ASSERT_EQ(earth().width(), 2 * earth().height());
    for (const Place& place : kPlaces)
        EXPECT_EQ(World::isWater(earth().colourAt(World::directionOf(place.latitude, place.longitude))), place.water)
            << place.name;
}

TEST(EarthImage, IsOneColourAcrossTheDateLine)
{
    for (double latitude : {-60.0, 0.0, 45.0}) {
        const ZImageTools::Texel east = earth().colourAt(World::directionOf(latitude, 179.999));
        const ZImageTools::Texel west = earth().colourAt(World::directionOf(latitude, -179.999));
        EXPECT_NEAR(east.r, west.r, 0.01f) << latitude;
        EXPECT_NEAR(east.g, west.g, 0.01f) << latitude;
        EXPECT_NEAR(east.b, west.b, 0.01f) << latitude;
    }
}

// The image's 2048 pixels around the equator need clips three levels down.
TEST(WorldClips, GoAsDeepAsTheImageIsFine)
{
    EXPECT_EQ(World::deepestLevel(earth()), 3u);
}

// The demo's planet over a small cut of the world's clips, offscreen, with its clip
// cache and access log in a folder of its own; without its atmosphere and sea the
// clips' colours are drawn straight onto the window.
class WorldFromOrbit : public testing::Test {
protected:
    WorldFromOrbit()
    {
        const char* previous = uris->getRoot();
        oldRoot = previous ? previous : "";
        EXPECT_EQ(uris->setRoot(root.path().c_str()), ZUtils::kSuccess);
    }
    ~WorldFromOrbit() override
    {
        if (!oldRoot.empty())
            uris->setRoot(oldRoot.c_str());
    }

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZTest::TempFolder root;
    ZIO::CURIManager uris;
    std::string oldRoot;
};

TEST_F(WorldFromOrbit, ShowsTheContinentsWhereTheImageHasThem)
{
    constexpr uint32_t kWidth = 640, kHeight = 360, kLevels = 1;
    const std::string clips = (std::filesystem::path(root.path()) / "clips").string();
    ASSERT_EQ(World::writeClips(earth(), clips, kLevels).size(), size_t(DemoPlanet::kGroupCount) * (1 + 4));
    DemoPlanet::Demo demo({clips, (std::filesystem::path(root.path()) / "access.log").string(),
                           Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", kWidth, kHeight});
    std::string problem;
    ASSERT_TRUE(demo.open(&problem)) << problem;
    ASSERT_TRUE(demo.waitUntilReady(5000));
    demo.view().drawAtmosphereAndSea(false);
    std::vector<DemoPlanet::Rgba> pixels;
    for (int i = 0; i < 20; ++i)
        demo.frame(0.0f, [&] { pixels = DemoPlanet::captureFrame(kWidth, kHeight); });
    ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight);
    auto at = [&](uint32_t x, uint32_t y) { return pixels[size_t(y) * kWidth + x]; };
    if (const char* shots = getenv("Z_WORLD_SHOTS"))
        DemoPlanet::writePng((std::filesystem::path(shots) / "world-orbit.png").string(), pixels, kWidth, kHeight);

    // The disc's edge along the middle row gives the camera's focal length: the limb
    // is seen at the angle whose sine is the radius over the camera's distance.
    uint32_t edge = kWidth / 2;
    auto lit = [](const DemoPlanet::Rgba& pixel) { return int(pixel[0]) + int(pixel[1]) + int(pixel[2]) > 10; };
    while (edge < kWidth && lit(at(edge, kHeight / 2)))
        ++edge;
    ASSERT_LT(edge, kWidth) << "the planet fits in the frame";
    const double distance = DemoPlanet::DescentNavigator::kOrbit, limb = asin(1.0 / distance);
    const double focal = double(edge - kWidth / 2) / tan(limb);
    for (const Place& place : kPlaces) {
        const ZMath::Vec4f d = World::directionOf(place.latitude, place.longitude);
        if (d.z > -0.5f)
            continue; // on the far side or too near the limb
        const double depth = double(d.z) + distance;
        const double x = double(kWidth) / 2.0 + focal * double(d.x) / depth;
        const double y = double(kHeight) / 2.0 - focal * double(d.y) / depth;
        const DemoPlanet::Rgba pixel = at(uint32_t(x), uint32_t(y));
        const ZImageTools::Texel colour{float(pixel[0]) / 255.0f, float(pixel[1]) / 255.0f, float(pixel[2]) / 255.0f};
        EXPECT_EQ(World::isWater(colour), place.water)
            << place.name << " at " << x << "," << y << ": " << int(pixel[0]) << " " << int(pixel[1]) << " "
            << int(pixel[2]);
    }
}

} // namespace
