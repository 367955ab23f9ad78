// zworld_shots <demo database> <clip folder> <shots folder> [--extent=<w>,<h>]
//              [--place=<latitude>,<longitude>[,<progress>]]
// Draws the world's frames near the ground (World::kGroundShots) offscreen and writes
// each as "<shots folder>/<name>.png", or with a place only the frame over it (degrees
// north and east, at the descent's end unless told) as "<shots folder>/place.png":
// the world's scene written from the demo's database (its profiles, planet, sun and
// sea) beside the shots, its clips those of the clip folder served by the demo's chunk
// server (access log, clip cache and settings in the shots folder), each frame taken
// once it stays the same with nothing left to load, at 1280 x 720 unless told. Prints
// "<name> level=<deepest level drawn>" for each.
#include <stdio.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "demoplanet/Demo.h"
#include "demoplanet/FrameCapture.h"
#include "world/GroundShots.h"
#include "world/WorldScene.h"
#include "zio/URIManager.h"
#include "zutils/ProgramArguments.h"

namespace fs = std::filesystem;

// The frames a shot stays the same, with no work pending and no chunk on its way,
// before it is taken. Without the planet's own word on its chunks a load could go on
// after frames with no task pending (a shot taken ten such frames on showed a chunk not
// yet split on a loaded machine); with it these frames are a margin for a split that
// the last chunk's arrival brings on in the frames after it.
constexpr uint32_t kQuietFrames = 20;

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments(
        "usage: zworld_shots <demo database> <clip folder> <shots folder> [--extent=<w>,<h>]\n"
        "                    [--place=<latitude>,<longitude>[,<progress>]]\n"
        "Draws the world's frames near the ground offscreen and writes each as a PNG into the shots folder;\n"
        "with a place only the frame over it, as place.png.",
        {"--extent=", "--place="});
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    const std::vector<std::string>& paths = arguments.operands();
    uint32_t width = 1280, height = 720;
    if (arguments.has("--extent=") &&
        (sscanf(arguments.value("--extent=").c_str(), "%u,%u", &width, &height) != 2 || !width || !height))
        return arguments.refuse("zworld_shots: the extent is two numbers above 0, <w>,<h>");
    std::vector<World::GroundShot> shots(std::begin(World::kGroundShots), std::end(World::kGroundShots));
    if (arguments.has("--place=")) {
        World::GroundShot place{"place", 0.0, 0.0, 1.0f};
        const int read = sscanf(arguments.value("--place=").c_str(), "%lf,%lf,%f", &place.latitude, &place.longitude,
                                &place.progress);
        if (read < 2 || std::fabs(place.latitude) > 90.0 || std::fabs(place.longitude) > 180.0 ||
            !(place.progress >= 0.0f && place.progress <= 1.0f))
            return arguments.refuse("zworld_shots: the place is a latitude and a longitude in degrees, and a progress "
                                    "from 0 to 1");
        shots.assign(1, place);
    }
    if (paths.size() != 3)
        return arguments.refuse();
    const fs::path folder = fs::absolute(paths[2]);
    const fs::path home = folder / "home";
    fs::create_directories(home / "config");
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ZIO::CURIManager uris;
    if (!uris || ZUtils::failed(uris->setRoot(home.c_str()))) {
        fprintf(stderr, "%s: no installation root\n", argv[0]);
        return 1;
    }
    const std::string scene = (folder / "world-scene.zml2").string();
    std::string problem;
    if (!World::writeWorldScene(paths[0], scene, &problem)) {
        fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
        return 1;
    }
    DemoPlanet::Demo demo({paths[1], (folder / "access.log").string(), scene, width, height});
    if (!demo.open(&problem)) {
        fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
        return 1;
    }
    if (!demo.waitUntilReady(2000)) {
        fprintf(stderr, "%s: the planet's chunks did not load\n", argv[0]);
        return 1;
    }
    for (const World::GroundShot& shot : shots) {
        if (!demo.view().descendOver(World::turnOver(shot.latitude, shot.longitude)))
            return 1;
        const std::vector<DemoPlanet::Rgba> pixels = demo.loadedFrame(shot.progress, kQuietFrames);
        const std::string path = (folder / (std::string(shot.name) + ".png")).string();
        if (pixels.empty() || !DemoPlanet::writePng(path, pixels, width, height)) {
            fprintf(stderr, "%s: couldn't write %s\n", argv[0], path.c_str());
            return 1;
        }
        printf("%s level=%u\n", shot.name, demo.view().detail().deepestLevel);
    }
    return 0;
}
