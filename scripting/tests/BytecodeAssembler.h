// Hand assembly of bytecode for the tests: fields in the encodings the interpreter reads.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zscripting/NativeModules.h"

namespace RuntimeTest {

// Each emitting method appends to `code` and returns the assembler, so calls chain in byte order.
// Names are collected apart in `names`.
class Assembler {
public:
    Assembler& op(uint8_t opcode) { return raw(opcode); }
    Assembler& raw(uint8_t byte)
    {
        code.push_back(byte);
        return *this;
    }
    // Sign and magnitude, not two's complement: bit 15 is the sign and bit 14 marks the long form.
    // -5 is the word 0x8005; 0x12345 is 0x4001 followed by 0x2345.
    Assembler& number(int32_t value)
    {
        uint32_t magnitude = static_cast<uint32_t>(value < 0 ? -value : value);
        uint16_t sign = value < 0 ? 0x8000 : 0;
        if (magnitude <= 0x3FFF)
            return word(static_cast<uint16_t>(sign | magnitude));
        word(static_cast<uint16_t>(sign | 0x4000 | (magnitude >> 16)));
        return word(static_cast<uint16_t>(magnitude & 0xFFFF));
    }
    // A jump to `target`, in the long form (4 bytes).
    Assembler& jumpTo(size_t target)
    {
        // The distance counts from the first byte of the jump field, so it must be taken before
        // anything is appended. At position 4, target 10 gives 6.
        int64_t relative = static_cast<int64_t>(target) - static_cast<int64_t>(code.size());
        uint32_t magnitude = static_cast<uint32_t>(relative < 0 ? -relative : relative);
        word(static_cast<uint16_t>((relative < 0 ? 0x8000 : 0) | 0x4000 | (magnitude >> 16)));
        return word(static_cast<uint16_t>(magnitude & 0xFFFF));
    }
    // Low byte first: 0x1234 is stored as 34 12.
    Assembler& word(uint16_t value)
    {
        raw(value & 0xFF);
        return raw(value >> 8);
    }
    // Emits a 1-based index and reuses the entry of a repeated name, so 0 is never a name.
    Assembler& name(const std::string& text)
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == text)
                return word(static_cast<uint16_t>(i + 1));
        names.push_back(text);
        return word(static_cast<uint16_t>(names.size()));
    }
    // Up to 15 fits one byte: 3 is 0x43 and -3 is 0x63. Larger ones take two: 300 is 0x51 0x2C.
    Assembler& local(int32_t index)
    {
        uint8_t sign = index < 0 ? 0x20 : 0;
        uint32_t magnitude = static_cast<uint32_t>(index < 0 ? -index : index);
        if (magnitude <= 15)
            return raw(static_cast<uint8_t>(0x40 | sign | magnitude));
        raw(static_cast<uint8_t>(0x50 | sign | (magnitude >> 8)));
        return raw(magnitude & 0xFF);
    }
    // -1 is 01 FF; 300 is 00 2C 01 00 00.
    Assembler& integer(int32_t value)
    {
        if (value >= -127 && value <= 127)
            return raw(0x01).raw(static_cast<uint8_t>(value));
        raw(0x00);
        for (int i = 0; i < 4; ++i)
            raw(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    // A zero byte ends the text, so the value must not contain one.
    Assembler& text(const std::string& value)
    {
        raw(0x03);
        for (char c : value)
            raw(static_cast<uint8_t>(c));
        return raw(0);
    }
    // special(kPredef) gives 0x83.
    Assembler& special(uint8_t number) { return raw(static_cast<uint8_t>(0x80 | number)); }
    Assembler& none() { return raw(0xC0); }
    size_t here() const { return code.size(); }

    std::vector<uint8_t> code;
    std::vector<std::string> names;
};

// Special operands.
inline constexpr uint8_t kResult = 0;
inline constexpr uint8_t kContext = 1;
inline constexpr uint8_t kPredef = 3;

} // namespace RuntimeTest
