// The common part of file write streams: the file and the position, and the cache
// invalidation that every write needs.
#pragma once

#include <stdint.h>

#include "FileObjectBase.h"
#include "zio/Streams.h"
#include "zutils/Ptr.h"

namespace ZIO {

class FileWriteStreamBase : public WriteStream {
public:
    Z_INTERFACE_WITHOUT_ID(FileWriteStreamBase, WriteStream);

    ZUtils::Result setWriteListener(WriteListener* listener) override;

protected:
    FileWriteStreamBase() = default;
    ~FileWriteStreamBase() = default;

    // `count` bytes were written at the position: their cached blocks are
    // invalidated and the position moves on.
    void wrote(uint32_t count);

    ZUtils::Ptr<FileObjectBase> mFile;
    uint64_t mPosition = 0;
};

} // namespace ZIO
