// The task that gets a chunk's clip from a clip store: it makes the store's clip
// loader for the key, runs it on the download scheduler and ends with the loaded
// clip as its result. A loader whose chunk server could not give the clip
// (kClipServerUnavailable) is made again after a pause that doubles from
// kFirstRetryDelay up to kLongestRetryDelay, waited for on the tick scheduler: for a
// level-0 chunk, which has no ancestor, until a server gives the clip or the task is
// cancelled (one failed fetch never loses the planet for the rest of the run); for a
// deeper chunk kDeeperRetries times, after which it ends without the clip and the
// chunk is extrapolated from its ancestors; the planet manager is told, and asks for
// that clip until a server answers again, when the planets rebuild and each chunk so
// drawn asks for its clip again. A load made with Retries::kUntilAnswered asks again
// as a level-0 one does, whatever its level.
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
    static constexpr double kFirstRetryDelay = 0.25;
    static constexpr double kLongestRetryDelay = 8.0;
    static constexpr uint32_t kDeeperRetries = 3;
    enum class Retries { kByLevel, kUntilAnswered };

    ClipLoader(ClipStore* store, const ChunkKey& key, Retries retries = Retries::kByLevel);
    // A load still under way is cancelled: its loader must not fill the holder that
    // goes with this task.
    ~ClipLoader() override;
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    // 0 with the clip as the task's result; 0x80000000 when no loader was made or it
    // gave no clip (for a reason other than its server's), or the scheduler's failure.
    ZUtils::Result run(TaskContext* context) override;
    ZStore::Clip* getClip() const { return mClip.get(); }

private:
    ZUtils::Result finish(TaskContext* context);
    // Waits out the pause before the next loader; kTaskNotFinished.
    ZUtils::Result pauseBeforeRetry(TaskContext* context);
    // The clip's server failed it and no pause follows: the planet manager asks for
    // it again.
    void giveUp();
    // Tells the store's loader (which fills mClip through a plain pointer) and its
    // wrapping task that their result is no longer wanted.
    void cancelLoad();

    ZUtils::Ptr<ClipStore> mStore;
    ChunkKey mKey;
    ZUtils::Ptr<ZStore::Clip> mClip;
    ZUtils::Ptr<ZUtils::WorkItem> mLoader;
    ZUtils::Ptr<TaskHandle> mLoading;
    bool mStarted = false;
    // The pause before the next loader, while one runs.
    ZUtils::Ptr<TaskHandle> mPause;
    uint32_t mRetries = 0;
    Retries mRetryRule;
};

} // namespace HV
