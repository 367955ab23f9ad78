// File-system paths of the file scheme.
#pragma once

#include "zutils/String.h"

namespace ZIO {

// The path as it exists on disk. Stored data name files as a case-insensitive file
// system would, so where a component of the path does not exist as written, an entry
// of its folder that differs only in the case of A to Z takes its place; from the
// first component found neither way on, the rest is kept as written.
ZUtils::String findExistingPath(const ZUtils::String& path);

// Makes the missing folders that a file path lies in (the text before its last "/").
void makeFolders(const ZUtils::String& path);

} // namespace ZIO
