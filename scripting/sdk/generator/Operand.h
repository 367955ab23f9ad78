// An operand of a generated instruction: a constant, a frame slot, a value the
// interpreter supplies, or nothing. `FreshValue` as a destination lets the tree being
// generated choose its own location.
#pragma once

#include <stdint.h>

#include <string>

namespace ZScripting {

class CodeBuffer;

struct Operand {
    enum Kind : int32_t { ConstantOperand = 0, SlotOperand = 1, SpecialOperand = 2, EmptyOperand = 3 };
    enum Special : int32_t {
        ResultValue = 0,
        ContextObject = 1,
        ThisObject = 2,
        PredefModule = 3,
        RunningFunction = 4,
        FreshValue = 5,
        GlobalProgram = 6,
    };
    enum ConstantType : int32_t { IntegerConstant = 0, FloatConstant = 2, StringConstant = 3 };
    // The largest slot index an operand can encode.
    static constexpr int32_t kSlotLimit = 4095;

    Kind kind = SpecialOperand;
    int32_t index = FreshValue; // slot index, special number or constant type
    int32_t integer = 0;
    float real = 0;
    std::string text;

    static Operand special(int32_t number) { return {SpecialOperand, number, 0, 0, {}}; }
    static Operand fresh() { return special(FreshValue); }
    static Operand slot(int32_t index) { return {SlotOperand, index, 0, 0, {}}; }
    static Operand integerConstant(int32_t value) { return {ConstantOperand, IntegerConstant, value, 0, {}}; }
    static Operand floatConstant(float value) { return {ConstantOperand, FloatConstant, 0, value, {}}; }
    static Operand stringConstant(const std::string& value) { return {ConstantOperand, StringConstant, 0, 0, value}; }

    bool isFresh() const { return kind == SpecialOperand && index == FreshValue; }
    bool isResult() const { return kind == SpecialOperand && index == ResultValue; }
    bool isSlot() const { return kind == SlotOperand; }
    bool sameLocation(const Operand& other) const { return kind == other.kind && index == other.index; }

    // Writes the operand descriptor (an empty operand writes nothing).
    void emit(CodeBuffer& code) const;
};

} // namespace ZScripting
