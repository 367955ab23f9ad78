// The conflict table of database copies: per object name, what "copydb" does with the
// object (decision) and how it settles a name already taken in the target
// (resolution). The table lives as long as the library and only grows: a name that is
// in it keeps its first entry.
//
// The resolution file holds one entry per line, "name|#|decision|#|resolution";
// empty lines, lines starting with "#" and lines without two separators are skipped,
// and a carriage return before the line feed is dropped. The file is only data.
#pragma once

#include <stdint.h>

#include <map>
#include <string>

#include "zio/Media.h"
#include "zutils/Logger.h"
#include "zutils/Result.h"

namespace ZStore {

struct CopyConflictEntry {
    int32_t decision = 0;   // ZStore::CopyListener::Decision
    int32_t resolution = 0; // ZStore::CopyListener::Resolution

    // Exact words; an unknown word keeps the value and logs a warning. Decision 3
    // is read as "nullify" or "null".
    void parseDecision(const std::string& word);
    void parseResolution(const std::string& word);
    // "" for a value outside 0..3; decision 3 is written "nullify".
    static const char* decisionName(int32_t decision);
    static const char* resolutionName(int32_t resolution);
};

// The process-wide table, ordered by name.
std::map<std::string, CopyConflictEntry>& copyConflictTable();
// Adds the entry unless the name has one; false when it had.
bool addCopyConflict(const std::string& name, const CopyConflictEntry& entry);

// Reads the file's entries into the table (kFailure when it cannot be read).
ZUtils::Result readConflictFile(ZIO::MediaObject* file, ZUtils::Logger* error);
// Writes the whole table (kFailure when it cannot be written).
ZUtils::Result writeConflictFile(ZIO::MediaObject* file, ZUtils::Logger* error);

} // namespace ZStore
