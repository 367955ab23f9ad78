// The demo planet's frames at 1280 x 720 against the reference pictures kept beside
// this file ("orbit.png", "surface.png"): the demo program run offscreen with shots on
// the clips and the database the build made, in a folder of its own; each shot is
// drawn across its whole width (no column left white) and matches its reference
// within the tolerance of ztest/ReferencePicture.h (the drawing is the same at every
// run on the one rasteriser: the shots settle before they are taken and the sea's
// waves keep their time). A shot that does not is written
// beside its difference picture in the build's test folder ("reference_<name>.png",
// "reference_<name>_difference.png": the differing pixels red over the reference
// dimmed). After a deliberate change of the picture the references are made again
// with "remake.sh" (see the README).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ztest/ReferencePicture.h"
#include "ztest/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;
// The descent's frames, as remake.sh runs it.
constexpr const char* kFrames = "--frames=120";

fs::path testFolder()
{
    const char* bin = getenv("Z_TEST_BIN_DIR");
    return bin ? fs::path(bin) / "../tests" : fs::current_path();
}

// The shot "<name>.png" of the run in the folder against its reference, drawn across
// its whole width: a frame drawn only partly (offscreen, on a display smaller than the
// window) leaves its undrawn columns white.
void expectMatches(const fs::path& shots, const std::string& name)
{
    const ZTest::Picture drawn = ZTest::readPng((shots / (name + ".png")).string());
    ASSERT_EQ(drawn.width, kWidth) << "no shot " << name << ".png";
    ASSERT_EQ(drawn.height, kHeight);
    const std::vector<uint32_t> undrawn = ZTest::whiteColumns(drawn);
    EXPECT_TRUE(undrawn.empty()) << name << ": " << undrawn.size() << " white columns, the first "
                                 << (undrawn.empty() ? 0u : undrawn.front());
    ZTest::expectMatchesReference(drawn, (fs::path(Z_REFERENCE_IMAGES) / (name + ".png")).string(), name,
                                  testFolder().string());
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
