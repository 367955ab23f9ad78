// The Screen (class "ZScene::CScreen", a singleton): the main loop and the frame-wide
// objects.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "ContextImpl.h"
#include "FrameClock.h"
#include "FrameInterceptorSet.h"
#include "PairTrackerImpl.h"
#include "zdraw/Renderer.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/RenderContext.h"
#include "zscene/Audio.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

// Declared by name alone because the class below holds it through a Ptr; code that creates, resets
// or destroys that pointer needs the full definition.
class ScreenStatistics;

// Besides being the Screen, the object is a message receiver and a work queue listener, so it can
// register itself for both and get messages and the outcome of queued work without helper objects.
class ScreenImpl final : public ZUtils::Implement<Screen, ZMessage::Receiver, ZUtils::WorkQueueListener> {
public:
    ScreenImpl();
    ~ScreenImpl() override;

    // The rate starts at 0, so code that divides by it to get a frame time has to handle that
    // value first.
    ZUtils::Result setTargetFrameRate(float rate) override { return ZUtils::setMember(mTargetFrameRate, rate); }
    float getTargetFrameRate() override { return mTargetFrameRate; }
    // In seconds: the initial 0.002 is a slice of 2 ms.
    ZUtils::Result setLoaderSlice(float seconds) override { return ZUtils::setMember(mLoaderSlice, seconds); }
    float getLoaderSlice() override { return mLoaderSlice; }
    ZUtils::Result setMinTimeStep(float seconds) override { return ZUtils::setMember(mMinTimeStep, seconds); }
    float getMinTimeStep() override { return mMinTimeStep; }
    // In seconds: the initial 0.1 is as long as one frame at 10 frames per second. The setter does
    // not compare it with the minimum step, so a caller that changes both has to keep them in
    // order.
    ZUtils::Result setMaxTimeStep(float seconds) override { return ZUtils::setMember(mMaxTimeStep, seconds); }
    float getMaxTimeStep() override { return mMaxTimeStep; }
    ZUtils::Result setTimeScale(float scale) override { return ZUtils::setMember(mTimeScale, scale); }
    float getTimeScale() override { return mTimeScale; }
    ZUtils::Result run(ZDraw::Renderer* device) override;
    ZUtils::Result begin(ZDraw::Renderer* device) override;
    ZUtils::Result end() override;
    ZUtils::Result frame() override;
    ZUtils::Result updateNodesNow(Node* node) override;
    ZUtils::Result quit() override;
    ZUtils::Result getRenderer(ZDraw::Renderer** out) override { return ZUtils::handOut(mDevice, out); }
    ZUtils::Result setSceneContext(SceneContext* context) override;
    ZUtils::Result getSceneContext(SceneContext** out) override { return ZUtils::handOut(mSceneContext, out); }
    // Changes the flag alone; the context held in mSceneContext stays as it is.
    ZUtils::Result setSceneContextLocked(bool locked) override
    {
        return ZUtils::setMember(mSceneContextLocked, locked);
    }
    ZUtils::Result setClearFlags(int32_t flags) override { return ZUtils::setMember(mClearFlags, flags); }
    int32_t getClearFlags() override { return mClearFlags; }
    ZUtils::Result setClearColor(const ZMath::Vec4f& color) override;
    ZUtils::Result getClearColor(ZMath::Vec4f& color) override;
    ZUtils::Result getPairTracker(ZUtils::Unknown** out) override;
    ZUtils::Result setInputManager(ZUtils::Unknown* manager) override
    {
        return ZUtils::setMember(mInputManager, manager);
    }
    ZUtils::Result getInputManager(ZUtils::Unknown** out) override { return ZUtils::handOut(mInputManager, out); }
    // The pointer passed on is null when there is no audio manager, so a caller has to check what
    // it gets before using it.
    ZUtils::Result getAudioManager(ZUtils::Unknown** out) override { return ZUtils::handOut(mAudioManager.get(), out); }
    ZUtils::Result addFrameInterceptor(FrameInterceptor* interceptor) override;
    ZUtils::Result setInterceptDrawer(InterceptDrawer* drawer) override;

    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;
    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    // The clocks and waits of the loop (the system's unless a test gives its own; not
    // owned).
    void setClock(FrameClock* clock) { mClock = clock ? clock : &systemFrameClock(); }
    // The work queue the loop paces by and loads through (tests give a stand-in).
    void setWorkQueue(ZUtils::WorkQueue* queue) { mWorkQueue = queue; }
    // What the statistics report.
    uint32_t updatedCount() const { return mUpdatedCount; }
    uint32_t drawnCount() const { return mDrawnCount; }
    bool isRunning() const { return mRunning; }
    // Rewrites the five statistic texts (the statistics manager's refresh).
    void updateStatistics(uint32_t frames, float seconds);
    // The index is not checked and has to be 0 to 4. The reference is to the member itself, so its
    // text changes with the next updateStatistics; copy it to keep a reading.
    const ZUtils::String& statisticText(size_t index) const { return mStatisticTexts[index]; }

private:
    bool interceptFrame(ZDraw::Renderer* device);
    void updateActiveNodes();
    void setNeutralDeviceState(ZDraw::Renderer* device, ZDraw::RenderTarget* target);
    void fetchRenderNode();
    void drawRenderNode();
    void pace(ZUtils::Time frameStart, ZUtils::Time swapEnd);
    void cancelRenderNodeLoad();
    bool isOwnDeviceOrWindow(ZUtils::Unknown* sender);

    // Stays non-null: it starts at the system clock and setClock turns null back into that clock,
    // so the loop can use it without a check. A clock set from outside has to outlive its use
    // here.
    FrameClock* mClock = &systemFrameClock();
    uint32_t mUpdatedCount = 0;
    uint32_t mDrawnCount = 0;
    float mFrameAverage = 0.0f;
    float mAppAverage = 0.0f;
    float mUpdateAverage = 0.0f;
    float mRenderAverage = 0.0f;
    float mSwapAverage = 0.0f;
    float mLoaderAverage = 0.0f;
    ZUtils::Time mLastFrameStart = ZUtils::Time(0);
    ZUtils::Ptr<ContextImpl> mUpdateContext;
    ZUtils::Ptr<ZRender::RenderContext> mRenderContext;
    ZUtils::Ptr<ZMessage::MessageManager> mMessages;
    ZUtils::Ptr<ZMessage::TickBroadcaster> mTicks;
    // Counted, unlike the clock: a queue set through setWorkQueue is kept alive by this reference.
    ZUtils::Ptr<ZUtils::WorkQueue> mWorkQueue;
    ZUtils::Ptr<SceneContext> mSceneContext;
    bool mSceneContextLocked = false;
    ZUtils::Ptr<Node> mRenderNode;
    // The reference keeps the handle object alive while it is stored here, even after the queue
    // has let go of its own.
    ZUtils::Ptr<ZUtils::WorkHandle> mPendingLoad;
    // The initial value has the three lowest bits set (1 + 2 + 4).
    int32_t mClearFlags = 7;
    ZMath::Vec4f mClearColor;
    // Kept beside the colour because no Vec4f value could be set apart to mean that no colour was
    // given.
    bool mClearColorSet = false;
    // Held with a reference: an update node dropped from the scene context stays valid
    // until the Screen has deactivated it.
    std::vector<ZUtils::Ptr<Node>> mActiveNodes;
    ZUtils::Ptr<ZUtils::Unknown> mInputManager;
    ZUtils::Ptr<PairTrackerImpl> mPairTracker;
    float mTargetFrameRate = 0.0f;
    float mLoaderSlice = 0.002f;
    // Starts below zero, which no length of time can be, so the initial value can be told from a
    // saved slice, even one of 0.
    float mSavedLoaderSlice = -1.0f;
    float mMinTimeStep = 0.0f;
    float mMaxTimeStep = 0.1f;
    float mTimeScale = 1.0f;
    bool mRunning = false;
    bool mQuitRequested = false;
    bool mStopped = false;
    // Members are destroyed in reverse order of declaration: unless cleared earlier, this
    // reference is dropped before those of the contexts, the render node and the active nodes.
    // Moving the line changes that order.
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
    // The scene's audio manager; none when the audio library cannot be loaded, and the
    // loop runs silent.
    ZUtils::Ptr<AudioManager> mAudioManager;
    // Owned by the Screen alone and not counted, so pointers taken from it end with the Screen or
    // with a replacement of the set.
    std::unique_ptr<FrameInterceptorSet> mInterceptors;
    ZUtils::String mStatisticTexts[5];
    ZUtils::Ptr<ScreenStatistics> mStatistics;
    uint32_t mRenderedCountSymbol = 0;
};

} // namespace ZScene
