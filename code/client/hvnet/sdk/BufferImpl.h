// The memory buffer of the message stream: bytes appended through its write stream and
// read back, from the first, through its read stream.
#pragma once

#include <stdint.h>

#include <vector>

#include "hvnet/Streams.h"
#include "zutils/Implement.h"

namespace HVNet {

class BufferImpl : public ZUtils::Implement<HVIO::Buffer, HVIO::ReadStream, HVIO::WriteStream> {
public:
    void reserve(uint32_t capacity) override { mBytes.reserve(capacity); }
    uint32_t size() override { return uint32_t(mBytes.size()); }
    const uint8_t* data() override { return mBytes.data(); }
    void finish() override { mFinished = true; }

    // Up to the bytes written; the end (count 0) once they are read and the buffer is
    // finished, kWouldBlock before (a buffer is never waited on).
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result setReadListener(HVIO::ReadListener*) override { return ZUtils::kNotImplemented; }
    // Appends every byte; refused once the buffer is finished.
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result setWriteListener(HVIO::WriteListener*) override { return ZUtils::kNotImplemented; }

private:
    std::vector<uint8_t> mBytes;
    size_t mReadAt = 0;
    bool mFinished = false;
};

} // namespace HVNet
