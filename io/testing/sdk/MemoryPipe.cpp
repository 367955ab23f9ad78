/*
 * Wraps one memory stream, whose two ends are interfaces queried from the same buffer.
 */
#include "ziotest/MemoryPipe.h"

namespace ZIOTest {

MemoryPipe::MemoryPipe()
{
    // Without a buffer both ends stay null, which is what callers test before use.
    if (buffer) {
        out.query(buffer.get());
        in.query(buffer.get());
    }
}

std::string MemoryPipe::close()
{
    buffer->close();
    return written();
}

std::string MemoryPipe::written() const
{
    // The explicit length keeps zero bytes inside the data.
    return std::string(reinterpret_cast<const char*>(buffer->data()), buffer->available());
}

void MemoryPipe::write(const void* data, size_t size)
{
    uint32_t written = 0;
    out->write(data, static_cast<uint32_t>(size), &written, true);
}

void MemoryPipe::fill(const std::string& bytes)
{
    write(bytes.data(), bytes.size());
    buffer->close();
}

} // namespace ZIOTest
