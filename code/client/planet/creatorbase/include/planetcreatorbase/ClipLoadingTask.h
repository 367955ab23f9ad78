// The task that gets a chunk's clip from a clip store: it makes the store's clip
// loader for the key, runs it on the work-item scheduler and ends with the loaded
// clip as its result.
#pragma once

#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "task/Task.h"
#include "zstore/Clip.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class ClipLoader : public ZUtils::Implement<Task> {
public:
    ClipLoader(ClipStore* store, const ChunkKey& key);

    // 0 with the clip as the task's result; 0x80000000 when no loader was made or it
    // gave no clip, or the scheduler's failure.
    ZUtils::Result run(TaskContext* context) override;
    ZStore::Clip* getClip() const { return mClip.get(); }

private:
    ZUtils::Result finish(TaskContext* context);

    ZUtils::Ptr<ClipStore> mStore;
    ChunkKey mKey;
    ZUtils::Ptr<ZStore::Clip> mClip;
    ZUtils::Ptr<TaskHandle> mLoading;
    bool mStarted = false;
};

} // namespace HV
