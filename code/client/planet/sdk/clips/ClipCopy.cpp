#include "ClipCopy.h"

#include <atomic>

#include "PlanetLog.h"
#include "planetcreatorbase/ClipUnpacker.h"
#include "task/Scheduler.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zsys23.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr uint32_t kCopyBlock = 16384;
// How long a waiting task lets the threaded scheduler's ticks hand the check to a
// runner before it decodes the clip itself.
constexpr double kRunnerWaitSeconds = 0.1;

// Decodes the clip into a memory image, as the chunk unpacker would.
ZUtils::Result decodeClip(ZStore::Clip* clip)
{
    ClipUnpacker::Target target;
    target.imageMode = true;
    auto unpacker = ZUtils::make<ClipUnpacker>(clip, std::move(target));
    ZUtils::Result result = kTaskNotFinished;
    while (result == kTaskNotFinished)
        result = unpacker->run(nullptr);
    return result;
}

// A clip's decoding, done by whichever claims it first: a runner of the threaded
// scheduler, or the task that waits for it when no tick has handed it out in time.
// The claimer's result is given with the done event (manual reset).
class DecodeCheck final : public ZUtils::Implement<Task> {
public:
    explicit DecodeCheck(ZStore::Clip* clip) : mClip(clip), mDone(ZIF_CreateEventCoop(1, 0)) {}
    ~DecodeCheck() override { ZIF_DestroyEventCoop(mDone); }

    ZUtils::Result run(TaskContext*) override
    {
        if (claim())
            decode();
        return ZUtils::kSuccess;
    }
    // The waiting task: the result, after decoding the clip itself if no runner has
    // claimed it within the time.
    ZUtils::Result await(double seconds)
    {
        if (!ZIF_WaitEventTimedCoop(mDone, seconds) && claim())
            decode();
        ZIF_WaitEventCoop(mDone);
        return mResult.load(std::memory_order_acquire);
    }

private:
    bool claim()
    {
        bool expected = false;
        return mClaimed.compare_exchange_strong(expected, true, std::memory_order_acq_rel);
    }
    void decode()
    {
        mResult.store(decodeClip(mClip.get()), std::memory_order_release);
        ZIF_SetEventCoop(mDone);
    }

    ZUtils::Ptr<ZStore::Clip> mClip;
    int32_t mDone;
    std::atomic<bool> mClaimed{false};
    std::atomic<ZUtils::Result> mResult{ZUtils::kFailure};
};

// The clip decoded on a runner while the calling cooperative task waits and the
// others go on; on the main task, whose waiting would hold back the ticks that hand
// tasks to the runners, or without the threaded scheduler, at once.
ZUtils::Result decodeOnARunner(ZStore::Clip* clip)
{
    constexpr int kMainTask = 1;
    const ZUtils::Ptr<Scheduler> scheduler =
        ZIF_CurrentTaskIdCoop() == kMainTask ? nullptr : ZUtils::Ptr<Scheduler>(kThreadedSchedulerClass);
    if (!scheduler)
        return decodeClip(clip);
    auto check = ZUtils::make<DecodeCheck>(clip);
    ZUtils::Ptr<TaskHandle> handle;
    if (ZUtils::failed(scheduler->schedule(check.get(), handle.put())) || !handle)
        return decodeClip(clip);
    return check->await(kRunnerWaitSeconds);
}

} // namespace

ZUtils::Result copyClip(ZIO::MediaObject* source, ZStore::Clip* clip, uint64_t limit, ZIO::ReadStream* body)
{
    ZUtils::Ptr<ZIO::ReadStream> in(body);
    ZUtils::Result result = ZUtils::kSuccess;
    if (!in)
        result = source->openRead(0, 0, in.put());
    if (ZUtils::failed(result) || !in)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    const uint64_t size = source->size();
    if (size > limit)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZIO::WriteStream> out;
    result = clip->openWrite(0, out.put());
    if (ZUtils::failed(result) || !out)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    char buffer[kCopyBlock];
    uint64_t total = 0;
    for (;;) {
        uint32_t count = 0;
        result = in->read(buffer, kCopyBlock, &count, true);
        if (ZUtils::failed(result))
            return result;
        if (count == 0)
            break;
        total += count;
        if (total > limit)
            return ZUtils::kInvalidData;
        uint32_t written = 0;
        result = out->write(buffer, count, &written, true);
        if (ZUtils::failed(result))
            return result;
        if (written != count)
            return ZUtils::kFailure;
    }
    // A size of 0 is "not known"; a known one must have been delivered in full.
    if (size != 0 && total != size)
        return ZUtils::kInvalidData;
    return ZUtils::kSuccess;
}

const char* clipMimeType(const std::string& clipName)
{
    ZIO::CURIManager uris;
    const char* mimeType = nullptr;
    const char* encoding = nullptr;
    if (!uris || ZUtils::failed(uris->getMimeType(clipName.c_str(), &mimeType, &encoding)) || !mimeType) {
        Z_LOG_ERROR(kPlanetCategory, "Chunk clip '%s' has unrecognized content-type", clipName.c_str());
        return nullptr;
    }
    return mimeType;
}

ZUtils::Result checkClipDecodes(ZStore::Clip* clip, const std::string& clipName, const char* mimeType, const char* copy)
{
    clip->setMimeType(mimeType);
    // A memory image: the check needs the pixels decoded, not a texture to hold them.
    const ZUtils::Result result = decodeOnARunner(clip);
    if (ZUtils::failed(result))
        Z_LOG_ERROR(kPlanetCategory, "The %s of '%s' does not decode", copy, clipName.c_str());
    return result;
}

} // namespace HV
