#include "generator/Operand.h"

#include <string.h>

#include "generator/CodeBuffer.h"

namespace ZScripting {

void Operand::emit(CodeBuffer& code) const
{
    switch (kind) {
    case ConstantOperand:
        if (index == IntegerConstant && integer >= -127 && integer <= 127) {
            code.emit(0x01);
            code.emit(static_cast<uint8_t>(static_cast<int8_t>(integer)));
        } else if (index == IntegerConstant) {
            code.emit(0x00);
            code.emitInt32(integer);
        } else if (index == FloatConstant) {
            int32_t bits;
            memcpy(&bits, &real, sizeof bits);
            code.emit(0x02);
            code.emitInt32(bits);
        } else {
            code.emit(0x03);
            code.emitString(text.c_str());
        }
        break;
    case SlotOperand: {
        const int32_t magnitude = index < 0 ? -index : index;
        const uint8_t sign = index < 0 ? 0x20 : 0x00;
        if (magnitude > kSlotLimit) {
            code.fail("too many local variables, at most 4096 slots are allowed");
            code.emit(0x40);
        } else if (magnitude < 16) {
            code.emit(static_cast<uint8_t>(0x40 | sign | magnitude));
        } else {
            code.emit(static_cast<uint8_t>(0x50 | sign | (magnitude >> 8)));
            code.emit(static_cast<uint8_t>(magnitude & 0xFF));
        }
        break;
    }
    case SpecialOperand:
        code.emit(static_cast<uint8_t>(0x80 | index));
        break;
    case EmptyOperand:
        break;
    }
}

} // namespace ZScripting
