// A memory data stream with its write and read ends: what is written to `out` is read
// from `in` once the pipe is closed.
//
//     ZIOTest::MemoryPipe pipe;
//     writer->beginWrite(pipe.out.get());
//     ...
//     std::string bytes = pipe.close();
#pragma once

#include <stddef.h>

#include <string>

#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zutils/Ptr.h"

namespace ZIOTest {

struct MemoryPipe {
    MemoryPipe();

    // Closes the stream for writing; the bytes written.
    std::string close();
    // The bytes written and not yet read; the stream stays open.
    std::string written() const;
    // Writes the bytes to `out`; the stream stays open for more.
    void write(const void* data, size_t size);
    // Writes the bytes and closes the stream: `in` then reads them.
    void fill(const std::string& bytes);

    ZIO::CDataStream buffer;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
};

} // namespace ZIOTest
