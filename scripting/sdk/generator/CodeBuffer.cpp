#include "generator/CodeBuffer.h"

namespace ZScripting {

namespace {

// The four-byte form of a number, whatever its magnitude.
std::vector<uint8_t> longNumber(int64_t value)
{
    const uint32_t magnitude = static_cast<uint32_t>(value < 0 ? -value : value);
    uint16_t high = static_cast<uint16_t>((magnitude >> 16) | 0x4000 | (value < 0 ? 0x8000 : 0));
    uint16_t low = static_cast<uint16_t>(magnitude & 0xFFFF);
    return {static_cast<uint8_t>(high), static_cast<uint8_t>(high >> 8), static_cast<uint8_t>(low),
            static_cast<uint8_t>(low >> 8)};
}

} // namespace

void CodeBuffer::fail(const std::string& fault)
{
    if (mFault.empty())
        mFault = fault;
}

void CodeBuffer::emitInt32(int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        emit(static_cast<uint8_t>(bits >> shift));
}

std::vector<uint8_t> CodeBuffer::encodeNumber(int64_t value)
{
    const int64_t magnitude = value < 0 ? -value : value;
    if (magnitude >= kNumberLimit) {
        fail("code too large, a position or number of " + std::to_string(value) + " cannot be encoded");
        return {0, 0};
    }
    if (magnitude >= 0x4000)
        return longNumber(value);
    uint16_t word = static_cast<uint16_t>(magnitude | (value < 0 ? 0x8000 : 0));
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
}

void CodeBuffer::emitNumber(int64_t value)
{
    for (uint8_t byte : encodeNumber(value))
        emit(byte);
}

void CodeBuffer::emitString(const char* text)
{
    for (const char* c = text ? text : ""; *c; ++c)
        emit(static_cast<uint8_t>(*c));
    emit(0);
}

void CodeBuffer::emitName(const char* name)
{
    uint16_t reference = 0;
    if (name) {
        auto found = mNameIndex.find(name);
        if (found != mNameIndex.end()) {
            reference = found->second;
        } else if (mNames.size() >= kNameLimit) {
            fail("too many names, a script can refer to at most 65535 names");
        } else {
            mNames.emplace_back(name);
            reference = static_cast<uint16_t>(mNames.size());
            mNameIndex.emplace(name, reference);
        }
    }
    emit(static_cast<uint8_t>(reference));
    emit(static_cast<uint8_t>(reference >> 8));
}

void CodeBuffer::emitCount(size_t count, const char* what)
{
    if (count > 255)
        fail(std::string("too many ") + what + ", at most 255 are allowed");
    emit(static_cast<uint8_t>(count > 255 ? 255 : count));
}

size_t CodeBuffer::insertOffset(size_t position, size_t target, bool allowShort)
{
    std::vector<uint8_t> bytes;
    if (target >= position) {
        const int64_t distance = static_cast<int64_t>(target - position);
        bytes = allowShort && distance + 4 < 0x4000 ? encodeNumber(distance + 2) : longNumber(distance + 4);
        if (distance + 4 >= kNumberLimit)
            fail("code too large, a jump of " + std::to_string(distance) + " bytes cannot be encoded");
    } else {
        const int64_t distance = static_cast<int64_t>(position - target);
        bytes = allowShort && distance < 0x4000 ? encodeNumber(-distance) : longNumber(-distance);
        if (distance >= kNumberLimit)
            fail("code too large, a jump of " + std::to_string(distance) + " bytes cannot be encoded");
    }
    mCode.insert(mCode.begin() + static_cast<std::ptrdiff_t>(position), bytes.begin(), bytes.end());
    for (Fixup& fixup : mFixups)
        if (fixup.position >= position)
            fixup.position += bytes.size();
    return bytes.size();
}

void CodeBuffer::emitFixup(int32_t label)
{
    mFixups.push_back({label, size()});
    for (int i = 0; i < 4; ++i)
        emit(0);
}

void CodeBuffer::resolveFixups(size_t first, size_t exitLabel, size_t continueLabel)
{
    while (mFixups.size() > first) {
        const Fixup fixup = mFixups.back();
        mFixups.pop_back();
        const size_t target = fixup.label == 0 ? exitLabel : continueLabel;
        const int64_t value = static_cast<int64_t>(target) - static_cast<int64_t>(fixup.position);
        if ((value < 0 ? -value : value) >= kNumberLimit)
            fail("code too large, a jump of " + std::to_string(value) + " bytes cannot be encoded");
        std::vector<uint8_t> bytes = longNumber(value);
        for (size_t i = 0; i < bytes.size(); ++i)
            mCode[fixup.position + i] = bytes[i];
    }
}

} // namespace ZScripting
