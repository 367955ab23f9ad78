#include "TrailingDataBlock.h"

#include <string.h>

#include "zio/BinaryFormat.h"

namespace ZStore {

using namespace ZIO::BinaryFormat;

bool locateTrailingDataBlock(const uint8_t* head, uint32_t headSize, uint64_t streamSize, uint32_t dataSize,
                             uint64_t* start)
{
    if (dataSize < kSmallestTrailingDataBlock || headSize < kMagicSize || memcmp(head, kMagic, kMagicSize) != 0)
        return false;
    // The first chunk long enough to hold the block.
    uint64_t chunk = kMagicSize;
    uint32_t length = 0;
    for (;;) {
        if (chunk + kHeaderSize > headSize)
            return false;
        const uint32_t header = loadLittleEndian<uint32_t>(head + chunk);
        length = headerLength(header);
        if (length >= dataSize)
            break;
        chunk += chunkSize(header);
    }
    const uint64_t payloadStart = chunk + kHeaderSize;
    const uint64_t payloadEnd = payloadStart + length;
    if (payloadEnd > streamSize)
        return false;
    // The block ends the payload, or ends less than 8 bytes before an aligned end
    // whose padding the length counts; the size value lies right in front of it.
    uint32_t found = 0;
    for (uint64_t end = payloadEnd; end + kChunkAlignment > payloadEnd && end >= payloadStart + 4 + dataSize; --end) {
        const uint64_t alignedEnd = (end + kChunkAlignment - 1) / kChunkAlignment * kChunkAlignment;
        const bool endsHere = end == payloadEnd || alignedEnd == payloadEnd;
        const uint64_t sizeAt = end - dataSize - 4;
        if (!endsHere || sizeAt % 4 != 0 || sizeAt + 4 > headSize ||
            loadLittleEndian<uint32_t>(head + sizeAt) != dataSize)
            continue;
        *start = sizeAt + 4;
        ++found;
    }
    return found == 1;
}

} // namespace ZStore
