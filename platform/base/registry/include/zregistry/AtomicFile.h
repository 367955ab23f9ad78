// Crash-safe file replacement: a file that holds state is never left half written.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

#define ZREGISTRY_API __attribute__((visibility("default")))

namespace ZRegistry {

// Replaces the file at `path` with `data`: the bytes go to a new temporary file in the
// same folder (created with `mode`), which is flushed to disk and then renamed over
// `path`; the folder is synced afterwards. A crash at any point leaves either the old
// file or the new one. Returns 0, or the errno value of the step that failed (the old
// file is then unchanged and the temporary file removed).
ZREGISTRY_API int writeFileAtomically(const std::string& path, std::string_view data, mode_t mode = 0600);

// Creates `folder` and any missing parents with mode 0700. Returns 0 or an errno value.
ZREGISTRY_API int makePrivateFolders(const std::string& folder);

// Crash tests only: called with the target path after the temporary file has been
// written and synced and before it replaces the target. Null removes the hook.
ZREGISTRY_API void setBeforeReplaceHook(void (*hook)(const char* path));

} // namespace ZRegistry
