// How much a reading codec can still read: counts and sizes read from a stream are
// bounded by it before they size anything, so that a damaged count makes no more
// room than the stream could fill (every record, element or byte of a text takes at
// least one byte of the stream). Both persistence codecs answer it, and the store's
// codecs that stand between a persist and a stream codec pass it on:
//
//     const uint64_t most = ZIO::readBoundOf(codec);  // kUnknownReadBound: not known
//     list.reserve(std::min<uint64_t>(announced, most));
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZIO {

// The bound of a codec whose stream does not say how much it holds.
inline constexpr uint64_t kUnknownReadBound = UINT64_MAX;

class CodecReadBound : public ZUtils::Unknown {
public:
    Z_INTERFACE(CodecReadBound, ZUtils::Unknown, "{6F0B3C1E-2A94-4D7B-8E15-C3A9D0F47B62}");

    // At least the number of bytes still to be read from the stream (the binary
    // codec: what a memory stream or a cached file's range still holds; the XML
    // codec: the document's size); kUnknownReadBound when the stream does not say.
    virtual uint64_t readBound() = 0;
};

// The codec's bound, kUnknownReadBound for a codec that does not answer it.
inline uint64_t readBoundOf(Codec* codec)
{
    ZUtils::Ptr<CodecReadBound> bound;
    if (!codec || ZUtils::failed(bound.query(codec)))
        return kUnknownReadBound;
    return bound->readBound();
}

} // namespace ZIO
