// A write stream into a file that replaces another one whole (ZRegistry::
// AtomicFileWriter): what is written reaches the named file only at commit(), so a
// document that fails half way leaves the previous file as it was.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <string>

#include "zio/Streams.h"
#include "zregistry/AtomicFileWriter.h"
#include "zutils/Implement.h"

namespace ZStore {

class FileReplacementStream final : public ZUtils::Implement<ZIO::WriteStream> {
public:
    FileReplacementStream(const char* path, mode_t mode) : mFile(path, mode), mPath(path) {}

    // kFailure once a write to the temporary file failed.
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) override;
    ZUtils::Result setWriteListener(ZIO::WriteListener*) override { return ZUtils::kNotImplemented; }

    // Whether the temporary file could be made; the failure is raised with the path.
    ZUtils::Result opened();
    // Empties what was written, to write the file again from its start.
    ZUtils::Result restart();
    // Puts the written bytes in place of the file.
    ZUtils::Result commit();

private:
    ~FileReplacementStream() override = default;

    ZUtils::Result check(int error);

    ZRegistry::AtomicFileWriter mFile;
    std::string mPath;
};

} // namespace ZStore
