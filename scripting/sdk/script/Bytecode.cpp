#include "Bytecode.h"

#include <string.h>

namespace ZScripting::Bytecode {

const OperatorEntry kOperators[kOperatorCount] = {
    {"`@", 1},  {"`!", 1},  {"`~", 1}, {"`+", 1},  {"`-", 1},  {"`==", 2},  {"`>", 2},   {"`<", 2}, {"`!=", 2},
    {"`>=", 2}, {"`<=", 2}, {"`|", 2}, {"`&", 2},  {"`^", 2},  {"`<<", 2},  {"`>>", 2},  {"`+", 2}, {"`-", 2},
    {"`*", 2},  {"`/", 2},  {"`%", 2}, {"`[]", 2}, {"`[]", 3}, {"`[]=", 3}, {"`[]=", 4},
};

void Reader::seek(size_t position)
{
    if (position > mSize)
        mOk = false;
    else
        mPosition = position;
}

uint32_t Reader::u32()
{
    uint32_t low = word();
    uint32_t high = word();
    return low | (high << 16);
}

int32_t Reader::number()
{
    uint16_t first = word();
    int32_t magnitude = first & 0x3FFF;
    if (first & 0x4000)
        magnitude = (magnitude << 16) | word();
    return (first & 0x8000) ? -magnitude : magnitude;
}

size_t Reader::offset()
{
    size_t field = mPosition;
    int64_t target = static_cast<int64_t>(field) + number();
    if (!mOk || target < 0 || static_cast<uint64_t>(target) >= mSize) {
        mOk = false;
        return 0;
    }
    return static_cast<size_t>(target);
}

Operand Reader::operand()
{
    Operand result;
    uint8_t descriptor = byte();
    result.kind = static_cast<OperandKind>(descriptor >> 6);
    switch (result.kind) {
    case ConstantOperand:
        result.type = descriptor & 0x3F;
        result.payload = mPosition;
        switch (result.type) {
        case kInt32:
        case kFloat:
            if (need(4)) {
                uint32_t bits = uint32_t(mCode[mPosition]) | uint32_t(mCode[mPosition + 1]) << 8 |
                                uint32_t(mCode[mPosition + 2]) << 16 | uint32_t(mCode[mPosition + 3]) << 24;
                if (result.type == kInt32)
                    result.intValue = static_cast<int32_t>(bits);
                else
                    memcpy(&result.floatValue, &bits, sizeof bits);
                mPosition += 4;
            }
            break;
        case kInt8:
            result.intValue = static_cast<int8_t>(byte());
            break;
        case kString: {
            const char* text = inlineString(mPosition);
            if (!text)
                mOk = false;
            else
                mPosition += strlen(text) + 1;
            break;
        }
        default:
            break;
        }
        break;
    case SlotOperand: {
        int32_t index = descriptor & 0x0F;
        if (descriptor & kLongLocal)
            index = (index << 8) | byte();
        result.index = (descriptor & kNegativeLocal) ? -index : index;
        break;
    }
    case SpecialOperand:
        result.type = descriptor & 0x3F;
        break;
    case EmptyOperand:
        break;
    }
    return result;
}

const char* Reader::inlineString(size_t position) const
{
    if (position >= mSize)
        return nullptr;
    const void* end = memchr(mCode + position, 0, mSize - position);
    return end ? reinterpret_cast<const char*>(mCode + position) : nullptr;
}

} // namespace ZScripting::Bytecode
