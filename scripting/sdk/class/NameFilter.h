// A set of names that tells at the cost of a few instructions that most other names are
// not among them: each name added sets one bit of a cache line, chosen by its length and
// its first and last characters. A name whose bit is clear was never added; one whose
// bit is set may have been, and is then looked up where the names are kept.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

namespace ZScripting {

class NameFilter {
public:
    void add(std::string_view name)
    {
        const size_t bit = bitOf(name);
        mWords[bit / 64] |= uint64_t(1) << (bit % 64);
    }
    bool mayHold(std::string_view name) const
    {
        const size_t bit = bitOf(name);
        return (mWords[bit / 64] >> (bit % 64)) & 1;
    }

private:
    static constexpr size_t kBits = 512;

    static size_t bitOf(std::string_view name)
    {
        if (name.empty())
            return 0;
        const uint32_t mixed = static_cast<uint32_t>(name.size()) * 0x9e3779b1u ^
                               static_cast<unsigned char>(name.front()) * 0x85ebca77u ^
                               static_cast<unsigned char>(name.back()) * 0xc2b2ae3du;
        return (mixed ^ (mixed >> 15)) * 0x2c1b3c6du >> 23; // the top 9 bits: 0 to kBits - 1
    }

    uint64_t mWords[kBits / 64] = {};
};

} // namespace ZScripting
