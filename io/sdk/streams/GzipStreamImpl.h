// The decompressing filter streams: zlib framing ("ZIO::CZippedStream") and gzip
// framing ("ZIO::CGZippedStream", whose member header is parsed here and whose
// inflate runs on raw deflate data).
//
// A gzip member's trailer is checked: its CRC-32 and length must match the bytes
// produced, else the read that would report the end fails with
// kDecompressionFailed. Only the first member is decompressed.
#pragma once

#include <stdint.h>

#include <zlib.h>

#include "FilterStreamsImpl.h"

namespace ZIO {

class ZippedStream : public FilterStream {
public:
    ZippedStream(ReadStream* source, bool gzip);
    ~ZippedStream() override;

protected:
    ZUtils::Result filter(void* out, uint32_t outSize, uint32_t* produced) override;

private:
    // Sets up inflate; with gzip framing it first reads the member header.
    ZUtils::Result initialise();
    ZUtils::Result readGzipHeader();
    // The next input byte, refilling with waiting; false at the end of the input.
    bool takeByte(uint8_t* byte);
    bool skipBytes(uint32_t count);
    bool skipZeroTerminated();
    // Collects the 8 trailer bytes from the buffered input and checks them once all
    // are there.
    ZUtils::Result checkTrailer();
    // Logs the message and remembers that the stream is unusable.
    ZUtils::Result fail(const char* message);

    bool mInitialised = false;
    bool mGzip;
    bool mFailed = false;
    bool mInTrailer = false;
    z_stream mZlib;
    uint32_t mCrc = 0;
    uint32_t mLength = 0;
    uint8_t mTrailer[8] = {};
    uint32_t mTrailerFill = 0;
};

class ZippedStreamImpl final : public ZippedStream {
public:
    ZippedStreamImpl() : ZippedStream(nullptr, false) {}
};

class GZippedStreamImpl final : public ZippedStream {
public:
    GZippedStreamImpl() : ZippedStream(nullptr, true) {}
};

} // namespace ZIO
