// The world's frames near the ground at 1280 x 720 against the reference pictures kept
// beside this file ("<name>.png" for each of World::kGroundShots: the Alps, the Nile's
// delta, Sri Lanka, Antarctica): zworld_shots run offscreen on the demo's database and
// the world's clips the build made, in a folder of its own. Each shot is drawn across
// its whole width and matches its reference within the tolerance of
// ztest/ReferencePicture.h (each is taken once the picture has settled). A shot that
// does not is written beside its difference picture in the build's test folder. After
// a deliberate change of the pictures they are made again with "remake.sh". Near the
// ground no colour bands show: no step between neighbouring pixels of the ground in a
// frame is larger than the largest step between neighbouring land pixels of the Earth's
// image around the place. Near the ground the planet draws chunks deeper than the
// world's clips go (made from their ancestors' clips), as the program's report of
// each shot's deepest level drawn says. A place given to it that is off the globe is
// refused before anything is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "world/EarthImage.h"
#include "world/GroundShots.h"
#include "world/WorldClips.h"
#include "ztest/ReferencePicture.h"
#include "ztest/TestSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path testFolder()
{
    const char* bin = getenv("Z_TEST_BIN_DIR");
    return bin ? fs::path(bin) / "../tests" : fs::current_path();
}

// The largest channel step between two neighbouring pixels of land (0 to 255) in the
// image within `degrees` of the place.
int largestImageStep(const World::EarthImage& earth, double latitude, double longitude, double degrees)
{
    double x = 0, y = 0;
    earth.positionOf(World::directionOf(latitude, longitude), &x, &y);
    const double perDegree = earth.height() / 180.0;
    const int rows = int(degrees * perDegree);
    const int columns = int(
        std::min(double(earth.width()) / 2.0, rows / std::max(std::cos(latitude * 3.14159265358979 / 180.0), 0.05)));
    int largest = 0;
    for (int v = int(y) - rows; v <= int(y) + rows; ++v)
        for (int u = int(x) - columns; u <= int(x) + columns; ++u) {
            const ZImageTools::Texel a = earth.pixel(u, v);
            for (const ZImageTools::Texel& b : {earth.pixel(u + 1, v), earth.pixel(u, v + 1)}) {
                if (World::isWater(a) || World::isWater(b))
                    continue;
                const float step = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
                largest = std::max(largest, int(std::lround(step * 255.0f)));
            }
        }
    return largest;
}

// The largest channel step between neighbouring pixels of the ground in the frame's
// lower two fifths, where it shows the ground near the camera (pairs with a pixel of
// the sea left out).
int largestGroundStep(const ZTest::Picture& frame)
{
    auto texel = [&](uint32_t x, uint32_t y) {
        const ZTest::Rgba& pixel = frame.pixels[size_t(y) * frame.width + x];
        return ZImageTools::Texel{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1.0f};
    };
    int largest = 0;
    for (uint32_t y = frame.height * 3 / 5; y + 1 < frame.height; ++y)
        for (uint32_t x = 0; x + 1 < frame.width; ++x) {
            const ZImageTools::Texel a = texel(x, y);
            for (const ZImageTools::Texel& b : {texel(x + 1, y), texel(x, y + 1)}) {
                if (World::isWater(a) || World::isWater(b))
                    continue;
                const float step = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
                largest = std::max(largest, int(std::lround(step * 255.0f)));
            }
        }
    return largest;
}

// The deepest level drawn that zworld_shots reports for the shot ("<name> level=<n>"
// on a line of its own); -1 when it reports none.
int deepestLevelDrawn(const std::string& output, const char* shot)
{
    const std::string head = std::string(shot) + " level=";
    for (size_t at = output.find(head); at != std::string::npos; at = output.find(head, at + 1))
        if (at == 0 || output[at - 1] == '\n')
            return std::atoi(output.c_str() + at + head.size());
    return -1;
}

TEST(WorldReferenceImages, TheFramesNearTheGroundMatchTheirReferences)
{
    World::EarthImage earth;
    std::string problem;
    ASSERT_TRUE(earth.load(Z_EARTH_IMAGE, &problem)) << problem;
    ZTest::TempFolder folder;
    const ZTest::HostRun run = ZTest::runProgram(
        "zworld_shots", folder.path(),
        {Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", Z_WORLD_FOLDER "/clips", folder.path(), "--extent=1280,720"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const World::GroundShot& shot : World::kGroundShots) {
        SCOPED_TRACE(shot.name);
        const ZTest::Picture drawn =
            ZTest::readPng((fs::path(folder.path()) / (std::string(shot.name) + ".png")).string());
        ASSERT_EQ(drawn.width, 1280u) << "no shot " << shot.name << ".png";
        ASSERT_EQ(drawn.height, 720u);
        EXPECT_TRUE(ZTest::whiteColumns(drawn).empty());
        EXPECT_GT(deepestLevelDrawn(run.output, shot.name), int(World::deepestLevel(earth)))
            << "no chunk below the clips' deepest level";
        EXPECT_LE(largestGroundStep(drawn), largestImageStep(earth, shot.latitude, shot.longitude, 6.0))
            << "a colour band";
        ZTest::expectMatchesReference(drawn,
                                      (fs::path(Z_REFERENCE_IMAGES) / (std::string(shot.name) + ".png")).string(),
                                      shot.name, testFolder().string());
    }
}

// A place that is no place on the globe, or a progress outside the descent, is refused
// with the usage (exit 2) before anything is drawn or written.
TEST(WorldReferenceImages, APlaceOffTheGlobeIsRefused)
{
    for (const char* place :
         {"--place=30", "--place=95,32.5", "--place=30,190", "--place=30,32.5,1.5", "--place=north"}) {
        SCOPED_TRACE(place);
        ZTest::TempFolder folder;
        const ZTest::HostRun run =
            ZTest::runProgram("zworld_shots", folder.path(),
                              {Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", Z_WORLD_FOLDER "/clips", folder.path(), place});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: zworld_shots"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(fs::path(folder.path()) / "place.png"));
        EXPECT_FALSE(fs::exists(fs::path(folder.path()) / "world-scene.zml2")) << "nothing written";
    }
}

} // namespace
