// The clip cache's folder that cannot be written (read-only, or its disk full): told
// with the folder and the cause once, and again at most once a minute (or when the
// folder or the cause changes), not once per clip. The writers that failed are kept,
// with their clips in memory (up to kMaxKeptBytes; past that the oldest are dropped,
// which costs only a download), and run again once a write into the cache succeeds:
// the clips are written once there is room again. Shared by every writer of the
// process, on whatever thread it runs.
#pragma once

#include <stdint.h>

#include <deque>
#include <mutex>
#include <string>

#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace HV {

class CacheWriteFailures {
public:
    static constexpr double kReportSeconds = 60.0;
    static constexpr uint64_t kMaxKeptBytes = uint64_t(64) << 20;

    static CacheWriteFailures& instance();

    // A write of `bytes` into `folder` failed with the system error `error`: told
    // when due, and `writer` kept to be run again.
    void failed(const std::string& folder, int error, ZUtils::WorkItem* writer, uint64_t bytes);
    // A write into the cache succeeded: the kept writers run again (those failing
    // again are kept again).
    void succeeded();
    // The writers kept.
    size_t kept();
    // The cause as the message names it ("it is read-only", "no space is left on its
    // disk", ...).
    static std::string cause(int error);

private:
    struct Kept {
        ZUtils::Ptr<ZUtils::WorkItem> writer;
        uint64_t bytes = 0;
    };

    std::mutex mLock;
    std::deque<Kept> mKept;
    uint64_t mKeptBytes = 0;
    std::string mReportedFolder;
    int mReportedError = 0;
    double mReportedAt = 0.0;
    bool mReported = false;
    // Set while the kept writers run again, so that their own successes do not start
    // another round.
    bool mRetrying = false;
};

} // namespace HV
