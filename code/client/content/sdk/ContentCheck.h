// What a downloaded content file must be before it enters the data folder: no longer
// than kMaxContentBytes, and an info-node description (".yaml") must read as one. A
// server's error page answered with status 200 never replaces a good local copy, and
// never stays in the data folder to fail every later run.
#pragma once

#include <stdint.h>

#include <string>

#include "zutils/Result.h"

namespace HV {

inline constexpr uint64_t kMaxContentBytes = uint64_t(64) << 20;

// A description that is no YAML document, or one that breaks the description's rules.
inline constexpr ZUtils::Result kContentNoDocument = ZUtils::resultCode(0x80041612);
inline constexpr ZUtils::Result kContentParseFailed = ZUtils::resultCode(0x80041613);

// Whether the file's bytes are kept in memory for checkContent (descriptions only).
bool contentNeedsReadBack(const std::string& name);

// 0 when the downloaded bytes of `name` read as what the name says they are; else
// kContentCopy (too long), kContentNoDocument or kContentParseFailed.
ZUtils::Result checkContent(const std::string& name, const std::string& bytes);

} // namespace HV
