// Feeds arbitrary bytes to the ZAM reader: it must neither crash nor loop, whatever the
// text, and give either a tree or at most the messages of one malformed text.
#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <cstring>

#include "ZAMParser.h"

namespace {

class BytesInput final : public ZAnimation::ZAMInput {
public:
    BytesInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t read(char* buffer, uint32_t size) override
    {
        size_t count = std::min<size_t>({size, size_ - position_, 4096});
        std::memcpy(buffer, data_ + position_, count);
        position_ += count;
        return static_cast<uint32_t>(count);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BytesInput input(data, size);
    ZAnimation::parseZAM(input, nullptr);
    return 0;
}
