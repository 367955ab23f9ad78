// The outputs of the log.
//
// A logger receives every message of the levels it serves (Log::setLogger). The
// foundation's loggers are in StandardLoggers.h; other libraries add their own (a
// log file, an export log) by implementing Logger:
//
//     class MyLogger : public ZUtils::Implement<ZUtils::Logger> {
//         ZUtils::Result write(const char* text) override;
//         ZUtils::Result logMessage(ZUtils::Log*, uint32_t, uint32_t, const char*) override
//         {
//             return ZUtils::kNotImplemented; // let the log format the line
//         }
//     };
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZUtils {

class Log;

class Logger : public Unknown {
public:
    Z_INTERFACE(Logger, Unknown, "{34723BBA-3DB2-11DB-8F00-000FEAE922AD}");

    // Writes already formatted UTF-8 text as it is.
    virtual Result write(const char* text) = 0;
    // Writes one message of the log: `text` is the message with its source prefix.
    // The level and category names come from the log (Log::getLevelName,
    // Log::getCategoryName). Returning kNotImplemented asks the log to format the
    // line "<level> | <category> | <text>" itself and hand it to write.
    virtual Result logMessage(Log* log, uint32_t level, uint32_t category, const char* text) = 0;
};

// An optional second interface of a logger that groups its output in nested sections.
class SectionLogger : public Unknown {
public:
    Z_INTERFACE(SectionLogger, Unknown, "{E333FEAA-2E2B-11DD-8658-001BFC65C205}");

    // Opens a section titled by the printf-style formatted text.
    virtual void beginSection(const char* format, va_list* arguments) = 0;
    // Closes the innermost section.
    virtual void endSection() = 0;
};

// Follows the calls that announce themselves to the process log (Log::traceEnter and
// Log::traceLeave): a call profiler, a tree of what a tool did. Sections nest; every
// enter is followed by its leave once the call returns, on every path.
class TraceListener : public Unknown {
public:
    Z_INTERFACE(TraceListener, Unknown, "{C9074DD2-D2A3-4259-949D-C9A19725A4E9}");

    // A call begins; `text` names it (formatted by the log).
    virtual void enter(const char* text) = 0;
    // The innermost call that entered ends.
    virtual void leave() = 0;
};

} // namespace ZUtils
