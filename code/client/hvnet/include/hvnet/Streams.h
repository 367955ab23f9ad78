// The application's byte streams, their readiness listeners and the persisted objects
// and memory buffers the message stream frames with. Sockets answer the two stream
// interfaces; a read or write without the wait flag answers kWouldBlock when nothing
// can move now:
//
//     uint32_t count = 0;
//     ZUtils::Result result = in->read(bytes, sizeof bytes, &count, false);
//     if (result == HVIO::kWouldBlock)
//         return;                                  // readReady tells when to try again
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HVIO {

// Nothing can be read or written now (informational).
inline constexpr ZUtils::Result kWouldBlock = 0x40A01;

class ReadStream;
class WriteStream;

class ReadListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(ReadListener, ZUtils::Unknown, "{6E92C303-7F99-11DF-AB03-00044B03032B}");
    // The stream can be read now (or has ended).
    virtual void readReady(ReadStream* stream) = 0;
};

class WriteListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(WriteListener, ZUtils::Unknown, "{6E92C304-7F99-11DF-AB03-00044B03032B}");
    // The stream can take bytes now.
    virtual void writeReady(WriteStream* stream) = 0;
};

class ReadStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(ReadStream, ZUtils::Unknown, "{6E92C302-7F99-11DF-AB03-00044B03032B}");
    // Up to `size` bytes; a count of 0 with result 0 is the end of the stream.
    virtual ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) = 0;
    // The one listener (null removes it).
    virtual ZUtils::Result setReadListener(ReadListener* listener) = 0;
};

class WriteStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(WriteStream, ZUtils::Unknown, "{6E92C305-7F99-11DF-AB03-00044B03032B}");
    virtual ZUtils::Result write(const void* data, uint32_t size, uint32_t* count, bool wait) = 0;
    virtual ZUtils::Result setWriteListener(WriteListener* listener) = 0;
};

// An object that persists itself through a codec: its class id and version first, then
// its fields (the operations of ZIO::Persistent).
class Streamable : public ZIO::Persistent {
public:
    Z_INTERFACE(Streamable, ZIO::Persistent, "{6E92C300-7F99-11DF-AB03-00044B03032B}");
};

// A growable memory buffer: its WriteStream appends, its ReadStream reads from the
// first byte on.
class Buffer : public ZUtils::Unknown {
public:
    Z_INTERFACE(Buffer, ZUtils::Unknown, "{6E92C308-7F99-11DF-AB03-00044B03032B}");
    virtual void reserve(uint32_t capacity) = 0;
    virtual uint32_t size() = 0;
    virtual const uint8_t* data() = 0;
    // No more bytes will be written: readers get the rest, then the end.
    virtual void finish() = 0;
};

// The persistence codec of the message stream. A codec writes whole objects to a write
// stream (in one piece at `end`) or reads them back from a read stream. Reading makes
// only objects of the classes allowed with `allowOnlyClasses`, at any depth: an object
// of another class is never created.
class Codec : public ZUtils::Unknown {
public:
    Z_INTERFACE(Codec, ZUtils::Unknown, "{6E92C301-7F99-11DF-AB03-00044B03032B}");
    virtual ZUtils::Result beginWrite(WriteStream* stream) = 0;
    // Takes the read stream's bytes up to its end.
    virtual ZUtils::Result beginRead(ReadStream* stream) = 0;
    // As ZIO::Codec::codeObject: `object` points at an interface pointer of type `iid`;
    // reading gives the object with a reference.
    virtual ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                                      uint32_t flags) = 0;
    // Writing: the coded bytes go to the write stream.
    virtual ZUtils::Result end() = 0;
    // The classes reading may create (copied); null lifts the limit.
    virtual ZUtils::Result allowOnlyClasses(const ZUtils::UUID* classes, uint32_t count) = 0;
};

class CBuffer : public ZUtils::Ptr<Buffer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9BD4BE31-829B-11DF-AB03-00044B03032B}");
    CBuffer() : Ptr(kCLSID) {}
};

class CCodec : public ZUtils::Ptr<Codec> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6E92C306-7F99-11DF-AB03-00044B03032B}");
    CCodec() : Ptr(kCLSID) {}
};

} // namespace HVIO
