/*
 * Builds chains of cooperative tasks: a clip load, an unpack that works from the load's handle,
 * and optionally a last task that turns the unpacked texture into an image. Each function
 * schedules its links in that order and hands back the handle of the last one, which is the one to
 * wait for. A link that cannot be scheduled fails the call at once, while a failed unpack reaches
 * the image task through the status of its handle.
 */
#include "ClipTasks.h"

#include "ClipLoadingTask.h"
#include "ClipUnpacker.h"
#include "SimpleChunkAsset.h"

namespace HV {

namespace {

// Clears `*out` first, so the caller holds null rather than an old handle when there is no task or
// no scheduler.
ZUtils::Result schedule(Task* task, TaskHandle** out)
{
    *out = nullptr;
    Scheduler* scheduler = CoopSchedulerHandle::get();
    if (!task || !scheduler)
        return ZUtils::kFailure;
    return scheduler->schedule(task, out);
}

// Waits for an unpack into a system-memory texture and gives its texels as an image.
class ClipImageTask final : public ZUtils::Implement<Task> {
public:
    ClipImageTask(TaskHandle* unpacking, int64_t* low, int64_t* high) : mUnpacking(unpacking), mLow(low), mHigh(high) {}

    // May run many times: while the unpack is unfinished it registers a wait and returns
    // kTaskNotFinished, and the next run starts again from the top. It keeps no progress of its
    // own, so repeated runs do no harm.
    ZUtils::Result run(TaskContext* context) override
    {
        if (context->isCancelled())
            return kTaskCancelled;
        const ZUtils::Result status = mUnpacking->getStatus();
        if (status == kTaskNotFinished) {
            const ZUtils::Result waiting = context->wait(mUnpacking.get());
            return ZUtils::failed(waiting) ? waiting : kTaskNotFinished;
        }
        // The unpack's own failure code is passed on, so the waiter sees the real cause.
        if (ZUtils::failed(status))
            return status;
        ZUtils::Ptr<ZUtils::Unknown> result;
        mUnpacking->getResult(result.put());
        ZUtils::Ptr<Texture> texture;
        ZUtils::Ptr<ZImageTools::Image> image;
        // A result that is missing, is not a texture or cannot be locked all end as kFailure,
        // before the height range is touched.
        if (!result || ZUtils::failed(texture.query(result.get())) || ZUtils::failed(texture->lock(image.put())))
            return ZUtils::kFailure;
        *mLow = 0;
        *mHigh = 0;
        // The zeros set above stand if the texture writes no range.
        texture->getHeightRange(mLow, mHigh);
        context->setResult(image.get());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<TaskHandle> mUnpacking;
    // Borrowed from the caller and written only when the unpack has succeeded, long after
    // scheduling may have returned, so both targets must outlive this task.
    int64_t* mLow;
    int64_t* mHigh;
};

} // namespace

ZUtils::Result scheduleClipLoad(ClipStore* store, const ChunkKey& key, TaskHandle** out)
{
    // The temporary that owns the loader dies at the end of this statement, so the scheduler must
    // hold its own reference to the task.
    return schedule(ZUtils::make<ClipLoader>(store, key).get(), out);
}

ZUtils::Result scheduleClipUnpackAfterLoad(TaskHandle* load, ZImageTools::PixelFormat* format,
                                           const ZUtils::UUID& textureClass, Planet* planet, const ChunkKey& key,
                                           uint32_t textureFlags, TaskHandle** out)
{
    ClipUnpacker::Target target;
    target.textureClass = textureClass;
    target.format = format;
    target.flags = textureFlags;
    target.planet = planet;
    target.key = key;
    return schedule(ZUtils::make<ClipUnpacker>(load, std::move(target)).get(), out);
}

ZUtils::Result scheduleClipUnpackAfterLoad(TaskHandle* load, ZImageTools::PixelFormat* format,
                                           const ZUtils::UUID& textureClass, ChunkRuntime* chunk, uint32_t textureFlags,
                                           TaskHandle** out)
{
    // Without a chunk the unpack still goes ahead, with a null planet and a default key.
    ZUtils::Ptr<Planet> planet;
    ChunkKey key;
    if (chunk) {
        chunk->getPlanet(planet.put());
        key = chunk->getKey();
    }
    return scheduleClipUnpackAfterLoad(load, format, textureClass, planet.get(), key, textureFlags, out);
}

ZUtils::Result scheduleClipUnpackToImage(TaskHandle* load, ZImageTools::PixelFormat* format, ChunkRuntime* chunk,
                                         int64_t* low, int64_t* high, TaskHandle** out)
{
    ZUtils::Ptr<TaskHandle> unpacking;
    // The system texture class is what lets ClipImageTask lock the result and read its texels.
    const ZUtils::Result result =
        scheduleClipUnpackAfterLoad(load, format, kSystemTextureClass, chunk, 1, unpacking.put());
    if (ZUtils::failed(result))
        return result;
    return schedule(ZUtils::make<ClipImageTask>(unpacking.get(), low, high).get(), out);
}

ZUtils::Result scheduleClipLoadAndUnpack(ClipStore* store, const ChunkKey& key, ZImageTools::PixelFormat* format,
                                         const ZUtils::UUID& textureClass, ChunkRuntime* chunk, uint32_t textureFlags,
                                         TaskHandle** out)
{
    ZUtils::Ptr<TaskHandle> load;
    // The load is already scheduled when the unpack is added, and a failure to add the unpack does
    // not cancel it.
    const ZUtils::Result result = scheduleClipLoad(store, key, load.put());
    if (ZUtils::failed(result))
        return result;
    return scheduleClipUnpackAfterLoad(load.get(), format, textureClass, chunk, textureFlags, out);
}

} // namespace HV
