#include "zutils/LogSite.h"

#include "zutils/Log.h"

namespace ZUtils {

uint32_t LogCategory::id()
{
    uint32_t id = mId.load(std::memory_order_relaxed);
    if (id == kUnresolved) {
        id = CLog::theLog()->getCategory(mName);
        mId.store(id, std::memory_order_relaxed);
    }
    return id;
}

Log* LogSite::setUp()
{
    Log* log = mLog.load(std::memory_order_acquire);
    if (log)
        return log;
    log = CLog::theLog();
    mCategory.store(log->getCategory(mCategoryName ? mCategoryName : "unknown"), std::memory_order_relaxed);
    mLog.store(log, std::memory_order_release);
    return log;
}

bool LogSite::enabled()
{
    Log* log = setUp();
    return log->isEnabled(mLevel, mCategory.load(std::memory_order_relaxed));
}

void LogSite::write(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vwrite(format, arguments);
    va_end(arguments);
}

void LogSite::vwrite(const char* format, va_list arguments)
{
    Log* log = setUp();
    // The log takes the address of a va_list object of its own.
    va_list copy;
    va_copy(copy, arguments);
    log->vlog(mLevel, mCategory.load(std::memory_order_relaxed), mFile, mLine, format, &copy);
    va_end(copy);
}

} // namespace ZUtils
