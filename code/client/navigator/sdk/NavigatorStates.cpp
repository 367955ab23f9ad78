// The navigator's machine: its states (in states/, one object each) and their
// transitions, and the steps of the navigator the states ask for through their
// context: fades, shots, the target above the camera and the launcher's caption.
#include "NavigatorImpl.h"
#include "StateAttract.h"
#include "StateBenchmarkPreparing.h"
#include "StateBenchmarkResult.h"
#include "StateBenchmarkRunning.h"
#include "StateDocumentary.h"
#include "StateFading.h"
#include "StateFlying.h"
#include "StateIdle.h"
#include "StateInteractive.h"
#include "StateLoading.h"
#include "StateStarting.h"
#include "navigator/Startup.h"

namespace HV {

namespace {

// The longest chain of parents walked up from the camera transform.
constexpr int kMaxParentChain = 256;

} // namespace

// A transition names the state it leaves, the event and the state it enters. Most events are
// simply the number of the wanted state, as in goToTarget's postEvent(kStateFlying). Where a fade
// lies between, the event has to be posted twice: in kStateInteractive, kStateAttract enters
// kStateFading, and posted again there it enters kStateAttract.
void NavigatorImpl::registerStates()
{
    // The states see the navigator only as their context.
    NavigatorStateContext& context = *this;
    addState(kStateStarting, ZUtils::make<StateStarting>(context).get());
    addState(kStateLoading, ZUtils::make<StateLoading>(context).get());
    addState(kStateInteractive, ZUtils::make<StateInteractive>(context).get());
    addState(kStateAttract, ZUtils::make<StateAttract>(context).get());
    addState(kStateFlying, ZUtils::make<StateFlying>(context).get());
    addState(kStateFading, ZUtils::make<StateFading>(context).get());
    // Made before the preparing and result states, since both are given a reference to it. The
    // member also serves benchmarkFrameCount.
    mBenchmarkRun = ZUtils::make<StateBenchmarkRunning>(context);
    addState(kStateBenchmarkPreparing, ZUtils::make<StateBenchmarkPreparing>(context, *mBenchmarkRun).get());
    addState(kStateBenchmarkRunning, mBenchmarkRun.get());
    addState(kStateBenchmarkResult, ZUtils::make<StateBenchmarkResult>(context, *mBenchmarkRun).get());
    addState(kStateDocumentary, ZUtils::make<StateDocumentary>(context).get());
    addState(kStateIdle, ZUtils::make<StateIdle>(context).get());

    // Idle is left out as well as loading: the two lines after the loop join them to each other,
    // and loading is the one way out of idle.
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
    // Asking for attract while attracting is a real transition, so a change of shot passes through
    // the fade too.
    addTransition(kStateAttract, kStateAttract, kStateFading);
    addTransition(kStateFading, kStateAttract, kStateAttract);
    addTransition(kStateDocumentary, kStateAttract, kStateFading);

    addTransition(kStateInteractive, kStateDocumentary, kStateFading);
    addTransition(kStateFading, kStateDocumentary, kStateDocumentary);

    // The way back to interactive has no fade and is open from the fade itself, which can thus be
    // abandoned halfway. Starting and idle have no such line and must go through loading.
    for (uint32_t from : {kStateAttract, kStateDocumentary, kStateFlying, kStateBenchmarkPreparing,
                          kStateBenchmarkRunning, kStateBenchmarkResult, kStateFading})
        addTransition(from, kStateInteractive, kStateInteractive);

    addTransition(kStateInteractive, kStateFlying, kStateFlying);
    // The benchmark uses one event of its own for both halves of the fade; no transition here
    // takes the number of kStateBenchmarkPreparing as its event.
    addTransition(kStateInteractive, kEventBenchmark, kStateFading);
    addTransition(kStateFading, kEventBenchmark, kStateBenchmarkPreparing);
    addTransition(kStateBenchmarkPreparing, kStateBenchmarkRunning, kStateBenchmarkRunning);
    addTransition(kStateBenchmarkRunning, kStateBenchmarkResult, kStateBenchmarkResult);
}

// The flags only gather: a later call with false clears neither. Navigation counts as input of any
// kind, so (false, true) sets both.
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

// The target is set and the camera attached before the plan starts, so the shot begins with the
// camera already under its new parent. A null target leaves target and parent as they are.
void NavigatorImpl::playShot(AttractShot* shot, Clickable* target)
{
    if (target) {
        setTarget(target);
        attachCameraToTarget(target);
    }
    ZUtils::Ptr<ZUtils::Unknown> plan;
    if (shot)
        shot->getPlan(plan.put());
    // Without a shot the plan is null, and run then just stops the one playing; the caption keeps
    // its text.
    mPlans.run(plan.get());
    if (shot)
        setDeveloperCaption(shot->getName());
}

// Walks from the camera transform towards the root and targets the first node found in
// mClickableMap, so the nearest clickable wins. When none is found the target stays as it was.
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
        // A node's parent is whatever feeds its world matrix input.
        ZUtils::Ptr<ZScene::Node> parent;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot)))
            return;
        node = parent;
    }
}

// Only a failed search is remembered: after one miss the service is never looked for again, while
// a service that was found is looked up anew on each call. Callers must expect null.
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

// The scene is fixed up first, because that may replace mMarkupManager and fills mBubbles; the
// later steps then find both in their final state.
void NavigatorImpl::finishStartup()
{
    fixUpScene();
    createOverlays();
    bindInputs();
    connectAccount();
}

// Valid only after registerStates, which makes mBenchmarkRun.
uint32_t NavigatorImpl::benchmarkFrameCount() const
{
    return mBenchmarkRun->frames();
}

} // namespace HV
