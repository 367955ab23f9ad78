// zdemoplanet <demo folder> [--frames=<n>] [--extent=<w>,<h>] [--shots=<folder>]
// Shows the demo planet: the clips of "<demo folder>/clips" served by the chunk server
// (its access log "<demo folder>/access.log"), the clip cache and the settings kept in
// "<demo folder>/home", the planet and its profile in "<demo folder>/demoplanet.zml2".
// Once the planet is ready the camera descends from orbit to the surface over the
// frames (600 when none are given); closing the window ends the run at once. With
// --shots, the frames at orbit and at the surface are written there as "orbit.png"
// and "surface.png", each drawn again at its place until the picture stays the same
// for 20 frames a fiftieth of a second apart (the planet has loaded what the view
// wants; the sea's waves stand still meanwhile), so that a shot of the same extent is
// the same picture at every run. Each of the two prints a line "<shot> nodes=<visible
// nodes> chunks=<live chunks> level=<deepest level> relief=<widest height range of the
// deepest chunks' height maps, in thousandths of a metre>"; the run ends with
// "gl-error=<first GL error flag, 0 for none>".
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demoplanet/Demo.h"
#include "demoplanet/FrameCapture.h"
#include "zio/URIManager.h"
#include "zsys23.h"
#include "zutils/ProgramArguments.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDefaultFrames = 600;
// Frames the planet may take to load its first chunks.
constexpr uint32_t kReadyLimit = 2000;

struct Arguments {
    std::string folder;
    uint32_t frames = kDefaultFrames;
    uint32_t width = 1280;
    uint32_t height = 720;
    std::string shots;
};

const char* const kUsage = "usage: zdemoplanet <demo folder> [--frames=<n>] [--extent=<w>,<h>] [--shots=<folder>]\n"
                           "Shows the demo planet, the camera descending from orbit to the surface.";

// The arguments read, -1 when the program goes on, else the exit code to end with.
int parse(int argc, char** argv, Arguments& out)
{
    ZUtils::ProgramArguments arguments(kUsage, {"--frames=", "--extent=", "--shots="});
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    if (arguments.operands().size() != 1)
        return arguments.refuse();
    out.folder = arguments.operands()[0];
    if (arguments.has("--frames="))
        out.frames = uint32_t(strtoul(arguments.value("--frames=").c_str(), nullptr, 10));
    if (arguments.has("--extent=")) {
        const std::string extent = arguments.value("--extent=");
        if (sscanf(extent.c_str(), "%u,%u", &out.width, &out.height) != 2 || !out.width || !out.height)
            return arguments.refuse("cannot read the extent '" + extent + "'");
    }
    out.shots = arguments.value("--shots=");
    if (!out.frames)
        out.frames = kDefaultFrames;
    return -1;
}

void report(DemoPlanet::Demo& demo, const char* name)
{
    const DemoPlanet::PlanetView::Detail detail = demo.view().detail();
    printf("%s nodes=%u chunks=%u level=%u relief=%lld\n", name, detail.nodes, detail.chunks, detail.deepestLevel,
           static_cast<long long>(detail.relief));
}

// The frame at the progress once it has settled with nothing left to load, written as
// "<name>.png": on a loaded machine a clip may take longer than the picture stays the same.
void shoot(DemoPlanet::Demo& demo, const Arguments& arguments, float progress, const char* name)
{
    const std::vector<DemoPlanet::Rgba> shot = demo.loadedFrame(progress, 20);
    report(demo, name);
    const std::string path = (fs::path(arguments.shots) / (std::string(name) + ".png")).string();
    if (!DemoPlanet::writePng(path, shot, arguments.width, arguments.height))
        fprintf(stderr, "Couldn't write %s\n", path.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (const int end = parse(argc, argv, arguments); end >= 0)
        return end;
    // The demo keeps its settings and its clip cache to itself.
    const fs::path folder = fs::absolute(arguments.folder);
    const fs::path home = folder / "home";
    fs::create_directories(home / "config");
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ZIO::CURIManager uris;
    if (!uris || ZUtils::failed(uris->setRoot(home.c_str()))) {
        fprintf(stderr, "%s: no installation root\n", argv[0]);
        return 1;
    }

    DemoPlanet::Demo demo({(folder / "clips").string(), (folder / "access.log").string(),
                           (folder / "demoplanet.zml2").string(), arguments.width, arguments.height});
    std::string problem;
    if (!demo.open(&problem)) {
        fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
        return 1;
    }
    if (!demo.waitUntilReady(kReadyLimit) && !demo.isClosed()) {
        fprintf(stderr, "%s: the planet's chunks did not load\n", argv[0]);
        return 1;
    }
    const uint32_t last = arguments.frames - 1;
    for (uint32_t i = 0; i <= last && !demo.isClosed(); ++i) {
        const float progress = last ? float(i) / float(last) : 1.0f;
        if ((i == 0 || i == last) && !arguments.shots.empty()) {
            if (i == 0)
                shoot(demo, arguments, progress, "orbit");
            if (i == last)
                shoot(demo, arguments, progress, "surface");
            continue;
        }
        demo.frame(progress, [&] {
            if (i == 0)
                report(demo, "orbit");
            if (i == last)
                report(demo, "surface");
        });
    }
    printf("gl-error=%u\n", DemoPlanet::takeGLError());
    return 0;
}
