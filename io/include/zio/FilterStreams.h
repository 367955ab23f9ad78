// Filter streams: read streams layered on another read stream (their source) that
// hand out transformed or buffered bytes. Three are installed: a gzip decompressor,
// a zlib decompressor and a plain buffering layer.
//
//     ZUtils::Ptr<ZIO::LayeredReadStream> unzip(ZIO::kGZippedStreamClass);
//     unzip->setSource(compressed.get());
//     while (ZUtils::succeeded(unzip->read(buffer, sizeof buffer, &count, true)) && count)
//         consume(buffer, count);
//
// A damaged or truncated compressed stream, and a gzip member whose CRC-32 or length
// does not match, make the read fail with kDecompressionFailed.
#pragma once

#include "zio/Streams.h"
#include "zutils/UUID.h"

namespace ZIO {

class LayeredReadStream : public ReadStream {
public:
    Z_INTERFACE(LayeredReadStream, ReadStream, "{E27482A0-5574-11D8-8853-000A3A50670E}");

    // Reads from `source` from now on (a reference is kept); buffered input and the
    // registered listener are dropped.
    virtual ZUtils::Result setSource(ReadStream* source) = 0;
};

// gzip framing (RFC 1952).
inline constexpr ZUtils::UUID kGZippedStreamClass = ZUtils::UUID::literal("{7A2B9356-6397-11D7-9C53-0050DADF7A2A}");
// zlib framing (RFC 1950).
inline constexpr ZUtils::UUID kZippedStreamClass = ZUtils::UUID::literal("{7A2B9357-6397-11D7-9C53-0050DADF7A2A}");
// Buffering only.
inline constexpr ZUtils::UUID kBufferStreamClass = ZUtils::UUID::literal("{4176C490-5574-11D8-8853-000A3A50670E}");

// The compressed data are damaged, truncated or not in the expected framing.
inline constexpr ZUtils::Result kDecompressionFailed = ZUtils::resultCode(0x80040002);

} // namespace ZIO
