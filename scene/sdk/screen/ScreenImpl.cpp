// What is where: construction and settings; run, begin, end, quit; the frame step
// (interception, time step, node updates, neutral device state, render node, present,
// pacing, averages); forced updates; messages and work-queue completion; statistics.
#include "ScreenImpl.h"

#include <math.h>

#include <algorithm>

#include "zdraw/WindowInputSink.h"
#include "zdrawstates/States.h"
#include "zdrawwindow/DrawWindow.h"
#include "zmessage/Message.h"
#include "zrender/RenderManager.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZScene {

namespace {

// Drives the Screen's loop: run() calls begin(), repeats frame() while mRunning holds, then calls
// end(). quit() does not stop anything by itself; it raises mQuitRequested, and the next frame()
// shuts down the audio, lets go of the scene context and clears mRunning. Within a frame the scene
// context supplies both the nodes to update and the node to render. A render node that is not yet
// in memory is loaded through the work queue, and mPendingLoad marks that load until
// workCompleted() or a cancel clears it.
constexpr float kRenderNodeLoaderSlice = 0.013f;
// The draw device's messages (on its interface id) that end the loop: the window was
// asked to close, the device shut down.
constexpr uint32_t kDeviceClose = 4;
constexpr uint32_t kDeviceShutDown = 8;

// Time counts in units of 1/65536 second, so a difference of 32768 units gives 0.5. Subtracting
// before the conversion to float keeps small differences exact even when the clock values are
// large.
float seconds(ZUtils::Time later, ZUtils::Time earlier)
{
    return static_cast<float>(static_cast<double>((later - earlier).units()) * (1.0 / 65536.0));
}

// Moves halfway from the old value to the new sample and turns seconds into milliseconds: an old
// 10 ms and a sample of 0.020 s give (20 + 10) * 0.5 = 15 ms.
float average(float old, float sampleSeconds)
{
    return (sampleSeconds * 1000.0f + old) * 0.5f;
}

// Two interface pointers to one object can differ in address, so both are first queried for their
// Unknown, which identifies the object. Null matches nothing, not even another null.
bool sameObject(ZUtils::Unknown* a, ZUtils::Unknown* b)
{
    if (!a || !b)
        return false;
    ZUtils::Ptr<ZUtils::Unknown> left;
    ZUtils::Ptr<ZUtils::Unknown> right;
    left.query(a);
    right.query(b);
    return left && left.get() == right.get();
}

// Has the draw device's first loader work done on the work queue.
class InitLoaderItem final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    explicit InitLoaderItem(ZDraw::Renderer* device) : mDevice(device) {}
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override
    {
        mDevice->spareHookB();
        return ZUtils::kSuccess;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

private:
    // Counted, so the device stays alive until the queued item is gone, even when end() has
    // dropped mDevice by then.
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
};

// Hands the draw device's native window to the input manager.
class InputWindowHandOff final : public ZDraw::NativeWindowCallback {
public:
    explicit InputWindowHandOff(ZDraw::WindowInputSink* sink) : mSink(sink) {}
    ZUtils::Result visit(void* nativeWindow) override { return mSink->attachWindow(nativeWindow); }

private:
    // Not counted: begin() holds a counted pointer to the sink in the same block in which this
    // object lives.
    ZDraw::WindowInputSink* mSink;
};

// Whether a class is installed or named by a component registry (asked quietly: the
// Screen runs without the optional classes).
bool classAvailable(const ZUtils::UUID& clsid)
{
    ZUtils::CFactoryManager factories;
    uint32_t length = 0;
    // Passing a null buffer asks for the answer alone. Any result other than kClassNotAvailable
    // counts as available, and without a factory manager the answer is false.
    return factories && factories->getClassRegistry(clsid, &length, nullptr) != ZUtils::kClassNotAvailable;
}

// The argument must be the address of a void pointer, which receives the window;
// isOwnDeviceOrWindow() starts it at null to notice when no window was visited.
ZUtils::Result rememberWindow(void* nativeWindow, void* argument)
{
    *static_cast<void**>(argument) = nativeWindow;
    return ZUtils::kSuccess;
}

// The Screen's orthographic view of the scene context's extent: S x O with the aspect
// matrix S of (0, 0, w, h) at pixel scale (sx, sy), aspect keeping off, and the
// orthographic matrix O of the rectangle, near -500 and far 500.
ZMath::Matrix4f neutralProjection(float w, float h, float sx, float sy)
{
    // The pixel scale cancels out: with w = 640 and sx = 2, a is 1280 and (1280 / 2) / 640 is 1,
    // so this matrix stays the identity apart from rounding. All four arguments are divisors and
    // must not be zero.
    ZMath::Matrix4f aspect = ZMath::Matrix4f::identity;
    float a = sx * w;
    float b = sy * h;
    aspect[0][0] = (a / sx) / w;
    aspect[1][1] = (b / sy) / h;
    const float nearClip = -500.0f;
    const float farClip = 500.0f;
    // The translation sits in row 3. With w = 640, x = 0 maps to -1 and x = 640 to 2 - 1 = 1, and
    // y likewise. For depth the scale is 1/1000 and the offset 1 - 500/1000 = 0.5, so z = -500
    // maps to 0 and z = 500 to 1.
    ZMath::Matrix4f ortho = ZMath::Matrix4f::identity;
    ortho[0][0] = 2.0f / w;
    ortho[1][1] = 2.0f / h;
    ortho[2][2] = 1.0f / (farClip - nearClip);
    ortho[3][0] = 1.0f - 2.0f * w / w;
    ortho[3][1] = 1.0f - 2.0f * h / h;
    ortho[3][2] = 1.0f - farClip / (farClip - nearClip);
    ZMath::Matrix4f product;
    product.product(aspect, ortho);
    return product;
}

} // namespace

// The Screen's five statistics, registered with the statistics manager while the Screen
// lives.
class ScreenStatistics final : public ZUtils::StatsProviderBase {
public:
    // The array must hold at least five strings that outlast their use here: each statistic is
    // given the address of one, and updateStatistics() of the Screen rewrites those same strings.
    explicit ScreenStatistics(ScreenImpl* screen, const ZUtils::String* texts) : mScreen(screen)
    {
        static ZUtils::LogCategory scene("scene");
        static ZUtils::LogCategory draw("draw");
        const char* names[] = {"Frame rate", "Nodes", "Running", "Times", "Avg per Frame"};
        uint32_t categories[] = {scene.id(), scene.id(), scene.id(), scene.id(), draw.id()};
        uint32_t levels[] = {0, 0, 1, 1, 0};
        for (size_t i = 0; i < 5; ++i)
            addStatistic(new (ZUtils::CAllocator::theAllocator())
                             ZUtils::StatisticImpl(names[i], categories[i], levels[i], &texts[i]));
    }
    ZUtils::Result updateStatistics(uint32_t frames, float secondsPassed) override
    {
        if (mScreen)
            mScreen->updateStatistics(frames, secondsPassed);
        return ZUtils::kSuccess;
    }
    // Someone else may still hold a reference to this provider when the Screen goes; after this
    // call updates do nothing instead of reaching a destroyed Screen.
    void detach() { mScreen = nullptr; }

private:
    // Not counted, because the Screen holds a counted pointer to this provider and the two would
    // otherwise keep each other alive.
    ScreenImpl* mScreen;
};

ScreenImpl::ScreenImpl() : mClearColor(0.0f, 0.0f, 0.0f, 0.0f)
{
    // A create() that fails is not reported from here; the uses of these helpers test for null and
    // do without the missing one.
    mMessages.create(ZMessage::CMessageManager::kCLSID);
    mTicks.create(ZMessage::CTickBroadcaster::kCLSID);
    mWorkQueue.create(ZUtils::CBackgroundWorkQueue::kCLSID);
    mSceneContext.create(CSceneContext::kCLSID);
    if (mMessages) {
        // Both subscriptions arrive in receive(), which tells them apart by interface id and
        // checks the sender of a close message itself.
        mMessages->subscribe(nullptr, this, 0, 0, &ZDraw::Renderer::kIID);
        mMessages->subscribe(nullptr, this, 0, 0, &ZRender::RenderContext::kIID);
    }
    ZUtils::CSymbolManager symbols;
    // Interned once so that receive() can look the field up by symbol for every message.
    if (symbols)
        mRenderedCountSymbol = symbols->intern("renderedCount");
    mStatistics = ZUtils::make<ScreenStatistics>(this, mStatisticTexts);
    mPairTracker = ZUtils::make<PairTrackerImpl>();
    mAudioManager.create(CAudioManager::kCLSID);
}

ScreenImpl::~ScreenImpl()
{
    // A render node still loading must not be delivered into this Screen.
    cancelRenderNodeLoad();
    // Detached before it is released, since releasing alone does not guarantee that the provider
    // is gone.
    if (mStatistics)
        mStatistics->detach();
    mStatistics = nullptr;
    if (mMessages) {
        mMessages->unsubscribeFiltered(nullptr, this, 0, 0, &ZDraw::Renderer::kIID);
        mMessages->unsubscribeFiltered(nullptr, this, 0, 0, &ZRender::RenderContext::kIID);
    }
    // Balances the activate() that updateActiveNodes() gave each of these nodes.
    for (const ZUtils::Ptr<Node>& node : mActiveNodes)
        node->deactivate();
    mActiveNodes.clear();
}

ZUtils::Result ScreenImpl::run(ZDraw::Renderer* device)
{
    ZUtils::Result result = begin(device);
    if (ZUtils::failed(result))
        return result;
    // The results of frame() are not looked at; only mRunning ends the loop. A quit() during a
    // frame lets that frame finish, and one made before run() is honoured by the first frame.
    while (mRunning)
        frame();
    return end();
}

ZUtils::Result ScreenImpl::begin(ZDraw::Renderer* device)
{
    // A Screen that already has a device reports success and ignores the one passed in; end() must
    // come first to change devices.
    if (mDevice)
        return ZUtils::kSuccess;
    if (!device)
        return ZUtils::kFailure;
    mDevice = device;
    if (ZRender::CRenderManager textures; textures)
        textures->setRenderer(device);
    // Starts the frame clock here, so the first frame measures its time step from begin().
    mLastFrameStart = mClock->wallTime();
    mUpdateContext = ZUtils::make<ContextImpl>(mLastFrameStart);
    if (mUpdateContext)
        mUpdateContext->setSource(mSceneContext.get());
    ZUtils::Result result = mRenderContext.create(ZRender::CRenderContext::kCLSID);
    // mDevice must be cleared again: left set, it would make the next begin() return success
    // without a render context.
    if (ZUtils::failed(result)) {
        mDevice = nullptr;
        mUpdateContext = nullptr;
        return result;
    }
    mRenderContext->setRenderer(device);
    mRenderContext->setOwner(static_cast<Screen*>(this));
    mRenderContext->resetQueuedCount();
    // Asked for ahead of the first frame, so a node that has to be loaded is queued at once.
    fetchRenderNode();
    if (mAudioManager)
        mAudioManager->init(nullptr, device, 0, nullptr);
    if (!mInputManager && classAvailable(kInputManagerClass))
        ZUtils::PtrBase::createInstance(kInputManagerClass, nullptr, kInputManagerInterface, mInputManager.putVoid());
    ZUtils::Ptr<ZDraw::WindowInputSink> sink;
    // end() keeps the input manager, so a later begin() skips its creation, but the window is
    // handed over every time because the device may be another one.
    if (mInputManager && ZUtils::succeeded(sink.query(mInputManager.get()))) {
        InputWindowHandOff handOff(sink.get());
        device->visitWindowCallback(&handOff);
    }
    if (mWorkQueue) {
        ZUtils::Ptr<InitLoaderItem> item = ZUtils::make<InitLoaderItem>(device);
        // No listener is passed, so the end of this item does not arrive in workCompleted(), where
        // it would be taken for the end of a render node load.
        if (item)
            mWorkQueue->submit(item.get(), nullptr, nullptr, nullptr);
    }
    // Applies a colour that was set while there was no device; setClearColor() could only remember
    // it then.
    if (mClearColorSet)
        device->setState(ZDraw::StateClearColor, 0, mClearColor);
    mRunning = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ScreenImpl::end()
{
    if (mRunning) {
        // For callers that use begin() and end() without letting the loop finish: stepping frame()
        // runs its quit branch, so audio shutdown and release of the scene context happen in one
        // place. That branch precedes the interceptors, so they cannot delay it.
        mQuitRequested = true;
        while (mRunning)
            frame();
    }
    // Comes before the render context and device are released, as a load still under way would
    // deliver its node into mRenderNode.
    cancelRenderNodeLoad();
    mRenderNode = nullptr;
    mUpdateContext = nullptr;
    mRenderContext = nullptr;
    // The texture manager does not hold the device: it must not outlive it there.
    if (ZRender::CRenderManager textures; textures) {
        ZUtils::Ptr<ZDraw::Renderer> current;
        textures->getRenderer(current.put());
        // Another device may have been set in the meantime; only our own is taken out.
        if (current.get() == mDevice.get())
            textures->setRenderer(nullptr);
    }
    mDevice = nullptr;
    // The loop is over: a later begin runs a new one (a stopped Screen would otherwise
    // never run a frame step again, and the next end would wait for ever).
    if (mStopped) {
        mStopped = false;
        mQuitRequested = false;
    }
    return ZUtils::kSuccess;
}

// Only the first call has an effect. The flag is what ends the loop; the posted message merely
// tells others, so when creating or posting it fails the loop still stops.
ZUtils::Result ScreenImpl::quit()
{
    if (mQuitRequested)
        return ZUtils::kSuccess;
    // Without a running loop there is no frame to let go of the scene context, so it is released
    // here.
    if (!mRunning)
        setSceneContext(nullptr);
    mQuitRequested = true;
    if (!mMessages)
        return ZUtils::kSuccess;
    ZMessage::CMessage message;
    if (!message)
        return ZUtils::lastError();
    message->setType(ZMessage::kQuitMessageType);
    message->setInterfaceId(Screen::kIID);
    return mMessages->post(static_cast<Screen*>(this), nullptr, message.get());
}

// Returns true when an interceptor took the frame; frame() then skips ticks, node updates and
// pacing. mLastFrameStart is not moved meanwhile, so the next ordinary frame sees the whole
// intercepted time as its delta, cut to mMaxTimeStep.
bool ScreenImpl::interceptFrame(ZDraw::Renderer* device)
{
    if (!mInterceptors || !mInterceptors->wantsFrame())
        return false;
    FrameInterceptorSet& set = *mInterceptors;
    // Interceptors draw through a render context of their own, made for the first frame they take
    // and then reused, so the Screen's context keeps its state.
    if (!set.context && ZUtils::succeeded(set.context.create(ZRender::CRenderContext::kCLSID))) {
        set.context->setRenderer(device);
        set.context->setOwner(nullptr);
        set.context->resetQueuedCount();
    }
    if (device)
        device->clear(7);
    // An interceptor that takes a frame while no drawer is set gets a cleared frame.
    if (set.drawer)
        set.drawer->draw(&set, set.context.get(), device);
    if (device) {
        device->spareHookA();
        device->present();
    }
    mClock->yield();
    return true;
}

ZUtils::Result ScreenImpl::frame()
{
    // Shared by all Screens and created once, when frame() first runs.
    static ZUtils::Ptr<ZUtils::StatsManager> statistics(ZUtils::CStatsManager::kCLSID);
    // A counted copy holds the device for the whole step, even if a callback on the way clears
    // mDevice.
    ZUtils::Ptr<ZDraw::Renderer> device = mDevice;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    if (device)
        device->getRenderTarget(target.put());
    ZUtils::Time wallStart = mClock->wallTime();
    ZUtils::Time taskStart = mClock->taskTime();
    // After the quit branch has run, further calls do nothing until end() clears the flag.
    if (mStopped)
        return ZUtils::kSuccess;
    if (mQuitRequested) {
        mRunning = false;
        if (mAudioManager)
            mAudioManager->shutdown();
        // mQuitRequested is set at this point, which lets the call pass a locked scene context;
        // otherwise it would return kFalse and keep it.
        setSceneContext(nullptr);
        mStopped = true;
        return ZUtils::kSuccess;
    }
    // Placed after the quit test, so an interceptor that takes every frame cannot keep the loop
    // alive.
    if (interceptFrame(device.get()))
        return ZUtils::kSuccess;

    ZUtils::Time wallNow = mClock->wallTime();
    float delta = seconds(wallNow, mLastFrameStart);
    mLastFrameStart = wallNow;
    if (statistics)
        statistics->update(delta);
    // Statistics get the real delta, ticks and nodes the scaled and limited one. With scale 1 and
    // a maximum of 0.2, a stall of 3 s moves the scene by 0.2 s. The maximum is applied last and
    // wins if the limits cross.
    float step = std::min(std::max(mTimeScale * delta, mMinTimeStep), mMaxTimeStep);
    if (mTicks)
        mTicks->tick(step);

    // Ends the part counted as application time and also serves as the time the nodes see in this
    // frame.
    ZUtils::Time taskTicked = mClock->taskTime();
    if (mUpdateContext) {
        mUpdateContext->setTime(taskTicked);
        mUpdateContext->setTimeStep(step);
        // Set again every frame, because setSceneContext() does not touch the update context.
        mUpdateContext->setSource(mSceneContext.get());
        mUpdateContext->setFrameNumber(mUpdateContext->getFrameNumber() + 1);
        mUpdateContext->setUpdateCount(0);
    }
    if (mRenderContext) {
        // Clears what the previous frame left in the render context before anything is drawn with
        // it.
        mRenderContext->resetQueuedCount();
        mRenderContext->setShaderProfile(nullptr);
        const float noViewport[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        mRenderContext->setViewport(noViewport);
        mRenderContext->setUserValue(mRenderContext->getUserValue() + 1);
    }
    updateActiveNodes();
    mPairTracker->update();

    ZUtils::Time taskUpdated = mClock->taskTime();
    if (device)
        setNeutralDeviceState(device.get(), target.get());
    // fetchRenderNode() empties mRenderNode, the very place a running load delivers into, so it
    // must wait for that load. Otherwise it asks every frame and thereby follows a scene whose
    // render node changes.
    if (!mPendingLoad)
        fetchRenderNode();
    drawRenderNode();

    ZUtils::Time taskDrawn = mClock->taskTime();
    if (device) {
        device->present();
        // Clearing follows present() and so prepares the target for the next frame; flags of 0
        // leave the old picture in place.
        if (mClearFlags != 0)
            device->clear(static_cast<uint32_t>(mClearFlags));
    }
    ZUtils::Time taskSwapped = mClock->taskTime();
    ZUtils::Time wallSwapped = mClock->wallTime();
    if (mAudioManager)
        mAudioManager->update(taskSwapped);
    // Pacing counts from the start of the step to the end of the swap; the factory update below
    // falls outside it.
    pace(taskStart, taskSwapped);
    ZUtils::CFactoryManager factories;
    if (factories)
        factories->update();

    ZUtils::Time wallEnd = mClock->wallTime();
    if (mUpdateContext)
        mUpdatedCount = mUpdateContext->getUpdateCount();
    mAppAverage = average(mAppAverage, seconds(taskTicked, taskStart));
    mUpdateAverage = average(mUpdateAverage, seconds(taskUpdated, taskTicked));
    mRenderAverage = average(mRenderAverage, seconds(taskDrawn, taskUpdated));
    mSwapAverage = average(mSwapAverage, seconds(taskSwapped, taskDrawn));
    // Runs from the swap to the end of the step, so it includes the audio update and the sleep in
    // pace() as well as the factory update.
    mLoaderAverage = average(mLoaderAverage, seconds(wallEnd, wallSwapped));
    mFrameAverage = average(mFrameAverage, seconds(wallEnd, wallStart));
    return ZUtils::kSuccess;
}

// Compares the nodes active in the last frame with those loaded now. If A and B were active and B
// and C are loaded, B is carried over, C is activated and A, left in previous, is deactivated.
// Without a scene context or a list, every node is deactivated.
void ScreenImpl::updateActiveNodes()
{
    std::vector<ZUtils::Ptr<Node>> previous;
    previous.swap(mActiveNodes);
    ZUtils::Ptr<ZUtils::UnknownCollector> loaded;
    if (mSceneContext && ZUtils::succeeded(mSceneContext->getLoadedUpdateNodes(loaded.put())) && loaded) {
        loaded->reset();
        ZUtils::forEachOffering<Node>(loaded.get(), [&](Node* node) {
            auto kept = std::find_if(previous.begin(), previous.end(),
                                     [&](const ZUtils::Ptr<Node>& active) { return active.get() == node; });
            if (kept != previous.end()) {
                mActiveNodes.push_back(std::move(*kept));
                // Erasing matters: whatever remains in previous is deactivated below. A node
                // offered a second time is no longer found here, and the test against mActiveNodes
                // keeps it from being activated twice.
                previous.erase(kept);
            } else if (std::none_of(mActiveNodes.begin(), mActiveNodes.end(),
                                    [&](const ZUtils::Ptr<Node>& active) { return active.get() == node; })) {
                node->activate();
                mActiveNodes.push_back(ZUtils::Ptr<Node>(node));
            }
        });
    }
    for (const ZUtils::Ptr<Node>& node : previous)
        node->deactivate();
    previous.clear();
    // Goes by index and holds a counted copy, because update() may lead to setSceneContext(),
    // which empties mActiveNodes; the size is read again for each step.
    for (size_t i = 0; i < mActiveNodes.size(); ++i) {
        ZUtils::Ptr<Node> node = mActiveNodes[i];
        UpdateState state;
        node->update(mUpdateContext.get(), state, 0);
    }
}

// Undoes what the last frame's drawing left in the device: viewport over the whole target, ambient
// light, world, view and projection.
void ScreenImpl::setNeutralDeviceState(ZDraw::Renderer* device, ZDraw::RenderTarget* target)
{
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (target) {
        uint32_t width = 0;
        uint32_t height = 0;
        if (ZUtils::succeeded(target->getExtent(width, height))) {
            ZDraw::Viewport viewport{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
            target->setViewport(viewport, true);
        }
        ZUtils::Ptr<ZDraw::Buffer> buffer;
        // Takes the buffer at (0, 0) or, failing that, at (0, 1); with neither, the scale stays 1.
        if (ZUtils::failed(target->getAttachment(0, 0, buffer.put())) || !buffer)
            target->getAttachment(0, 1, buffer.put());
        if (buffer)
            buffer->getScale(scaleX, scaleY);
    }
    device->setState(ZDraw::StateAmbientLight, 0, ZMath::Vec4f(0.3f, 0.3f, 0.3f, 1.0f));
    device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    view[3][2] = 1.0f;
    device->setState(ZDraw::StateViewMatrix, 0, view);
    // The extent used when no scene context is set.
    float width = 640.0f;
    float height = 480.0f;
    if (mSceneContext)
        mSceneContext->getExtent(width, height);
    device->setState(ZDraw::StateProjectionMatrix, 0, neutralProjection(width, height, scaleX, scaleY));
}

void ScreenImpl::fetchRenderNode()
{
    mRenderNode = nullptr;
    if (!mSceneContext)
        return;
    ZUtils::Ptr<ZUtils::WorkItem> loader;
    // A node that is not in memory is delivered into the render node by its loader on
    // the work queue, later: the member stays put until the load is done or cancelled.
    ZUtils::Result result = mSceneContext->getRenderNodeAsync(mRenderNode.put(), loader.put());
    // A node already in memory has arrived in mRenderNode and needs no loader.
    if (ZUtils::failed(result) || mRenderNode)
        return;
    if (loader && mWorkQueue) {
        // Must precede submit(): workCompleted() puts the slice back from mSavedLoaderSlice.
        mSavedLoaderSlice = mLoaderSlice;
        setLoaderSlice(kRenderNodeLoaderSlice);
        mWorkQueue->submit(loader.get(), nullptr, mPendingLoad.put(), this);
    }
}

void ScreenImpl::drawRenderNode()
{
    // While the render node is still loading nothing is drawn, yet frame() goes on to present.
    if (!mRenderNode || !mRenderContext)
        return;
    ZUtils::Ptr<ZRender::Renderable> renderable;
    if (ZUtils::failed(renderable.query(mRenderNode.get()))) {
        Z_LOG_ERROR("scene",
                    "CScreen: render node '%s' (0x%x) does not implement the ZRender::Renderable interface, "
                    "nothing to render",
                    "", static_cast<unsigned>(reinterpret_cast<uintptr_t>(mRenderNode.get())));
        return;
    }
    mRenderContext->render(renderable.get());
}

// Sleeps for what is left of the frame's time. At 50 frames per second a frame has 0.020 s; after
// 0.012 s of work it sleeps 0.008 s, after 0.025 s it only yields. A target rate of 0 or less sets
// no limit.
void ScreenImpl::pace(ZUtils::Time frameStart, ZUtils::Time swapEnd)
{
    float remaining = 0.0f;
    if (mTargetFrameRate > 0.0f)
        remaining = 1.0f / mTargetFrameRate - seconds(swapEnd, frameStart);
    float sleep = remaining;
    // Work in the queue gets at least the loader slice, even at the cost of the frame rate: with
    // 0.005 s remaining and a slice of 0.013, the loop sleeps 0.013 s.
    if (mWorkQueue && mWorkQueue->count() > 0)
        sleep = std::max(mLoaderSlice, remaining);
    if (sleep > 0.0f)
        mClock->suspendFor(sleep);
    else
        mClock->yield();
}

// Updates one node, or with null every loaded update node, outside the frame step. The frame
// number and forced flag are put back afterwards, so the loop's counting is not disturbed.
ZUtils::Result ScreenImpl::updateNodesNow(Node* node)
{
    // Before begin() there is no update context yet; the one made here is replaced when begin()
    // runs.
    if (!mUpdateContext) {
        mUpdateContext = ZUtils::make<ContextImpl>(mClock->taskTime());
        if (!mUpdateContext)
            return ZUtils::kFailure;
    }
    mUpdateContext->setSource(mSceneContext.get());
    uint32_t frameNumber = mUpdateContext->getFrameNumber();
    bool forced = mUpdateContext->isForced();
    mUpdateContext->setForced(true);
    auto updateOne = [this](Node* one) {
        // With no active nodes, as before the first frame, the loop has activated none, so the
        // update is wrapped in its own activate() and deactivate().
        bool standalone = mActiveNodes.empty();
        if (standalone)
            one->activate();
        UpdateState state;
        one->update(mUpdateContext.get(), state, 0);
        if (standalone)
            one->deactivate();
    };
    if (node) {
        updateOne(node);
    } else if (mSceneContext) {
        ZUtils::Ptr<ZUtils::UnknownCollector> loaded;
        if (ZUtils::succeeded(mSceneContext->getLoadedUpdateNodes(loaded.put())) && loaded) {
            ZUtils::forEachOffering<Node>(loaded.get(), updateOne);
        }
    }
    mUpdateContext->setFrameNumber(frameNumber);
    mUpdateContext->setForced(forced);
    return ZUtils::kSuccess;
}

// Setting the same context again succeeds without effect. A locked context is kept and kFalse
// returned, unless the Screen is quitting. The new context's nodes are activated by the next
// updateActiveNodes().
ZUtils::Result ScreenImpl::setSceneContext(SceneContext* context)
{
    if (context == mSceneContext.get())
        return ZUtils::kSuccess;
    if (mSceneContextLocked && !mQuitRequested)
        return ZUtils::kFalse;
    for (const ZUtils::Ptr<Node>& node : mActiveNodes)
        node->deactivate();
    mActiveNodes.clear();
    mRenderNode = nullptr;
    // A load under way comes from the old context and would still deliver its node into
    // mRenderNode.
    cancelRenderNodeLoad();
    mSceneContext = context;
    return ZUtils::kSuccess;
}

ZUtils::Result ScreenImpl::setClearColor(const ZMath::Vec4f& color)
{
    mClearColor = color;
    mClearColorSet = true;
    if (mDevice)
        mDevice->setState(ZDraw::StateClearColor, 0, color);
    return ZUtils::kSuccess;
}

// Fails and leaves the argument untouched until a colour has been set.
ZUtils::Result ScreenImpl::getClearColor(ZMath::Vec4f& color)
{
    if (!mClearColorSet)
        return ZUtils::kFailure;
    color = mClearColor;
    return ZUtils::kSuccess;
}

// The caller receives a reference of its own and must release it.
ZUtils::Result ScreenImpl::getPairTracker(ZUtils::Unknown** out)
{
    *out = static_cast<PairTracker*>(mPairTracker.get());
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ScreenImpl::addFrameInterceptor(FrameInterceptor* interceptor)
{
    if (!interceptor)
        return ZUtils::kFailure;
    if (!mInterceptors)
        mInterceptors = std::make_unique<FrameInterceptorSet>();
    return mInterceptors->add(interceptor);
}

// Null is accepted: a frame that an interceptor takes is then cleared and presented without
// drawing.
ZUtils::Result ScreenImpl::setInterceptDrawer(InterceptDrawer* drawer)
{
    if (!mInterceptors)
        mInterceptors = std::make_unique<FrameInterceptorSet>();
    mInterceptors->drawer = drawer;
    return ZUtils::kSuccess;
}

// Accepts three kinds of sender: the device itself under any of its interfaces, the native
// window's own address, or a draw window whose window() is the one the device draws into.
bool ScreenImpl::isOwnDeviceOrWindow(ZUtils::Unknown* sender)
{
    if (!sender || !mDevice)
        return false;
    if (sameObject(sender, mDevice.get()))
        return true;
    void* window = nullptr;
    mDevice->visitWindow(rememberWindow, &window);
    if (!window)
        return false;
    if (window == static_cast<void*>(sender))
        return true;
    // The window's messages come from the draw window that draws into it.
    const auto* drawWindow = dynamic_cast<const ZDraw::DrawWindow*>(sender);
    return drawWindow && static_cast<void*>(drawWindow->window()) == window;
}

ZUtils::Result ScreenImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message)
{
    ZUtils::UUID source = message->getInterfaceId();
    uint32_t type = message->getType();
    if (source == ZDraw::Renderer::kIID) {
        // Another device's or another window's close must not end this loop.
        if ((type == kDeviceClose || type == kDeviceShutDown) && isOwnDeviceOrWindow(sender))
            return quit();
        return ZUtils::kSuccess;
    }
    if (source == ZRender::RenderContext::kIID && type == ZRender::kRenderedCountMessage) {
        ZUtils::Ptr<ZMessage::Field> field;
        // Adds up the counts of all render contexts heard from until updateStatistics() starts a
        // new period.
        if (ZUtils::succeeded(message->getField(mRenderedCountSymbol, field.put())) && field)
            mDrawnCount += static_cast<uint32_t>(field->getInt());
    }
    return ZUtils::kSuccess;
}

void ScreenImpl::cancelRenderNodeLoad()
{
    if (!mPendingLoad)
        return;
    // Moved into a local first, so the handle stays alive through cancel() even if workCancelled()
    // resets the member meanwhile.
    ZUtils::Ptr<ZUtils::WorkHandle> pending = std::move(mPendingLoad);
    if (mWorkQueue)
        mWorkQueue->cancel(pending.get());
}

// The result is not used: after a failed load mRenderNode is still empty, and clearing
// mPendingLoad lets the next frame ask for the node again.
void ScreenImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result)
{
    mPendingLoad = nullptr;
    setLoaderSlice(mSavedLoaderSlice);
    mSavedLoaderSlice = -1.0f;
}

void ScreenImpl::workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    // A cancelled load needs the same steps, above all the return to the former loader slice.
    workCompleted(queue, handle, ZUtils::kSuccess);
}

void ScreenImpl::updateStatistics(uint32_t frames, float secondsPassed)
{
    // Both values are divisors below.
    if (frames == 0 || secondsPassed <= 0.0f)
        return;
    float rate = static_cast<float>(frames) / secondsPassed;
    mStatisticTexts[0] = ZUtils::String();
    // Rounds to two decimals: 59.996 becomes floor(5999.6 + 0.5) / 100 = 60.00.
    mStatisticTexts[0].printf("%5.2f fps", floorf(rate * 100.0f + 0.5f) / 100.0f);
    float drawnPerFrame = static_cast<float>(mDrawnCount) / static_cast<float>(frames);
    mStatisticTexts[1] = ZUtils::String();
    // Render time is in milliseconds, hence the factor: 5 ms with 20 drawn per frame gives 5 *
    // 1000 / 20 = 250 us.
    if (drawnPerFrame > 0.0f)
        mStatisticTexts[1].printf("Updated:%d Drawn:%d Time/inst drawn:%3.fus\n", static_cast<int>(mUpdatedCount),
                                  static_cast<int>(drawnPerFrame), mRenderAverage * 1000.0f / drawnPerFrame);
    else
        mStatisticTexts[1].printf("Updated:%d Drawn:0 Time/inst drawn:n/a\n", static_cast<int>(mUpdatedCount));
    mDrawnCount = 0;
    uint32_t now = static_cast<uint32_t>(static_cast<unsigned int>(mClock->wallTime()));
    mStatisticTexts[2] = ZUtils::String();
    // Minutes are not carried into hours, so 3725 seconds appear as 62:05.
    mStatisticTexts[2].printf("%02d:%02d\n", static_cast<int>(now / 60), static_cast<int>(now % 60));
    mStatisticTexts[3] = ZUtils::String();
    mStatisticTexts[3].printf("Render:%3.1fms Swap:%3.1fms App:%3.1fms Update:%3.1fms Loader:%3.3fms\n", mRenderAverage,
                              mSwapAverage, mAppAverage, mUpdateAverage, mLoaderAverage);
    mStatisticTexts[4] = ZUtils::String();
    if (mDevice) {
        uint32_t draws = mDevice->getDrawCallCount();
        uint32_t primitives = mDevice->getPrimitiveCount();
        uint32_t matrices = mDevice->getMatrixChangeCount();
        // Reset only after being read, so each report covers its own period.
        mDevice->resetDrawCallCount();
        mDevice->resetPrimitiveCount();
        mDevice->resetMatrixChangeCount();
        // The first figure is a whole-number division, 1000 draws in 60 frames giving 16;
        // triangles are in thousands, 90000 in 60 frames giving 1.5k.
        mStatisticTexts[4].printf("Shaders:%d Triangles:%3.1fk Matrices:%3.1f\n", static_cast<int>(draws / frames),
                                  static_cast<double>(primitives) / frames / 1000.0,
                                  static_cast<double>(matrices) / frames);
    }
}

} // namespace ZScene
