// The main program's frame on the world, as `./build.sh run` opens it: the "halvoran"
// mode on the world's application database with the world's clips and content served
// on 127.0.0.1 by the demo's chunk server, at 1280 x 720 on the OpenGL device offscreen
// (Mesa's llvmpipe; run with SDL_VIDEODRIVER=offscreen) at the planet manager's
// defaults, the world's date held at 21 June 2026, 22:00 UTC. WORLD_BENCH_SIZE=<w>x<h>
// (e.g. 1600x900) draws at another size; WORLD_BENCH_PACED=1 measures the frames
// paced by the navigator's frame-rate clamp (30 a second), as the program runs them.
//   WorldAtOrbit  each iteration starts the program twice, each time in a process of
//                 its own, in one temporary installation root and user folders with
//                 Mesa's shader cache of their own (MESA_SHADER_CACHE_DIR): first cold
//                 (every cache empty: the shader cache, the clip cache, the fetched
//                 content), then warm (the caches as the cold run left them). Counters:
//                   on_screen_cold_s, on_screen_warm_s  seconds from the program's start
//                                   (its application set up; the chunk server runs
//                                   already) to the first swapped frame that shows the
//                                   planet, read back as it is swapped;
//                   longest_ms      the longest frame of either run from the planet
//                                   on screen to the end of the measured frames;
//                   fps, median_ms, p99_ms, cpu_ms  the warm run's frames once the
//                                   start has settled: R leaves the attract show for
//                                   exploration at orbit over the Pacific, the camera
//                                   still, its chunks and the clickables all fetched (the
//                                   background work queue empty); cpu_ms is the
//                                   processor time of a frame over all the program's
//                                   threads (llvmpipe's rasteriser among them), which
//                                   other processes sway far less than the frame's time;
//                   bare_cpu_ms     the anchor: the same view right after with the
//                                   planet's atmosphere, sea and clouds switched off,
//                                   the bare planet;
//                   cpu_ratio       cpu_ms over bare_cpu_ms;
//                   anchor_fps      the window cleared and presented, the least any
//                                   frame costs;
//                   main_share      the main thread's processor time over the frame's
//                                   time, the frame's serial part;
//                   load            the machine's load (one minute) as the frames were
//                                   measured;
//                   stolen          the share of the machine's processor time a virtual
//                                   machine's host gave to others as the frames were
//                                   measured (0 on a machine of its own).
// Each run also keeps the main thread's timeline (MainThreadTimeline): where each
// millisecond of a frame goes, printed at the end for the mean frame, the p99 frame
// and the bare planet's mean frame; and, from the start to the planet on screen, the
// GL calls that each held the main thread 8 ms or more (on llvmpipe mostly the first
// draw of a program in a new state, which compiles its variant: what the cold start
// spends beyond the warm one); and the programs whose drawing calls held the main
// thread's processor longest in the mean frame, named by their vertex program's first
// comment line.
// Every frame is finished (glFinish) before the next, so all wait for the rasteriser.
// The measured frames, the world's and the bare planet's, run with the navigator's
// frame-rate clamp lifted (the Screen unpaced).
// At the end each iteration's figures are printed beside the goals.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "HalvoranApplication.h"
#include "MainThreadTimeline.h"
#include "clouds/CloudRenderer.h"
#include "demoplanet/DemoChunkServer.h"
#include "misc/AppServices.h"
#include "navigator/StateMachine.h"
#include "planet/FixedSymbols.h"
#include "planet/Navigator.h"
#include "planet/Planet.h"
#include "planet/PlanetParts.h"
#include "zbench/BenchmarkArguments.h"
#include "zdinput/DirectInput.h"
#include "zdraw/Renderer.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zshell/Application.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The window's size: 1280 x 720 unless WORLD_BENCH_SIZE says otherwise.
struct Size {
    int width = 1280, height = 720;
};
const Size& windowSize()
{
    static const Size size = [] {
        Size read;
        const char* given = getenv("WORLD_BENCH_SIZE");
        int width = 0, height = 0;
        if (given && std::sscanf(given, "%dx%d", &width, &height) == 2 && width >= 320 && height >= 240)
            read = {width, height};
        return read;
    }();
    return size;
}
// The argument that makes the program one run (followed by the run's root folder),
// writing its figures to file descriptor kResultFd.
constexpr const char* kRunArgument = "--world-run";
constexpr int kResultFd = 3;
// Frames measured once settled, of the world and of the bare planet, the frames left
// to the bare planet before those, and frames of the anchor.
constexpr size_t kFrames = 120;
constexpr size_t kBareFrames = 60;
constexpr size_t kBareSettleFrames = 5;
constexpr size_t kAnchorFrames = 60;
// After R: at least this long, and until no clip was fetched for kQuietSeconds.
constexpr double kSettleSeconds = 6.0;
constexpr double kQuietSeconds = 2.0;
// A run that has not finished by then reports its stage as the failure.
constexpr double kRunLimitSeconds = 600.0;
// The navigator's attract state, and the key that leaves the show for exploration.
constexpr uint32_t kAttractState = 0x1000009;
constexpr uint32_t kScanR = 0x13;
// A swapped frame shows the planet when a share kPlanetShare of the pixels in the box
// above the screen's middle (in GL's window coordinates, from the bottom left) is the
// sea's blue (blue over red by kBlueOverRed and at least kLeastBlue): the planet the
// start-up faces covers that box, and the splash over it shows the sky's black and a
// few grey stars there (its own planet's blue rim lies at the bottom).
struct Box {
    int left, bottom, width, height;
};
Box planetBox()
{
    const Size& size = windowSize();
    return {size.width * 7 / 20, size.height * 13 / 20, size.width * 3 / 10, size.height / 4};
}
constexpr double kPlanetShare = 0.05;
constexpr int kBlueOverRed = 16, kLeastBlue = 32;
// The goals the figures are held against.
constexpr double kGoalCpu = 0.15, kGoalP99Ms = 50.0, kGoalRatio = 1.5, kGoalWarmSeconds = 1.5, kGoalColdSeconds = 2.5,
                 kGoalLongestMs = 100.0, kGoalFps = 30.0, kGoalMainShare = 0.60, kGoalLoad = 8.0;
// Below the default size (on fewer cores), the frame rate asked for.
constexpr double kGoalLargeFps = 15.0;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The swapped frames watched for the planet: from the run's start until one shows it.
struct SwapWatch {
    bool watching = false;
    Clock::time_point start;
    std::optional<double> onScreen; // seconds from the start
    MainThreadTimeline::LongCalls startCalls;
};
SwapWatch& swapWatch()
{
    static SwapWatch watch;
    return watch;
}

// Whether the frame about to be swapped shows the planet (read back from the bound
// framebuffer, the window's).
bool framebufferShowsPlanet()
{
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    static const auto glReadPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    if (!glReadPixels)
        return false;
    constexpr unsigned kRGB = 0x1907, kUnsignedByte = 0x1401;
    const Box box = planetBox();
    std::vector<uint8_t> pixels(size_t(box.width) * box.height * 3);
    glReadPixels(box.left, box.bottom, box.width, box.height, kRGB, kUnsignedByte, pixels.data());
    size_t blue = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
        if (pixels[i + 2] >= kLeastBlue && pixels[i + 2] >= pixels[i] + kBlueOverRed)
            ++blue;
    return double(blue) >= kPlanetShare * double(box.width) * box.height;
}

// The machine's processor time from /proc/stat, all processors together: in all and
// the part a virtual machine's host gave to others ("steal").
struct MachineTimes {
    double total = 0.0, stolen = 0.0;

    static MachineTimes now()
    {
        MachineTimes times;
        std::ifstream stat("/proc/stat");
        std::string name;
        if (!(stat >> name) || name != "cpu")
            return times;
        double field = 0.0;
        for (int i = 0; i < 8 && stat >> field; ++i) {
            times.total += field;
            if (i == 7)
                times.stolen = field;
        }
        return times;
    }
    // The stolen share of the time since `start`.
    double stolenSince(const MachineTimes& start) const
    {
        const double total = this->total - start.total;
        return total > 0.0 ? (stolen - start.stolen) / total : 0.0;
    }
};

// One run's figures.
struct Figures {
    double onScreen = 0.0;                      // seconds
    double longest = 0.0;                       // seconds, the longest frame once on screen
    double mean = 0.0, median = 0.0, p99 = 0.0; // seconds a frame
    double processor = 0.0;                     // processor seconds a frame
    double bareProcessor = 0.0;                 // the same for the bare planet
    double anchor = 0.0;                        // seconds a frame of the anchor
    double load = 0.0;                          // the machine's load as measured
    double stolen = 0.0;                        // the host's share of the processors, as measured
    // The long GL calls from the start to the planet on screen (MainThreadTimeline).
    MainThreadTimeline::LongCalls startCalls;
    // The main thread's mean frame and p99 frame, and the bare planet's mean frame.
    MainThreadTimeline::Frame timeline, slowest, bareTimeline;
    // The GL entry points that took the main thread longest: "<name>:<ms a frame>:<calls
    // a frame>" each.
    std::vector<std::string> entries;
    // The programs whose drawing calls took the main thread's processor longest:
    // "program:<ms a frame>:<draws a frame>:<what it draws>" each, the spaces of the
    // last part sent as kSpace.
    std::vector<std::string> programs;
};
constexpr size_t kEntriesKept = 8, kProgramsKept = 5;
constexpr char kSpace = '\x01';

// What a program draws: the first comment line of its vertex program's text (each of
// the profiles' programs opens with one), cut to a line of the report.
std::string programDescription(unsigned program)
{
    using GetAttached = void (*)(unsigned, int, int*, unsigned*);
    using GetShader = void (*)(unsigned, unsigned, int*);
    using GetSource = void (*)(unsigned, int, int*, char*);
    constexpr unsigned kShaderType = 0x8B4F, kVertexShader = 0x8B31, kSourceLength = 0x8B88;
    const auto getAttached = reinterpret_cast<GetAttached>(SDL_GL_GetProcAddress("glGetAttachedShaders"));
    const auto getShader = reinterpret_cast<GetShader>(SDL_GL_GetProcAddress("glGetShaderiv"));
    const auto getSource = reinterpret_cast<GetSource>(SDL_GL_GetProcAddress("glGetShaderSource"));
    unsigned shaders[4] = {};
    int count = 0;
    if (program && getAttached && getShader && getSource)
        getAttached(program, 4, &count, shaders);
    for (int i = 0; i < count; ++i) {
        int type = 0, length = 0;
        getShader(shaders[i], kShaderType, &type);
        getShader(shaders[i], kSourceLength, &length);
        if (type != int(kVertexShader) || length <= 0)
            continue;
        std::string text(size_t(length), '\0');
        getSource(shaders[i], length, &length, text.data());
        text.resize(size_t(std::max(length, 0)));
        const size_t comment = text.find("// ");
        if (comment == std::string::npos)
            break;
        std::string line = text.substr(comment + 3, text.find('\n', comment) - comment - 3);
        if (line.size() > 72)
            line = line.substr(0, 69) + "...";
        return line;
    }
    return "program " + std::to_string(program);
}

// A timeline frame as text and back.
void writeFrame(std::ostream& out, const MainThreadTimeline::Frame& frame)
{
    for (double part : frame.parts)
        out << ' ' << part;
    out << ' ' << frame.wall << ' ' << frame.processor << ' ' << frame.drawCalls << ' ' << frame.drawProcessor;
}
bool readFrame(std::istream& in, MainThreadTimeline::Frame& frame)
{
    for (double& part : frame.parts)
        in >> part;
    return bool(in >> frame.wall >> frame.processor >> frame.drawCalls >> frame.drawProcessor);
}

// The frame of the timeline whose time is the p99.
MainThreadTimeline::Frame slowFrame(const std::vector<MainThreadTimeline::Frame>& frames)
{
    FrameBench::FrameTimes times;
    for (const MainThreadTimeline::Frame& frame : frames)
        times.add(frame.wall);
    const double p99 = times.percentile(0.99);
    const auto found = std::find_if(frames.begin(), frames.end(),
                                    [&](const MainThreadTimeline::Frame& frame) { return frame.wall == p99; });
    return found != frames.end() ? *found : MainThreadTimeline::Frame{};
}

// The run's steps, each frame seen at its start (the frame before it finished).
class WorldRun final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    WorldRun(Clock::time_point start, fs::path accessLog) : mStart(start), mAccessLog(std::move(accessLog)) {}

    ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float) override
    {
        FrameBench::finish();
        MainThreadTimeline& timeline = MainThreadTimeline::instance();
        timeline.frameStarted();
        const Clock::time_point now = Clock::now();
        if (seconds(mStart, now) > kRunLimitSeconds)
            return stop("the run did not finish in time; it was " + std::string(kStageNames[int(mStage)]));
        if (mTimed)
            mFigures.longest = std::max(mFigures.longest, seconds(mLast, now));
        mLast = now;
        mTimed = mTimed || swapWatch().onScreen.has_value();
        switch (mStage) {
        case Stage::Starting:
            // The start is drawn at the measuring date too, whatever the clock says: the
            // planet is looked for as its lit side's blue, which the night would hide.
            holdTheDate();
            if (swapWatch().onScreen)
                mStage = Stage::Show;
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
                liftTheClamp();
                mProcessorStart = processorSeconds();
                mMachineStart = MachineTimes::now();
                timeline.clear();
                timeline.record(true);
                mStage = Stage::Measuring;
            }
            break;
        case Stage::Measuring:
            mTimes.add(seconds(mMeasured, now));
            if (mTimes.size() == kFrames) {
                mFigures.processor = (processorSeconds() - mProcessorStart) / double(kFrames);
                mFigures.timeline = timeline.mean();
                mFigures.slowest = slowFrame(timeline.frames());
                keepEntries(timeline.takeEntries());
                keepPrograms(timeline.takePrograms());
                timeline.record(false);
                if (double load[1]; getloadavg(load, 1) == 1)
                    mFigures.load = load[0];
                mFigures.stolen = MachineTimes::now().stolenSince(mMachineStart);
                mTimed = false;
                bareThePlanet();
                mStage = Stage::Bare;
            }
            break;
        case Stage::Bare:
            if (++mBareFrames == kBareSettleFrames) {
                mProcessorStart = processorSeconds();
                timeline.clear();
                timeline.record(true);
            }
            if (mBareFrames == kBareSettleFrames + kBareFrames) {
                mFigures.bareProcessor = (processorSeconds() - mProcessorStart) / double(kBareFrames);
                mFigures.bareTimeline = timeline.mean();
                timeline.record(false);
                measureTheAnchor();
            }
            break;
        case Stage::Done:
            break;
        }
        mMeasured = now;
        return ZUtils::kSuccess;
    }

    // The figures, or why there are none.
    std::optional<Figures> figures() const
    {
        return mStage == Stage::Done && mProblem.empty() ? std::optional(mFigures) : std::nullopt;
    }
    const std::string& problem() const { return mProblem; }

private:
    enum class Stage { Starting, Show, Settling, Measuring, Bare, Done };
    static constexpr const char* kStageNames[] = {"starting",  "in the attract show",       "settling",
                                                  "measuring", "measuring the bare planet", "done"};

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

    // The navigator paces the Screen to its frame-rate clamp (30 a second unless the
    // developer menu says otherwise): the measured frames run free, as the program's
    // own benchmark state runs them, so that they show what a frame costs rather than
    // the clamp's sleep. WORLD_BENCH_PACED=1 keeps the clamp: the frames a person sees.
    static void liftTheClamp()
    {
        if (getenv("WORLD_BENCH_PACED"))
            return;
        if (ZUtils::Ptr<HV::Navigator> navigator = ZStore::findNamedObject<HV::Navigator>("Navigator"))
            navigator->setFrameRate(0.0f);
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

    // Long enough after R, the planet ready, no clip fetched for a while (each fetch
    // is a line of the server's access log) and the background work queue empty: while
    // it holds work (the clickables' information fetched from the content server, in
    // the first seconds) the Screen sleeps after each frame.
    bool settled(Clock::time_point now)
    {
        ZUtils::CBackgroundWorkQueue work;
        if (work && work->count() > 0)
            return false;
        std::error_code error;
        const uintmax_t logged = fs::file_size(mAccessLog, error);
        if (!error && logged != mLogged) {
            mLogged = logged;
            mLastFetch = now;
        }
        return seconds(mLeft, now) >= kSettleSeconds && seconds(mLastFetch, now) >= kQuietSeconds && planetReady();
    }

    // The planet's ground alone from here on: its atmosphere and sea switched off in the
    // scene's profile, its cloud layer taken from its renderers.
    void bareThePlanet()
    {
        // The Screen's scene context holds the profile the frame is drawn with.
        ZScene::CScreen screen;
        ZUtils::Ptr<ZScene::SceneContext> scene;
        ZUtils::Ptr<ZRender::ShaderProfile> profile;
        if (screen && ZUtils::succeeded(screen->getSceneContext(scene.put())) && scene &&
            ZUtils::succeeded(scene->getProfile(profile.put())) && profile) {
            profile->setVariable(HV::kAtmosphereDrawnVariable, false);
            profile->setVariable(HV::kOceanDrawnVariable, false);
        }
        ZUtils::Ptr<ZUtils::Unknown> found;
        ZUtils::Ptr<HV::Renderer> clouds;
        if (mPlanet && ZUtils::succeeded(mPlanet->findGlobalRenderer(HV::CloudRenderer::kIID, found.put())) && found &&
            ZUtils::succeeded(clouds.query(found.get())))
            mPlanet->removeGlobalRenderer(clouds.get());
    }

    void measureTheAnchor()
    {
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
        mFigures.onScreen = swapWatch().onScreen.value_or(0.0);
        mFigures.startCalls = swapWatch().startCalls;
        mFigures.mean = mTimes.mean();
        mFigures.median = mTimes.percentile(0.5);
        mFigures.p99 = mTimes.percentile(0.99);
        mStage = Stage::Done;
        ZShell::CApplication application;
        application->quit();
    }

    void keepEntries(const std::vector<MainThreadTimeline::Entry>& entries)
    {
        for (size_t i = 0; i < entries.size() && i < kEntriesKept; ++i) {
            char text[128];
            std::snprintf(text, sizeof(text), "%s:%.2f:%.1f", entries[i].name.c_str(),
                          entries[i].seconds * 1000.0 / double(kFrames), double(entries[i].calls) / double(kFrames));
            mFigures.entries.push_back(text);
        }
    }

    void keepPrograms(const std::vector<MainThreadTimeline::ProgramDraws>& programs)
    {
        for (size_t i = 0; i < programs.size() && i < kProgramsKept; ++i) {
            char figures[64];
            std::snprintf(figures, sizeof(figures),
                          "program:%.2f:%.1f:", programs[i].processor * 1000.0 / double(kFrames),
                          double(programs[i].calls) / double(kFrames));
            std::string entry = figures + programDescription(programs[i].program);
            std::replace(entry.begin(), entry.end(), ' ', kSpace);
            mFigures.programs.push_back(entry);
        }
    }

    ZUtils::Result stop(std::string problem)
    {
        mProblem = std::move(problem);
        mStage = Stage::Done;
        ZShell::CApplication application;
        application->quit();
        return ZUtils::kSuccess;
    }

    Clock::time_point mStart, mLeft, mLast, mMeasured, mLastFetch;
    fs::path mAccessLog;
    uintmax_t mLogged = 0;
    double mProcessorStart = 0.0;
    MachineTimes mMachineStart;
    // Whether frames count towards the longest: from the planet on screen on.
    bool mTimed = false;
    size_t mBareFrames = 0;
    Stage mStage = Stage::Starting;
    ZUtils::Ptr<HV::Planet> mPlanet;
    FrameBench::FrameTimes mTimes;
    Figures mFigures;
    std::string mProblem;
};

// One run in the process of its own: the main program on the world in the root folder
// (which the benchmark made, its settings and caches as the last run left them).
// Writes "<on screen> <longest> <mean> <median> <p99> <processor> <bare processor>
// <anchor> <load> <stolen> <start's long calls: seconds> <their count>" (seconds), the three
// timeline frames and the longest entry points, or "error <why>", to kResultFd and
// ends the process.
[[noreturn]] void runWorld(const char* program, const fs::path& root)
{
    std::string result;
    const fs::path accessLog = root / "access.log";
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
        swapWatch().start = Clock::now();
        swapWatch().watching = true;
        MainThreadTimeline::instance().enable();
        MainThreadTimeline::instance().countLongCalls();
        ZUtils::Result ran = application->init();
        if (ZUtils::succeeded(ran))
            ran = application->processArguments();
        // The shell finds the installation's root as it starts: the run's is set after.
        ZIO::CURIManager uris;
        uris->setRoot(root.c_str());
        if (ZUtils::succeeded(ran))
            ran = application->run();
        ticks->removeListener(run.get());
        if (const std::optional<Figures> figures = run->figures()) {
            std::ostringstream line;
            line.precision(9);
            line << figures->onScreen << ' ' << figures->longest << ' ' << figures->mean << ' ' << figures->median
                 << ' ' << figures->p99 << ' ' << figures->processor << ' ' << figures->bareProcessor << ' '
                 << figures->anchor << ' ' << figures->load << ' ' << figures->stolen << ' '
                 << figures->startCalls.seconds << ' ' << figures->startCalls.calls;
            writeFrame(line, figures->timeline);
            writeFrame(line, figures->slowest);
            writeFrame(line, figures->bareTimeline);
            for (const std::string& entry : figures->entries)
                line << ' ' << entry;
            for (const std::string& program : figures->programs)
                line << ' ' << program;
            result = line.str();
        } else {
            result = "error " + (run->problem().empty() ? std::string("the program ended early") : run->problem());
        }
    }
    result += '\n';
    [[maybe_unused]] const ssize_t written = write(kResultFd, result.data(), result.size());
    // What the run made is left to the process's end: the engine's plug-ins stay loaded.
    _exit(0);
}

// Runs the program once in a new process of this program in `root`; its figures, or
// the failure.
std::optional<Figures> runInNewProcess(const fs::path& root, std::string* problem)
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
    std::string run = kRunArgument, folder = root.string();
    char* argv[] = {program, run.data(), folder.data(), nullptr};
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
    if (in >> figures.onScreen >> figures.longest >> figures.mean >> figures.median >> figures.p99 >>
            figures.processor >> figures.bareProcessor >> figures.anchor >> figures.load >> figures.stolen >>
            figures.startCalls.seconds >> figures.startCalls.calls &&
        readFrame(in, figures.timeline) && readFrame(in, figures.slowest) && readFrame(in, figures.bareTimeline)) {
        for (std::string entry; in >> entry;)
            (entry.rfind("program:", 0) == 0 ? figures.programs : figures.entries).push_back(entry);
        return figures;
    }
    if (line.rfind("error ", 0) == 0)
        *problem = line.substr(6, line.find('\n') - 6);
    else
        *problem = "the run ended without figures (status " + std::to_string(status) + ")";
    return std::nullopt;
}

// An iteration's cold and warm runs.
struct Iteration {
    Figures cold, warm;
};

std::vector<Iteration>& iterations()
{
    static std::vector<Iteration> made;
    return made;
}

void WorldAtOrbit(benchmark::State& state)
{
    for (auto _ : state) {
        // One root for both runs, its folders the children's (XDG_CONFIG_HOME,
        // XDG_DATA_HOME and Mesa's shader cache through the environment they inherit).
        FrameBench::ColdRoot root("world-bench");
        if (!root.made()) {
            state.SkipWithError("no temporary folder");
            return;
        }
        if (!fs::exists(fs::path(Z_BROWSER_DATA_FOLDER) / "world.z2")) {
            state.SkipWithError("the build made no world (xplanet's data is missing)");
            return;
        }
        fs::create_directories(root.path() / "data");
        for (const char* name : {"world.z2", "profile-glsl.z2", "datacreators_profile-glsl.z2"})
            fs::copy_file(fs::path(Z_BROWSER_DATA_FOLDER) / name, root.path() / "data" / name);
        setenv("MESA_SHADER_CACHE_DIR", (root.path() / "mesa-shader-cache").c_str(), 1);
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        std::string problem;
        std::optional<Figures> cold = runInNewProcess(root.path(), &problem);
        std::optional<Figures> warm = cold ? runInNewProcess(root.path(), &problem) : std::nullopt;
        if (!cold || !warm) {
            state.SkipWithError(((cold ? "warm: " : "cold: ") + problem).c_str());
            return;
        }
        const Figures& f = *warm;
        state.SetIterationTime(f.mean);
        state.counters["on_screen_cold_s"] = cold->onScreen;
        state.counters["on_screen_warm_s"] = f.onScreen;
        state.counters["longest_ms"] = std::max(cold->longest, f.longest) * 1000.0;
        state.counters["fps"] = 1.0 / f.mean;
        state.counters["median_ms"] = f.median * 1000.0;
        state.counters["p99_ms"] = f.p99 * 1000.0;
        state.counters["cpu_ms"] = f.processor * 1000.0;
        state.counters["bare_cpu_ms"] = f.bareProcessor * 1000.0;
        state.counters["cpu_ratio"] = f.processor / f.bareProcessor;
        state.counters["anchor_fps"] = 1.0 / f.anchor;
        state.counters["main_share"] = f.timeline.mainShare();
        state.counters["load"] = f.load;
        state.counters["stolen"] = f.stolen;
        iterations().push_back({*cold, f});
    }
}

// A timeline frame as one line: milliseconds in each part and their shares.
void printFrame(const char* name, const MainThreadTimeline::Frame& frame)
{
    std::printf("    %-22s %6.1f ms, main thread %3.0f%%, %zu draw calls:", name, frame.wall * 1000.0,
                frame.mainShare() * 100.0, frame.drawCalls);
    for (size_t part = 0; part < MainThreadTimeline::kParts; ++part) {
        std::printf("%s %s %.1f ms", part ? "," : "", MainThreadTimeline::kPartNames[part], frame.parts[part] * 1000.0);
        if (part == MainThreadTimeline::Draw)
            std::printf(" (%.1f on the processor)", frame.drawProcessor * 1000.0);
    }
    std::printf("\n");
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

void printAgainstTheGoals()
{
    if (iterations().empty())
        return;
    const Size& size = windowSize();
    const bool large = size.width * size.height > 1280 * 720;
    const double fpsGoal = large ? kGoalLargeFps : kGoalFps;
    std::printf("\nThe world at orbit at %d x %d, each iteration against the goals (at least %.0f fps, p99 under %.0f "
                "ms, the main thread at most %.0f%% of a frame, at most %.2f processor s a frame and %.1fx the bare "
                "planet's, the planet on screen within %.1f s warm and %.1f s cold, no frame over %.0f ms after; at a "
                "load up to %.0f):\n",
                size.width, size.height, fpsGoal, kGoalP99Ms, kGoalMainShare * 100.0, kGoalCpu, kGoalRatio,
                kGoalWarmSeconds, kGoalColdSeconds, kGoalLongestMs, kGoalLoad);
    for (const Iteration& i : iterations()) {
        const Figures& f = i.warm;
        const double fps = 1.0 / f.mean, share = f.timeline.mainShare();
        std::printf("  at load %.1f%s, %.0f%% stolen: %5.1f fps (%s), median %5.1f ms, p99 %6.1f ms (%s); main thread "
                    "%.0f%% (%s); %.3f processor s a frame (%s), the bare planet %.3f, ratio %.2f (%s);\n  the planet "
                    "on screen %.2f s warm (%s), %.2f s cold (%s); longest frame after %.0f ms warm, %.0f ms cold "
                    "(%s); clearing and presenting %.1f fps\n",
                    f.load, f.load > kGoalLoad ? " (above the goals' load)" : "", f.stolen * 100.0, fps,
                    verdict(fps >= fpsGoal), f.median * 1000.0, f.p99 * 1000.0, verdict(f.p99 * 1000.0 < kGoalP99Ms),
                    share * 100.0, verdict(share <= kGoalMainShare), f.processor, verdict(f.processor <= kGoalCpu),
                    f.bareProcessor, f.processor / f.bareProcessor,
                    verdict(f.processor / f.bareProcessor <= kGoalRatio), f.onScreen,
                    verdict(f.onScreen <= kGoalWarmSeconds), i.cold.onScreen,
                    verdict(i.cold.onScreen <= kGoalColdSeconds), f.longest * 1000.0, i.cold.longest * 1000.0,
                    verdict(std::max(f.longest, i.cold.longest) * 1000.0 <= kGoalLongestMs), 1.0 / f.anchor);
        std::printf(
            "  until the planet showed, the GL calls of %.0f ms or more (mostly Mesa compiling a program's variant "
            "at its first draw in a new state): %zu calls, %.2f s cold; %zu calls, %.2f s warm\n",
            MainThreadTimeline::kLongCallSeconds * 1000.0, i.cold.startCalls.calls, i.cold.startCalls.seconds,
            f.startCalls.calls, f.startCalls.seconds);
        std::printf("  the main thread's timeline:\n");
        printFrame("mean frame", f.timeline);
        printFrame("p99 frame", f.slowest);
        printFrame("bare planet, mean", f.bareTimeline);
        std::printf("  the GL calls that held the main thread longest (ms a frame, calls a frame):");
        for (const std::string& entry : f.entries)
            std::printf(" %s", entry.c_str());
        std::printf("\n  the programs whose drawing calls held the main thread's processor longest:\n");
        for (std::string program : f.programs) {
            std::replace(program.begin(), program.end(), kSpace, ' ');
            double ms = 0.0, draws = 0.0;
            int described = 0;
            if (std::sscanf(program.c_str(), "program:%lf:%lf:%n", &ms, &draws, &described) == 2 && described > 0)
                std::printf("    %5.2f ms, %5.1f draws a frame: %s\n", ms, draws, program.c_str() + described);
        }
    }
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
        rect->w = windowSize().width;
        rect->h = windowSize().height;
    }
    return result;
}

// Each frame the program swaps is read back before it goes, until one shows the planet.
extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const auto sdl = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    SwapWatch& watch = swapWatch();
    TimelineScope present(MainThreadTimeline::Present);
    if (watch.watching && !watch.onScreen && framebufferShowsPlanet()) {
        watch.onScreen = seconds(watch.start, Clock::now());
        watch.startCalls = MainThreadTimeline::instance().stopLongCalls();
    }
    if (sdl)
        sdl(window);
}

// The GL entry points the program fetches, timed into the main thread's timeline.
extern "C" void* SDL_GL_GetProcAddress(const char* name)
{
    using Lookup = void* (*)(const char*);
    static const auto sdl = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress"));
    return MainThreadTimeline::instance().wrap(name, sdl ? sdl(name) : nullptr);
}

BENCHMARK(WorldAtOrbit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kRunArgument) == 0)
        runWorld(argv[0], argv[2]);
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    printAgainstTheGoals();
    benchmark::Shutdown();
    return 0;
}
