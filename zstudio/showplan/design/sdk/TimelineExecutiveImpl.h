// The timeline executive ("ZShowPlan::CTimelineExecutive"): flattens a plan into a
// schedule of executors sorted by start time and runs it on the engine's ticks.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/TickBroadcaster.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesign/TimelineExecutive.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class TimelineExecutiveImpl final : public ZUtils::Implement<TimelineExecutive, ZMessage::TickListener> {
public:
    TimelineExecutiveImpl() = default;
    ~TimelineExecutiveImpl() override;

    ZUtils::Result setPlan(ZUtils::Unknown* plan) override;
    ZUtils::Result getPlan(ZUtils::Unknown** out) override { return ZUtils::handOut(mPlan, out); }
    ZUtils::Result start() override;
    ZUtils::Result stop() override;
    ZUtils::Result pause() override;
    ZUtils::Result resume() override;
    ZUtils::Result getCurrentTime(Time* out) override;
    bool isRunning() override { return mState == State::Running; }

    // Advances the plan time by the tick's seconds while running.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    enum class State : uint32_t { Running = 0, Stopped = 1, Paused = 2 };

    // One scheduled executor and the element's place on the timeline.
    struct Entry {
        ZUtils::Ptr<TimeElementExecutor> executor;
        Time start;
        Time end;
        bool notRunning = true;
        // Where the executor asked its end to be measured from.
        Time timeBase;

        ZUtils::Result startRunning();
        ZUtils::Result resumeRunning(Time current);
        // 1 when the entry has finished (and was stopped), else 0.
        int tickRunning(Time current);
    };

    void flatten(ZUtils::Unknown* element);
    void insert(Entry entry);
    void advance();

    ZUtils::Ptr<ZUtils::Unknown> mPlan;
    // Entries lie side by side; the running list points into the schedule, which
    // changes only while nothing runs.
    std::vector<Entry> mSchedule;
    std::vector<Entry*> mRunning;
    State mState = State::Stopped;
    Time mCurrentTime = Time::unset();
    size_t mNext = 0;
    // Set while the running entries are ticked; a schedule replaced meanwhile waits
    // in mRetired until the advance is over.
    bool mAdvancing = false;
    std::vector<Entry> mRetired;
};

} // namespace ZShowPlan
