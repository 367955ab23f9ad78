// The process-wide error record, shared by every copy of the foundation in the
// process through the shared-data library.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "zutils/Result.h"

namespace ZUtils {

struct ResultData {
    // Guards every field: raising may happen on any operating-system thread.
    std::mutex lock;
    // Cooperative task identifier -> its last error. Entries are never removed.
    std::map<int, Result> lastErrors;
    // Suppressed codes; a code occurs once per suppression.
    std::vector<Result> suppressed;
    // Registered texts (the pointers are kept, not copied).
    std::map<Result, const char*> texts;
    // Not owned; duplicates allowed.
    std::vector<ResultListener*> listeners;
    // "ZSDK"/"DebugBreak", read on the first logged raise of the process. While it
    // is being read, raises (for example by the configuration store) do not break.
    enum class Setting { Unread, Reading, Read } debugBreakSetting = Setting::Unread;
    bool debugBreak = false;
};

// The shared record, created and published on first use.
ResultData& theResultData();

} // namespace ZUtils
