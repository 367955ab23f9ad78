// Variable watches: a watch calls a script function back when the value that another
// function answers changes. All watches of the process sit in one list that drives a
// private tick broadcaster: every line instruction of any script thread polls the list,
// which advances the broadcaster by the time since the previous poll, and the
// broadcaster ticks the watches whose interval has come round. Watches are therefore
// only checked while some script runs.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/TickBroadcaster.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Time.h"

namespace ZScripting {

class Watch final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    // Starts from the watched function's current value, without calling back.
    Watch(int32_t id, Function* watched, Function* callback);

    int32_t id() const { return mId; }
    // Calls the watched function; when its answer differs from the last one, keeps it
    // and calls the callback.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    int32_t mId;
    ZUtils::Ptr<Function> mWatched;
    ZUtils::Ptr<Function> mCallback;
    ZUtils::Ptr<Value> mLast;
    ZUtils::Ptr<Value> mCurrent;
};

class WatchList {
public:
    // The list of the process, made on first use and kept for the life of the process.
    static WatchList& instance();
    // Polls the list when it exists (the line instruction's entry).
    static void pollAny();
    // Whether the list exists and holds a watch (else a poll does nothing).
    // (Inline: the plain run asks it at every line it passes.)
    static bool anyWatched() { return sInstance && !sInstance->mWatches.empty(); }

    // A new watch, checked every `interval` seconds; its id (from 1, never reused), or
    // 0 when a function is missing or there is no broadcaster.
    int32_t add(Function* watched, Function* callback, float interval);
    // kFailure when no watch has the id.
    ZUtils::Result remove(int32_t id);
    // Advances the broadcaster by the time since the previous poll. A poll that starts
    // while one runs on the same task (from a callback's script) returns at once.
    void poll();

private:
    WatchList();

    static WatchList* sInstance; // the list of the process, once made

    std::vector<ZUtils::Ptr<Watch>> mWatches;
    ZUtils::Ptr<ZMessage::TickBroadcaster> mBroadcaster;
    ZUtils::Time mLastPoll;
    bool mBusy = false;
    int32_t mLastId = 0;
};

} // namespace ZScripting
