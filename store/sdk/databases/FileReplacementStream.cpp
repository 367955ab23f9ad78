#include "FileReplacementStream.h"

#include <string.h>

#include <string_view>

#include "StoreLog.h"

namespace ZStore {

ZUtils::Result FileReplacementStream::check(int error)
{
    if (!error)
        return ZUtils::kSuccess;
    return ZUtils::raiseErrorf(ZUtils::kFailure, storeCategory().id(), "Can't write %s: %s", mPath.c_str(),
                               strerror(error));
}

ZUtils::Result FileReplacementStream::write(const void* data, uint32_t size, uint32_t* written, bool)
{
    *written = 0;
    if (mFile.write(std::string_view(static_cast<const char*>(data), size)) != 0)
        return ZUtils::kFailure;
    *written = size;
    return ZUtils::kSuccess;
}

ZUtils::Result FileReplacementStream::opened()
{
    return check(mFile.error());
}

ZUtils::Result FileReplacementStream::restart()
{
    return check(mFile.restart());
}

ZUtils::Result FileReplacementStream::commit()
{
    return check(mFile.commit());
}

} // namespace ZStore
