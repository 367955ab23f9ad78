// The interpreter's operators done in place of the stock predef members: which operators
// are still the stock ones, and the array, mapping, text, int and number forms.
#include <string.h>

#include <charconv>
#include <string>
#include <typeinfo>

#include "BindingImpl.h"
#include "Containers.h"
#include "FunctionImpl.h"
#include "InterpreterImpl.h"
#include "LocalMedia.h"
#include "ObjectImpl.h"
#include "RunningContext.h"
#include "StepHelpers.h"
#include "ThreadImpl.h"
#include "ValueImpl.h"
#include "WatchList.h"
#include "builtins/NumberMembers.h"
#include "builtins/PredefMembers.h"
#include "class/ClassImpl.h"
#include "class/MethodImpl.h"
#include "script/Bytecode.h"
#include "script/CompiledCode.h"
#include "types/PrimitiveTypes.h"
#include "types/SharedStrings.h"
#include "zscripting/NativeModules.h"

namespace ZScripting {

using namespace Bytecode;
using namespace stepping;

void ThreadImpl::checkOperators(Class* predef)
{
    mOperators.epoch = ClassImpl::memberEpoch();
    mOperators.predef = predef;
    ClassImpl* ints = PrimitiveTypes::of('i');
    ClassImpl* floats = PrimitiveTypes::of('f');
    const bool numbers = PrimitiveTypes::isStock(ints) && PrimitiveTypes::isStock(floats);
    mOperators.intType = numbers ? ints : nullptr;
    mOperators.floatType = numbers ? floats : nullptr;
    ClassImpl* arrays = PrimitiveTypes::of('a');
    mOperators.arrayType = PrimitiveTypes::isStock(arrays) ? arrays : nullptr;
    ClassImpl* mappings = PrimitiveTypes::of('m');
    mOperators.mappingType = PrimitiveTypes::isStock(mappings) ? mappings : nullptr;
    auto* program = dynamic_cast<ClassImpl*>(predef);
    const bool plain = numbers && program && program->typeChar() != 'p';
    mOperators.stockSet = 0;
    for (size_t i = 0; i < kOperatorCount; ++i) {
        const Member* member = plain ? program->ownMember(kOperators[i].member) : nullptr;
        mOperators.stock[i] = member && member->isMethod() && !member->isScript() &&
                              !(member->flags & Member::kAccessMarks) && member->alternatives.empty() &&
                              member->function && member->function == stockOperator(i);
        if (mOperators.stock[i])
            mOperators.stockSet |= uint32_t(1) << i;
    }
}

bool ThreadImpl::operatorIsStock(size_t index)
{
    // This thread is the running one: its binding is the binding, without a look-up of
    // the thread by task.
    BindingImpl* binding = topBinding();
    Value* predef = (binding ? binding : InterpreterImpl::instance()->defaultBinding())->predefModule();
    if (!predef)
        return false;
    // The predef cell checked last: its type is read without asking which kind of value it is.
    Class* program = predef == mOperators.predefValue ? mOperators.predefValue->type() : ValueImpl::typeOf(predef);
    if (mOperators.epoch != ClassImpl::memberEpoch() || mOperators.predef != program) {
        checkOperators(program);
        mOperators.predefValue = ValueImpl::of(predef);
    }
    return mOperators.stock[index];
}

Value* ThreadImpl::resultOperand(const Operand& operand, FrameImpl& frame, bool& usable, bool overwritten)
{
    usable = true;
    if (operand.kind == EmptyOperand)
        return nullptr;
    if (operand.isSpecial(ResultValue))
        return frame.resultValue();
    if (operand.kind == SlotOperand &&
        (operand.index >= 0 ||
         static_cast<size_t>(-static_cast<int64_t>(operand.index)) <= frame.variableBase - frame.variableFloor))
        return slotValue(frame.variableBase + static_cast<size_t>(static_cast<int64_t>(operand.index)), overwritten);
    usable = false;
    return nullptr;
}

bool ThreadImpl::isIndexStep(size_t index, const Instruction& instruction, FrameImpl& frame,
                             std::optional<IndexStep>& step)
{
    const bool write = index == kIndexAssignOperator;
    if (index != kIndexOperator && !write)
        return false;
    const Operand& object = instruction.operands[1];
    step.emplace(IndexStep{write, instruction.operands[0], object, instruction.operands[2], instruction.operands[3],
                           object.kind == SlotOperand ? existingCell(object, frame) : nullptr});
    return true;
}

bool ThreadImpl::indexValues(const IndexStep& step, FrameImpl& frame, Value*& value, Number& number, Value*& target)
{
    value = nullptr;
    if (step.write && !storedSource(step.source, frame, value, number))
        return false;
    bool usable = false;
    target = resultOperand(step.destination, frame, usable);
    return usable;
}

bool ThreadImpl::arrayOperator(size_t index, const Instruction& instruction, FrameImpl& frame)
{
    std::optional<IndexStep> step;
    if (!isIndexStep(index, instruction, frame, step))
        return false;
    const bool write = step->write;
    ValueImpl* cell = step->cell;
    Number at;
    if (!cell || !numberOperand(step->key, frame, at) || at.isFloat)
        return false;
    Value* value = nullptr;
    Number number;
    Value* target = nullptr;
    if (!indexValues(*step, frame, value, number, target))
        return false;
    ZUtils::Ptr<Value> element;
    if (cell->type() == mOperators.arrayType && mOperators.arrayType) {
        // The array holds the element cell while the instruction runs.
        ArrayImpl* array = ArrayImpl::of(cell->getData());
        Value* stored = array && at.i >= 0 ? array->element(static_cast<uint32_t>(at.i)) : nullptr;
        if (!stored)
            return false;
        element = stored;
    } else {
        // An int key of a stock mapping: what its "[]" and "[]=" members do (an int key
        // has no member to read first; a missing key reads as null; a write leaves the
        // result as it is).
        MappingImpl* mapping = stockMappingOf(cell, mOperators.mappingType);
        if (!mapping || !mapping->intKeyCell(at.i, write, element.put()))
            return false;
        if (write)
            target = nullptr;
    }
    frame.position = instruction.next;
    if (!write) {
        if (target && element)
            Value::assign(target, element.get());
        else if (target)
            target->setNull();
        return true;
    }
    storeInto(element.get(), value, number);
    if (target)
        Value::assign(target, value ? value : element.get());
    return true;
}

bool ThreadImpl::mappingTextOperator(size_t index, const Instruction& instruction, FrameImpl& frame)
{
    std::optional<IndexStep> step;
    if (!isIndexStep(index, instruction, frame, step))
        return false;
    const bool write = step->write;
    const Operand& dest = step->destination;
    const Operand& object = step->object;
    const Operand& keyOperand = step->key;
    ValueImpl* cell = step->cell;
    MappingImpl* mapping = stockMappingOf(cell, mOperators.mappingType);
    Value* key = keyOperand.kind == SlotOperand ? existingLocal(keyOperand, frame) : nullptr;
    if (!mapping || !SharedStrings::holdsSharedText(key))
        return false;
    // A read's result must not replace the mapping while it is in use; a key it replaces
    // is read from a copy.
    if (!write && dest.kind == SlotOperand && dest.index == object.index)
        return false;
    ZUtils::Ptr<Value> keyCopy;
    if (!write && dest.kind == SlotOperand && dest.index == keyOperand.index) {
        keyCopy = fresh();
        Value::assign(keyCopy.get(), key);
        key = keyCopy.get();
    }
    Value* value = nullptr;
    Number number;
    Value* target = nullptr;
    if (!indexValues(*step, frame, value, number, target) || (!write && !target))
        return false;
    frame.position = instruction.next;
    ZUtils::Ptr<Value> stored;
    if (write) {
        // The mapping copies a new key into a cell of its own; the result stays as it is.
        if (ZUtils::failed(mapping->lookupOrInsert(key, stored.put())) || !stored)
            return true;
        storeInto(stored.get(), value, number);
        return true;
    }
    if (PrimitiveTypes::of('m')->getMember(cell, key->toString(), true, target) != kNotFound)
        return true;
    if (ZUtils::succeeded(mapping->find(key, stored.put())) && stored)
        Value::assign(target, stored.get());
    else
        target->setNull();
    return true;
}

bool ThreadImpl::stringAppend(size_t index, const Instruction& instruction, FrameImpl& frame)
{
    // `s += t` on a string local compiles to the sum into a temporary and the store of the
    // temporary back into the local: both are done at once, appending to the local's text
    // (in place when no other value holds it), as the stock string "+" would make it.
    constexpr size_t kAddOperator = 16;
    if (index != kAddOperator)
        return false;
    const CompiledCode* code = frame.code();
    const Instruction* store = code->instructionAt(instruction.next);
    if (!store || !store->decoded || store->opcode != kAssign || store->operandCount < 2)
        return false;
    const Operand& sum = instruction.operands[0];
    const Operand& left = instruction.operands[1];
    const Operand& right = instruction.operands[2];
    if (sum.kind != SlotOperand || left.kind != SlotOperand || store->operands[0].kind != SlotOperand ||
        store->operands[1].kind != SlotOperand || store->operands[0].index != left.index ||
        store->operands[1].index != sum.index || sum.index == left.index)
        return false;
    Value* cell = existingLocal(left, frame);
    if (!SharedStrings::holdsSharedText(cell))
        return false;
    const char* tail = nullptr;
    if (right.kind == ConstantOperand && right.type == kString) {
        tail = Reader(code->code(), code->size(), 0).inlineString(right.payload);
    } else if (right.kind == SlotOperand) {
        Value* value = existingLocal(right, frame);
        tail = SharedStrings::holdsSharedText(value) ? value->toString() : nullptr;
    }
    bool usable = false;
    Value* target = tail ? resultOperand(sum, frame, usable, true) : nullptr;
    if (!usable || !target)
        return false;
    frame.position = store->next;
    SharedStrings::append(cell, tail);
    // The sum is the value of the whole expression, which the code mostly drops: when
    // the next instruction replaces it at once, the temporary keeps what it held (no
    // second holder of the text, which could then no longer grow in place).
    if (!replacesUnread(store->nextInstruction, sum))
        Value::assign(target, cell);
    return true;
}

bool ThreadImpl::intOperator(size_t index, const Instruction& instruction, FrameImpl& frame)
{
    int32_t a = 0;
    int32_t b = 0;
    int32_t result = 0;
    if (!mOperators.intType || instruction.operandCount != 3 || !intOperand(instruction.operands[1], frame, a) ||
        !intOperand(instruction.operands[2], frame, b) || !evaluateIntOperator(index, a, b, result))
        return false;
    const Operand& destination = instruction.operands[0];
    if (destination.kind != SlotOperand)
        return false;
    ValueImpl* cell = existingCell(destination, frame);
    // A destination just above the variable stack's top mostly finds an int cell kept there.
    if (!cell && destination.index >= 0)
        cell = mVariables.takeKept(frame.variableBase + static_cast<size_t>(destination.index), mOperators.intType);
    if (!cell || cell->type() != mOperators.intType) {
        bool usable = false;
        Value* target = resultOperand(destination, frame, usable, true);
        if (!target)
            return false;
        // A slot made from the cell kept in it mostly holds an int of the stock type again.
        cell = ValueImpl::of(target);
        if (!cell || cell->type() != mOperators.intType) {
            target->setInt(result);
            cell = nullptr;
        }
    }
    // The destination holds an int of the stock type: it takes the new payload.
    if (cell)
        cell->setIntPayload(result);
    frame.position = instruction.next;
    // The store of the result into another int local, or the jump on it, that the
    // compiler puts next runs in the same step.
    const Instruction* next = instruction.nextInstruction;
    if (instruction.follower == Instruction::kNoFollower || !canFuse())
        return true;
    if (instruction.follower == Instruction::kStoresResult) {
        ValueImpl* target = existingCell(next->operands[0], frame);
        if (!target || target->type() != mOperators.intType)
            return true;
        target->setIntPayload(result);
        frame.position = next->next;
        countFused(1);
    } else {
        frame.position = (next->opcode == JumpIfTrue) == (result != 0) ? next->target : next->next;
        countFused(1);
    }
    return true;
}

bool ThreadImpl::stringPlusInt(size_t index, const Instruction& instruction, FrameImpl& frame)
{
    // The stock int type has no reverse "+" for the predef "+" to ask first; the stock
    // string "+" prints an int operand in decimal after its text.
    constexpr size_t kAddOperator = 16;
    int32_t number = 0;
    if (index != kAddOperator || instruction.operandCount != 3 || !intOperand(instruction.operands[2], frame, number))
        return false;
    const Operand& left = instruction.operands[1];
    const char* head = nullptr;
    bool shared = false;
    bool constant = false;
    if (left.kind == ConstantOperand && left.type == kString) {
        constant = PrimitiveTypes::isStock(PrimitiveTypes::of('s'));
        if (constant)
            head = Reader(frame.code()->code(), frame.code()->size(), 0).inlineString(left.payload);
    } else if (left.kind == SlotOperand) {
        Value* value = existingLocal(left, frame);
        shared = SharedStrings::holdsSharedText(value);
        head = shared ? value->toString() : nullptr;
    }
    bool usable = false;
    Value* target = head ? resultOperand(instruction.operands[0], frame, usable, true) : nullptr;
    if (!usable || !target)
        return false;
    char digits[16];
    const auto printed = std::to_chars(digits, digits + sizeof digits, number);
    const size_t size = static_cast<size_t>(printed.ptr - digits);
    frame.position = instruction.next;
    if (shared) {
        // A shared head is continued in the table of shared texts, hashing only the digits.
        target->setString(SharedStrings::concatenate(head, digits, size));
    } else if (constant) {
        // The stock string type shares the joined text as it is.
        target->setString(SharedStrings::join(head, digits, size));
    } else {
        std::string text = head;
        text.append(digits, size);
        target->setString(text.c_str());
    }
    return true;
}

bool ThreadImpl::numberOperator(size_t index, const Instruction& instruction, FrameImpl& frame)
{
    const OperatorEntry& entry = kOperators[index];
    if (entry.operands > 2)
        return false;
    Number operands[2];
    for (uint8_t i = 0; i < entry.operands; ++i)
        if (!numberOperand(instruction.operands[1 + i], frame, operands[i]))
            return false;
    Number result;
    if (!evaluateNumberOperator(index, operands, result))
        return false;
    bool usable = false;
    Value* target = resultOperand(instruction.operands[0], frame, usable, true);
    if (!target)
        return false;
    frame.position = instruction.next;
    // A cell already holding a number of the stock type (checked with the operators)
    // takes the new payload in place, as its type would.
    ValueImpl* cell = ValueImpl::of(target);
    Class* type = result.isFloat ? mOperators.floatType : mOperators.intType;
    if (cell && type && cell->type() == type && cell->getData()) {
        if (result.isFloat)
            *reinterpret_cast<float*>(cell->getData()) = result.f;
        else
            *reinterpret_cast<int32_t*>(cell->getData()) = result.i;
        return true;
    }
    setNumber(target, result);
    return true;
}

} // namespace ZScripting
