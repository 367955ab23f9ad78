// An operand of a generated instruction: a constant, a frame slot, a value the
// interpreter supplies, or nothing. `Bytecode::FreshValue` as a destination lets the
// tree being generated choose its own location.
#pragma once

#include <stdint.h>

#include <string>

#include "script/Bytecode.h"

namespace ZScripting {

class CodeBuffer;

struct Operand {
    // The largest slot index an operand can encode.
    static constexpr int32_t kSlotLimit = 4095;

    Bytecode::OperandKind kind = Bytecode::SpecialOperand;
    // The slot index, the special (Bytecode::Special) or the constant type (Bytecode::kInt32
    // for any int: emit writes a small one as a kInt8).
    int32_t index = Bytecode::FreshValue;
    int32_t integer = 0;
    float real = 0;
    std::string text;

    static Operand special(int32_t number) { return {Bytecode::SpecialOperand, number, 0, 0, {}}; }
    static Operand fresh() { return special(Bytecode::FreshValue); }
    static Operand slot(int32_t index) { return {Bytecode::SlotOperand, index, 0, 0, {}}; }
    static Operand integerConstant(int32_t value)
    {
        return {Bytecode::ConstantOperand, Bytecode::kInt32, value, 0, {}};
    }
    static Operand floatConstant(float value) { return {Bytecode::ConstantOperand, Bytecode::kFloat, 0, value, {}}; }
    static Operand stringConstant(const std::string& value)
    {
        return {Bytecode::ConstantOperand, Bytecode::kString, 0, 0, value};
    }

    bool isFresh() const { return kind == Bytecode::SpecialOperand && index == Bytecode::FreshValue; }
    bool isResult() const { return kind == Bytecode::SpecialOperand && index == Bytecode::ResultValue; }
    bool isSlot() const { return kind == Bytecode::SlotOperand; }
    bool sameLocation(const Operand& other) const { return kind == other.kind && index == other.index; }

    // Writes the operand descriptor (an empty operand writes nothing).
    void emit(CodeBuffer& code) const;
};

} // namespace ZScripting
