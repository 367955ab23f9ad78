// Stores an in-memory chunk clip as a file of the local clip cache, under exactly the
// name the clip loader looks it up by. A work item: the loader queues one after each
// download; the file updater runs one at once into the temporary folder.
//
// The bytes go to an unnamed file in the target's folder, which gets the target's name
// only when every byte is written (to one beside it renamed over the target where the
// file system has no unnamed files, and when a file is there already): an interrupted
// or failed write never leaves a file that a later lookup takes as the cached clip,
// and a new clip adds one entry to the folder and nothing else. A file already there
// with the clip's very bytes (another copy of the program fetched the clip as well) is
// left as it is. A folder that cannot be written is told once, not per clip, and the
// writer kept to run again once the cache can be written (CacheWriteFailures).
#pragma once

#include <stdint.h>

#include <string>

#include "zstore/Clip.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace HV {

class ClipWriterImpl : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    // `name` is a clip name of the cache; with `temporary` the file goes to the
    // temporary folder. `target`, when given, is the cache's local path of the name
    // (LRUCacheImpl::localPath), which the writer then need not work out again.
    ClipWriterImpl(ZStore::Clip* clip, std::string name, bool temporary = false, std::string target = {});

    // Writes the clip (the arguments are not used; both may be null): 0, or the
    // failure of the step that failed, with the target left as it was.
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    // A cancelled writer that still runs writes the clip.
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

private:
    // The clip's bytes into the open file, counted: 0 or the failure.
    ZUtils::Result writeBytes(int handle, uint64_t& total) const;
    // Through an unnamed file: kNotImplemented, with nothing written, where none can
    // be made or named.
    ZUtils::Result writeUnnamed(const std::string& target, uint64_t& total) const;
    // Through a part file beside the target.
    ZUtils::Result writeNamed(const std::string& target, uint64_t& total) const;
    void noteReplacing() const;
    // Whether the file at `path` holds exactly the clip's bytes.
    bool holdsSameBytes(const std::string& path) const;

    ZUtils::Ptr<ZStore::Clip> mClip;
    std::string mName;
    bool mTemporary;
    std::string mTarget;
    // The system error of the step that failed, 0 when none was seen.
    mutable int mError = 0;
};

} // namespace HV
