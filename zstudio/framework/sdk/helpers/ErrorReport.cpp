/*
 * Sends printf-style messages to a log with their place and level; an ErrorLocation made without a
 * log takes the default one, and reportError fails when there is still none.
 */
#include "zsframework/ErrorReport.h"

#include <stdarg.h>

#include "zutils/LogSite.h"

namespace ZStudio {

ErrorLocation::ErrorLocation(ZUtils::Log* log, const char* file, uint32_t line, uint32_t level)
    : mLog(log), mFile(file), mLine(line), mLevel(level)
{
    if (!mLog)
        mLog = ZUtils::CLog();
}

uint32_t studioLogCategory()
{
    // Made on the first call; later calls use the same object.
    static ZUtils::LogCategory sStudio("zstudio");
    return sStudio.id();
}

ZUtils::Result reportError(const ErrorLocation& location, uint32_t category, const char* format, ...)
{
    if (!location.log())
        return ZUtils::kFailure;
    va_list arguments;
    va_start(arguments, format);
    location.log()->vlog(location.level(), category, location.file(), location.line(), format, &arguments);
    va_end(arguments);
    return ZUtils::kSuccess;
}

} // namespace ZStudio
