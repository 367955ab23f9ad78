// The benchmark's run: the shot's plan runs with the Screen's pacing off while the
// frames are counted and their rate shown as a caption; the plan's end shows the
// result. Navigation input leaves for exploration, with the date back where it was
// before the benchmark. The run keeps its figures for the result, and that date.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "NavigatorState.h"
#include "SavedDate.h"
#include "zscene/Screen.h"
#include "zutils/Time.h"

namespace HV {

class StateBenchmarkRunning final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    // The last run's figures.
    ZUtils::Time start() const { return mStart; }
    ZUtils::Time end() const { return mEnd; }
    float internalTime() const { return mInternalTime; }
    uint32_t frames() const { return mFrames; }
    // The date before the benchmark, saved as it begins and restored as it ends.
    SavedDate& dateBefore() { return mDateBefore; }
    const SavedDate& dateBefore() const { return mDateBefore; }

    ZUtils::Result onEnter() override
    {
        mNavigator.showCaption("Running");
        mStart = mEnd = ZUtils::Time::now();
        mInternalTime = 0.0f;
        mFrames = 0;
        ZScene::CScreen screen;
        if (screen)
            screen->setTargetFrameRate(0.0f);
        return kStay;
    }
    ZUtils::Result onUpdate(float elapsed) override
    {
        if (!mNavigator.plans().isRunning())
            return post(kStateBenchmarkResult);
        if (mNavigator.navigationInput()) {
            mDateBefore.restore();
            return post(kStateInteractive);
        }
        mInternalTime += elapsed;
        ++mFrames;
        const float seconds = static_cast<float>(ZUtils::Time::now() - mStart);
        char text[128];
        snprintf(text, sizeof text, "Running : %d frames in %2.2f seconds : %2.2ffps", static_cast<int>(mFrames),
                 static_cast<double>(seconds), static_cast<double>(mFrames / seconds));
        mNavigator.showCaption(text);
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        mEnd = ZUtils::Time::now();
        mNavigator.showCaption(nullptr);
        mNavigator.plans().stop();
        ZScene::CScreen screen;
        if (screen)
            screen->setTargetFrameRate(mNavigator.getFrameRate());
        return kStay;
    }

private:
    ZUtils::Time mStart;
    ZUtils::Time mEnd;
    // The sum of the frames' times.
    float mInternalTime = 0.0f;
    uint32_t mFrames = 0;
    SavedDate mDateBefore;
};

} // namespace HV
