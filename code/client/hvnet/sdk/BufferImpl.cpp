/*
 * Appends to one vector and reads through an offset into it, so bytes already read stay in place
 * and size() and data() cover everything written.
 */
#include "BufferImpl.h"

#include <string.h>

#include <algorithm>

namespace HVNet {

ZUtils::Result BufferImpl::read(void* buffer, uint32_t size, uint32_t* count, bool)
{
    // mReadAt never passes the size, so the subtraction cannot wrap: with 10 bytes and 8 read, a
    // request for 4 takes 2.
    size_t taken = std::min(size_t(size), mBytes.size() - mReadAt);
    *count = uint32_t(taken);
    if (taken == 0)
        return mFinished ? ZUtils::kSuccess : HVIO::kWouldBlock;
    memcpy(buffer, mBytes.data() + mReadAt, taken);
    mReadAt += taken;
    return ZUtils::kSuccess;
}

ZUtils::Result BufferImpl::write(const void* data, uint32_t size, uint32_t* count, bool)
{
    *count = 0;
    if (mFinished)
        return ZUtils::kFailure;
    const auto* bytes = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), bytes, bytes + size);
    *count = size;
    return ZUtils::kSuccess;
}

} // namespace HVNet
