// The benchmark's first state: the configured benchmark shot is played and the scene
// left to settle (its first frames set the shot's actions up, then a second's wait and
// until the progress monitor reports no work, background work included), with the
// caption telling each step. Navigation input leaves for exploration, with the date
// back where it was before the benchmark.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "NavigatorState.h"
#include "StateBenchmarkRunning.h"
#include "zutils/Ptr.h"

namespace HV {

class StateBenchmarkPreparing final : public NavigatorState {
public:
    // `run` outlives the state: both are the navigator's. It keeps the date found here.
    StateBenchmarkPreparing(NavigatorStateContext& navigator, StateBenchmarkRunning& run)
        : NavigatorState(navigator), mRun(run)
    {}

    ZUtils::Result onEnter() override
    {
        mRun.dateBefore().save();
        if (mNavigator.isFaded())
            mNavigator.fade(0.0f, 1.0f);
        ZUtils::Ptr<AttractShot> shot;
        ZUtils::Ptr<Clickable> target;
        if (AttractShotSelector* shots = mNavigator.shotSelector())
            shots->getBenchmarkShot(shot.put(), target.put());
        if (shot)
            mNavigator.playShot(shot.get(), target.get());
        mNavigator.showCaption("Preparing");
        mFrames = 0;
        return kStay;
    }
    ZUtils::Result onUpdate(float) override
    {
        if (mNavigator.navigationInput()) {
            mRun.dateBefore().restore();
            return post(kStateInteractive);
        }
        if (mFrames == 1)
            mNavigator.plans().pause();
        ++mFrames;
        if (mFrames <= kPreparingFrames) {
            mNavigator.showCaption("Preparing actions");
            return kStay;
        }
        const float inState = mNavigator.getStateTime();
        if (inState < 1.0f) {
            char text[64];
            snprintf(text, sizeof text, "Waiting (%2.2f)", 1.0f - inState);
            mNavigator.showCaption(text);
            return kStay;
        }
        if (!isBusy(true))
            return post(kStateBenchmarkRunning);
        mNavigator.showCaption("Waiting for stable state");
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        mNavigator.plans().resume();
        mNavigator.showCaption(nullptr);
        return kStay;
    }

private:
    // Frames of the benchmark shot that set its actions up before the wait.
    static constexpr uint32_t kPreparingFrames = 4;

    StateBenchmarkRunning& mRun;
    // Frames since entering.
    uint32_t mFrames = 0;
};

} // namespace HV
