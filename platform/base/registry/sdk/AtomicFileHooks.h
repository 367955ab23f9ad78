// The steps that every atomic replacement of a file shares (AtomicFile.cpp).
#pragma once

#include <string>

namespace ZRegistry {

// The folder of a path: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);
// Puts the folder's entries on disk; 0 or an errno value.
int syncFolder(const std::string& folder);
// Calls the crash tests' hook, when one is set, before a file is replaced.
void runBeforeReplaceHook(const char* path);

} // namespace ZRegistry
