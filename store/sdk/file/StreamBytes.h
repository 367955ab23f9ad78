// Whole-buffer reads and writes over the I/O library's streams, which may hand over
// fewer bytes than asked at a time. The volume and the object-id index move their
// raw records with them.
#pragma once

#include <stdint.h>

#include "zio/Streams.h"
#include "zutils/Result.h"

namespace ZStore {

// Reads until `size` bytes came or the stream ended (a read of no bytes); `*got`
// tells how many came. A failing read raises "Format error: can't read %d bytes
// from stream" with the stream's result.
ZUtils::Result readUpTo(ZIO::ReadStream* in, void* bytes, uint32_t size, uint32_t* got);

// Writes all `size` bytes; a failing write, or one that takes nothing, raises
// "Format error: can't write %d bytes to stream".
ZUtils::Result writeAll(ZIO::WriteStream* out, const void* bytes, uint64_t size);

} // namespace ZStore
