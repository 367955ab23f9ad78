// The demo planet's frames at 1280 x 720 against the reference pictures kept beside
// this file ("orbit.png", "surface.png"): the demo program run offscreen with shots on
// the clips and the database the build made, in a folder of its own; each shot is
// drawn across its whole width (no column left white) and matches its reference
// within the tolerance below. A shot that does not is written
// beside its difference picture in the build's test folder ("reference_<name>.png",
// "reference_<name>_difference.png": the differing pixels red over the reference
// dimmed). After a deliberate change of the picture the references are made again
// with "remake.sh" (see the README).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demoplanet/FrameCapture.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using DemoPlanet::Rgba;

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;
// The descent's frames, as remake.sh runs it.
constexpr const char* kFrames = "--frames=120";
// A pixel differs when one of its channels is more than this away from the
// reference's; a shot matches when at most this share of its pixels differ. The
// drawing is the same at every run on the one rasteriser (the shots settle before
// they are taken and the sea's waves keep their time); the margins take in the
// rounding of another rasteriser or compiler.
constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.005;

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgba> pixels;
};

Picture readPng(const fs::path& path)
{
    Picture picture;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> file;
    ZUtils::Ptr<ZImageTools::Source> source;
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!fs::exists(path) || ZUtils::failed(uris->resolve(path.c_str(), file.put())) ||
        ZUtils::failed(uris->createMediaHandler(file.get(), ZImageTools::Source::kIID, source.putVoid())) || !source)
        return picture;
    const uint32_t width = source->getWidth(), height = source->getHeight();
    if (ZUtils::failed(rgba->createImage(width, height, image.put())) ||
        ZUtils::failed(source->read(image.get(), 0, height)))
        return picture;
    picture.width = width;
    picture.height = height;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            Rgba pixel;
            std::copy_n(image->getData() + size_t(y) * image->getPitch() + x * 4, 4, pixel.begin());
            picture.pixels.push_back(pixel);
        }
    return picture;
}

bool differs(const Rgba& a, const Rgba& b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > kChannelTolerance)
            return true;
    return false;
}

// The differing pixels red over the reference at a third of its brightness.
std::vector<Rgba> differencePicture(const Picture& drawn, const Picture& reference)
{
    std::vector<Rgba> picture(reference.pixels.size());
    for (size_t i = 0; i < picture.size(); ++i) {
        const Rgba& r = reference.pixels[i];
        picture[i] = differs(drawn.pixels[i], r) ? Rgba{255, 0, 0, 255}
                                                 : Rgba{uint8_t(r[0] / 3), uint8_t(r[1] / 3), uint8_t(r[2] / 3), 255};
    }
    return picture;
}

fs::path testFolder()
{
    const char* bin = getenv("Z_TEST_BIN_DIR");
    return bin ? fs::path(bin) / "../tests" : fs::current_path();
}

// The shot "<name>.png" of the run in the folder against its reference.
void expectMatches(const fs::path& shots, const std::string& name)
{
    const Picture drawn = readPng(shots / (name + ".png"));
    const Picture reference = readPng(fs::path(Z_REFERENCE_IMAGES) / (name + ".png"));
    ASSERT_EQ(reference.width, kWidth) << "no reference " << name << ".png";
    ASSERT_EQ(reference.height, kHeight);
    ASSERT_EQ(drawn.width, kWidth) << "no shot " << name << ".png";
    ASSERT_EQ(drawn.height, kHeight);
    // A frame drawn only partly (offscreen, on a display smaller than the window) leaves
    // its undrawn columns white.
    std::vector<uint32_t> undrawn;
    for (uint32_t x = 0; x < kWidth; ++x) {
        bool white = true;
        for (uint32_t y = 0; y < kHeight && white; ++y) {
            const Rgba& pixel = drawn.pixels[size_t(y) * kWidth + x];
            white = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
        }
        if (white)
            undrawn.push_back(x);
    }
    EXPECT_TRUE(undrawn.empty()) << name << ": " << undrawn.size() << " white columns, the first "
                                 << (undrawn.empty() ? 0u : undrawn.front());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i)
        differing += differs(drawn.pixels[i], reference.pixels[i]) ? 1 : 0;
    const size_t allowed = size_t(kDifferingShare * double(kWidth) * double(kHeight));
    if (differing > allowed) {
        DemoPlanet::writePng((testFolder() / ("reference_" + name + ".png")).string(), drawn.pixels, kWidth, kHeight);
        DemoPlanet::writePng((testFolder() / ("reference_" + name + "_difference.png")).string(),
                             differencePicture(drawn, reference), kWidth, kHeight);
    }
    EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ; the shot and its difference are in "
                                  << testFolder().string();
}

// One run of the demo with shots at the references' extent: the frame at orbit and the
// frame near the ground.
TEST(ReferenceImages, TheDemosFramesMatchTheirReferences)
{
    ZTest::TempFolder folder;
    const fs::path demo = folder.path();
    fs::create_directories(demo / "clips");
    fs::create_directories(demo / "shots");
    for (const auto& entry : fs::directory_iterator(Z_DEMO_PLANET_FOLDER "/clips"))
        fs::copy_file(entry.path(), demo / "clips" / entry.path().filename());
    fs::copy_file(Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", demo / "demoplanet.zml2");
    const ZTest::HostRun run =
        ZTest::runProgram("zdemoplanet", demo.string(),
                          {demo.string(), kFrames, "--extent=1280,720", "--shots=" + (demo / "shots").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"orbit", "surface"}) {
        SCOPED_TRACE(name);
        expectMatches(demo / "shots", name);
    }
}

} // namespace
