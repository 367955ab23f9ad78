// The viewer mode: its options, the scene it builds around the run mode, the ticks
// that show the loading text and poll the actions, and the on-screen messages.
#include "ViewerModeImpl.h"

#include <stdio.h>

#include <string>

#include "StoredName.h"
#include "ToolsModesLog.h"
#include "zscene/InputHolder.h"
#include "zscene/Lights.h"
#include "zscene/Screen.h"
#include "zscenerenderables/StatsLayer.h"
#include "zshell/Options.h"
#include "zshell/OptionsOf.h"
#include "zshell/Validator.h"
#include "zutils/Log.h"
#include "zutils/Symbol.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

namespace {

// Wraps the run mode and builds the viewer's scene around it. attach declares the options; run
// then builds the scene, fills the list of loadables, starts the first load and hands control to
// the run mode's main loop. During that loop tick drives the on-screen text, the polled actions
// and the memory report. Log messages come in through write and logMessage, which show them and
// pass them to the logger that was there before.
constexpr ZUtils::UUID kRunModeClass = ZUtils::UUID::literal("{B61B39F0-05C7-11DB-8F00-000FEA25C2F5}");
constexpr uint32_t kLayerPhase = 0x6080000;
constexpr uint32_t kInfoLevel = 3;

// The node's world-matrix input (or another matrix input) follows the source's world matrix.
void follow(Node* node, Node* source, uint32_t input = kAttrWorldMatrix)
{
    if (node)
        node->setInput(input, 0, source, kAttrWorldMatrix, 0);
}

// Gives a null pointer when there is no container or it has no root to give.
ZUtils::Ptr<Node> rootOf(Container* container)
{
    ZUtils::Ptr<Node> root;
    if (container)
        container->getRoot(root.put());
    return root;
}

} // namespace

ViewerModeImpl::ViewerModeImpl()
{
    mRunMode.create(kRunModeClass);
}

// Stays 2 below the run mode, so a run mode at 10 puts this one at 8. Without a run mode it is the
// largest float.
float ViewerModeImpl::priority()
{
    return mRunMode ? mRunMode->priority() - 2.0f : 3.4028235e38f;
}

// Accepts as soon as one camera or container is stored in an open database. Only existence matters
// here, so one object of each interface is enough; the full list is built later in fillLoadables.
ZUtils::Result ViewerModeImpl::handleInput(ZShell::Application*)
{
    for (const ZUtils::UUID& iid : {Camera::kIID, Container::kIID})
        if (!storedObjectsOf(iid, true).empty())
            return ZUtils::kSuccess;
    return ZUtils::kFailure;
}

ZUtils::Result ViewerModeImpl::attach(ZShell::Application* application)
{
    ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
    if (!mRunMode || !options || !mCameraName || !mZoneName || !mCameraSpeed || !mAnimationSpeedOption ||
        !mStatsColor || !mStats || !mBackClip || !mInput)
        return ZUtils::kFailure;
    // The group is switched around the run mode's attach, so that options it declares fall under
    // its own name and the ones below under "view".
    options->setGroup(mRunMode->name());
    // The run mode's result is kept and returned at the end; the viewer's options are declared
    // whatever it is.
    const ZUtils::Result result = mRunMode->attach(application);
    options->setGroup("view");

    ZShell::declareOption(options.get(), mCameraName.get(), "c-camera", "=name:The name of the camera to use");
    ZShell::declareOption(options.get(), mZoneName.get(), "z-zone", "=name:The name of the container to start in");
    mCameraSpeed->setDefault(3.0f);
    ZShell::declareOption(options.get(), mCameraSpeed.get(), "-cameraspeed", "=value:The speed of the camera");
    mAnimationSpeedOption->setDefault(1.0f);
    ZShell::declareOption(options.get(), mAnimationSpeedOption.get(), "-animationspeed",
                          "=value:The animation playback speed");
    mStatsColor->setDefault(ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
    ZShell::declareOption(options.get(), mStatsColor.get(), "-statscolor", "=r,g,b,a:The stats display color");
    mStats->setDefault(true);
    ZShell::declareOption(options.get(), mStats.get(), "-stats", "=bool:Whether to show the stats layer");
    mBackClip->setDefault(10000.0f);
    ZShell::declareOption(options.get(), mBackClip.get(), "-backclip", "=value:The camera's backclip");
    ZShell::declareOption(options.get(), mInput.get(), "-input", "=name:The name of the inputmapping to use");

    // Only one starting point can be used, so the camera and zone names are registered as
    // excluding each other.
    ZShell::CExclusiveOptions exclusive;
    if (exclusive) {
        exclusive->addOption(mCameraName.get());
        exclusive->addOption(mZoneName.get());
        options->addValidator(exclusive.get());
    }
    return result;
}

// The order matters: the navigator and layers from buildScene must exist before a load completes,
// and fillLoadables must succeed before entry 0 can be used.
ZUtils::Result ViewerModeImpl::run(ZShell::Application* application)
{
    ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
    if (!mRunMode || !options)
        return ZUtils::kFailure;
    ZUtils::CSymbolManager symbols;
    if (symbols)
        for (const char* action :
             {"Quit", "IncreaseAnimationSpeed", "DecreaseAnimationSpeed", "ToggleLight", "ToggleVolume",
              "PlayAllAnimations", "PauseClock", "DumpMemory", "ShaderRebuild", "NextZone"})
            mActionIds.push_back(symbols->intern(action));
    mAnimationSpeed = mAnimationSpeedOption->getValue();
    ZUtils::CBackgroundWorkQueue queue;
    if (queue)
        queue->raisePriority();
    // With the instrumented allocator the allocation sites count from here on, for
    // the memory report.
    ZUtils::Ptr<ZUtils::InstrumentedAllocator> heap;
    // The query fails with an ordinary allocator, and tracking is then simply not started.
    if (ZUtils::succeeded(heap.query(ZUtils::CAllocator::theAllocator())))
        heap->startTracking();

    ZUtils::Result result = buildScene(options.get());
    if (ZUtils::failed(result))
        return result;
    result = fillLoadables(options.get());
    if (ZUtils::failed(result))
        return result;
    mCurrent = 0;
    mLoading = true;
    // fillLoadables fails on an empty list, so entry 0 exists here. mCurrent and mLoading are set
    // first because the load may complete inside the call.
    result = mLoadables[0]->load();
    if (ZUtils::failed(result))
        return result;

    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->addListener(this, 0, 0.0f, 0, 0);
    // Runs the main loop and returns when it ends. The listener is registered just for this time,
    // so no tick arrives while the scene is being released below.
    result = mRunMode->run(application);
    if (ticks)
        ticks->removeListener(this);
    mZone = nullptr;
    mSceneCamera = nullptr;
    mCameraLayer = nullptr;
    mNavigator = nullptr;
    mTextLayer = nullptr;
    // The message object holds its own reference to the text layer, so clearing mTextLayer alone
    // would not release it. Messages that arrive later find no layer and are only passed on.
    mMessages.setLayer(nullptr);
    return result;
}

// The zone, scene context, screen, profile and navigator are required, and the method fails
// without them. The layers, headlight, microphone and log are optional and skipped when they can't
// be created.
ZUtils::Result ViewerModeImpl::buildScene(ZShell::Options* options)
{
    mZone.create(CZone::kCLSID);
    mSceneContext.create(CSceneContext::kCLSID);
    CScreen screen;
    if (!mZone || !mSceneContext || !screen)
        return ZUtils::kFailure;
    mSceneContext->setExtent(mWidth, mHeight);
    // The zone is the scene's root: drawn and updated.
    mSceneContext->setRenderNode(mZone.get());
    mSceneContext->addUpdateNode(mZone.get());

    if (ZUtils::failed(chooseShaderProfile(options)))
        return ZUtils::kFailure;
    // The profile is certain to be set here, since chooseShaderProfile succeeds only with one.
    mSceneContext->setProfile(mProfile.get());
    Z_LOG_INFO(kModeCategory, "Selected shader profile \"%s\" to use", storedName(mProfile.get()).c_str());

    screen->setClearColor(ZMath::Vec4f(0.2f, 0.0f, 0.0f, 1.0f));
    screen->setSceneContext(mSceneContext.get());

    const ZUtils::Ptr<Node> root = rootOf(mZone.get());
    const ZMath::Vec2<float> extent(mWidth, mHeight);
    if (mStats->getValue()) {
        ZUtils::Ptr<StatsLayer> stats(CStatsLayer::kCLSID);
        if (stats) {
            stats->setPosition(ZMath::Vec2<float>(0.0f, 0.0f));
            stats->setExtent(extent);
            stats->setOrigin(ZMath::Vec2<float>(0.0f, 0.0f));
            stats->setColor(mStatsColor->getValue());
            stats->setFont(nullptr);
            stats->setPointSize(32.0f);
            stats->setLineSpacing(0.0f);
            stats->setMargin(0.0f);
            follow(stats.get(), root.get(), kAttrMatrix);
            stats->setPhase(kLayerPhase, 1);
            mZone->addNode(stats.get());
        }
    }

    mCameraLayer.create(CCameraLayer::kCLSID);
    if (mCameraLayer) {
        // The position is the middle of the 1280 by 1024 extent, (640, 512), and goes with the
        // origin (0.5, 0.5). The stats and text layers use the origin (0, 0) instead.
        mCameraLayer->setPosition(ZMath::Vec2<float>(mWidth * 0.5f, mHeight * 0.5f));
        mCameraLayer->setExtent(extent);
        mCameraLayer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
        follow(mCameraLayer.get(), root.get(), kAttrMatrix);
        mZone->addNode(mCameraLayer.get());
    }

    mTextLayer.create(CTextLayer::kCLSID);
    if (mTextLayer) {
        mTextLayer->setPointSize(32.0f);
        // This works out as position (128, 102.4) and a width of 1024. The height of 32 equals the
        // point size, which leaves room for one line.
        mTextLayer->setPosition(ZMath::Vec2<float>(mWidth * 0.1f, mHeight * 0.1f));
        mTextLayer->setExtent(ZMath::Vec2<float>(mWidth * 0.8f, 32.0f));
        mTextLayer->setOrigin(ZMath::Vec2<float>(0.0f, 0.0f));
        mTextLayer->setColor(ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
        mTextLayer->setText("");
        mTextLayer->setFont(nullptr);
        mTextLayer->setLineSpacing(0.0f);
        mTextLayer->setMargin(0.0f);
        mTextLayer->setJustification(0);
        mTextLayer->setPhase(kLayerPhase, 10);
        follow(mTextLayer.get(), root.get(), kAttrMatrix);
        mZone->addNode(mTextLayer.get());
        // Connected before the viewer becomes the logger below, so the first message it receives
        // can already be shown.
        mMessages.setLayer(mTextLayer.get());
    }

    ZUtils::CLog log;
    if (log) {
        mPreviousLogger = nullptr;
        // The old logger must be read before it is replaced. Read afterwards it would be this
        // object, and logMessage would pass each message to itself without end.
        log->getLogger(kInfoLevel, mPreviousLogger.put());
        log->setLogger(kInfoLevel, this);
    }

    // Comes before the input holder and the navigator, which are both given mMapping.
    buildInputMapping();
    ZUtils::Ptr<InputHolder> holder(CInputHolder::kCLSID);
    if (holder) {
        holder->setInputMap(mMapping.get());
        mZone->addTransientNode(holder.get());
    }

    mNavigator.create(kNavigatorClass);
    // The methods that show loaded content depend on the navigator, so the scene can't be used
    // without one.
    if (!mNavigator)
        return ZUtils::kFailure;
    mNavigator->setSpeed(mCameraSpeed->getValue());
    mSceneContext->addSimulationCenter(mNavigator.get());
    mNavigator->setInputMapping(mMapping.get());

    mHeadlight.create(CLight::kCLSID);
    ZUtils::Ptr<Node> headlight;
    // The light is queried as a Node because following the navigator and joining the zone both
    // work on nodes. It starts switched off.
    if (mHeadlight && ZUtils::succeeded(headlight.query(mHeadlight.get()))) {
        mHeadlight->setRange(50.0f);
        mHeadlight->setEnabled(0);
        follow(headlight.get(), mNavigator.get());
    }
    mMicrophone.create(CMicrophone::kCLSID);
    follow(mMicrophone.get(), mNavigator.get());

    // These nodes start out in the viewer's own zone. showContainer later moves the navigator to
    // the loaded container and adds the others there.
    mZone->addTransientNode(mNavigator.get());
    if (headlight)
        mZone->addTransientNode(headlight.get());
    if (mMicrophone)
        mZone->addTransientNode(mMicrophone.get());
    return ZUtils::kSuccess;
}

ZUtils::Result ViewerModeImpl::quit()
{
    return mRunMode ? mRunMode->quit() : ZUtils::kFailure;
}

// The loading text and the message countdown go first, then the actions, then at most one step of
// the memory report.
ZUtils::Result ViewerModeImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    mMessages.tick(seconds, mLoading);
    // Only changes are reported: a key held for five ticks gives one call with true, and its
    // release one with false. The binding is a reference, so the new state is kept for the next
    // tick; a copy would report the same press again and again.
    for (auto& [lastState, attribute] : mPolledActions) {
        const bool pressed = attribute->getBool();
        if (pressed == lastState)
            continue;
        lastState = pressed;
        handleAction(attribute->getId(), pressed);
    }
    stepMemoryReport();
    return ZUtils::kSuccess;
}

// Moves a running report on by one step per tick, which spreads it over the main loop. If the
// instrumented allocator or the output isn't available, no step is taken and the state stays as it
// is.
void ViewerModeImpl::stepMemoryReport()
{
    if (mMemoryReport.state() == MemoryDumpReport::kIdle)
        return;
    ZUtils::Ptr<ZUtils::InstrumentedAllocator> heap;
    ZShell::CApplication application;
    ZUtils::Ptr<ZUtils::Logger> output;
    if (ZUtils::failed(heap.query(ZUtils::CAllocator::theAllocator())) || !application ||
        ZUtils::failed(application->getOutput(output.put())))
        return;
    mMemoryReport.step(heap.get(), output.get());
}

ZUtils::Result ViewerModeImpl::write(const char* text)
{
    mMessages.show(text);
    if (mPreviousLogger)
        mPreviousLogger->write(text);
    return ZUtils::kSuccess;
}

// The screen gets the category name, "-> " and the text, so category "Viewer" with "Finished
// loading" reads "Viewer-> Finished loading". A missing log, category name or text counts as
// empty. The previous logger receives the original arguments, not the combined text.
ZUtils::Result ViewerModeImpl::logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text)
{
    const char* categoryName = log ? log->getCategoryName(category) : nullptr;
    const std::string shown = std::string(categoryName ? categoryName : "") + "-> " + (text ? text : "");
    mMessages.show(shown.c_str());
    if (mPreviousLogger)
        mPreviousLogger->logMessage(log, level, category, text);
    return ZUtils::kSuccess;
}

} // namespace ZScene
