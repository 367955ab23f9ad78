// The small helpers the interpreter's step, operators, calls and int runs share: values
// made and typed, numbers stored into cells, the stock predef operators and what the
// next instruction does with a local.
#pragma once

#include <stddef.h>

#include "ThreadImpl.h"
#include "ValueImpl.h"
#include "builtins/NumberMembers.h"
#include "builtins/PredefMembers.h"
#include "script/Bytecode.h"

namespace ZScripting::stepping {

using namespace Bytecode;

// The arguments of a short call: its operands after the destination and the callee.
constexpr size_t kMaxCallArguments = Instruction::kMaxOperands - 2;

// The mapping a cell holds when it is of the stock mapping type (`mappings`, null when
// that type is not the stock one), whose "[]" and "[]=" the interpreter may do itself;
// null otherwise.
inline MappingImpl* stockMappingOf(ValueImpl* cell, Class* mappings)
{
    if (!cell || !mappings || cell->type() != mappings)
        return nullptr;
    return MappingImpl::of(cell->getData());
}

// Whether `next` is a binary operator (other than the indexing ones, some of which may
// leave their destination as it is) into `local` that does not read it: whatever the
// local holds before is never seen.
inline bool replacesUnread(const Instruction* next, const Operand& local)
{
    if (!next || !next->decoded || next->opcode < OperatorCall || next->operandCount != 3)
        return false;
    const size_t index = next->opcode - OperatorCall;
    if (index == kIndexOperator || index == kIndexAssignOperator || kOperators[index].operands != 2)
        return false;
    const auto isLocal = [&](const Operand& operand) {
        return operand.kind == SlotOperand && operand.index == local.index;
    };
    return isLocal(next->operands[0]) && !isLocal(next->operands[1]) && !isLocal(next->operands[2]);
}

inline ZUtils::Ptr<Class> typeOf(Value* value)
{
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    return type;
}

inline ZUtils::Ptr<Value> fresh()
{
    return ZUtils::make<ValueImpl>();
}

// An operand that fetched nothing gets a new null value to work on.
inline void orFresh(ZUtils::Ptr<Value>& value)
{
    if (!value)
        value = fresh();
}

inline void setNumber(Value* value, const Number& number)
{
    if (number.isFloat)
        value->setFloat(number.f);
    else
        value->setInt(number.i);
}

// Gives the cell what `storedSource` found.
inline void storeInto(Value* cell, Value* value, const Number& number)
{
    if (value)
        Value::assign(cell, value);
    else
        setNumber(cell, number);
}

// The predef member that the stock predef module has for each operator of the table.
inline NativeFunction stockOperator(size_t index)
{
    static const NativeFunction kStock[kOperatorCount] = {
        nullptr,        predefOperator,   predefOperator,   predefArithmetic,  predefArithmetic,
        predefEqual,    predefOrdered,    predefOrdered,    predefNotEqual,    predefOrdered,
        predefOrdered,  predefOperator,   predefOperator,   predefOperator,    predefOperator,
        predefOperator, predefArithmetic, predefArithmetic, predefArithmetic,  predefArithmetic,
        predefOperator, predefIndex,      nullptr,          predefIndexAssign, nullptr};
    return index < kOperatorCount ? kStock[index] : nullptr;
}

} // namespace ZScripting::stepping
