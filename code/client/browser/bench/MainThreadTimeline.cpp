/*
 * Splits the time of the thread that called enable() into parts of a frame. wrap() swaps a GL
 * entry point for a wrapper of the same signature, which opens a TimelineScope around the real
 * call. The scope's destructor adds the elapsed time to the current frame's part and to the entry
 * point's total, and for drawing calls also adds processor time to the program last bound.
 * frameStarted() closes those sums into a Frame, kept only while recording, and mean() and the
 * take functions report them.
 */
#include "MainThreadTimeline.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <thread>
#include <type_traits>

#include "GLFunctions.h"

namespace {

// Means something only once gEnabled is true; onMainThread() tests the flag first.
std::thread::id gMainThread;
bool gEnabled = false;
// Scopes inside scopes (a read-back inside the present) count once, in the outer one.
int gDepth = 0;

double threadProcessorSeconds()
{
    // Counts the calling thread alone, so two readings can be subtracted only if the same thread
    // took both.
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

constexpr MainThreadTimeline::Part partOf(std::string_view name)
{
    // The calls that wait for the rasteriser: a finish, read-backs and a query's result.
    if (name == "glFinish" || name == "glReadPixels" || name == "glGetTexImage" || name == "glGetCompressedTexImage" ||
        name == "glGetTextureSubImage" || name == "glGetQueryObjectuivARB")
        return MainThreadTimeline::Wait;
    if ((name.starts_with("glDraw") && name != "glDrawBuffer") || name == "glDispatchCompute")
        return MainThreadTimeline::Draw;
    return MainThreadTimeline::State;
}

// Declared ahead of the macro that defines it below, so that Timed::call can compare against it.
struct glUseProgramObjectARBTag;

// An entry point's timed form, one per entry point (`Tag` names it); the program bound
// is noted for the drawing calls after it.
template <typename Tag, typename Function>
struct Timed;
// Without `Tag`, all entry points of one signature would share a single `original` and `entry`.
template <typename Tag, typename Result, typename... Arguments>
struct Timed<Tag, Result (*)(Arguments...)> {
    static inline Result (*original)(Arguments...) = nullptr;
    static inline int entry = -1;
    static Result call(Arguments... arguments)
    {
        // Has to be `if constexpr`: the cast of the argument pack compiles only for a function
        // with one argument.
        if constexpr (std::is_same_v<Tag, glUseProgramObjectARBTag>)
            if (MainThreadTimeline::instance().onMainThread())
                MainThreadTimeline::instance().programUsed(unsigned(arguments...));
        // Lives until after the return expression is evaluated, so its destructor sees the whole
        // call, also when Result is void.
        TimelineScope scope(Tag::kPart, entry);
        return original(arguments...);
    }
};

#define Z_TIMELINE_TAG(name)                                                                                           \
    struct name##Tag {                                                                                                 \
        static constexpr MainThreadTimeline::Part kPart = partOf(#name);                                               \
    };
#define Z_TIMELINE_EXTENSION_TAG(name, type) Z_TIMELINE_TAG(name)
Z_GL_CORE_FUNCTIONS(Z_TIMELINE_TAG)
Z_GL_EXTENSION_FUNCTIONS(Z_TIMELINE_EXTENSION_TAG)
#undef Z_TIMELINE_TAG
#undef Z_TIMELINE_EXTENSION_TAG

template <typename Tag, typename Function>
void* timed(const char* name, void* original)
{
    using Wrapper = Timed<Tag, Function>;
    Wrapper::original = reinterpret_cast<Function>(original);
    // A name fetched twice gets the same index back, so its times stay in one entry.
    Wrapper::entry = MainThreadTimeline::instance().entryIndex(name);
    return reinterpret_cast<void*>(&Wrapper::call);
}

} // namespace

MainThreadTimeline& MainThreadTimeline::instance()
{
    static MainThreadTimeline timeline;
    return timeline;
}

void MainThreadTimeline::enable()
{
    gMainThread = std::this_thread::get_id();
    gEnabled = true;
}

bool MainThreadTimeline::onMainThread() const
{
    return gEnabled && std::this_thread::get_id() == gMainThread;
}

void* MainThreadTimeline::wrap(const char* name, void* original)
{
    if (!gEnabled || !original)
        return original;
// Core functions take their type from the header's declaration; extensions have theirs passed in
// by the list.
#define Z_TIMELINE_WRAP(name)                                                                                          \
    if (std::strcmp(name_, #name) == 0)                                                                                \
        return timed<name##Tag, decltype(&::name)>(#name, original);
#define Z_TIMELINE_EXTENSION_WRAP(name, type)                                                                          \
    if (std::strcmp(name_, #name) == 0)                                                                                \
        return timed<name##Tag, type>(#name, original);
    // Inside the macros `name` is the parameter and would be replaced, so the requested string
    // needs another name.
    const char* name_ = name;
    Z_GL_CORE_FUNCTIONS(Z_TIMELINE_WRAP)
    Z_GL_EXTENSION_FUNCTIONS(Z_TIMELINE_EXTENSION_WRAP)
#undef Z_TIMELINE_WRAP
#undef Z_TIMELINE_EXTENSION_WRAP
    return original;
}

void MainThreadTimeline::frameStarted()
{
    const Clock::time_point now = Clock::now();
    const double processor = threadProcessorSeconds();
    // The first call has no frame behind it and only sets the starting marks.
    if (mStarted && mRecording) {
        Frame frame;
        frame.wall = std::chrono::duration<double>(now - mFrameStart).count();
        frame.processor = processor - mProcessorStart;
        frame.parts = mCurrent;
        frame.drawCalls = mDrawCalls;
        frame.drawProcessor = mDrawProcessor;
        const double timed = std::accumulate(mCurrent.begin(), mCurrent.end(), 0.0);
        // The engine gets what no scope claimed: a 20 ms frame with 15 ms timed leaves 5 ms. The
        // clamp keeps it from going negative.
        frame.parts[Engine] = std::max(0.0, frame.wall - timed);
        mFrames.push_back(frame);
    }
    mCurrent = {};
    mDrawCalls = 0;
    mDrawProcessor = 0.0;
    mFrameStart = now;
    mProcessorStart = processor;
    mStarted = true;
}

MainThreadTimeline::Frame MainThreadTimeline::mean() const
{
    Frame mean;
    // Returns zeros rather than dividing by a count of zero.
    if (mFrames.empty())
        return mean;
    for (const Frame& frame : mFrames) {
        for (size_t part = 0; part < kParts; ++part)
            mean.parts[part] += frame.parts[part];
        mean.wall += frame.wall;
        mean.processor += frame.processor;
        mean.drawCalls += frame.drawCalls;
        mean.drawProcessor += frame.drawProcessor;
    }
    const double count = double(mFrames.size());
    for (double& part : mean.parts)
        part /= count;
    mean.wall /= count;
    mean.processor /= count;
    mean.drawProcessor /= count;
    // Rounds to the nearest whole call: frames of 10 and 11 draws give 21 / 2 + 0.5 = 11.
    mean.drawCalls = size_t(double(mean.drawCalls) / count + 0.5);
    return mean;
}

// A linear search, run when an entry point is wrapped and not when it is called. The wrappers keep
// the index, so entries must never be removed or reordered.
int MainThreadTimeline::entryIndex(const char* name)
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].name == name)
            return int(i);
    mEntries.push_back({name, 0.0, 0});
    return int(mEntries.size() - 1);
}

void MainThreadTimeline::addEntry(int entry, double seconds)
{
    // Scopes without an entry point, such as the present, pass -1 and are skipped here.
    if (mRecording && entry >= 0 && size_t(entry) < mEntries.size()) {
        mEntries[size_t(entry)].seconds += seconds;
        ++mEntries[size_t(entry)].calls;
    }
}

std::vector<MainThreadTimeline::Entry> MainThreadTimeline::takeEntries()
{
    // Sorts a copy and zeroes the originals in place, because the wrappers' indices point into
    // mEntries. Entry points that were not called come back too, with zeros.
    std::vector<Entry> taken = mEntries;
    for (Entry& entry : mEntries)
        entry.seconds = 0.0, entry.calls = 0;
    std::sort(taken.begin(), taken.end(), [](const Entry& a, const Entry& b) { return a.seconds > b.seconds; });
    return taken;
}

std::vector<MainThreadTimeline::ProgramDraws> MainThreadTimeline::takePrograms()
{
    std::vector<ProgramDraws> taken;
    for (auto& [program, draws] : mPrograms) {
        taken.push_back(draws);
        // addDrawProcessor() fills only the sums; the program's number is the map's key until
        // here.
        taken.back().program = program;
    }
    // Can be emptied, unlike mEntries, since draws look their program up by number each time.
    mPrograms.clear();
    std::sort(taken.begin(), taken.end(),
              [](const ProgramDraws& a, const ProgramDraws& b) { return a.processor > b.processor; });
    return taken;
}

// mTimed is settled before the body raises gDepth, so the outermost scope sees 0 and a nested one
// sees at least 1.
TimelineScope::TimelineScope(MainThreadTimeline::Part part, int entry)
    : mPart(part), mEntry(entry), mTimed(MainThreadTimeline::instance().onMainThread() && gDepth == 0)
{
    // Untimed nested scopes count as well, to match the decrement in the destructor.
    if (MainThreadTimeline::instance().onMainThread())
        ++gDepth;
    if (!mTimed)
        return;
    // The drawing calls' processor time too: only they are measured so, the other
    // calls being many and short (a thread's processor clock is a system call).
    if (mPart == MainThreadTimeline::Draw)
        mProcessorStart = threadProcessorSeconds();
    // Read last, so that the processor clock's system call stays out of the wall time; the
    // destructor reads this clock first for the same reason.
    mStart = std::chrono::steady_clock::now();
}

TimelineScope::~TimelineScope()
{
    if (mTimed) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
        MainThreadTimeline::instance().add(mPart, seconds);
        MainThreadTimeline::instance().addEntry(mEntry, seconds);
        if (mPart == MainThreadTimeline::Draw)
            MainThreadTimeline::instance().addDrawProcessor(threadProcessorSeconds() - mProcessorStart);
    }
    if (MainThreadTimeline::instance().onMainThread())
        --gDepth;
}
