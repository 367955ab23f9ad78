// Scheduling a chunk's clip load and unpack on the cooperative scheduler: the loader's
// result is the clip, the unpacker's a new texture of the given class and pixel
// format with the chunk's key and the given flags. Each writes the new task's handle
// and returns the scheduler's result.
//
//     ZUtils::Ptr<HV::TaskHandle> unpacking;
//     HV::scheduleClipLoadAndUnpack(store, chunk->getKey(), format, HV::kSystemTextureClass,
//                                   chunk, 1, unpacking.put());
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "task/Task.h"
#include "zimagetools/ImageTools.h"
#include "zutils/UUID.h"

namespace HV {

ZUtils::Result scheduleClipLoad(ClipStore* store, const ChunkKey& key, TaskHandle** out);
// A load that, whatever the key's level, asks again for as long as no chunk server
// answers (as a level-0 load does); it reports no clip given up on.
ZUtils::Result scheduleClipLoadUntilAnswered(ClipStore* store, const ChunkKey& key, TaskHandle** out);
// The texture gets the key and the height range of the planet's chunk.
ZUtils::Result scheduleClipUnpackAfterLoad(TaskHandle* load, ZImageTools::PixelFormat* format,
                                           const ZUtils::UUID& textureClass, Planet* planet, const ChunkKey& key,
                                           uint32_t textureFlags, TaskHandle** out);
// The same for the chunk of a chunk runtime (none: no planet and an unset key).
ZUtils::Result scheduleClipUnpackAfterLoad(TaskHandle* load, ZImageTools::PixelFormat* format,
                                           const ZUtils::UUID& textureClass, ChunkRuntime* chunk, uint32_t textureFlags,
                                           TaskHandle** out);
// The clip of the load unpacked into a memory image of the pixel format (none: the
// clip's own), the task's result; when the unpack has ended, low and high (which must
// outlive the task) receive the height range of the chunk's clip in thousandths of
// the planet's length unit relative to its radius (the clip's own when it gives one,
// else the planet's displacement range).
ZUtils::Result scheduleClipUnpackToImage(TaskHandle* load, ZImageTools::PixelFormat* format, ChunkRuntime* chunk,
                                         int64_t* low, int64_t* high, TaskHandle** out);
// A failure to schedule the load is returned before the unpack is scheduled.
ZUtils::Result scheduleClipLoadAndUnpack(ClipStore* store, const ChunkKey& key, ZImageTools::PixelFormat* format,
                                         const ZUtils::UUID& textureClass, ChunkRuntime* chunk, uint32_t textureFlags,
                                         TaskHandle** out);

} // namespace HV
