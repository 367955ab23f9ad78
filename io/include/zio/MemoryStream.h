// The memory data stream: a pipe in memory. What is written through its WriteStream
// side is read back, in order, through its ReadStream side, from a buffer that grows
// as needed. Readers may wait for data cooperatively or register a listener.
//
//     ZIO::CDataStream pipe;                         // a new, empty stream
//     ZUtils::Ptr<ZIO::WriteStream> out;
//     out.query(pipe.get());
//     uint32_t written = 0;
//     out->write("abc", 3, &written, true);
//     pipe->close();                                 // no more data will come
//     ZUtils::Ptr<ZIO::ReadStream> in;
//     in.query(pipe.get());                          // reads "abc", then the end
#pragma once

#include <stdint.h>

#include "zio/Streams.h"
#include "zutils/Ptr.h"

namespace ZIO {

class DataStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(DataStream, ZUtils::Unknown, "{41816AE5-6396-11D7-9C53-0050DADF7A2A}");

    // The unread byte at `index`, or 0 beyond the unread data.
    virtual uint8_t byteAt(uint32_t index) = 0;
    // The number of unread bytes.
    virtual uint32_t available() = 0;
    // No more data will be written: readers get the rest, then the end.
    virtual ZUtils::Result close() = 0;
    // Gives the stream an empty buffer of that many bytes (none for 0). Refused, with
    // a warning and kFailure, while unread data exist.
    virtual ZUtils::Result setCapacity(uint32_t capacity) = 0;
    // The first unread byte, or null without a buffer.
    virtual uint8_t* data() = 0;
};

// A new, empty memory data stream.
class CDataStream : public ZUtils::Ptr<DataStream> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7A2B9350-6397-11D7-9C53-0050DADF7A2A}");
    CDataStream() : Ptr(kCLSID) {}
};

} // namespace ZIO
