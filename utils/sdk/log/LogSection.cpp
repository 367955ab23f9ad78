#include "zutils/LogSection.h"

#include "zutils/Log.h"

namespace ZUtils {

bool beginLogSectionV(const char* format, va_list arguments)
{
    Log* log = CLog::theLog();
    if (!log || !log->hasSectionLoggers())
        return false;
    va_list copy;
    va_copy(copy, arguments);
    log->beginSection(format, &copy);
    va_end(copy);
    return true;
}

bool beginLogSection(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool opened = beginLogSectionV(format, arguments);
    va_end(arguments);
    return opened;
}

void endLogSection()
{
    if (Log* log = CLog::theLog())
        log->endSection();
}

LogSection::LogSection(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    mOpen = beginLogSectionV(format, arguments);
    va_end(arguments);
}

LogSection::~LogSection()
{
    if (mOpen)
        endLogSection();
}

namespace {

bool openTraceV(const char* format, va_list arguments)
{
    Log* log = CLog::theLog();
    if (!log || !log->hasTraceListeners())
        return false;
    va_list copy;
    va_copy(copy, arguments);
    log->traceEnter(format, &copy);
    va_end(copy);
    return true;
}

} // namespace

bool isTracing()
{
    Log* log = CLog::theLog();
    return log && log->hasTraceListeners();
}

TraceSection::TraceSection(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    mOpen = openTraceV(format, arguments);
    va_end(arguments);
}

bool TraceSection::open(const char* format, ...)
{
    if (mOpen)
        return true;
    va_list arguments;
    va_start(arguments, format);
    mOpen = openTraceV(format, arguments);
    va_end(arguments);
    return mOpen;
}

TraceSection::~TraceSection()
{
    if (mOpen)
        CLog::theLog()->traceLeave();
}

} // namespace ZUtils
