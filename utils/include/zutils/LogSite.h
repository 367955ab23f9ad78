// Logging from any library: categories, levels and logging sites.
//
// A message is written through a logging site, one static record per statement,
// set up on first use with its level, category name, source file and line. Each
// time the statement runs, the site asks the log whether its level is enabled for
// its category; only then are the arguments evaluated and the text formatted:
//
//     Z_LOG_WARNING("io", "Failed to open %s", name.utf8());
//     Z_LOG_ERROR(nullptr, "...");          // no category: logged under "unknown"
//     Z_LOG(6, "scene", "node %u", index);   // finer debug levels: debug[2]
//
// Errors are raised, not just logged (see Result.h); raiseError takes a category
// identifier, which a LogCategory handle gives:
//
//     static ZUtils::LogCategory sIo("io");
//     return ZUtils::raiseError(ZUtils::kFailure, "Stream closed", sIo.id());
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include <atomic>

namespace ZUtils {

class Log;

// Log levels. Levels above kLogDebug are finer debug output, named debug[level - 4].
inline constexpr uint32_t kLogError = 1;
inline constexpr uint32_t kLogWarning = 2;
inline constexpr uint32_t kLogInfo = 3;
inline constexpr uint32_t kLogDebug = 4;

// A named category with its identifier, asked of the log on first use and cached.
class LogCategory {
public:
    static constexpr uint32_t kUnresolved = 0xFFFFFFFFu;

    explicit constexpr LogCategory(const char* name) : mName(name) {}
    LogCategory(const LogCategory&) = delete;
    LogCategory& operator=(const LogCategory&) = delete;

    // The category's identifier in the process log (created there when new).
    uint32_t id();
    const char* name() const { return mName; }

private:
    const char* mName;
    std::atomic<uint32_t> mId{kUnresolved};
};

// The record of one logging statement. Use it through the Z_LOG macros, which make
// one constant-initialised static site per statement.
class LogSite {
public:
    constexpr LogSite(uint32_t level, const char* category, const char* file, uint32_t line)
        : mLevel(level), mCategoryName(category), mFile(file), mLine(line)
    {}
    LogSite(const LogSite&) = delete;
    LogSite& operator=(const LogSite&) = delete;

    // Whether the log would write a message of this site's level and category.
    bool enabled();
    // Hands the message to the log (call after enabled() answered true).
    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void vwrite(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

private:
    // The log, with the category identifier asked of it on first use.
    Log* setUp();

    uint32_t mLevel;
    const char* mCategoryName;
    const char* mFile;
    uint32_t mLine;
    std::atomic<Log*> mLog{nullptr};
    std::atomic<uint32_t> mCategory{LogCategory::kUnresolved};
};

} // namespace ZUtils

// Logs a printf-style message at a level in a category (a name, or nullptr for
// "unknown"). The arguments are evaluated only when the level is enabled.
#define Z_LOG(level, category, ...)                                                                                    \
    do {                                                                                                               \
        static constinit ::ZUtils::LogSite zLogSite_{(level), (category), __FILE__, __LINE__};                         \
        if (zLogSite_.enabled())                                                                                       \
            zLogSite_.write(__VA_ARGS__);                                                                              \
    } while (0)

#define Z_LOG_ERROR(category, ...) Z_LOG(::ZUtils::kLogError, category, __VA_ARGS__)
#define Z_LOG_WARNING(category, ...) Z_LOG(::ZUtils::kLogWarning, category, __VA_ARGS__)
#define Z_LOG_INFO(category, ...) Z_LOG(::ZUtils::kLogInfo, category, __VA_ARGS__)
#define Z_LOG_DEBUG(category, ...) Z_LOG(::ZUtils::kLogDebug, category, __VA_ARGS__)
