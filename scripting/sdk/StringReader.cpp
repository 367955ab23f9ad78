/*
 * Hands out a text in memory piece by piece: 10 bytes read with a size of 4 arrive as 4, 4 and 2,
 * then kFailure.
 */
#include "StringReader.h"

#include <string.h>

namespace ZScripting {

ZUtils::Result StringReader::read(void* buffer, uint32_t size, uint32_t* count, bool)
{
    size_t remaining = mText.size() - mPosition;
    if (remaining == 0) {
        *count = 0;
        return ZUtils::kFailure;
    }
    size_t taken = remaining < size ? remaining : size;
    memcpy(buffer, mText.data() + mPosition, taken);
    mPosition += taken;
    *count = static_cast<uint32_t>(taken);
    return ZUtils::kSuccess;
}

} // namespace ZScripting
