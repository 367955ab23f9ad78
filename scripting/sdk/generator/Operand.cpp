#include "generator/Operand.h"

#include <string.h>

#include "generator/CodeBuffer.h"

namespace ZScripting {

void Operand::emit(CodeBuffer& code) const
{
    using namespace Bytecode;
    switch (kind) {
    case ConstantOperand:
        if (index == kInt32 && integer >= -127 && integer <= 127) {
            code.emit(descriptor(ConstantOperand, kInt8));
            code.emit(static_cast<uint8_t>(static_cast<int8_t>(integer)));
        } else if (index == kInt32) {
            code.emit(descriptor(ConstantOperand, kInt32));
            code.emitInt32(integer);
        } else if (index == kFloat) {
            int32_t bits;
            memcpy(&bits, &real, sizeof bits);
            code.emit(descriptor(ConstantOperand, kFloat));
            code.emitInt32(bits);
        } else {
            code.emit(descriptor(ConstantOperand, kString));
            code.emitString(text.c_str());
        }
        break;
    case SlotOperand: {
        const int32_t magnitude = index < 0 ? -index : index;
        const uint8_t sign = index < 0 ? kNegativeLocal : 0;
        if (magnitude > kSlotLimit) {
            code.fail("too many local variables, at most 4096 slots are allowed");
            code.emit(descriptor(SlotOperand, 0));
        } else if (magnitude < 16) {
            code.emit(descriptor(SlotOperand, static_cast<uint8_t>(sign | magnitude)));
        } else {
            code.emit(descriptor(SlotOperand, static_cast<uint8_t>(kLongLocal | sign | (magnitude >> 8))));
            code.emit(static_cast<uint8_t>(magnitude & 0xFF));
        }
        break;
    }
    case SpecialOperand:
        code.emit(descriptor(SpecialOperand, static_cast<uint8_t>(index)));
        break;
    case EmptyOperand:
        break;
    }
}

} // namespace ZScripting
