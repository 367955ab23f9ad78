// The navigator's machine: its states (in states/, one object each) and their
// transitions, and the steps the states share: fades, shots, the target above the
// camera and the outside services they ask.
#include "BenchmarkStates.h"
#include "NavigatorImpl.h"
#include "StateAttract.h"
#include "StateDocumentary.h"
#include "StateFading.h"
#include "StateFlying.h"
#include "StateIdle.h"
#include "StateInteractive.h"
#include "StateLoading.h"
#include "StateStarting.h"
#include "misc/AppServices.h"
#include "navigator/Startup.h"
#include "planet/Planet.h"

namespace HV {

namespace {

// The longest chain of parents walked up from the camera transform.
constexpr int kMaxParentChain = 256;

} // namespace

void NavigatorImpl::registerStates()
{
    addState(kStateStarting, ZUtils::make<StateStarting>(*this).get());
    addState(kStateLoading, ZUtils::make<StateLoading>(*this).get());
    addState(kStateInteractive, ZUtils::make<StateInteractive>(*this).get());
    addState(kStateAttract, ZUtils::make<StateAttract>(*this).get());
    addState(kStateFlying, ZUtils::make<StateFlying>(*this).get());
    addState(kStateFading, ZUtils::make<StateFading>(*this).get());
    mBenchmarkRun = ZUtils::make<StateBenchmarkRunning>(*this);
    addState(kStateBenchmarkPreparing, ZUtils::make<StateBenchmarkPreparing>(*this).get());
    addState(kStateBenchmarkRunning, mBenchmarkRun.get());
    addState(kStateBenchmarkResult, ZUtils::make<StateBenchmarkResult>(*this, *mBenchmarkRun).get());
    addState(kStateDocumentary, ZUtils::make<StateDocumentary>(*this).get());
    addState(kStateIdle, ZUtils::make<StateIdle>(*this).get());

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

void NavigatorImpl::playShot(AttractShot* shot, Clickable* target)
{
    if (target) {
        setTarget(target);
        attachCameraToTarget(target);
    }
    ZUtils::Ptr<ZUtils::Unknown> plan;
    if (shot)
        shot->getPlan(plan.put());
    mPlans.run(plan.get());
    if (shot)
        setDeveloperCaption(shot->getName());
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

void NavigatorImpl::finishStartup()
{
    fixUpScene();
    createOverlays();
    bindInputs();
    connectAccount();
}

uint32_t NavigatorImpl::benchmarkFrameCount() const
{
    return mBenchmarkRun->frames();
}

} // namespace HV
