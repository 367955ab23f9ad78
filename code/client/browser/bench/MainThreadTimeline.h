// Where the main thread's time goes, frame by frame: the GL entry points the program
// fetches through SDL are handed out timed, so that each frame's milliseconds split
// into the engine's own work, the drawing calls (Mesa's front end runs state
// validation, vertex shading and primitive setup in them, on the calling thread), the
// other GL calls (state, uniforms, uploads), the waits for the rasteriser (glFinish and
// the calls that read back) and the present.
//
//     MainThreadTimeline::instance().enable();     // before the program fetches GL
//     ... at each frame's start: timeline.frameStarted() ...
//     MainThreadTimeline::Frame mean = timeline.mean();
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class MainThreadTimeline {
public:
    // What the main thread does during a frame.
    enum Part { Engine, Draw, State, Wait, Present, kParts };
    static constexpr const char* kPartNames[kParts] = {"engine", "draw calls", "other GL", "waiting on llvmpipe",
                                                       "present"};

    // One frame: seconds in each part, its wall time and the main thread's processor time.
    struct Frame {
        std::array<double, kParts> parts{};
        double wall = 0.0;
        double processor = 0.0;
        size_t drawCalls = 0;
        // The main thread's processor time inside the drawing calls (the rest of their
        // time it waits for the rasteriser's threads).
        double drawProcessor = 0.0;
        // The main thread's processor time over the frame's wall time.
        double mainShare() const { return wall > 0.0 ? processor / wall : 0.0; }
    };

    // The time in one GL entry point while recording.
    struct Entry {
        std::string name;
        double seconds = 0.0;
        size_t calls = 0;
    };

    static MainThreadTimeline& instance();

    // The entry point `name` as the program is to call it: timed when the timeline is
    // enabled and the call is made on the thread that enabled it.
    void* wrap(const char* name, void* original);
    void enable();

    // The GL calls of the start that each held the main thread at least
    // kLongCallSeconds: on llvmpipe mostly the first draw of a program in a new state,
    // in which Mesa compiles the program's variant for it (unless its shader cache has
    // it), the rest a first mipmap generation or upload.
    static constexpr double kLongCallSeconds = 0.008;
    struct LongCalls {
        double seconds = 0.0;
        size_t calls = 0;
    };
    // Counts the long calls from now until `stopLongCalls`.
    void countLongCalls() { mCountingLongCalls = true; }
    LongCalls stopLongCalls()
    {
        mCountingLongCalls = false;
        return mLongCalls;
    }

    // Time spent in a part, from a GL wrapper or the present.
    void add(Part part, double seconds)
    {
        mCurrent[part] += seconds;
        if (part == Draw)
            ++mDrawCalls;
        // The present and the waits hold the main thread for the rasteriser, not for
        // the call's own work.
        if (mCountingLongCalls && (part == Draw || part == State) && seconds >= kLongCallSeconds) {
            mLongCalls.seconds += seconds;
            ++mLongCalls.calls;
        }
    }
    void addDrawProcessor(double seconds)
    {
        mDrawProcessor += seconds;
        if (mRecording) {
            ProgramDraws& draws = mPrograms[mProgram];
            draws.processor += seconds;
            ++draws.calls;
        }
    }
    // The drawing calls' processor time by the program they drew with, while recording:
    // which of the scene's parts llvmpipe shades and sets up longest on this thread.
    struct ProgramDraws {
        unsigned program = 0;
        double processor = 0.0;
        size_t calls = 0;
    };
    void programUsed(unsigned program) { mProgram = program; }
    // The programs' draws since the last take, the longest first; starts them again.
    std::vector<ProgramDraws> takePrograms();
    bool onMainThread() const;
    int entryIndex(const char* name);
    void addEntry(int entry, double seconds);
    // The entry points' times since the last take, the longest first; starts them again.
    std::vector<Entry> takeEntries();

    // Ends the frame in progress (from its start to now) and starts the next; frames
    // are kept only while recording.
    void frameStarted();
    void record(bool on) { mRecording = on; }
    void clear() { mFrames.clear(); }

    const std::vector<Frame>& frames() const { return mFrames; }
    // The mean of the kept frames.
    Frame mean() const;

private:
    using Clock = std::chrono::steady_clock;
    std::array<double, kParts> mCurrent{};
    size_t mDrawCalls = 0;
    double mDrawProcessor = 0.0;
    Clock::time_point mFrameStart;
    double mProcessorStart = 0.0;
    bool mStarted = false, mRecording = false, mCountingLongCalls = false;
    LongCalls mLongCalls;
    std::vector<Frame> mFrames;
    std::vector<Entry> mEntries;
    unsigned mProgram = 0;
    std::map<unsigned, ProgramDraws> mPrograms;
};

// Times the enclosing scope into a part of the timeline (nothing off the main thread).
class TimelineScope {
public:
    explicit TimelineScope(MainThreadTimeline::Part part, int entry = -1);
    ~TimelineScope();
    TimelineScope(const TimelineScope&) = delete;
    TimelineScope& operator=(const TimelineScope&) = delete;

private:
    MainThreadTimeline::Part mPart;
    int mEntry;
    bool mTimed;
    std::chrono::steady_clock::time_point mStart;
    double mProcessorStart = 0.0; // drawing calls only
};
