// Finding, without decoding the whole stream, the data block that ends the binary
// persistence stream of a stored object whose last fields are a 32-bit size and
// that many bytes of data (a clip packet). The layout is the binary codec's
// (zio/BinaryFormat.h): the block ends its chunk, right after the size value, which
// is aligned to 4 from the stream start; a block too large for the writer's buffer
// counts its padding to 8 in the chunk's length.
#pragma once

#include <stdint.h>

namespace ZStore {

// Data blocks smaller than this are not looked for (a chunk before the block could
// then be as long as the block).
inline constexpr uint32_t kSmallestTrailingDataBlock = 1024;

// `head`: the first `headSize` bytes of a stream of `streamSize` bytes; `dataSize`:
// the size the object coded right before its data. True, with `*start` the block's
// offset from the stream start, when exactly one place fits; false when none or
// several do (the caller then decodes the object).
bool locateTrailingDataBlock(const uint8_t* head, uint32_t headSize, uint64_t streamSize, uint32_t dataSize,
                             uint64_t* start);

} // namespace ZStore
