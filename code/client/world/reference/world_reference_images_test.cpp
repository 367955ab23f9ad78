// The world's frames near the ground at 1280 x 720 against the reference pictures kept
// beside this file ("<name>.png" for each of World::kGroundShots: the Alps, the Nile's
// delta, Sri Lanka, Antarctica): zworld_shots run offscreen on the demo's database and
// the world's clips the build made, in a folder of its own. Each shot is drawn across
// its whole width and matches its reference within the tolerance of
// ztest/ReferencePicture.h (each is taken once the picture has settled). A shot that
// does not is written beside its difference picture in the build's test folder. After
// a deliberate change of the pictures they are made again with "remake.sh".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "world/GroundShots.h"
#include "ztest/ReferencePicture.h"
#include "ztest/TestSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path testFolder()
{
    const char* bin = getenv("Z_TEST_BIN_DIR");
    return bin ? fs::path(bin) / "../tests" : fs::current_path();
}

TEST(WorldReferenceImages, TheFramesNearTheGroundMatchTheirReferences)
{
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
        ZTest::expectMatchesReference(drawn,
                                      (fs::path(Z_REFERENCE_IMAGES) / (std::string(shot.name) + ".png")).string(),
                                      shot.name, testFolder().string());
    }
}

} // namespace
