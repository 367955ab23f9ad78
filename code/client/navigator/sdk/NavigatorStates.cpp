// The navigator's states: start-up, loading, the attract show, interactive exploration,
// flights to clickables, fades to black between them, documentaries and the idle state
// of a signed-out user.
#include "MemberState.h"
#include "NavigatorImpl.h"
#include "NavigatorLog.h"
#include "misc/AppServices.h"
#include "navigator/Startup.h"
#include "planet/Planet.h"
#include "uihelp/HalvoranUI.h"
#include "zscene/Screen.h"
#include "zsshowplanbase/Element.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

float secondsOf(ZShowPlan::Time time)
{
    return static_cast<float>(static_cast<double>(time.value()) / ZShowPlan::Time::kPerSecond);
}

constexpr unsigned int kStay = ZUtils::kWorkNotFinished;

// Seconds the cursor stays visible after the last input.
constexpr float kHintSeconds = 5.0f;
// The Screen's slice for queued background work while loading.
constexpr float kLoadingLoaderSlice = 0.0283333f;
// Where the camera waits in front of the Earth while loading.
constexpr float kLoadingCameraDistance = -25341748.0f;
// Seconds of loading after which a loaded planet shows without the content's starting
// shot: the planet does not need the content, which may come late (a server trickling
// its description) or not at all.
constexpr float kStartingShotWaitSeconds = 8.0f;
// Idle seconds in exploration before the attract show returns, unless the setting below
// gives a positive number of seconds.
constexpr float kIdleAttractSeconds = 3.0e9f;
constexpr const char* kIdleAttractSetting = "IdleAttractSeconds";
constexpr const char* kSettingsSection = "Halvoran2";
// The longest chain of parents walked up from the camera transform.
constexpr int kMaxParentChain = 256;
// The flight's speed factor while the user steers during it.
constexpr float kHurriedFlight = 10.0f;

float idleAttractSeconds()
{
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    int32_t seconds = 0;
    if (settings && settings->getInt(kIdleAttractSetting, &seconds, kSettingsSection) && seconds > 0)
        return static_cast<float>(seconds);
    return kIdleAttractSeconds;
}

} // namespace

void NavigatorImpl::registerStates()
{
    addMemberState(this, kStateStarting, this, &NavigatorImpl::stateStarting);
    addMemberState(this, kStateLoading, this, &NavigatorImpl::stateLoading);
    addMemberState(this, kStateInteractive, this, &NavigatorImpl::stateInteractive);
    addMemberState(this, kStateAttract, this, &NavigatorImpl::stateAttract);
    addMemberState(this, kStateFlying, this, &NavigatorImpl::stateFlying);
    addMemberState(this, kStateFading, this, &NavigatorImpl::stateFading);
    addMemberState(this, kStateBenchmarkPreparing, this, &NavigatorImpl::stateBenchmarkPreparing);
    addMemberState(this, kStateBenchmarkRunning, this, &NavigatorImpl::stateBenchmarkRunning);
    addMemberState(this, kStateBenchmarkResult, this, &NavigatorImpl::stateBenchmarkResult);
    addMemberState(this, kStateDocumentary, this, &NavigatorImpl::stateDocumentary);
    addMemberState(this, kStateIdle, this, &NavigatorImpl::stateIdle);

    const uint32_t allButLoading[] = {
        kStateStarting, kStateInteractive,        kStateAttract,          kStateFading,         kStateDocumentary,
        kStateFlying,   kStateBenchmarkPreparing, kStateBenchmarkRunning, kStateBenchmarkResult};
    for (uint32_t from : allButLoading) {
        addTransition(from, kStateLoading, kStateLoading);
        addTransition(from, kStateIdle, kStateIdle);
    }
    addTransition(kStateIdle, kStateLoading, kStateLoading);
    addTransition(kStateLoading, kStateIdle, kStateIdle);

    addTransition(kStateLoading, kStateAttract, kStateAttract);
    // A loaded planet whose content's starting shot has not come.
    addTransition(kStateLoading, kStateInteractive, kStateInteractive);
    addTransition(kStateInteractive, kStateAttract, kStateFading);
    addTransition(kStateAttract, kStateAttract, kStateFading);
    addTransition(kStateFading, kStateAttract, kStateAttract);
    addTransition(kStateDocumentary, kStateAttract, kStateFading);

    addTransition(kStateInteractive, kStateDocumentary, kStateFading);
    addTransition(kStateFading, kStateDocumentary, kStateDocumentary);

    for (uint32_t from : {kStateAttract, kStateDocumentary, kStateFlying, kStateBenchmarkPreparing,
                          kStateBenchmarkRunning, kStateBenchmarkResult, kStateFading})
        addTransition(from, kStateInteractive, kStateInteractive);

    addTransition(kStateInteractive, kStateFlying, kStateFlying);
    addTransition(kStateInteractive, kEventBenchmark, kStateFading);
    addTransition(kStateFading, kEventBenchmark, kStateBenchmarkPreparing);
    addTransition(kStateBenchmarkPreparing, kStateBenchmarkRunning, kStateBenchmarkRunning);
    addTransition(kStateBenchmarkRunning, kStateBenchmarkResult, kStateBenchmarkResult);
}

void NavigatorImpl::noteInput(bool anyInput, bool navigationInput)
{
    mAnyInput = mAnyInput || anyInput || navigationInput;
    mNavigationInput = mNavigationInput || navigationInput;
}

// Shared steps

void NavigatorImpl::fade(float alpha, float seconds)
{
    if (mFader)
        mFader->fadeTo(Color{0.0f, 0.0f, 0.0f, alpha}, seconds);
}

void NavigatorImpl::fadeCursor(float alpha, float seconds)
{
    if (mCursor)
        mCursor->fadeAlpha(alpha, seconds);
}

void NavigatorImpl::runPlan(ZUtils::Unknown* plan)
{
    stopExecutive();
    mCurrentPlan = plan;
    mExecutive = nullptr;
    if (!plan)
        return;
    mExecutive.create(ZShowPlan::CTimelineExecutive::kCLSID);
    if (mExecutive && ZUtils::succeeded(mExecutive->setPlan(plan)))
        mExecutive->start();
}

void NavigatorImpl::stopExecutive()
{
    if (mExecutive)
        mExecutive->stop();
}

float NavigatorImpl::executiveSeconds()
{
    ZShowPlan::Time time;
    if (!mExecutive || ZUtils::failed(mExecutive->getCurrentTime(&time)) || !time.isSet())
        return 0.0f;
    return secondsOf(time);
}

float NavigatorImpl::planSeconds()
{
    ZUtils::Ptr<ZShowPlan::TimeElement> plan;
    ZShowPlan::Time duration;
    if (!mCurrentPlan || ZUtils::failed(plan.query(mCurrentPlan.get())) ||
        ZUtils::failed(plan->getDuration(&duration)) || !duration.isSet())
        return 0.0f;
    return secondsOf(duration);
}

void NavigatorImpl::playShot(AttractShot* shot, Clickable* target)
{
    if (target) {
        setTarget(target);
        attachCameraToTarget(target);
    }
    mCurrentShot = shot;
    ZUtils::Ptr<ZUtils::Unknown> plan;
    if (shot)
        shot->getPlan(plan.put());
    runPlan(plan.get());
    if (shot)
        setDeveloperCaption(shot->getName());
}

void NavigatorImpl::clearPendingShot()
{
    mPendingShot = nullptr;
    mPendingShotTarget = nullptr;
}

ZUtils::Result NavigatorImpl::playNextShot()
{
    if (mPendingShot) {
        ZUtils::Ptr<AttractShot> shot = mPendingShot;
        ZUtils::Ptr<Clickable> target = mPendingShotTarget;
        clearPendingShot();
        playShot(shot.get(), target.get());
        return ZUtils::kSuccess;
    }
    if (!mShotSelector)
        return ZUtils::kFailure;
    ZUtils::Ptr<AttractShot> shot, leadIn;
    ZUtils::Ptr<Clickable> target, leadInTarget;
    const ZUtils::Result result = mShotSelector->nextShot(shot.put(), target.put(), leadIn.put(), leadInTarget.put());
    if (ZUtils::failed(result))
        return result;
    if (leadIn) {
        mPendingShot = shot;
        mPendingShotTarget = target;
        playShot(leadIn.get(), leadInTarget.get());
    } else {
        playShot(shot.get(), target.get());
    }
    return ZUtils::kSuccess;
}

void NavigatorImpl::cursorHint(float elapsed)
{
    const bool wasVisible = mHintTimer > 0.0f;
    if (mAnyInput)
        mHintTimer = kHintSeconds;
    else if (mHintTimer > 0.0f)
        mHintTimer -= elapsed;
    if (wasVisible && mHintTimer <= 0.0f)
        fadeCursor(0.0f, 1.0f);
    else if (!wasVisible && mHintTimer > 0.0f)
        fadeCursor(1.0f, 0.5f);
}

void NavigatorImpl::targetClickableAboveCamera()
{
    ZUtils::Ptr<ZScene::Node> node(mCameraTransform.get());
    // The chain ends at a node without a parent; its length is bounded all the same.
    for (int depth = 0; node && depth < kMaxParentChain; ++depth) {
        auto known = mClickableMap.find(node.get());
        if (known != mClickableMap.end()) {
            setTarget(known->second.get());
            return;
        }
        ZUtils::Ptr<ZScene::Node> parent;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot)))
            return;
        node = parent;
    }
}

ZUtils::Ptr<StartupService> NavigatorImpl::startupService()
{
    if (mStartupServiceMissing)
        return {};
    ZUtils::Ptr<StartupService> startup = findStartupService();
    mStartupServiceMissing = !startup;
    return startup;
}

void NavigatorImpl::setDeveloperCaption(const char* text)
{
    ZUtils::Ptr<StartupService> startup = startupService();
    if (startup)
        startup->setDeveloperCaption(text);
}

void NavigatorImpl::setDateToPresent()
{
    ZUtils::Ptr<Date> date(kDateClass);
    if (date)
        date->setToNow();
}

bool NavigatorImpl::targetPlanetReady()
{
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<Planet> planet;
    return mTarget && ZUtils::succeeded(mTarget->getNode(node.put())) && node &&
           ZUtils::succeeded(planet.query(node.get())) && planet->isReady();
}

bool NavigatorImpl::isBusy(bool includeBackground)
{
    ZUtils::Ptr<ProgressMonitor> monitor(kProgressMonitorClass);
    return monitor && monitor->isBusy(includeBackground);
}

// States

unsigned int NavigatorImpl::stateStarting(StateMode mode, float)
{
    if (mode == StateModeUpdate && mInitialised)
        return post(kStateLoading);
    if (mode == StateModeExit) {
        fixUpScene();
        createOverlays();
        bindInputs();
        connectAccount();
    }
    return kStay;
}

// The menu covers the scene while it loads (its loading indication); leaving, it fades
// out after applying the stored landscape detail.
unsigned int NavigatorImpl::stateLoading(StateMode mode, float)
{
    ZScene::CScreen screen;
    ZUtils::Ptr<HalvoranUI> menu;
    if (mode != StateModeUpdate)
        menu.create(kHalvoranUIClass);
    switch (mode) {
    case StateModeEnter: {
        if (menu) {
            menu->showMenu();
            menu->showLoadingIndication();
        }
        if (screen) {
            mSavedLoaderSlice = screen->getLoaderSlice();
            screen->setLoaderSlice(kLoadingLoaderSlice);
        }
        if (ZUtils::Ptr<Clickable> clickable = ZStore::findNamedObject<Clickable>("EarthClickable")) {
            setTarget(clickable.get());
            ZUtils::Ptr<ZScene::Node> node;
            if (ZUtils::succeeded(clickable->getNode(node.put())) && node)
                node->requestUpdate();
            attachCameraToTarget(clickable.get());
            if (mCameraTransform) {
                mCameraTransform->setLocalPosition(ZMath::Vec3<float>(0.0f, 0.0f, kLoadingCameraDistance));
                mCameraTransform->requestUpdate();
            }
        }
        if (auto island = ZStore::findNamedObject<ZScene::Node>("IslandInvertibleTransform"))
            island->requestUpdate();
        mCurrentShot = nullptr;
        return kStay;
    }
    case StateModeUpdate: {
        if (!mCurrentShot) {
            ZUtils::Ptr<AttractShot> shot;
            ZUtils::Ptr<Clickable> target;
            if (mShotSelector)
                mShotSelector->getStartingShot(shot.put(), target.put());
            if (!shot || !target)
                return getStateTime() >= kStartingShotWaitSeconds && !isBusy(false) ? exploreWithoutStartingShot()
                                                                                    : kStay;
            playShot(shot.get(), target.get());
            mStarted = true;
            mShotSelector->setShotClass(kShotClassAny);
            mShotSelector->setRandomOrder(true);
            mStateFrames = 0;
        }
        // The starting shot's first frame places the camera; the shot then waits. The
        // frames go on counting while it waits (a paused executive is not running).
        if (mExecutive && ++mStateFrames == 1)
            mExecutive->pause();
        // The state waits 2 s for the scene to load, or less once the target's planet is
        // ready to draw: the menu then fades out over the planet as soon as it can.
        if (mStateFrames < 2 || (getStateTime() < 2.0f && !targetPlanetReady()))
            return kStay;
        return isBusy(false) ? kStay : post(kStateAttract);
    }
    case StateModeExit:
        if (screen)
            screen->setLoaderSlice(mSavedLoaderSlice);
        if (mExecutive)
            mExecutive->resume();
        mStarting = false;
        if (menu) {
            menu->hideLoadingIndication();
            menu->hideMenu();
        }
        return kStay;
    }
    return kStay;
}

unsigned int NavigatorImpl::stateAttract(StateMode mode, float elapsed)
{
    switch (mode) {
    case StateModeEnter:
        if (!isExecutiveRunning()) {
            clearPendingShot();
            playNextShot();
        }
        if (isFaded())
            fade(0.0f, 1.0f);
        mHintTimer = kHintSeconds;
        return kStay;
    case StateModeUpdate:
        if (!isFading() && executiveSeconds() >= planSeconds() - 1.0f)
            fade(1.0f, 1.0f);
        if (!isExecutiveRunning()) {
            setDeveloperCaption("");
            if (mShotSelector)
                mShotSelector->setDirection(1);
            playNextShot();
            fade(0.0f, 1.0f);
        }
        if (mNavigationInput)
            return post(kStateInteractive);
        cursorHint(elapsed);
        return kStay;
    case StateModeExit: {
        setDeveloperCaption("");
        stopExecutive();
        clearPendingShot();
        ZUtils::Ptr<HalvoranUI> menu;
        menu.create(kHalvoranUIClass);
        if (menu)
            menu->clearBannerSubject();
        fadeCursor(1.0f, 0.5f);
        return kStay;
    }
    }
    return kStay;
}

// Without the content's starting shot, and without the world's Earth that loading
// looks at, the camera had no target: it was not carried by the planet's frame (the
// planet showed as a dark blue disc) and exploration had nothing to orbit. The first
// clickable becomes the target then, seen from where loading placed the camera, as the
// attract show's first view sees it.
unsigned int NavigatorImpl::exploreWithoutStartingShot()
{
    ZUtils::Ptr<Clickable> clickable;
    if (!mTarget && mClickableManager && mClickableManager->getClickableCount() > 0 &&
        ZUtils::succeeded(mClickableManager->getClickable(0, clickable.put())) && clickable) {
        setTarget(clickable.get());
        attachCameraToTarget(clickable.get());
    }
    return post(kStateInteractive);
}

unsigned int NavigatorImpl::stateInteractive(StateMode mode, float elapsed)
{
    switch (mode) {
    case StateModeEnter:
        if (isFaded())
            fade(0.0f, 1.0f);
        mIdleTime = 0.0f;
        mIdleAttractSeconds = idleAttractSeconds();
        if (mInteractiveController)
            mInteractiveController->setTarget(mTarget.get());
        if (mTarget)
            attachCameraToTarget(mTarget.get());
        if (mCameraTransform)
            mCameraTransform->setController(mInteractiveController.get(), mCamera.get());
        if (mInteractiveController)
            mInteractiveController->setEnabled(true);
        return kStay;
    case StateModeUpdate:
        applyCameraInput();
        mIdleTime = mAnyInput ? 0.0f : mIdleTime + elapsed;
        if (mIdleAttract && mIdleTime > mIdleAttractSeconds) {
            if (mShotSelector) {
                mShotSelector->setShotClass(kShotClassAny);
                mShotSelector->setRandomOrder(true);
            }
            return post(kStateAttract);
        }
        return kStay;
    case StateModeExit:
        if (mInteractiveController)
            mInteractiveController->setEnabled(false);
        if (mCameraTransform)
            mCameraTransform->setController(nullptr, nullptr);
        return kStay;
    }
    return kStay;
}

// The flight runs while the transition controller carries the camera; navigation
// input hurries it. Leaving unplugs the controller, which ends the transition.
unsigned int NavigatorImpl::stateFlying(StateMode mode, float)
{
    switch (mode) {
    case StateModeEnter: {
        if (auto earth = ZStore::findNamedObject<ZScene::Node>("EarthOrientationTransform"))
            attachCamera(earth.get());
        if (mCameraTransform)
            mCameraTransform->setController(mTransitionController.get(), mCamera.get());
        if (mTransitionController)
            mTransitionController->start();
        mNavigationInput = false;
        return kStay;
    }
    case StateModeUpdate:
        if (!mTransitionController || !mTransitionController->isRunning())
            return post(kStateInteractive);
        if (mNavigationInput)
            mTransitionController->setTimeScale(kHurriedFlight);
        return kStay;
    case StateModeExit: {
        ZUtils::Ptr<Clickable> target;
        if (mTransitionController)
            mTransitionController->getTarget(target.put());
        if (mCameraTransform)
            mCameraTransform->setController(nullptr, nullptr);
        if (target)
            setTarget(target.get());
        return kStay;
    }
    }
    return kStay;
}

unsigned int NavigatorImpl::stateFading(StateMode mode)
{
    if (mode == StateModeEnter) {
        fade(1.0f, 1.0f);
        mSavedEvent = getLastEvent();
    } else if (mode == StateModeUpdate) {
        if (isFading())
            return mNavigationInput ? post(kStateInteractive) : kStay;
        return post(mSavedEvent);
    }
    return kStay;
}

unsigned int NavigatorImpl::stateDocumentary(StateMode mode, float elapsed)
{
    ZUtils::Ptr<Date> date(kDateClass);
    switch (mode) {
    case StateModeEnter: {
        if (date) {
            mSavedDate = date->getJulianDate();
            mDateWasPresent = mSavedDate == date->getRealJulianDate();
        }
        if (isFaded())
            fade(0.0f, 1.0f);
        ZUtils::Ptr<ZUtils::Unknown> plan;
        if (mDocumentary)
            mDocumentary->getPlan(plan.put());
        runPlan(plan.get());
        mHintTimer = kHintSeconds;
        return kStay;
    }
    case StateModeUpdate: {
        targetClickableAboveCamera();
        const float length = planSeconds();
        if (!isFading() && executiveSeconds() >= length - 1.0f)
            fade(1.0f, 1.0f);
        if (executiveSeconds() >= length)
            stopExecutive();
        if (!isExecutiveRunning()) {
            if (date) {
                if (mDateWasPresent)
                    date->setToNow();
                else
                    date->setJulianDate(mSavedDate);
            }
            if (mTarget && mShotSelector)
                mShotSelector->setShotClass(mTarget->getClickableClass());
            return post(kStateAttract);
        }
        if (mNavigationInput)
            return post(kStateInteractive);
        cursorHint(elapsed);
        return kStay;
    }
    case StateModeExit: {
        stopExecutive();
        ZUtils::Ptr<ZIO::MediaObject> cleanup;
        if (mDocumentary && ZUtils::succeeded(mDocumentary->getCleanupScript(cleanup.put())) && cleanup)
            mSceneScript->run(cleanup.get());
        fadeCursor(1.0f, 0.5f);
        return kStay;
    }
    }
    return kStay;
}

unsigned int NavigatorImpl::stateIdle(StateMode mode)
{
    if (mode == StateModeEnter)
        Z_LOG_INFO(kNavigatorCategory, "Navigator is idle");
    return kStay;
}

} // namespace HV
