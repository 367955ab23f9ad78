/*
 * Wraps clip loading and clip unpacking in tasks and hands them to the cooperative scheduler. A
 * load task's handle is the input of an unpack task, which waits on it, so the two can be
 * scheduled back to back. The unpack functions differ only in the target they fill in: a texture
 * of a given class, or a plain image with its height range.
 */
#include "planetcreatorbase/ClipTasks.h"

#include "planetcreatorbase/ClipLoadingTask.h"
#include "planetcreatorbase/ClipUnpacker.h"
#include "planetcreatorbase/SimpleChunkAsset.h"

namespace HV {

namespace {

// Clears the out handle first, so a caller sees null after a missing task or scheduler. The
// caller's temporary Ptr keeps the task alive until this returns.
ZUtils::Result schedule(Task* task, TaskHandle** out)
{
    *out = nullptr;
    Scheduler* scheduler = CoopSchedulerHandle::get();
    if (!task || !scheduler)
        return ZUtils::kFailure;
    return scheduler->schedule(task, out);
}

} // namespace

ZUtils::Result scheduleClipLoad(ClipStore* store, const ChunkKey& key, TaskHandle** out)
{
    return schedule(ZUtils::make<ClipLoader>(store, key).get(), out);
}

ZUtils::Result scheduleClipLoadUntilAnswered(ClipStore* store, const ChunkKey& key, TaskHandle** out)
{
    return schedule(ZUtils::make<ClipLoader>(store, key, ClipLoader::Retries::kUntilAnswered).get(), out);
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

// Without a chunk the unpacker gets a null planet and a default key, so no planet range can
// replace an empty height range.
ZUtils::Result scheduleClipUnpackAfterLoad(TaskHandle* load, ZImageTools::PixelFormat* format,
                                           const ZUtils::UUID& textureClass, ChunkRuntime* chunk, uint32_t textureFlags,
                                           TaskHandle** out)
{
    ZUtils::Ptr<Planet> planet;
    ChunkKey key;
    if (chunk) {
        chunk->getPlanet(planet.put());
        key = chunk->getKey();
    }
    return scheduleClipUnpackAfterLoad(load, format, textureClass, planet.get(), key, textureFlags, out);
}

// The low and high pointers are stored as they are and written when decoding completes, so they
// must stay valid until the task ends. Either may be null.
ZUtils::Result scheduleClipUnpackToImage(TaskHandle* load, ZImageTools::PixelFormat* format, ChunkRuntime* chunk,
                                         int64_t* low, int64_t* high, TaskHandle** out)
{
    ClipUnpacker::Target target;
    target.format = format;
    target.imageMode = true;
    target.low = low;
    target.high = high;
    if (chunk) {
        chunk->getPlanet(target.planet.put());
        target.key = chunk->getKey();
    }
    return schedule(ZUtils::make<ClipUnpacker>(load, std::move(target)).get(), out);
}

ZUtils::Result scheduleClipLoadAndUnpack(ClipStore* store, const ChunkKey& key, ZImageTools::PixelFormat* format,
                                         const ZUtils::UUID& textureClass, ChunkRuntime* chunk, uint32_t textureFlags,
                                         TaskHandle** out)
{
    ZUtils::Ptr<TaskHandle> load;
    const ZUtils::Result result = scheduleClipLoad(store, key, load.put());
    if (ZUtils::failed(result))
        return result;
    // The local load handle goes on return; the unpacker holds its own reference.
    return scheduleClipUnpackAfterLoad(load.get(), format, textureClass, chunk, textureFlags, out);
}

} // namespace HV
