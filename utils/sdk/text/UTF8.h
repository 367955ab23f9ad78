// UTF-8 rules shared by strings and string iterators.
#pragma once

#include <stdint.h>
#include <string.h>

namespace ZUtils::UTF8 {

inline bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Bytes of the sequence that a lead byte begins: 1 for ASCII, 2 to 4 for the
// encoded forms, 5 and 6 for the old long forms. A stray continuation byte counts
// as one byte, so stepping over it moves on by one.
inline uint32_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80 || isContinuation(lead))
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    if ((lead & 0xFC) == 0xF8)
        return 5;
    return 6;
}

// The bytes reserved for a code point when measuring a conversion.
inline uint32_t reservedSize(uint32_t codepoint)
{
    if (codepoint < 0x80)
        return 1;
    if (codepoint < 0x800)
        return 2;
    if (codepoint < 0x10000)
        return 3;
    if (codepoint < 0x200000)
        return 4;
    if (codepoint < 0x4000000)
        return 5;
    return 6;
}

// Writes the code point (1 to 4 bytes; larger values keep their low 21 bits) and
// returns the number of bytes written.
inline uint32_t encode(uint32_t codepoint, char* out)
{
    unsigned char* o = reinterpret_cast<unsigned char*>(out);
    if (codepoint < 0x80) {
        o[0] = static_cast<unsigned char>(codepoint);
        return 1;
    }
    if (codepoint < 0x800) {
        o[0] = static_cast<unsigned char>(0xC0 | (codepoint >> 6));
        o[1] = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
        return 2;
    }
    if (codepoint <= 0xFFFF) {
        o[0] = static_cast<unsigned char>(0xE0 | (codepoint >> 12));
        o[1] = static_cast<unsigned char>(0x80 | ((codepoint >> 6) & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
        return 3;
    }
    o[0] = static_cast<unsigned char>(0xF0 | ((codepoint >> 18) & 0x07));
    o[1] = static_cast<unsigned char>(0x80 | ((codepoint >> 12) & 0x3F));
    o[2] = static_cast<unsigned char>(0x80 | ((codepoint >> 6) & 0x3F));
    o[3] = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
    return 4;
}

// Decodes the code point at `text` (zero-terminated) and stores the bytes it takes
// in `length`. A byte that cannot lead a 1- to 4-byte sequence, or a sequence cut
// short by the terminating zero, raises "Invalid UTF-8 character encountered"
// (0x80000003, category "utils") and decodes as 0 over one byte. The terminating
// zero decodes as 0 over 0 bytes.
uint32_t decode(const char* text, uint32_t& length);

// The bytes of the whole code point starting at `text`, never passing the
// terminating zero.
inline uint32_t stepLength(const char* text)
{
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
    if (t[0] == 0)
        return 0;
    uint32_t length = sequenceLength(t[0]);
    uint32_t step = 1;
    while (step < length && t[step] != 0)
        ++step;
    return step;
}

// Whether the code point whose `length` bytes start `sequence` is one of the code
// points of the zero-terminated `set`.
inline bool setContains(const char* set, const char* sequence, uint32_t length)
{
    for (uint32_t position = 0; set[position] != 0;) {
        uint32_t step = stepLength(set + position);
        if (step == length && memcmp(set + position, sequence, length) == 0)
            return true;
        position += step;
    }
    return false;
}

// Counts the code points of `byteCount` bytes followed by a terminating zero.
// When the last sequence runs past the end, logs the warning "Invalid UTF-8 data
// encountered" (category "string") and gives 0.
uint32_t countCodepoints(const char* text, uint32_t byteCount);

} // namespace ZUtils::UTF8
