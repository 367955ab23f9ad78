// The benchmark: the configured shot is played, the scene is left to settle, then the
// shot's plan runs with the Screen's pacing off while frames are counted, and the
// result is shown as a caption. Also the overlays the navigator makes when its start-up
// ends.
#include <stdio.h>

#include "NavigatorImpl.h"
#include "zscene/Screen.h"

namespace HV {

namespace {

constexpr unsigned int kStay = ZUtils::kWorkNotFinished;

// Frames of the benchmark shot that set its actions up before the wait.
constexpr uint32_t kPreparingFrames = 4;

} // namespace

void NavigatorImpl::createOverlays()
{
    mFader.create(kFaderClass);
    mCursor.create(kMouseCursorClass);
    if (mCursor)
        mCursor->setAlpha(1.0f);
}

void NavigatorImpl::showCaption(const char* text)
{
    mCaption = text ? text : "";
}

unsigned int NavigatorImpl::stateBenchmarkPreparing(StateMode mode)
{
    switch (mode) {
    case StateModeEnter: {
        if (isFaded())
            fade(0.0f, 1.0f);
        ZUtils::Ptr<AttractShot> shot;
        ZUtils::Ptr<Clickable> target;
        if (mShotSelector)
            mShotSelector->getBenchmarkShot(shot.put(), target.put());
        if (shot)
            playShot(shot.get(), target.get());
        showCaption("Preparing");
        mStateFrames = 0;
        return kStay;
    }
    case StateModeUpdate: {
        if (mNavigationInput) {
            setDateToPresent();
            return post(kStateInteractive);
        }
        if (mStateFrames == 1 && mExecutive)
            mExecutive->pause();
        ++mStateFrames;
        if (mStateFrames <= kPreparingFrames) {
            showCaption("Preparing actions");
            return kStay;
        }
        const float inState = getStateTime();
        if (inState < 1.0f) {
            char text[64];
            snprintf(text, sizeof text, "Waiting (%2.2f)", 1.0f - inState);
            showCaption(text);
            return kStay;
        }
        if (!isBusy(true))
            return post(kStateBenchmarkRunning);
        showCaption("Waiting for stable state");
        return kStay;
    }
    case StateModeExit:
        if (mExecutive)
            mExecutive->resume();
        showCaption(nullptr);
        return kStay;
    }
    return kStay;
}

unsigned int NavigatorImpl::stateBenchmarkRunning(StateMode mode, float elapsed)
{
    ZScene::CScreen screen;
    switch (mode) {
    case StateModeEnter:
        showCaption("Running");
        mBenchmarkStart = mBenchmarkEnd = ZUtils::Time::now();
        mBenchmarkInternalTime = 0.0f;
        mBenchmarkFrames = 0;
        if (screen)
            screen->setTargetFrameRate(0.0f);
        return kStay;
    case StateModeUpdate: {
        if (!isExecutiveRunning())
            return post(kStateBenchmarkResult);
        if (mNavigationInput) {
            setDateToPresent();
            return post(kStateInteractive);
        }
        mBenchmarkInternalTime += elapsed;
        ++mBenchmarkFrames;
        const float seconds = static_cast<float>(ZUtils::Time::now() - mBenchmarkStart);
        char text[128];
        snprintf(text, sizeof text, "Running : %d frames in %2.2f seconds : %2.2ffps",
                 static_cast<int>(mBenchmarkFrames), static_cast<double>(seconds),
                 static_cast<double>(mBenchmarkFrames / seconds));
        showCaption(text);
        return kStay;
    }
    case StateModeExit:
        mBenchmarkEnd = ZUtils::Time::now();
        showCaption(nullptr);
        stopExecutive();
        if (screen)
            screen->setTargetFrameRate(mFrameRate);
        return kStay;
    }
    return kStay;
}

unsigned int NavigatorImpl::stateBenchmarkResult(StateMode mode)
{
    switch (mode) {
    case StateModeEnter: {
        const float elapsed = static_cast<float>(mBenchmarkEnd - mBenchmarkStart);
        char text[256];
        snprintf(text, sizeof text, "Final result = %2.2f\nFrames = %d\nElapsed time = %2.2f\nInternal time = %2.2f\n",
                 static_cast<double>(mBenchmarkFrames / elapsed), static_cast<int>(mBenchmarkFrames),
                 static_cast<double>(elapsed), static_cast<double>(mBenchmarkInternalTime));
        showCaption(text);
        if (mFader)
            mFader->fadeTo(Color{0.3f, 0.3f, 0.1f, 0.5f}, 1.0f);
        return kStay;
    }
    case StateModeUpdate:
        return mNavigationInput ? post(kStateInteractive) : kStay;
    case StateModeExit:
        showCaption(nullptr);
        fade(0.0f, 0.1f);
        setDateToPresent();
        return kStay;
    }
    return kStay;
}

} // namespace HV
