// The configuration values that the results and the log read and write.
//
// Every access of the log and of raiseError to the configuration store goes
// through these functions, so that the store is connected in this one place.
// They use the default store (the per-user registry); a value that is not set
// leaves the log on its built-in defaults (global level 3, verbosity 0, the
// standard loggers) and raiseError without a debug break.
#pragma once

#include <stdint.h>

#include <functional>

#include "zutils/Result.h"

namespace ZUtils {

class String;

namespace LogConfigValues {

// "ZSDK" / "DebugBreak": true when set and non-zero.
bool debugBreakRequested();

// "ZSDK.Log" / "Level", "Verbosity", "Logger". Each returns false when not set.
bool readGlobalLevel(uint32_t& level);
bool readGlobalVerbosity(uint32_t& verbosity);
bool readLoggerSetting(String& logger);

// "ZSDK.Log.Category.<name>": false when the entry or its "level" is not set;
// otherwise gives "level" and "verbosity" (0 when "verbosity" is not set).
bool readCategory(const char* name, uint32_t& level, uint32_t& verbosity);

// Write "level" / "verbosity" of "ZSDK.Log.Category.<name>", creating the entry;
// the store's result.
Result writeCategoryLevel(const char* name, uint32_t level);
Result writeCategoryVerbosity(const char* name, uint32_t verbosity);

// Deletes the entry "ZSDK.Log.Category.<name>" when it exists.
void removeCategory(const char* name);

// Calls `visit` with the name of every stored category entry.
void forEachStoredCategory(const std::function<void(const char* name)>& visit);

} // namespace LogConfigValues
} // namespace ZUtils
