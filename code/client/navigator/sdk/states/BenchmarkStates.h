// The benchmark's states: the configured shot is played and the scene left to settle
// (preparing), then the shot's plan runs with the Screen's pacing off while frames are
// counted (running), and the result is shown as a caption (result). Navigation input
// leaves each of them for exploration, with the date back at the present.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "NavigatorImpl.h"
#include "NavigatorState.h"
#include "zscene/Screen.h"
#include "zutils/Time.h"

namespace HV {

// Measures the frame rate of a benchmark shot in three states that hand over by posting the next
// state. Preparing starts the shot, lets its plans run briefly, then pauses them until at least a
// second has passed and the navigator is no longer busy; leaving it resumes them. Running counts
// frames and time until the plans end. The result state reads these figures through a reference to
// the running state, which keeps them after it has been left.
class StateBenchmarkPreparing final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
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
        // Input is tested first, so the user can leave at any stage of the preparation.
        if (mNavigator.navigationInput()) {
            mNavigator.setDateToPresent();
            return post(kStateInteractive);
        }
        // mFrames still holds the number of earlier updates, so the pause falls in the second
        // update and the plans stay paused until onLeave.
        if (mFrames == 1)
            mNavigator.plans().pause();
        ++mFrames;
        // Updates 1 to 4 end here; the fifth is the first to reach the wait.
        if (mFrames <= kPreparingFrames) {
            mNavigator.showCaption("Preparing actions");
            return kStay;
        }
        // Counted from entering the state, so the preparing frames are part of the second: at 0.25
        // the caption reads "Waiting (0.75)".
        const float inState = mNavigator.getStateTime();
        if (inState < 1.0f) {
            char text[64];
            snprintf(text, sizeof text, "Waiting (%2.2f)", 1.0f - inState);
            mNavigator.showCaption(text);
            return kStay;
        }
        // There is no upper limit: a scene that stays busy is waited for until input comes.
        if (!mNavigator.isBusy(true))
            return post(kStateBenchmarkRunning);
        mNavigator.showCaption("Waiting for stable state");
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        // Done on every way out, so the plans are not left paused when the user goes exploring.
        mNavigator.plans().resume();
        mNavigator.showCaption(nullptr);
        return kStay;
    }

private:
    // Frames of the benchmark shot that set its actions up before the wait.
    static constexpr uint32_t kPreparingFrames = 4;

    // Frames since entering.
    uint32_t mFrames = 0;
};

// Times the run. The figures are reset only by the next onEnter, and onLeave sets the end time
// before the result state is entered and reads them.
class StateBenchmarkRunning final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    // The last run's figures.
    ZUtils::Time start() const { return mStart; }
    ZUtils::Time end() const { return mEnd; }
    float internalTime() const { return mInternalTime; }
    uint32_t frames() const { return mFrames; }

    ZUtils::Result onEnter() override
    {
        mNavigator.showCaption("Running");
        mStart = mEnd = ZUtils::Time::now();
        mInternalTime = 0.0f;
        mFrames = 0;
        ZScene::CScreen screen;
        // A paced Screen would limit the rate being measured; onLeave sets the navigator's own
        // rate again.
        if (screen)
            screen->setTargetFrameRate(0.0f);
        return kStay;
    }
    ZUtils::Result onUpdate(float elapsed) override
    {
        // Tested before counting, so the update that finds the plans ended adds no frame.
        if (!mNavigator.plans().isRunning())
            return post(kStateBenchmarkResult);
        if (mNavigator.navigationInput()) {
            mNavigator.setDateToPresent();
            return post(kStateInteractive);
        }
        mInternalTime += elapsed;
        ++mFrames;
        // The rate uses clock time, not the sum of `elapsed`: 120 frames after 2 seconds show as
        // 60.00ffps.
        const float seconds = static_cast<float>(ZUtils::Time::now() - mStart);
        char text[128];
        snprintf(text, sizeof text, "Running : %d frames in %2.2f seconds : %2.2ffps", static_cast<int>(mFrames),
                 static_cast<double>(seconds), static_cast<double>(mFrames / seconds));
        mNavigator.showCaption(text);
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        // Taken first, so that stopping the plans and the other clearing up do not lengthen the
        // measured time.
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
};

// Reads the finished run once on entering and leaves its caption up until navigation input
// arrives.
class StateBenchmarkResult final : public NavigatorState {
public:
    // `run` outlives the state: both are the navigator's.
    StateBenchmarkResult(NavigatorImpl& navigator, const StateBenchmarkRunning& run)
        : NavigatorState(navigator), mRun(run)
    {}

    ZUtils::Result onEnter() override
    {
        // Clock time between entering and leaving the running state; 600 frames in 10 seconds give
        // "Final result = 60.00".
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
        // Clears the camera's controller before exploration takes over.
        if (ControllableTransform* camera = mNavigator.cameraTransform())
            camera->setController(nullptr, nullptr);
        mNavigator.showCaption(nullptr);
        mNavigator.fade(0.0f, 0.1f);
        mNavigator.setDateToPresent();
        return kStay;
    }

private:
    const StateBenchmarkRunning& mRun;
};

} // namespace HV
