// Result codes of the object store beyond the foundation's general ones.
#pragma once

#include "zutils/Result.h"

namespace ZStore {

// Nothing found: no such database, resolver or input file.
inline constexpr ZUtils::Result kNothingFound = ZUtils::resultCode(0x80040001);
// Stored data that cannot be read back (a malformed volume, a count beyond reason).
inline constexpr ZUtils::Result kMalformedData = ZUtils::resultCode(0x80040004);
// No such object (or cross-database reference).
inline constexpr ZUtils::Result kNoSuchObject = ZUtils::resultCode(0x80040F02);
// The object id is in use already.
inline constexpr ZUtils::Result kObjectIdInUse = ZUtils::resultCode(0x80040F03);
// A database with the same id is open already.
inline constexpr ZUtils::Result kDatabaseAlreadyOpen = ZUtils::resultCode(0x80040F04);

} // namespace ZStore
