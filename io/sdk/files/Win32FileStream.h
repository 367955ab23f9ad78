// The write stream of a file of the file scheme.
#pragma once

#include <stdint.h>

#include "FileWriteStreamBase.h"
#include "zutils/Implement.h"

namespace ZIO {

class Win32FileStream : public ZUtils::Implement<FileWriteStreamBase> {
public:
    // Writes to the file from `position` on (a reference to the file is kept).
    Win32FileStream(FileObjectBase* file, uint64_t position)
    {
        mFile = file;
        mPosition = position;
    }

    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) override;
};

} // namespace ZIO
