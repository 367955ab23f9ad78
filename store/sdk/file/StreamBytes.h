// Whole-buffer reads and writes over the I/O library's streams, which may hand over
// fewer bytes than asked at a time, and binary codecs reading them. The volume, the
// object-id index and the file database read and move their records with them.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZStore {

// Reads until `size` bytes came or the stream ended (a read of no bytes); `*got`
// tells how many came. A failing read raises "Format error: can't read %d bytes
// from stream" with the stream's result.
ZUtils::Result readUpTo(ZIO::ReadStream* in, void* bytes, uint32_t size, uint32_t* got);

// Writes all `size` bytes; a failing write, or one that takes nothing, raises
// "Format error: can't write %d bytes to stream".
ZUtils::Result writeAll(ZIO::WriteStream* out, const void* bytes, uint64_t size);

// Sets `codec` to a new binary codec that has begun reading the stream; a codec that
// cannot be made raises ZUtils::kFailure.
ZUtils::Result beginBinaryRead(ZIO::ReadStream* in, ZUtils::Ptr<ZIO::Codec>& codec);

} // namespace ZStore
