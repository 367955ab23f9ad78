/*
 * Turns a file URI into a file object by its path alone; a missing file still succeeds, and only a
 * failed allocation gives an error.
 */
#include "FileProtocol.h"

#include "IOLog.h"
#include "Win32FileObject.h"
#include "zio/URI.h"
#include "zutils/Allocator.h"

namespace ZIO {

ZUtils::Result FileProtocol::open(const char* uri, MediaObject** object)
{
    URI parsed(uri);
    Win32FileObject* file = new (ZUtils::CAllocator::theAllocator()) Win32FileObject(parsed.getPath());
    *object = file;
    if (!file)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    return ZUtils::kSuccess;
}

} // namespace ZIO
