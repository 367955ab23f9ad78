// The process log: categories, levels, verbosity and the loggers of each level.
//
// Libraries log through logging sites (LogSite.h), not through this interface
// directly. The interface serves tools that inspect or change the log's settings,
// and loggers, which ask it for the names of levels and categories.
//
// Levels: 1 error, 2 warning, 3 info (the initial global level), 4 and above debug,
// named "debug[<level - 4>]". A message is written when its level is at most its
// category's level; level 0 is never written. Categories are small numbers standing
// for names ("io", "scene"); a new category takes the global level and verbosity.
// Verbosity 1 puts "<file>:<line>|" in front of every message, verbosity 2
// "<file>:<line>|<seconds>|<thread>|<task>|".
//
// Errors go to standard error, the other levels to standard output (to the system
// log when the process has no such stream), unless a logger is set.
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include "zutils/LogSite.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

class String;
class StringCollector;

class Log : public Unknown {
public:
    Z_INTERFACE(Log, Unknown, "{2CED7F2E-3F44-11DB-8C45-000D93B8A9CC}");

    // The category's level; 0 when the identifier names no live category.
    virtual uint32_t getCategoryLevel(uint32_t category) = 0;
    // The global level.
    virtual uint32_t getLevel() = 0;
    // The category's verbosity; 0 when the identifier names no live category.
    virtual uint32_t getCategoryVerbosity(uint32_t category) = 0;
    virtual uint32_t getVerbosity() = 0;
    // Sets the category's level and stores it in the configuration; kFailure when
    // the identifier names no live category, otherwise the configuration's result.
    virtual Result setCategoryLevel(uint32_t category, uint32_t level) = 0;
    // Sets the global level and that of every existing category (not stored).
    virtual Result setLevel(uint32_t level) = 0;
    virtual Result setCategoryVerbosity(uint32_t category, uint32_t verbosity) = 0;
    virtual Result setVerbosity(uint32_t verbosity) = 0;
    // Makes the logger the output of a level (levels above 4 share the logger of
    // level 4); null restores the default logger of that level. kFailure for level 0,
    // which is never written.
    virtual Result setLogger(uint32_t level, Logger* logger) = 0;
    // Makes the logger the output of every level; null restores the defaults.
    virtual Result setDefaultLogger(Logger* logger) = 0;
    // The level's logger with a reference for the caller; kFailure when it has none.
    virtual Result getLogger(uint32_t level, Logger** out) = 0;
    // The identifier of the named category, created when new (never fails).
    virtual uint32_t getCategory(const char* name) = 0;
    // The category's name; null when the identifier names no live category. The
    // text stays valid until the category is removed.
    virtual const char* getCategoryName(uint32_t category) = 0;
    // Removes the category and its configuration entry; its identifier is not
    // reused. kFailure when the identifier names no live category.
    virtual Result removeCategory(uint32_t category) = 0;
    // A new string collector, with a reference for the caller, holding the names of
    // the categories stored in the configuration.
    virtual Result getCategories(StringCollector** out) = 0;
    // Replaces `out` with the level's name: "", "error", "warning", "info", then
    // "debug[0]", "debug[1]" ...
    virtual void getLevelName(uint32_t level, String& out) = 0;
    // Open and close a section in every logger that groups its output in sections.
    virtual void beginSection(const char* format, va_list* arguments) = 0;
    virtual void endSection() = 0;
    // Writes one message; `arguments` belong to `format`.
    virtual void vlog(uint32_t level, uint32_t category, const char* file, uint32_t line, const char* format,
                      va_list* arguments) = 0;
    // Whether a message of that level and category would be written.
    virtual bool isEnabled(uint32_t level, uint32_t category) = 0;
    // Whether any logger in use groups its output in sections.
    virtual bool hasSectionLoggers() = 0;
    // Whether a trace listener is attached; callers format nothing when none is.
    virtual bool hasTraceListeners() = 0;
    // Formats the printf-style text once and hands it to every attached trace listener.
    virtual void traceEnter(const char* format, va_list* arguments) = 0;
    // Closes the innermost trace section on every listener that saw it open.
    virtual void traceLeave() = 0;
    // Attaches a trace listener (held with a reference); attaching it twice has no
    // further effect. kFailure for null.
    virtual Result addTraceListener(TraceListener* listener) = 0;
    // Detaches the listener; kFailure when it is not attached.
    virtual Result removeTraceListener(TraceListener* listener) = 0;
};

// A handle on the process log, made through the factory manager like any component;
// inside the foundation and in logging sites the log is reached with theLog().
class CLog : public Ptr<Log> {
public:
    static constexpr UUID kCLSID = UUID::literal("{2D831560-3F45-11DB-8C45-000D93B8A9CC}");
    CLog() : Ptr(kCLSID) {}

    // The process log (no reference added; it lives as long as the process).
    static Log* theLog();
};

} // namespace ZUtils
