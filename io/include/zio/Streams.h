// Byte streams: what a media object opens for reading or writing and what every
// persistence codec reads or writes.
//
// Every read and write takes a wait flag. With the flag set the call blocks the
// calling cooperative task until it can make progress; without it the call does what
// it can now and answers kNotYet (0x40003) when nothing is available yet, in which
// case it may simply be repeated later:
//
//     uint8_t buffer[4096];
//     uint32_t count = 0;
//     while (ZUtils::succeeded(stream->read(buffer, sizeof buffer, &count, true)) && count)
//         consume(buffer, count);                  // a count of 0 is the end
//
// Streams that keep their data in memory also hand out their bytes without copying
// (advance); the others answer kNotImplemented, so callers probe with advance(0, ...).
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZIO {

// No data yet (or no room yet): the call may be repeated.
inline constexpr ZUtils::Result kNotYet = 0x40003;

class ReadStream;
class WriteStream;

// Told that a read stream has data or has ended.
class ReadListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(ReadListener, ZUtils::Unknown, "{41816AE1-6396-11D7-9C53-0050DADF7A2A}");

    // The stream has data or has ended. The listener reads (usually without waiting)
    // or unregisters: a stream calls again as long as the listener stays registered
    // and data remain, or the stream has ended.
    virtual void readDone(ReadStream* stream) = 0;
};

// Told that a write stream can take data again.
class WriteListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(WriteListener, ZUtils::Unknown, "{41816AE3-6396-11D7-9C53-0050DADF7A2A}");

    virtual void writeDone(WriteStream* stream) = 0;
};

class ReadStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(ReadStream, ZUtils::Unknown, "{41816AE2-6396-11D7-9C53-0050DADF7A2A}");

    // Copies up to `size` bytes from the current position into `buffer`, moves the
    // position on and stores the number copied in *count. With `wait` the call
    // blocks until at least one byte is there or the stream has ended (callers never
    // rely on a full count); without it, kNotYet and a count of 0 when nothing is
    // there yet. The end of the stream is result 0 with a count of 0.
    virtual ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) = 0;
    // Moves the position on by `skip` bytes, then stores in *data a pointer to the
    // bytes available at the new position and in *size their number (null and 0 at
    // the end). The bytes stay valid until the next call on the stream. Moving past
    // the end fails with kInvalidData; streams that do not keep their data in memory
    // answer kNotImplemented and leave the outputs alone; without `wait`, kNotYet
    // with null and 0 when the data are not there yet.
    virtual ZUtils::Result advance(uint32_t skip, const void** data, uint32_t* size, bool wait) = 0;
    // Registers the one listener told through readDone (null unregisters).
    virtual ZUtils::Result setReadListener(ReadListener* listener) = 0;
};

class WriteStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(WriteStream, ZUtils::Unknown, "{41816AE4-6396-11D7-9C53-0050DADF7A2A}");

    // Appends bytes at the current position and stores the number taken in
    // *written. Callers that must write everything loop while bytes remain and the
    // count taken is not 0.
    virtual ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) = 0;
    // Registers a listener told when the stream can take data again (null
    // unregisters); streams without that notion answer kNotImplemented.
    virtual ZUtils::Result setWriteListener(WriteListener* listener) = 0;
};

} // namespace ZIO
