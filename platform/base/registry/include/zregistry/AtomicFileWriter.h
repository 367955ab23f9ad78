// A file replaced whole by bytes written as they come: they go to a temporary file in
// the same folder, which commit() flushes to disk and renames over the file. Until the
// commit the old file stays as it was; a writer dropped without a commit removes its
// temporary file.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

#define ZREGISTRY_API __attribute__((visibility("default")))

namespace ZRegistry {

class ZREGISTRY_API AtomicFileWriter {
public:
    // Creates the temporary file (with `mode`) beside `path`; error() tells whether
    // that worked.
    explicit AtomicFileWriter(std::string path, mode_t mode = 0600);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // 0, or the errno value of the first step that failed; every step after a failure
    // fails with it.
    int error() const { return mError; }
    // Appends the bytes to the temporary file.
    int write(std::string_view data);
    // Empties the temporary file, to write it again from its start.
    int restart();
    // Syncs the temporary file, renames it over the file and syncs the folder. The
    // writer is done afterwards, whatever the result.
    int commit();

private:
    int fail(int error);

    std::string mPath;
    std::string mTemporary;
    int mFd = -1;
    int mError = 0;
};

} // namespace ZRegistry
