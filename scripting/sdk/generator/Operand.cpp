#include "generator/Operand.h"

#include <string.h>

#include "generator/CodeBuffer.h"

namespace ZScripting {

void Operand::emit(CodeBuffer& code) const
{
    using namespace Bytecode;
    switch (kind) {
    case kConstant:
        if (index == kInt32 && integer >= -127 && integer <= 127) {
            code.emit(descriptor(kConstant, kInt8));
            code.emit(static_cast<uint8_t>(static_cast<int8_t>(integer)));
        } else if (index == kInt32) {
            code.emit(descriptor(kConstant, kInt32));
            code.emitInt32(integer);
        } else if (index == kFloat) {
            int32_t bits;
            memcpy(&bits, &real, sizeof bits);
            code.emit(descriptor(kConstant, kFloat));
            code.emitInt32(bits);
        } else {
            code.emit(descriptor(kConstant, kString));
            code.emitString(text.c_str());
        }
        break;
    case kLocal: {
        const int32_t magnitude = index < 0 ? -index : index;
        const uint8_t sign = index < 0 ? kNegativeLocal : 0;
        if (magnitude > kSlotLimit) {
            code.fail("too many local variables, at most 4096 slots are allowed");
            code.emit(descriptor(kLocal, 0));
        } else if (magnitude < 16) {
            code.emit(descriptor(kLocal, static_cast<uint8_t>(sign | magnitude)));
        } else {
            code.emit(descriptor(kLocal, static_cast<uint8_t>(kLongLocal | sign | (magnitude >> 8))));
            code.emit(static_cast<uint8_t>(magnitude & 0xFF));
        }
        break;
    }
    case kSpecial:
        code.emit(descriptor(kSpecial, static_cast<uint8_t>(index)));
        break;
    case kNone:
        break;
    }
}

} // namespace ZScripting
