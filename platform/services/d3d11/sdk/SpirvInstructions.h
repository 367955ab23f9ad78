// The instructions of SPIR-V byte code, for the few facts the stand-in reads from the
// compiled code itself.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cstring>
#include <vector>

namespace ZD3D11 {

// The whole 32-bit words of the byte code.
inline std::vector<uint32_t> spirvWords(const void* code, size_t length)
{
    std::vector<uint32_t> words(length / 4);
    std::memcpy(words.data(), code, words.size() * 4);
    return words;
}

// Hands each instruction after the five-word header to visit(opcode, instruction,
// count), the instruction being its count words from the one holding the opcode,
// until visit answers false. The walk also ends at an instruction whose word count is
// zero or runs past the end.
template <class Visit>
void forEachInstruction(const std::vector<uint32_t>& words, Visit visit)
{
    for (size_t at = 5; at < words.size();) {
        const uint32_t count = words[at] >> 16;
        if (count == 0 || at + count > words.size() || !visit(words[at] & 0xFFFF, &words[at], count)) {
            return;
        }
        at += count;
    }
}

} // namespace ZD3D11
