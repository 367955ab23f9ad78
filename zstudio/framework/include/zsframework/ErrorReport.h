// Reporting an editor's errors to the process log: an error location names the log
// (the process log when none is given), the source file, the line and the level
// (ZUtils::kLogWarning for a warning); reportError writes a printf-style message
// there under a category, normally studioLogCategory() ("zstudio").
//
//     ZStudio::reportError(ZStudio::ErrorLocation(nullptr, "zstudio/scene/sdk/stdobj_node", __LINE__,
//                                                 ZUtils::kLogWarning),
//                          ZStudio::studioLogCategory(), "Couldn't set value %u", code);
#pragma once

#include <stdint.h>

#include "zutils/Log.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZStudio {

class ErrorLocation {
public:
    // `log` null: the process log made by class id.
    ErrorLocation(ZUtils::Log* log, const char* file, uint32_t line, uint32_t level);

    ZUtils::Log* log() const { return mLog.get(); }
    const char* file() const { return mFile; }
    uint32_t line() const { return mLine; }
    uint32_t level() const { return mLevel; }

private:
    ZUtils::Ptr<ZUtils::Log> mLog;
    const char* mFile;
    uint32_t mLine;
    uint32_t mLevel;
};

// The editors' log category, "zstudio", asked of the process log once.
uint32_t studioLogCategory();

// kFailure when the location has no log, else kSuccess once the message is written
// (or left out by the log's level).
ZUtils::Result reportError(const ErrorLocation& location, uint32_t category, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace ZStudio
