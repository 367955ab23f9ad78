/*
 * Rejects write listeners and keeps the read cache in step with finished writes.
 */
#include "FileWriteStreamBase.h"

#include "IOLog.h"

namespace ZIO {

ZUtils::Result FileWriteStreamBase::setWriteListener(WriteListener*)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented, "FileStreamBase::setWriter() not implemented", ioCategory());
}

void FileWriteStreamBase::wrote(uint32_t count)
{
    // Invalidates from the old position, so it must precede the advance.
    if (ReadCache* cache = mFile->readCache())
        cache->invalidateRange(mFile.get(), mPosition, mPosition + count);
    mPosition += count;
}

} // namespace ZIO
