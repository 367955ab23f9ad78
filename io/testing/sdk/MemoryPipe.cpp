#include "ziotest/MemoryPipe.h"

namespace ZIOTest {

MemoryPipe::MemoryPipe()
{
    if (buffer) {
        out.query(buffer.get());
        in.query(buffer.get());
    }
}

std::string MemoryPipe::close()
{
    buffer->close();
    return std::string(reinterpret_cast<const char*>(buffer->data()), buffer->available());
}

void MemoryPipe::fill(const std::string& bytes)
{
    uint32_t written = 0;
    out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true);
    buffer->close();
}

} // namespace ZIOTest
