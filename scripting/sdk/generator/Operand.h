// An operand of a generated instruction: a constant, a frame slot, a value the
// interpreter supplies, or nothing. `Bytecode::kFreshValue` as a destination lets the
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

    Bytecode::OperandKind kind = Bytecode::kSpecial;
    // The slot index, the special (Bytecode::Special) or the constant type (Bytecode::kInt32
    // for any int: emit writes a small one as a kInt8).
    int32_t index = Bytecode::kFreshValue;
    int32_t integer = 0;
    float real = 0;
    std::string text;

    static Operand special(int32_t number) { return {Bytecode::kSpecial, number, 0, 0, {}}; }
    static Operand fresh() { return special(Bytecode::kFreshValue); }
    static Operand slot(int32_t index) { return {Bytecode::kLocal, index, 0, 0, {}}; }
    static Operand integerConstant(int32_t value) { return {Bytecode::kConstant, Bytecode::kInt32, value, 0, {}}; }
    static Operand floatConstant(float value) { return {Bytecode::kConstant, Bytecode::kFloat, 0, value, {}}; }
    static Operand stringConstant(const std::string& value)
    {
        return {Bytecode::kConstant, Bytecode::kString, 0, 0, value};
    }

    bool isFresh() const { return kind == Bytecode::kSpecial && index == Bytecode::kFreshValue; }
    bool isResult() const { return kind == Bytecode::kSpecial && index == Bytecode::kResultValue; }
    bool isSlot() const { return kind == Bytecode::kLocal; }
    bool sameLocation(const Operand& other) const { return kind == other.kind && index == other.index; }

    // Writes the operand descriptor (an empty operand writes nothing).
    void emit(CodeBuffer& code) const;
};

} // namespace ZScripting
