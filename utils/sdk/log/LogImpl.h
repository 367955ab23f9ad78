// The process log and its shared state.
#pragma once

#include <stdint.h>

#include <mutex>
#include <vector>

#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/String.h"
#include "zutils/UUID.h"

namespace ZUtils {

struct LogCategoryRecord {
    String name;
    uint32_t level;
    uint32_t verbosity;
};

struct LogTraceEntry {
    TraceListener* listener; // one reference
    // Trace sections opened on this listener and not yet closed: a listener attached
    // inside a section is not told about that section's end.
    uint32_t open = 0;
};

struct LogLevelEntry {
    Logger* logger = nullptr; // one reference
    String name;
};

// The log's state, one per process, shared by every copy of the foundation
// through the shared-data library. Never freed.
struct DpfData {
    static constexpr uint32_t kLevelEntries = 5;

    // Guards every field: messages come from every task and thread. Recursive, so
    // that a thread that re-enters the log while it holds the lock cannot deadlock.
    std::recursive_mutex lock;
    // Indexed by category identifier; a removed category leaves a null entry.
    std::vector<LogCategoryRecord*> categories;
    // Index = level; levels above the last use the last entry.
    LogLevelEntry levels[kLevelEntries];
    // The distinct loggers of levels 1 to 4 (no references).
    std::vector<Logger*> loggersInUse;
    // Those of them that group their output in sections (no references).
    std::vector<SectionLogger*> sectionLoggers;
    std::vector<LogTraceEntry> traceListeners;
    uint32_t level = kLogInfo;
    uint32_t verbosity = 0;
    // A logger class named by the configuration, made once the factory manager exists.
    bool loggerPending = false;
    UUID loggerClass{};
};

class LogImpl : public Implement<Log> {
public:
    // Uses the process's shared state, making it when this is the first log.
    LogImpl();

    uint32_t getCategoryLevel(uint32_t category) override;
    uint32_t getLevel() override;
    uint32_t getCategoryVerbosity(uint32_t category) override;
    uint32_t getVerbosity() override;
    Result setCategoryLevel(uint32_t category, uint32_t level) override;
    Result setLevel(uint32_t level) override;
    Result setCategoryVerbosity(uint32_t category, uint32_t verbosity) override;
    Result setVerbosity(uint32_t verbosity) override;
    Result setLogger(uint32_t level, Logger* logger) override;
    Result setDefaultLogger(Logger* logger) override;
    Result getLogger(uint32_t level, Logger** out) override;
    uint32_t getCategory(const char* name) override;
    const char* getCategoryName(uint32_t category) override;
    Result removeCategory(uint32_t category) override;
    Result getCategories(StringCollector** out) override;
    void getLevelName(uint32_t level, String& out) override;
    void beginSection(const char* format, va_list* arguments) override;
    void endSection() override;
    void vlog(uint32_t level, uint32_t category, const char* file, uint32_t line, const char* format,
              va_list* arguments) override;
    bool isEnabled(uint32_t level, uint32_t category) override;
    bool hasSectionLoggers() override;
    bool hasTraceListeners() override;
    void traceEnter(const char* format, va_list* arguments) override;
    void traceLeave() override;
    Result addTraceListener(TraceListener* listener) override;
    Result removeTraceListener(TraceListener* listener) override;

    // Applies the configuration value "ZSDK.Log"/"Logger": "default", "stdout",
    // "windebug" or "system", "null", or the class identifier of a logger to create
    // once the factory manager exists.
    void applyLoggerSetting(const char* setting);
    // Applies the "ZSDK.Log" configuration; done once, by the first log of the process.
    void applyConfiguration();

private:
    void makeSharedState();
    void createPendingLogger();
    // Sets the logger of a level entry (null: the entry's default); lock held.
    void setEntryLogger(uint32_t entry, Logger* logger);
    // Rebuilds the lists of loggers in use; lock held.
    void rebuildLoggersInUse();
    // `field` (the level or the verbosity) of a live category; 0 for no such category.
    uint32_t categoryValue(uint32_t category, uint32_t LogCategoryRecord::*field);
    // Sets `field` (the level or the verbosity) of a live category and stores it in the
    // configuration with `write`; kFailure for no such category.
    Result setCategoryValue(uint32_t category, uint32_t LogCategoryRecord::*field, uint32_t value,
                            Result (*write)(const char* name, uint32_t value));
    // Sets `global` (the log's level or verbosity) and `field` of every category.
    Result setAllValues(uint32_t DpfData::*global, uint32_t LogCategoryRecord::*field, uint32_t value);
    // The live category record, or null; lock held.
    LogCategoryRecord* liveCategory(uint32_t category);
    // The live category of that name, or LogCategory::kUnresolved; lock held.
    uint32_t findCategory(const char* name);
    // The live category of that name, appended when new; lock held.
    uint32_t findOrAppendCategory(const char* name, uint32_t level, uint32_t verbosity, bool& appended);

    DpfData* mData;
};

} // namespace ZUtils
