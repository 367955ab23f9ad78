// A read stream over a text held in memory: how text is handed to the parser.
#pragma once

#include <string>

#include "zio/Streams.h"
#include "zutils/Implement.h"

namespace ZScripting {

class StringReader final : public ZUtils::Implement<ZIO::ReadStream> {
public:
    explicit StringReader(const char* text) : mText(text ? text : "") {}
    StringReader(const char* text, size_t length) : mText(text, length) {}

    // Copies what remains, up to `size` bytes; at the end a count of 0 and kFailure.
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

private:
    std::string mText;
    size_t mPosition = 0;
};

} // namespace ZScripting
