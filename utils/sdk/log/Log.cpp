// What is where: the process log made once and its shared state; the configuration
// and the logger setting; category levels and verbosity; the loggers of each level;
// categories by name; sections; writing one message; trace listeners and their
// sections.
#include <string.h>

#include <algorithm>

#include "LogConfigValues.h"
#include "LogImpl.h"
#include "StandardLoggerImpls.h"
#include "zregistry/Registry.h"
#include "zsys23.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutilsdata23.h"

namespace ZUtils {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr uint32_t kLastEntry = DpfData::kLevelEntries - 1;

uint32_t entryOf(uint32_t level)
{
    return std::min(level, kLastEntry);
}

Logger* defaultLoggerOf(uint32_t entry)
{
    return entry == kLogError ? defaultErrorLogger() : defaultOutputLogger();
}

} // namespace

Log* CLog::theLog()
{
    static std::atomic<Log*> instance{nullptr};
    if (Log* log = instance.load(std::memory_order_acquire))
        return log;
    static std::recursive_mutex creation;
    Guard guard(creation);
    if (Log* log = instance.load(std::memory_order_relaxed))
        return log;
    const bool firstInProcess = dpfData() == nullptr;
    LogImpl* log = new (CAllocator::theAllocator()) LogImpl;
    // Published before the configuration is read, so that code reached from there
    // finds the log instead of making a second one.
    instance.store(log, std::memory_order_release);
    if (firstInProcess)
        log->applyConfiguration();
    return log;
}

LogImpl::LogImpl() : mData(dpfData())
{
    if (!mData)
        makeSharedState();
}

void LogImpl::makeSharedState()
{
    DpfData* data = new DpfData; // never freed: every copy of the foundation shares it
    const char* const names[DpfData::kLevelEntries] = {"", "error", "warning", "info", "debug"};
    for (uint32_t entry = 0; entry < DpfData::kLevelEntries; ++entry) {
        data->levels[entry].name = names[entry];
        if (entry != 0) {
            data->levels[entry].logger = defaultLoggerOf(entry);
            data->levels[entry].logger->addRef();
        }
    }
    mData = data;
    rebuildLoggersInUse();
    setDpfData(data);
}

void LogImpl::applyConfiguration()
{
    uint32_t value;
    if (LogConfigValues::readGlobalLevel(value))
        setLevel(value);
    if (LogConfigValues::readGlobalVerbosity(value))
        setVerbosity(value);
    String logger;
    if (LogConfigValues::readLoggerSetting(logger))
        applyLoggerSetting(logger.utf8());
}

void LogImpl::applyLoggerSetting(const char* setting)
{
    Logger* logger = nullptr;
    if (strcmp(setting, "default") == 0)
        return;
    if (strcmp(setting, "stdout") == 0)
        logger = newLogger<StdOutLoggerImpl>();
    else if (strcmp(setting, "windebug") == 0 || strcmp(setting, "system") == 0)
        logger = newLogger<SystemLoggerImpl>();
    else if (strcmp(setting, "null") == 0)
        logger = newLogger<NullLoggerImpl>();
    if (logger) {
        setDefaultLogger(logger);
        logger->release();
        return;
    }
    UUID loggerClass;
    if (failed(loggerClass.decode(setting)))
        return;
    Guard guard(mData->lock);
    mData->loggerClass = loggerClass;
    mData->loggerPending = true;
}

void LogImpl::createPendingLogger()
{
    UUID loggerClass;
    {
        Guard guard(mData->lock);
        if (!mData->loggerPending || !factManData())
            return;
        loggerClass = mData->loggerClass;
        mData->loggerPending = false;
    }
    Ptr<Logger> logger;
    {
        ErrorSuppression unknownClass(kClassNotAvailable);
        logger.create(loggerClass);
    }
    if (logger)
        setDefaultLogger(logger.get());
}

LogCategoryRecord* LogImpl::liveCategory(uint32_t category)
{
    return category < mData->categories.size() ? mData->categories[category] : nullptr;
}

uint32_t LogImpl::categoryValue(uint32_t category, uint32_t LogCategoryRecord::*field)
{
    Guard guard(mData->lock);
    LogCategoryRecord* record = liveCategory(category);
    return record ? record->*field : 0;
}

uint32_t LogImpl::getCategoryLevel(uint32_t category)
{
    return categoryValue(category, &LogCategoryRecord::level);
}

uint32_t LogImpl::getLevel()
{
    Guard guard(mData->lock);
    return mData->level;
}

uint32_t LogImpl::getCategoryVerbosity(uint32_t category)
{
    return categoryValue(category, &LogCategoryRecord::verbosity);
}

uint32_t LogImpl::getVerbosity()
{
    Guard guard(mData->lock);
    return mData->verbosity;
}

Result LogImpl::setCategoryValue(uint32_t category, uint32_t LogCategoryRecord::*field, uint32_t value,
                                 Result (*write)(const char* name, uint32_t value))
{
    String name;
    {
        Guard guard(mData->lock);
        LogCategoryRecord* record = liveCategory(category);
        if (!record)
            return kFailure;
        record->*field = value;
        name = record->name;
    }
    return write(name.utf8(), value);
}

Result LogImpl::setAllValues(uint32_t DpfData::*global, uint32_t LogCategoryRecord::*field, uint32_t value)
{
    Guard guard(mData->lock);
    mData->*global = value;
    for (LogCategoryRecord* record : mData->categories)
        if (record)
            record->*field = value;
    return kSuccess;
}

Result LogImpl::setCategoryLevel(uint32_t category, uint32_t level)
{
    return setCategoryValue(category, &LogCategoryRecord::level, level, LogConfigValues::writeCategoryLevel);
}

Result LogImpl::setLevel(uint32_t level)
{
    return setAllValues(&DpfData::level, &LogCategoryRecord::level, level);
}

Result LogImpl::setCategoryVerbosity(uint32_t category, uint32_t verbosity)
{
    return setCategoryValue(category, &LogCategoryRecord::verbosity, verbosity,
                            LogConfigValues::writeCategoryVerbosity);
}

Result LogImpl::setVerbosity(uint32_t verbosity)
{
    return setAllValues(&DpfData::verbosity, &LogCategoryRecord::verbosity, verbosity);
}

void LogImpl::setEntryLogger(uint32_t entry, Logger* logger)
{
    if (!logger)
        logger = defaultLoggerOf(entry);
    logger->addRef();
    Logger* old = mData->levels[entry].logger;
    mData->levels[entry].logger = logger;
    if (old)
        old->release();
}

void LogImpl::rebuildLoggersInUse()
{
    mData->loggersInUse.clear();
    mData->sectionLoggers.clear();
    for (uint32_t entry = 1; entry < DpfData::kLevelEntries; ++entry) {
        Logger* logger = mData->levels[entry].logger;
        if (logger &&
            std::find(mData->loggersInUse.begin(), mData->loggersInUse.end(), logger) == mData->loggersInUse.end())
            mData->loggersInUse.push_back(logger);
    }
    for (Logger* logger : mData->loggersInUse) {
        SectionLogger* sections = nullptr;
        if (succeeded(logger->queryInterface(SectionLogger::kIID, reinterpret_cast<void**>(&sections)))) {
            mData->sectionLoggers.push_back(sections);
            sections->release(); // kept without a reference, like the loggers in use
        }
    }
}

Result LogImpl::setLogger(uint32_t level, Logger* logger)
{
    if (level == 0)
        return kFailure;
    createPendingLogger();
    Guard guard(mData->lock);
    setEntryLogger(entryOf(level), logger);
    rebuildLoggersInUse();
    return kSuccess;
}

Result LogImpl::setDefaultLogger(Logger* logger)
{
    Guard guard(mData->lock);
    for (uint32_t entry = 1; entry < DpfData::kLevelEntries; ++entry)
        setEntryLogger(entry, logger);
    mData->loggerPending = false;
    rebuildLoggersInUse();
    return kSuccess;
}

Result LogImpl::getLogger(uint32_t level, Logger** out)
{
    createPendingLogger();
    Guard guard(mData->lock);
    Logger* logger = mData->levels[entryOf(level)].logger;
    *out = logger;
    if (!logger)
        return kFailure;
    logger->addRef();
    return kSuccess;
}

uint32_t LogImpl::findCategory(const char* name)
{
    for (uint32_t id = 0; id < mData->categories.size(); ++id) {
        LogCategoryRecord* record = mData->categories[id];
        if (record && record->name == name)
            return id;
    }
    return LogCategory::kUnresolved;
}

uint32_t LogImpl::findOrAppendCategory(const char* name, uint32_t level, uint32_t verbosity, bool& appended)
{
    uint32_t id = findCategory(name);
    appended = id == LogCategory::kUnresolved;
    if (appended) {
        id = static_cast<uint32_t>(mData->categories.size());
        mData->categories.push_back(new LogCategoryRecord{String(name), level, verbosity});
    }
    return id;
}

uint32_t LogImpl::getCategory(const char* name)
{
    if (!name)
        name = "";
    {
        Guard guard(mData->lock);
        const uint32_t id = findCategory(name);
        if (id != LogCategory::kUnresolved)
            return id;
    }
    bool appended;
    uint32_t level;
    uint32_t verbosity;
    if (LogConfigValues::readCategory(name, level, verbosity)) {
        Guard guard(mData->lock);
        return findOrAppendCategory(name, level, verbosity, appended);
    }
    uint32_t id;
    {
        Guard guard(mData->lock);
        level = mData->level;
        verbosity = mData->verbosity;
        id = findOrAppendCategory(name, level, verbosity, appended);
    }
    // A category new to the configuration gets its entry there, with both values in one
    // write of the registry file.
    if (appended) {
        ZRegistry::Batch batch;
        setCategoryLevel(id, level);
        setCategoryVerbosity(id, verbosity);
    }
    return id;
}

const char* LogImpl::getCategoryName(uint32_t category)
{
    Guard guard(mData->lock);
    LogCategoryRecord* record = liveCategory(category);
    return record ? record->name.utf8() : nullptr;
}

Result LogImpl::removeCategory(uint32_t category)
{
    LogCategoryRecord* record;
    {
        Guard guard(mData->lock);
        record = liveCategory(category);
        if (!record)
            return kFailure;
        mData->categories[category] = nullptr;
    }
    LogConfigValues::removeCategory(record->name.utf8());
    delete record;
    return kSuccess;
}

Result LogImpl::getCategories(StringCollector** out)
{
    CStringCollector names;
    if (!names) {
        *out = nullptr;
        return kFailure;
    }
    LogConfigValues::forEachStoredCategory([&](const char* name) { names->add(1, &name); });
    *out = names.detach();
    return kSuccess;
}

void LogImpl::getLevelName(uint32_t level, String& out)
{
    out = String();
    if (level >= kLogDebug) {
        out.printf("debug[%u]", level - kLogDebug);
        return;
    }
    Guard guard(mData->lock);
    out = mData->levels[level].name;
}

void LogImpl::beginSection(const char* format, va_list* arguments)
{
    std::vector<Ptr<SectionLogger>> sectionLoggers;
    {
        Guard guard(mData->lock);
        sectionLoggers.assign(mData->sectionLoggers.begin(), mData->sectionLoggers.end());
    }
    // Each logger consumes its own copy of the arguments.
    for (const Ptr<SectionLogger>& logger : sectionLoggers) {
        va_list copy;
        va_copy(copy, *arguments);
        logger->beginSection(format, &copy);
        va_end(copy);
    }
}

void LogImpl::endSection()
{
    std::vector<Ptr<SectionLogger>> sectionLoggers;
    {
        Guard guard(mData->lock);
        sectionLoggers.assign(mData->sectionLoggers.begin(), mData->sectionLoggers.end());
    }
    for (const Ptr<SectionLogger>& logger : sectionLoggers)
        logger->endSection();
}

void LogImpl::vlog(uint32_t level, uint32_t category, const char* file, uint32_t line, const char* format,
                   va_list* arguments)
{
    uint32_t verbosity;
    String categoryName;
    {
        Guard guard(mData->lock);
        LogCategoryRecord* record = liveCategory(category);
        if (!record || level > record->level)
            return;
        verbosity = std::max(mData->verbosity, record->verbosity);
        categoryName = record->name;
    }
    createPendingLogger();
    Ptr<Logger> logger;
    {
        Guard guard(mData->lock);
        logger = mData->levels[entryOf(level)].logger;
    }
    if (!logger)
        return;

    if (!file)
        file = "";
    String text;
    if (verbosity == 1)
        text.printf("%s:%u|", file, line);
    else if (verbosity == 2)
        text.printf("%s:%u|%lf|%ld|%ld|", file, line, ZIF_ZeroBasedTime(), static_cast<long>(ZIF_CurrentTaskId()),
                    static_cast<long>(ZIF_CurrentTaskIdCoop()));
    text.vprintf(format, *arguments);

    if (logger->logMessage(this, level, category, text.utf8()) == kNotImplemented) {
        String levelName;
        getLevelName(level, levelName);
        String formatted;
        formatted.printf("%s | %s | %s", levelName.utf8(), categoryName.utf8(), text.utf8());
        logger->write(formatted.utf8());
    }
}

bool LogImpl::isEnabled(uint32_t level, uint32_t category)
{
    {
        Guard guard(mData->lock);
        LogCategoryRecord* record = liveCategory(category);
        if (!record || level > record->level)
            return false;
    }
    createPendingLogger();
    Guard guard(mData->lock);
    return mData->levels[entryOf(level)].logger != nullptr;
}

bool LogImpl::hasSectionLoggers()
{
    Guard guard(mData->lock);
    return !mData->sectionLoggers.empty();
}

bool LogImpl::hasTraceListeners()
{
    Guard guard(mData->lock);
    return !mData->traceListeners.empty();
}

void LogImpl::traceEnter(const char* format, va_list* arguments)
{
    std::vector<Ptr<TraceListener>> listeners;
    {
        Guard guard(mData->lock);
        for (LogTraceEntry& entry : mData->traceListeners) {
            ++entry.open;
            listeners.emplace_back(entry.listener);
        }
    }
    if (listeners.empty())
        return;
    va_list copy;
    va_copy(copy, *arguments);
    String text;
    text.vprintf(format, copy);
    va_end(copy);
    for (const Ptr<TraceListener>& listener : listeners)
        listener->enter(text.utf8());
}

void LogImpl::traceLeave()
{
    std::vector<Ptr<TraceListener>> listeners;
    {
        Guard guard(mData->lock);
        for (LogTraceEntry& entry : mData->traceListeners) {
            if (entry.open == 0)
                continue;
            --entry.open;
            listeners.emplace_back(entry.listener);
        }
    }
    for (const Ptr<TraceListener>& listener : listeners)
        listener->leave();
}

Result LogImpl::addTraceListener(TraceListener* listener)
{
    if (!listener)
        return kFailure;
    Guard guard(mData->lock);
    for (const LogTraceEntry& entry : mData->traceListeners)
        if (entry.listener == listener)
            return kSuccess;
    listener->addRef();
    mData->traceListeners.push_back({listener});
    return kSuccess;
}

Result LogImpl::removeTraceListener(TraceListener* listener)
{
    TraceListener* removed = nullptr;
    {
        Guard guard(mData->lock);
        auto found = std::find_if(mData->traceListeners.begin(), mData->traceListeners.end(),
                                  [listener](const LogTraceEntry& entry) { return entry.listener == listener; });
        if (found == mData->traceListeners.end())
            return kFailure;
        removed = found->listener;
        mData->traceListeners.erase(found);
    }
    removed->release();
    return kSuccess;
}

} // namespace ZUtils
