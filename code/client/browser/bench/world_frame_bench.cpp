// The main program's frame on the world, as `./build.sh run` opens it: the "halvoran"
// mode on the world's application database with the world's clips and content served
// on 127.0.0.1 by the demo's chunk server, at 1280 x 720 on the OpenGL device offscreen
// (Mesa's llvmpipe; run with SDL_VIDEODRIVER=offscreen) at the planet manager's
// defaults, the world's date held at 21 June 2026, 22:00 UTC.
//   WorldAtOrbit  each repetition starts the program afresh in a process of its own,
//                 with every cache empty (a temporary installation root and user
//                 folders), and reports as counters:
//                   first_planet_s  seconds from the program's start (its application
//                                   set up; the chunk server runs already) to the end
//                                   of the first frame that draws the planet;
//                   fps, median_ms, p99_ms  the frames once the start has settled: R
//                                   leaves the attract show for exploration at orbit
//                                   over the Pacific, the camera still, its chunks
//                                   all fetched;
//                   anchor_fps      the anchor on the same window just after: cleared
//                                   and presented, the least any frame costs;
//                   cpu_ms          the processor time of a settled frame, over all
//                                   the program's threads (llvmpipe's rasteriser among
//                                   them): less swayed by other processes than the
//                                   frame's time;
//                   ratio           the mean frame time over the anchor's.
// Every frame is finished (glFinish) before the next, so both wait for the rasteriser.
// At the end each repetition's figures are printed beside the goals.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "HalvoranApplication.h"
#include "demoplanet/DemoChunkServer.h"
#include "misc/AppServices.h"
#include "navigator/StateMachine.h"
#include "planet/Planet.h"
#include "zdinput/DirectInput.h"
#include "zdraw/Renderer.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/Screen.h"
#include "zshell/Application.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Implement.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The argument that makes the program one repetition's run, writing its figures to
// file descriptor kResultFd.
constexpr const char* kRunArgument = "--world-run";
constexpr int kResultFd = 3;
// Frames measured once settled, and frames of the anchor.
constexpr size_t kFrames = 120;
constexpr size_t kAnchorFrames = 60;
// After R: at least this long, and until no clip was fetched for kQuietSeconds.
constexpr double kSettleSeconds = 6.0;
constexpr double kQuietSeconds = 2.0;
// A run that has not finished by then reports its stage as the failure.
constexpr double kRunLimitSeconds = 600.0;
// The navigator's attract state, and the key that leaves the show for exploration.
constexpr uint32_t kAttractState = 0x1000009;
constexpr uint32_t kScanR = 0x13;
// The goals the figures are held against.
constexpr double kGoalFps = 30.0, kGoalP99Ms = 50.0, kGoalFirstPlanetSeconds = 1.5;

// One run's figures.
struct Figures {
    double firstPlanet = 0.0;                   // seconds
    double mean = 0.0, median = 0.0, p99 = 0.0; // seconds a frame
    double anchor = 0.0;                        // seconds a frame of the anchor
    double processor = 0.0;                     // processor seconds a frame
};

// The run's steps, each frame seen at its start (the frame before it finished).
class WorldRun final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    WorldRun(Clock::time_point start, fs::path accessLog) : mStart(start), mAccessLog(std::move(accessLog)) {}

    ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float) override
    {
        FrameBench::finish();
        const Clock::time_point now = Clock::now();
        if (seconds(mStart, now) > kRunLimitSeconds)
            return stop("the run did not finish in time; it was " + std::string(kStageNames[int(mStage)]));
        switch (mStage) {
        case Stage::Starting:
            if (planetReady()) {
                mFigures.firstPlanet = seconds(mStart, now);
                mStage = Stage::Show;
            }
            break;
        case Stage::Show:
            if (navigatorState() == kAttractState) {
                ZDInput::directInput().keyboard()->setButton(kScanR, true);
                holdTheDate();
                mLeft = now;
                mStage = Stage::Settling;
            }
            break;
        case Stage::Settling:
            if (ZDInput::directInput().keyboard()->isDown(kScanR)) {
                ZDInput::directInput().keyboard()->setButton(kScanR, false);
                holdTheDate();
            }
            if (settled(now)) {
                mLast = now;
                mProcessorStart = processorSeconds();
                mStage = Stage::Measuring;
            }
            break;
        case Stage::Measuring:
            mTimes.add(seconds(mLast, now));
            mLast = now;
            if (mTimes.size() == kFrames)
                measureTheAnchor();
            break;
        case Stage::Done:
            break;
        }
        return ZUtils::kSuccess;
    }

    // The figures, or why there are none.
    std::optional<Figures> figures() const
    {
        return mStage == Stage::Done && mProblem.empty() ? std::optional(mFigures) : std::nullopt;
    }
    const std::string& problem() const { return mProblem; }

private:
    enum class Stage { Starting, Show, Settling, Measuring, Done };
    static constexpr const char* kStageNames[] = {"starting", "in the attract show", "settling", "measuring", "done"};

    static double seconds(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double>(to - from).count();
    }

    // The processor seconds the process has used, all its threads together.
    static double processorSeconds()
    {
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
    }

    // The world's date and a stopped clock, so that the day side and the clouds are
    // the same in every run.
    static void holdTheDate()
    {
        ZUtils::Ptr<HV::Date> date(HV::kDateClass);
        if (!date)
            return;
        date->setDate(2026, 6, 21, 22, 0, 0.0);
        date->setSpeed(0.0f);
    }

    bool planetReady()
    {
        if (!mPlanet)
            mPlanet = ZStore::findNamedObject<HV::Planet>("DemoPlanet");
        return mPlanet && mPlanet->isReady();
    }

    static uint32_t navigatorState()
    {
        ZUtils::Ptr<HV::StateMachine> machine = ZStore::findNamedObject<HV::StateMachine>("Navigator");
        return machine ? machine->getCurrentState() : 0;
    }

    // Long enough after R, the planet ready and no clip fetched for a while (each
    // fetch is a line of the server's access log).
    bool settled(Clock::time_point now)
    {
        std::error_code error;
        const uintmax_t logged = fs::file_size(mAccessLog, error);
        if (!error && logged != mLogged) {
            mLogged = logged;
            mLastFetch = now;
        }
        return seconds(mLeft, now) >= kSettleSeconds && seconds(mLastFetch, now) >= kQuietSeconds && planetReady();
    }

    void measureTheAnchor()
    {
        mFigures.processor = (processorSeconds() - mProcessorStart) / double(kFrames);
        ZScene::CScreen screen;
        ZUtils::Ptr<ZDraw::Renderer> device;
        if (!screen || ZUtils::failed(screen->getRenderer(device.put())) || !device) {
            stop("no draw device for the anchor");
            return;
        }
        const Clock::time_point start = Clock::now();
        for (size_t frame = 0; frame < kAnchorFrames; ++frame)
            FrameBench::clearAndPresent(device.get());
        mFigures.anchor = seconds(start, Clock::now()) / double(kAnchorFrames);
        mFigures.mean = mTimes.mean();
        mFigures.median = mTimes.percentile(0.5);
        mFigures.p99 = mTimes.percentile(0.99);
        mStage = Stage::Done;
        ZShell::CApplication application;
        application->quit();
    }

    ZUtils::Result stop(std::string problem)
    {
        mProblem = std::move(problem);
        mStage = Stage::Done;
        ZShell::CApplication application;
        application->quit();
        return ZUtils::kSuccess;
    }

    Clock::time_point mStart, mLeft, mLast, mLastFetch;
    fs::path mAccessLog;
    uintmax_t mLogged = 0;
    double mProcessorStart = 0.0;
    Stage mStage = Stage::Starting;
    ZUtils::Ptr<HV::Planet> mPlanet;
    FrameBench::FrameTimes mTimes;
    Figures mFigures;
    std::string mProblem;
};

// One repetition's run, in the process of its own: the main program on the world from
// a cold start. Writes "<first planet> <mean> <median> <p99> <anchor> <processor>"
// (seconds) or "error <why>" to kResultFd and ends the process.
[[noreturn]] void runWorld(const char* program)
{
    std::string result;
    auto root = std::make_unique<FrameBench::ColdRoot>("world-bench");
    if (!root->made()) {
        result = "error no temporary folder";
    } else if (!fs::exists(fs::path(Z_BROWSER_DATA_FOLDER) / "world.z2")) {
        result = "error the build made no world (xplanet's data is missing)";
    } else {
        fs::create_directories(root->path() / "data");
        for (const char* name : {"world.z2", "profile-glsl.z2", "datacreators_profile-glsl.z2"})
            fs::copy_file(fs::path(Z_BROWSER_DATA_FOLDER) / name, root->path() / "data" / name);
        const fs::path accessLog = root->path() / "access.log";
        DemoPlanet::ChunkServer server(Z_WORLD_FOLDER "/clips", accessLog.string(), Z_WORLD_FOLDER "/content");
        ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
        if (!server.start() || !settings ||
            !settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection) ||
            !settings->setString("ContentServer", server.contentUrl().c_str(), HV::kServersSection)) {
            result = "error the chunk server did not start";
        } else {
            ZMessage::CTickBroadcaster ticks;
            auto run = ZUtils::make<WorldRun>(Clock::now(), accessLog);
            ticks->addListener(run.get(), 0, 0.0f, 0, 0);
            ZShell::CApplication application;
            const char* arguments[] = {program, "--fullscreen=false", "--database=world"};
            application->setArguments(int(std::size(arguments)), arguments);
            auto mode = ZUtils::make<HV::HalvoranApplication>();
            application->setMode(mode.get());
            ZUtils::Result ran = application->init();
            if (ZUtils::succeeded(ran))
                ran = application->processArguments();
            // The shell finds the installation's root as it starts: the run's is set after.
            ZIO::CURIManager uris;
            uris->setRoot(root->path().c_str());
            if (ZUtils::succeeded(ran))
                ran = application->run();
            ticks->removeListener(run.get());
            if (const std::optional<Figures> figures = run->figures()) {
                std::ostringstream line;
                line.precision(9);
                line << figures->firstPlanet << ' ' << figures->mean << ' ' << figures->median << ' ' << figures->p99
                     << ' ' << figures->anchor << ' ' << figures->processor;
                result = line.str();
            } else {
                result = "error " + (run->problem().empty() ? std::string("the program ended early") : run->problem());
            }
        }
    }
    root.reset();
    result += '\n';
    [[maybe_unused]] const ssize_t written = write(kResultFd, result.data(), result.size());
    // What the run made is left to the process's end: the engine's plug-ins stay loaded.
    _exit(0);
}

// Runs one repetition in a new process of this program; its figures, or the failure.
std::optional<Figures> runInNewProcess(std::string* problem)
{
    int pipe[2];
    if (::pipe(pipe) != 0) {
        *problem = "no pipe";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], kResultFd);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    // The program's own log stays out of the benchmark's report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "/proc/self/exe";
    std::string run = kRunArgument;
    char* argv[] = {program, run.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    std::string line;
    char buffer[256];
    for (ssize_t got; (got = read(pipe[0], buffer, sizeof(buffer))) > 0;)
        line.append(buffer, size_t(got));
    close(pipe[0]);
    if (spawned != 0) {
        *problem = std::string("the run could not start: ") + std::strerror(spawned);
        return std::nullopt;
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::istringstream in(line);
    Figures figures;
    if (in >> figures.firstPlanet >> figures.mean >> figures.median >> figures.p99 >> figures.anchor >>
        figures.processor)
        return figures;
    if (line.rfind("error ", 0) == 0)
        *problem = line.substr(6, line.find('\n') - 6);
    else
        *problem = "the run ended without figures (status " + std::to_string(status) + ")";
    return std::nullopt;
}

std::vector<Figures>& repetitions()
{
    static std::vector<Figures> made;
    return made;
}

void WorldAtOrbit(benchmark::State& state)
{
    for (auto _ : state) {
        std::string problem;
        const std::optional<Figures> figures = runInNewProcess(&problem);
        if (!figures) {
            state.SkipWithError(problem.c_str());
            return;
        }
        state.SetIterationTime(figures->mean);
        state.counters["first_planet_s"] = figures->firstPlanet;
        state.counters["fps"] = 1.0 / figures->mean;
        state.counters["median_ms"] = figures->median * 1000.0;
        state.counters["p99_ms"] = figures->p99 * 1000.0;
        state.counters["anchor_fps"] = 1.0 / figures->anchor;
        state.counters["cpu_ms"] = figures->processor * 1000.0;
        state.counters["ratio"] = figures->mean / figures->anchor;
        repetitions().push_back(*figures);
    }
}

void printAgainstTheGoals()
{
    if (repetitions().empty())
        return;
    std::printf("\nThe world at orbit, each run against the goals (%.0f fps, p99 under %.0f ms, the first planet "
                "frame within %.1f s):\n",
                kGoalFps, kGoalP99Ms, kGoalFirstPlanetSeconds);
    for (const Figures& f : repetitions())
        std::printf("  %5.1f fps, median %5.1f ms, p99 %6.1f ms, first planet frame %5.2f s, %.2f processor s a "
                    "frame; clearing and presenting %6.1f fps, ratio %.1f\n",
                    1.0 / f.mean, f.median * 1000.0, f.p99 * 1000.0, f.firstPlanet, f.processor, 1.0 / f.anchor,
                    f.mean / f.anchor);
}

} // namespace

// The offscreen driver's one display is SDL's fixed 1024 x 768, and the main program
// opens its window at the desktop's size: here the display is 1280 x 720.
extern "C" int SDL_GetDisplayBounds(int index, SDL_Rect* rect)
{
    using Bounds = int (*)(int, SDL_Rect*);
    static const auto sdl = reinterpret_cast<Bounds>(dlsym(RTLD_NEXT, "SDL_GetDisplayBounds"));
    const int result = sdl ? sdl(index, rect) : -1;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (result == 0 && driver && std::strcmp(driver, "offscreen") == 0) {
        rect->w = kWidth;
        rect->h = kHeight;
    }
    return result;
}

BENCHMARK(WorldAtOrbit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kRunArgument) == 0)
        runWorld(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    printAgainstTheGoals();
    benchmark::Shutdown();
    return 0;
}
