// The demo planet's program run twice offscreen in a folder of its own, with the clips
// and the database the build made: the frame at orbit shows a lit sphere in a rim of atmosphere
// against black space, the frame near the surface has more live chunks and deeper
// ones; no GL error is left; the chunk server's access log shows every clip fetched
// once by the first run and none of them fetched by the second, which finds them
// cached.
// The frames are written as "demo_orbit.png" and "demo_surface.png" in the build's
// test folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "demoplanet/DemoPlanetClips.h"
#include "demoplanet/PlanetSurface.h"
#include "demoplanet/PlanetView.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Rgba = std::array<uint8_t, 4>;

// Small and short, so that the sanitized build runs it quickly: 150 frames reach the
// same deepest level and relief near the ground as twice as many (both shots are drawn
// until they settle), for half the descent's cost.
constexpr uint32_t kWidth = 192;
constexpr uint32_t kHeight = 108;
constexpr const char* kFrames = "--frames=150";

struct Picture {
    std::vector<Rgba> pixels;
    const Rgba& at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * kWidth + x]; }
};

Picture readPng(const std::string& path)
{
    Picture picture;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> file;
    ZUtils::Ptr<ZImageTools::Source> source;
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (ZUtils::failed(uris->resolve(path.c_str(), file.put())) ||
        ZUtils::failed(uris->createMediaHandler(file.get(), ZImageTools::Source::kIID, source.putVoid())) ||
        ZUtils::failed(rgba->createImage(kWidth, kHeight, image.put())) ||
        ZUtils::failed(source->read(image.get(), 0, kHeight)))
        return picture;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            Rgba pixel;
            std::copy_n(image->getData() + size_t(y) * image->getPitch() + x * 4, 4, pixel.begin());
            picture.pixels.push_back(pixel);
        }
    return picture;
}

struct Shot {
    uint32_t nodes = 0;
    uint32_t chunks = 0;
    uint32_t level = 0;
    int64_t relief = 0;
};

// The program's "<name> nodes=<n> chunks=<c> level=<l> relief=<r>" line.
Shot shotOf(const std::string& output, const std::string& name)
{
    std::smatch match;
    Shot shot;
    if (std::regex_search(output, match,
                          std::regex(name + " nodes=([0-9]+) chunks=([0-9]+) level=([0-9]+) relief=([0-9]+)"))) {
        shot.nodes = uint32_t(std::stoul(match[1]));
        shot.chunks = uint32_t(std::stoul(match[2]));
        shot.level = uint32_t(std::stoul(match[3]));
        shot.relief = int64_t(std::stoll(match[4]));
    }
    return shot;
}

// The access log's lines, by clip name: how often each was asked for and answered.
std::map<std::string, int> served(const std::string& log)
{
    std::map<std::string, int> counts;
    std::istringstream lines(log);
    std::string name, status;
    while (lines >> name >> status)
        if (status == "200")
            ++counts[name];
    return counts;
}

// The two runs of the program in one folder, and what they left there.
struct DemoRuns {
    ZTest::TempFolder folder;
    ZTest::HostRun first;
    ZTest::HostRun second;
    std::string firstLog;
    std::string secondLog;
    Picture orbit;
    Picture surface;
};

void runTwice(DemoRuns& runs)
{
    const fs::path demo = runs.folder.path();
    fs::create_directories(demo / "clips");
    fs::create_directories(demo / "first");
    fs::create_directories(demo / "second");
    for (const auto& entry : fs::directory_iterator(Z_DEMO_PLANET_FOLDER "/clips"))
        fs::copy_file(entry.path(), demo / "clips" / entry.path().filename());
    fs::copy_file(Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", demo / "demoplanet.zml2");
    const std::string extent = "--extent=" + std::to_string(kWidth) + "," + std::to_string(kHeight);
    runs.first = ZTest::runProgram("zdemoplanet", demo.string(),
                                   {demo.string(), kFrames, extent, "--shots=" + (demo / "first").string()});
    runs.firstLog = ZTest::readText(demo / "access.log");
    runs.second = ZTest::runProgram("zdemoplanet", demo.string(),
                                    {demo.string(), kFrames, extent, "--shots=" + (demo / "second").string()});
    runs.secondLog = ZTest::readText(demo / "access.log");
    runs.orbit = readPng((demo / "first/orbit.png").string());
    runs.surface = readPng((demo / "first/surface.png").string());
    if (const char* bin = getenv("Z_TEST_BIN_DIR")) {
        std::error_code error;
        fs::copy_file(demo / "first/orbit.png", fs::path(bin) / "../tests/demo_orbit.png",
                      fs::copy_options::overwrite_existing, error);
        fs::copy_file(demo / "first/surface.png", fs::path(bin) / "../tests/demo_surface.png",
                      fs::copy_options::overwrite_existing, error);
    }
}

int brightness(const Rgba& pixel)
{
    return int(pixel[0]) + int(pixel[1]) + int(pixel[2]);
}

// Black space in the corners; along the middle row from the centre outwards, the lit
// surface, then the rim of atmosphere, where the view grazes the most air: brighter
// than the surface inside it (than its median: the sun's highlight on the sea and the
// land it lights fully may outshine the rim) and blue, then space.
void expectLitSphereInAtmosphere(const Picture& orbit)
{
    ASSERT_EQ(orbit.pixels.size(), size_t(kWidth) * kHeight);
    for (const auto& [x, y] : {std::pair{0u, 0u}, {kWidth - 1, 0u}, {0u, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_LT(brightness(orbit.at(x, y)), 10) << x << "," << y;
    const uint32_t row = kHeight / 2;
    EXPECT_GT(brightness(orbit.at(kWidth / 2, row)), 60);
    uint32_t edge = kWidth / 2;
    while (edge < kWidth && brightness(orbit.at(edge, row)) > 30)
        ++edge;
    ASSERT_LT(edge, kWidth - 1) << "the sphere fits in the frame";
    ASSERT_GT(edge, kWidth / 2 + kHeight / 8) << "the sphere is no speck";
    const uint32_t rimStart = edge - 4;
    uint32_t rim = rimStart;
    for (uint32_t x = rimStart; x < edge; ++x)
        rim = brightness(orbit.at(x, row)) > brightness(orbit.at(rim, row)) ? x : rim;
    std::vector<int> surface;
    for (uint32_t x = kWidth / 2; x < rimStart; ++x)
        surface.push_back(brightness(orbit.at(x, row)));
    ASSERT_FALSE(surface.empty());
    std::nth_element(surface.begin(), surface.begin() + surface.size() / 2, surface.end());
    const int inside = surface[surface.size() / 2];
    const Rgba& glow = orbit.at(rim, row);
    EXPECT_GT(brightness(glow), inside + 60) << "the rim outshines the surface";
    EXPECT_GT(int(glow[2]), int(glow[0]) + 60) << "and is blue";
}

// More nodes of deeper chunks than from orbit, and the ground and sky fill the frame;
// the ground is not flat: from orbit the shallow chunks' height maps span much of the
// planet's height range, and near the ground the deepest chunk's heights, a small part
// of the planet, still span a range, a narrower one.
void expectDeeperDetail(const DemoRuns& runs)
{
    const Shot orbit = shotOf(runs.first.output, "orbit");
    const Shot surface = shotOf(runs.first.output, "surface");
    // From orbit the shallowest levels only: every group's level-0 chunk, and their
    // children once those have arrived (clips now come several at a time).
    EXPECT_GE(orbit.chunks, DemoPlanet::kGroupCount) << "every group's level-0 chunk from orbit";
    EXPECT_LE(orbit.level, 1u);
    EXPECT_GT(surface.nodes, orbit.nodes);
    EXPECT_GE(surface.level, 2u);
    EXPECT_GT(surface.level, orbit.level);
    // The deepest chunks drawn from orbit span much of the height range (all of it at
    // level 0), more than the one near the ground.
    EXPECT_GT(orbit.relief, 0);
    EXPECT_LE(orbit.relief, int64_t(DemoPlanet::kHeightRange * 1000.0f));
    EXPECT_GT(surface.relief, 0) << "the heights near the ground vary";
    EXPECT_LT(surface.relief, orbit.relief);
    ASSERT_EQ(runs.surface.pixels.size(), size_t(kWidth) * kHeight);
    const size_t dark = size_t(std::count_if(runs.surface.pixels.begin(), runs.surface.pixels.end(),
                                             [](const Rgba& pixel) { return brightness(pixel) < 10; }));
    EXPECT_EQ(dark, 0u) << "no space in view near the ground";
}

// Every clip the first run fetched was fetched once, level 0 of every group among
// them; the second run fetched none of those again (it finds them in its cache; names
// the server does not hold are asked for again, as misses are not cached).
void expectEachClipFetchedOnce(const DemoRuns& runs)
{
    const std::map<std::string, int> fetched = served(runs.firstLog);
    for (uint32_t group = 0; group < DemoPlanet::kGroupCount; ++group)
        EXPECT_EQ(fetched.count(DemoPlanet::colourClipName(group, 0, 0, 0)), 1u) << group;
    EXPECT_GT(fetched.size(), size_t(DemoPlanet::kGroupCount)) << "deeper clips too";
    for (const auto& [name, times] : fetched) {
        EXPECT_EQ(times, 1) << name;
        EXPECT_TRUE(fs::exists(fs::path(runs.folder.path()) / "clips" / name)) << name;
    }
    ASSERT_EQ(runs.secondLog.compare(0, runs.firstLog.size(), runs.firstLog), 0) << "the log is appended to";
    for (const auto& [name, times] : served(runs.secondLog.substr(runs.firstLog.size())))
        EXPECT_EQ(fetched.count(name), 0u) << name << " fetched again by the second run";
}

TEST(DemoPlanet, DescendsFromALitSphereToDeeperDetailWithClipsFetchedOnce)
{
    DemoRuns runs;
    runTwice(runs);
    ASSERT_EQ(runs.first.exitCode, 0) << runs.first.output;
    ASSERT_EQ(runs.second.exitCode, 0) << runs.second.output;
    {
        SCOPED_TRACE("at orbit");
        expectLitSphereInAtmosphere(runs.orbit);
    }
    {
        SCOPED_TRACE("near the surface\n" + runs.first.output);
        expectDeeperDetail(runs);
    }
    {
        SCOPED_TRACE("the access log\n" + runs.firstLog);
        expectEachClipFetchedOnce(runs);
    }
    EXPECT_NE(runs.first.output.find("gl-error=0\n"), std::string::npos) << "no GL error";
    EXPECT_NE(runs.second.output.find("gl-error=0\n"), std::string::npos) << "no GL error";
}

// A colour no ground of the demo planet has, lit or in shade: clearly purple.
bool isPurple(const Rgba& pixel)
{
    return int(pixel[0]) > int(pixel[1]) + 60 && int(pixel[2]) > int(pixel[1]) + 60;
}

// Cached clips an hour older than the server's copies, every one purple: the first run
// draws them, and each that it uses is checked against the server once and fetched
// anew (its GET in the access log). Runs follow until the cached level-0 clips, which
// every run uses, are the server's and the picture at orbit holds no purple (a run may
// end before a check it began has finished): the server's clips are drawn then.
TEST(DemoPlanet, CachedClipsOlderThanTheServersAreFetchedAgainAndDrawn)
{
    ZTest::TempFolder folder;
    const fs::path demo = folder.path();
    const fs::path cache = demo / "home/data/cache/lru1";
    fs::create_directories(demo / "clips");
    fs::create_directories(cache);
    fs::copy_file(Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", demo / "demoplanet.zml2");
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> purple;
    ASSERT_TRUE(rgba &&
                ZUtils::succeeded(rgba->createImage(DemoPlanet::kClipSize, DemoPlanet::kClipSize, purple.put())));
    for (uint32_t y = 0; y < DemoPlanet::kClipSize; ++y)
        for (uint32_t x = 0; x < DemoPlanet::kClipSize; ++x)
            rgba->writePixel(purple.get(), x, y, ZImageTools::Texel{1.0f, 0.0f, 1.0f, 1.0f});
    ASSERT_TRUE(DemoPlanet::writeClipFile(purple.get(), (demo / "purple.kedg").string()));
    const std::vector<unsigned char> stale = ZTest::readFile((demo / "purple.kedg").string());
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(Z_DEMO_PLANET_FOLDER "/clips")) {
        const fs::path name = entry.path().filename();
        // The server's copy dated now, the cached one an hour before.
        fs::copy_file(entry.path(), demo / "clips" / name);
        fs::last_write_time(demo / "clips" / name, fs::file_time_type::clock::now());
        ZTest::writeFile((cache / name).string(), stale);
        fs::last_write_time(cache / name, anHourAgo);
    }
    auto levelZeroCurrent = [&] {
        for (uint32_t group = 0; group < DemoPlanet::kGroupCount; ++group) {
            const std::string name = DemoPlanet::colourClipName(group, 0, 0, 0);
            if (ZTest::readFile((cache / name).string()) != ZTest::readFile((demo / "clips" / name).string()))
                return false;
        }
        return true;
    };
    const std::string extent = "--extent=" + std::to_string(kWidth) + "," + std::to_string(kHeight);
    auto run = [&](const std::string& shots) {
        fs::create_directories(demo / shots);
        ZTest::HostRun done = ZTest::runProgram("zdemoplanet", demo.string(),
                                                {demo.string(), kFrames, extent, "--shots=" + (demo / shots).string()});
        EXPECT_EQ(done.exitCode, 0) << done.output;
        return readPng((demo / shots / "orbit.png").string());
    };
    auto purplePixels = [](const Picture& picture) {
        return size_t(std::count_if(picture.pixels.begin(), picture.pixels.end(), isPurple));
    };
    const Picture first = run("first");
    ASSERT_EQ(first.pixels.size(), size_t(kWidth) * kHeight);
    EXPECT_GT(purplePixels(first), first.pixels.size() / 20) << "the first run draws the cached clips";
    constexpr int kMostRuns = 6;
    Picture last = first;
    int runs = 1;
    while (runs < kMostRuns && !(levelZeroCurrent() && purplePixels(last) == 0))
        last = run("run" + std::to_string(++runs));
    EXPECT_TRUE(levelZeroCurrent()) << "after " << runs << " runs";
    const std::map<std::string, int> fetched = served(ZTest::readText((demo / "access.log").string()));
    for (uint32_t group = 0; group < DemoPlanet::kGroupCount; ++group)
        EXPECT_GE(fetched.count(DemoPlanet::colourClipName(group, 0, 0, 0)), 1u) << "fetched anew: group " << group;
    ASSERT_EQ(last.pixels.size(), size_t(kWidth) * kHeight);
    EXPECT_EQ(purplePixels(last), 0u) << "the server's clips are drawn after " << runs << " runs";
    expectLitSphereInAtmosphere(last);
}

} // namespace
