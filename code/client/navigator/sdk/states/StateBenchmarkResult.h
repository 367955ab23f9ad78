// The benchmark's result: the run's figures shown as a caption over a tinted fade,
// until navigation input leaves for exploration with the date back where it was before
// the benchmark.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "NavigatorState.h"
#include "StateBenchmarkRunning.h"

namespace HV {

class StateBenchmarkResult final : public NavigatorState {
public:
    // `run` outlives the state: both are the navigator's.
    StateBenchmarkResult(NavigatorStateContext& navigator, const StateBenchmarkRunning& run)
        : NavigatorState(navigator), mRun(run)
    {}

    ZUtils::Result onEnter() override
    {
        const float elapsed = static_cast<float>(mRun.end() - mRun.start());
        const uint32_t frames = mRun.frames();
        char text[256];
        snprintf(text, sizeof text, "Final result = %2.2f\nFrames = %d\nElapsed time = %2.2f\nInternal time = %2.2f\n",
                 static_cast<double>(frames / elapsed), static_cast<int>(frames), static_cast<double>(elapsed),
                 static_cast<double>(mRun.internalTime()));
        mNavigator.showCaption(text);
        if (Fader* fader = mNavigator.fader())
            fader->fadeTo(Color{0.3f, 0.3f, 0.1f, 0.5f}, 1.0f);
        return kStay;
    }
    ZUtils::Result onUpdate(float) override { return mNavigator.navigationInput() ? post(kStateInteractive) : kStay; }
    ZUtils::Result onLeave() override
    {
        if (ControllableTransform* camera = mNavigator.cameraTransform())
            camera->setController(nullptr, nullptr);
        mNavigator.showCaption(nullptr);
        mNavigator.fade(0.0f, 0.1f);
        mRun.dateBefore().restore();
        return kStay;
    }

private:
    const StateBenchmarkRunning& mRun;
};

} // namespace HV
