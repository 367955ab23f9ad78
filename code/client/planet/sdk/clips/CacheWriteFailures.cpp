/*
 * Collects failed cache writes and replays them after a later write goes through. failed records
 * the fault and queues the writer under mLock; succeeded empties the queue and runs the writers
 * with the lock released. Logging happens outside the lock too.
 */
#include "CacheWriteFailures.h"

#include <errno.h>
#include <string.h>

#include <utility>
#include <vector>

#include "PlanetLog.h"
#include "zsys23.h"
#include "zutils/LogSite.h"

namespace HV {

CacheWriteFailures& CacheWriteFailures::instance()
{
    static CacheWriteFailures failures;
    return failures;
}

std::string CacheWriteFailures::cause(int error)
{
    switch (error) {
    case EROFS:
        return "it is read-only";
    case ENOSPC:
    case EDQUOT:
        return "no space is left on its disk";
    case EACCES:
    case EPERM:
        return "it may not be written (permission denied)";
    default: {
        char text[128] = {};
        // This form of strerror_r returns the text, which need not lie in the buffer, so the
        // returned pointer is used.
        return strerror_r(error, text, sizeof text);
    }
    }
}

void CacheWriteFailures::failed(const std::string& folder, int error, ZUtils::WorkItem* writer, uint64_t bytes)
{
    bool report = false;
    size_t kept = 0;
    {
        std::lock_guard guard(mLock);
        const double now = ZIF_ZeroBasedTime();
        // The time is stored only when a message is due, so the interval runs from the last
        // message: after one at 0 s, the same fault is silent at 59 s and told at 60 s.
        if (!mReported || folder != mReportedFolder || error != mReportedError || now - mReportedAt >= kReportSeconds) {
            report = true;
            mReported = true;
            mReportedFolder = folder;
            mReportedError = error;
            mReportedAt = now;
        }
        if (writer) {
            mKept.push_back({ZUtils::Ptr<ZUtils::WorkItem>(writer), bytes});
            mKeptBytes += bytes;
            // The newest writer stays even if it alone is over the limit. With 40 MiB kept and 30
            // MiB added, 70 exceeds 64 and the older one goes.
            while (mKept.size() > 1 && mKeptBytes > kMaxKeptBytes) {
                mKeptBytes -= mKept.front().bytes;
                mKept.pop_front();
            }
        }
        kept = mKept.size();
    }
    if (report)
        Z_LOG_ERROR(kPlanetCategory,
                    "The clip cache folder '%s' cannot be written: %s; %zu clips are kept in memory and written "
                    "once it can be",
                    folder.c_str(), cause(error).c_str(), kept);
}

void CacheWriteFailures::succeeded()
{
    std::deque<Kept> retried;
    {
        std::lock_guard guard(mLock);
        if (mRetrying || mKept.empty())
            return;
        mRetrying = true;
        // Taking the whole list lets the writers run unlocked; one that fails again enters failed,
        // which locks mLock itself and would deadlock otherwise.
        retried.swap(mKept);
        mKeptBytes = 0;
    }
    const size_t count = retried.size();
    // A writer failing again is kept again by its own failure.
    for (Kept& kept : retried)
        kept.writer->process(nullptr, nullptr);
    size_t left = 0;
    std::string folder;
    {
        std::lock_guard guard(mLock);
        mRetrying = false;
        left = mKept.size();
        folder = mReportedFolder;
    }
    Z_LOG_INFO(kPlanetCategory, "The clip cache folder '%s' can be written again: %zu of %zu kept clips written",
               folder.c_str(), count - left, count);
}

size_t CacheWriteFailures::kept()
{
    std::lock_guard guard(mLock);
    return mKept.size();
}

} // namespace HV
