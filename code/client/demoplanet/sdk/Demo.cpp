#include "demoplanet/Demo.h"

#include "misc/AppServices.h"
#include "task/Scheduler.h"
#include "task/StopSchedulers.h"
#include "zdrawopengl/OGLRenderer.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zsys23.h"
#include "zutils/WorkQueue.h"

namespace DemoPlanet {

namespace {

// The draw devices' message that the user asked to close the window.
constexpr uint32_t kDeviceClose = 4;
// The demo advances a frame at a time, each a sixtieth of a second.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The frames a picture may take to settle, and the seconds between them that let the
// clip loads, the chunk tasks and the runner threads' heights under way finish. A frame
// drawn while that work is pending only asks for the chunks it needs next: after one the
// wait is longer, since drawing the ground every 0.02 s took most of a shared core from
// the threads doing the work (the world's shots on one core took 69 processor seconds
// and 636 such frames that way, 42 and 152 this way, for the same pictures).
constexpr uint32_t kSettleLimit = 1500;
constexpr double kSettlePause = 0.02;
constexpr double kBusyPause = 0.1;

} // namespace

// Notes that the user asked to close the device's window.
class CloseWatch final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    explicit CloseWatch(bool* closed) : mClosed(closed) {}
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        *mClosed = true;
        return ZUtils::kSuccess;
    }

private:
    bool* mClosed;
};

Demo::Demo(DemoSettings settings) : mSettings(std::move(settings)), mServer(mSettings.clipFolder, mSettings.accessLog)
{}

Demo::~Demo()
{
    if (mCloseWatch)
        mMessages->unsubscribeFiltered(nullptr, mCloseWatch.get(), kDeviceClose, 0, &ZDraw::Renderer::kIID);
    // The work under way stops first, while the planet and the device are there; then
    // the background work queue shuts down. The network's own readers are left to end
    // the downloads under way, so that every clip the server sent reaches the cache.
    HV::stopSchedulers();
    if (ZUtils::CBackgroundWorkQueue queue; queue)
        queue->shutdown();
    mView.reset();
    if (mDevice) {
        mScreen->end();
        mDevice->shutdown();
    }
}

bool Demo::open(std::string* problem)
{
    if (!mServer.start()) {
        *problem = "the chunk server could not listen on 127.0.0.1";
        return false;
    }
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    if (!settings || !settings->setString("ChunkServers", mServer.url().c_str(), HV::kServersSection)) {
        *problem = "the chunk-server setting could not be written";
        return false;
    }
    mDevice = ZUtils::Ptr<ZDraw::Renderer>(ZDraw::kGLRendererClass);
    if (!mDevice || !mScreen ||
        ZUtils::failed(
            mDevice->init(nullptr, "Demo planet", mSettings.width, mSettings.height, nullptr, nullptr, false))) {
        mDevice = nullptr;
        *problem = "no OpenGL device";
        return false;
    }
    mScreen->begin(mDevice.get());
    if (mMessages) {
        mCloseWatch = ZUtils::make<CloseWatch>(&mClosed);
        mMessages->subscribe(nullptr, mCloseWatch.get(), kDeviceClose, 0, &ZDraw::Renderer::kIID);
    }
    mThreadedTasks.query(ZUtils::Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass).get());
    mView = std::make_unique<PlanetView>(mDevice.get(), mSettings.width, mSettings.height);
    if (!mView->open(mSettings.sceneDatabase)) {
        *problem = "the planet could not be opened from " + mSettings.sceneDatabase;
        return false;
    }
    return true;
}

ZUtils::Result Demo::frame(float progress, const std::function<void()>& drawn)
{
    return drawFrame(progress, drawn, true);
}

ZUtils::Result Demo::drawFrame(float progress, const std::function<void()>& drawn, bool shown)
{
    if (mClosed)
        return ZUtils::kFalse;
    if (mThreadedTasks)
        mThreadedTasks->tick(nullptr, 0, kFrameSeconds);
    const ZUtils::Result result = mView->frame(progress, shown);
    if (drawn)
        drawn();
    mDevice->present();
    ZIF_PollTasks();
    return result;
}

bool Demo::hasWorkPending()
{
    // Clip downloads, their unpacking, the chunks' map making and the fractal heights
    // all run as tasks of these schedulers or items of the background work queue.
    static const ZUtils::Ptr<HV::Scheduler> schedulers[] = {ZUtils::Ptr<HV::Scheduler>(HV::kWorkItemSchedulerClass),
                                                            ZUtils::Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass),
                                                            ZUtils::Ptr<HV::Scheduler>(HV::kCoopSchedulerClass),
                                                            ZUtils::Ptr<HV::Scheduler>(HV::kUpdateCoopSchedulerClass),
                                                            ZUtils::Ptr<HV::Scheduler>(HV::kDownloadSchedulerClass),
                                                            ZUtils::Ptr<HV::Scheduler>(HV::kTickSchedulerClass)};
    for (const ZUtils::Ptr<HV::Scheduler>& scheduler : schedulers)
        if (scheduler && scheduler->getTaskCount() != 0)
            return true;
    ZUtils::CBackgroundWorkQueue queue;
    return queue && queue->count() != 0;
}

std::vector<Rgba> Demo::settledFrame(float progress, uint32_t quietFrames)
{
    return settle(progress, quietFrames, false);
}

std::vector<Rgba> Demo::loadedFrame(float progress, uint32_t quietFrames)
{
    return settle(progress, quietFrames, true);
}

std::vector<Rgba> Demo::settle(float progress, uint32_t quietFrames, bool untilIdle)
{
    // A frame drawn while work is pending cannot count as quiet, so it is neither read
    // back nor drawn with the sea and the atmosphere: its time goes to the loads instead.
    // The frame after it then has no picture to match and starts the count anew.
    std::vector<Rgba> shot, previous;
    for (uint32_t i = 0, quiet = 0; i < kSettleLimit && quiet < quietFrames && !mClosed; ++i) {
        const bool busy = untilIdle && i + 1 < kSettleLimit && isLoading();
        shot.clear();
        drawFrame(
            progress,
            [&] {
                if (!busy)
                    shot = captureFrame(mSettings.width, mSettings.height);
            },
            !busy);
        const bool loading = busy || (untilIdle && isLoading());
        quiet = !shot.empty() && shot == previous && !loading ? quiet + 1 : 0;
        ZIF_SuspendFor(busy ? kBusyPause : kSettlePause);
        previous.swap(shot);
    }
    return previous;
}

bool Demo::isLoading()
{
    return hasWorkPending() || mView->hasChunksLoading();
}

bool Demo::waitUntilReady(uint32_t limit)
{
    for (uint32_t i = 0; i < limit && !mView->isReady() && !mClosed; ++i) {
        frame(0.0f);
        ZIF_SuspendFor(0.005);
    }
    return mView->isReady();
}

} // namespace DemoPlanet
