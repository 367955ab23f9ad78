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
    // A load still under way is cancelled: its loader must not fill the holder that
    // goes with this task.
    ~ClipLoader() override;
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    // 0 with the clip as the task's result; 0x80000000 when no loader was made or it
    // gave no clip, or the scheduler's failure.
    ZUtils::Result run(TaskContext* context) override;
    ZStore::Clip* getClip() const { return mClip.get(); }

private:
    ZUtils::Result finish(TaskContext* context);
    // Tells the store's loader (which fills mClip through a plain pointer) and its
    // wrapping task that their result is no longer wanted.
    void cancelLoad();

    ZUtils::Ptr<ClipStore> mStore;
    ChunkKey mKey;
    ZUtils::Ptr<ZStore::Clip> mClip;
    ZUtils::Ptr<ZUtils::WorkItem> mLoader;
    ZUtils::Ptr<TaskHandle> mLoading;
    bool mStarted = false;
};

} // namespace HV
