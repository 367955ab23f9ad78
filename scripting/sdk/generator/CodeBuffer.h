// The code being written by the code generator: the bytes, the table of names they
// refer to, and the pending jumps of break and continue. Every field is written in the
// encodings the interpreter reads (little-endian words, variable-length numbers,
// operand descriptors). A value that does not fit its encoding is never written
// truncated: the buffer records the first such fault and the compile reports it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace ZScripting {

class CodeBuffer {
public:
    // The largest magnitude of a variable-length number (positions, offsets, lines).
    static constexpr int64_t kNumberLimit = int64_t(1) << 30;
    // Name references are 16-bit words holding the table index + 1.
    static constexpr size_t kNameLimit = 65535;

    void emit(uint8_t byte) { mCode.push_back(byte); }
    void emitInt32(int32_t value);
    void emitNumber(int64_t value);
    void emitString(const char* text);
    // A name reference: 0 for none (null), else 1 + the name's table index.
    void emitName(const char* name);
    // A count written as one byte; `what` words the fault when it does not fit.
    void emitCount(size_t count, const char* what);
    size_t size() const { return mCode.size(); }

    // Inserts at `position` the offset to `target` (a position in the code before the
    // insertion) and answers the number of bytes inserted. Pending fix-ups at or
    // after `position` move with the code.
    size_t insertOffset(size_t position, size_t target, bool allowShort);
    // Appends the offset to `target` at the end of the code.
    size_t emitOffsetTo(size_t target, bool allowShort) { return insertOffset(size(), target, allowShort); }
    // A jump placeholder of four bytes resolved later against label 0 (exit) or 1
    // (continue) of the enclosing loop or switch.
    void emitFixup(int32_t label);
    size_t fixupCount() const { return mFixups.size(); }
    // Resolves the fix-ups recorded since `first`, from the last to the first.
    void resolveFixups(size_t first, size_t exitLabel, size_t continueLabel);

    const std::vector<uint8_t>& code() const { return mCode; }
    const std::vector<std::string>& names() const { return mNames; }
    // The first encoding fault, empty when there was none.
    const std::string& fault() const { return mFault; }
    void fail(const std::string& fault);

private:
    std::vector<uint8_t> encodeNumber(int64_t value);

    struct Fixup {
        int32_t label;
        size_t position;
    };
    std::vector<uint8_t> mCode;
    std::vector<std::string> mNames;
    std::unordered_map<std::string, uint16_t> mNameIndex;
    std::vector<Fixup> mFixups;
    std::string mFault;
};

} // namespace ZScripting
