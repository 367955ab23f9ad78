// What is where: the interpreter loop's single instruction (step), operand fetch, calls
// and returns, and the variable stack. The code is verified before it runs; the reader
// still checks every field against the end of the code, and a fault ends the frame
// with an error instead of reading beyond it.
#include <string.h>

#include <charconv>
#include <string>
#include <typeinfo>

#include "BindingImpl.h"
#include "Containers.h"
#include "zscripting/NativeModules.h"
#include "InterpreterImpl.h"
#include "LocalMedia.h"
#include "RunningContext.h"
#include "ThreadImpl.h"
#include "FunctionImpl.h"
#include "ObjectImpl.h"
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

namespace ZScripting {

using namespace Bytecode;

namespace {

// The arguments of a short call: its operands after the destination and the callee.
constexpr size_t kMaxCallArguments = Instruction::kMaxOperands - 2;

// The mapping a cell holds when it is of the stock mapping type (`mappings`, null when
// that type is not the stock one), whose "[]" and "[]=" the interpreter may do itself;
// null otherwise.
MappingImpl* stockMappingOf(ValueImpl* cell, Class* mappings)
{
    if (!cell || !mappings || cell->type() != mappings)
        return nullptr;
    return MappingImpl::of(cell->getData());
}

// Whether `next` is a binary operator (other than the indexing ones, some of which may
// leave their destination as it is) into `local` that does not read it: whatever the
// local holds before is never seen.
bool replacesUnread(const Instruction* next, const Operand& local)
{
    if (!next || !next->decoded || next->opcode < kOperator || next->operandCount != 3)
        return false;
    const size_t index = next->opcode - kOperator;
    if (index == kIndexOperator || index == kIndexAssignOperator || kOperators[index].operands != 2)
        return false;
    const auto isLocal = [&](const Operand& operand) { return operand.kind == kLocal && operand.index == local.index; };
    return isLocal(next->operands[0]) && !isLocal(next->operands[1]) && !isLocal(next->operands[2]);
}

ZUtils::Ptr<Class> typeOf(Value* value)
{
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    return type;
}

ZUtils::Ptr<Value> fresh()
{
    return ZUtils::make<ValueImpl>();
}

void setNumber(Value* value, const Number& number)
{
    if (number.isFloat)
        value->setFloat(number.f);
    else
        value->setInt(number.i);
}

// Gives the cell what `storedSource` found.
void storeInto(Value* cell, Value* value, const Number& number)
{
    if (value)
        Value::assign(cell, value);
    else
        setNumber(cell, number);
}

// The predef member that the stock predef module has for each operator of the table.
NativeFunction stockOperator(size_t index)
{
    static const NativeFunction kStock[kOperatorCount] = {
        nullptr,        predefOperator,   predefOperator,   predefArithmetic,  predefArithmetic,
        predefEqual,    predefOrdered,    predefOrdered,    predefNotEqual,    predefOrdered,
        predefOrdered,  predefOperator,   predefOperator,   predefOperator,    predefOperator,
        predefOperator, predefArithmetic, predefArithmetic, predefArithmetic,  predefArithmetic,
        predefOperator, predefIndex,      nullptr,          predefIndexAssign, nullptr};
    return index < kOperatorCount ? kStock[index] : nullptr;
}

} // namespace

Value* ThreadImpl::variable(size_t index) const
{
    return index < mVariables.size() ? mVariables[index].value.get() : nullptr;
}

Value* ThreadImpl::existingLocal(const Operand& operand, const FrameImpl& frame) const
{
    if (operand.index < 0 &&
        static_cast<size_t>(-static_cast<int64_t>(operand.index)) > frame.variableBase - frame.variableFloor)
        return nullptr;
    size_t index = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(operand.index));
    return index < mVariables.size() ? mVariables[index].value.get() : nullptr;
}

bool ThreadImpl::numberOperand(const Operand& operand, const FrameImpl& frame, Number& number) const
{
    if (operand.kind == kConstant) {
        switch (operand.type) {
        case kInt32:
        case kInt8:
            number = Number::ofInt(operand.intValue);
            return true;
        case kFloat:
            number = Number::ofFloat(operand.floatValue);
            return true;
        default:
            return false;
        }
    }
    if (operand.kind != kLocal)
        return false;
    ValueImpl* cell = existingCell(operand, frame);
    if (!cell)
        return false;
    if (cell->type() == mOperators.intType) {
        number = Number::ofInt(cell->intPayload());
        return true;
    }
    if (cell->type() == mOperators.floatType) {
        number = Number::ofFloat(*reinterpret_cast<const float*>(cell->getData()));
        return true;
    }
    return false;
}

bool ThreadImpl::storedSource(const Operand& operand, const FrameImpl& frame, Value*& value, Number& number) const
{
    value = operand.kind == kLocal ? existingLocal(operand, frame) : nullptr;
    return value || (operand.kind == kConstant && numberOperand(operand, frame, number));
}

bool ThreadImpl::assignLocal(const Instruction& instruction, FrameImpl& frame)
{
    const Operand& destination = instruction.operands[0];
    const Operand& source = instruction.operands[1];
    // An int of the stock type into a local or a result that holds one already: the
    // payload alone, as the type's own copy would do.
    if (ValueImpl* from = source.kind == kLocal ? existingCell(source, frame) : nullptr;
        from && PrimitiveTypes::stockPayloadType(from->type()) == 'i') {
        ValueImpl* to = destination.kind == kLocal                              ? existingCell(destination, frame)
                        : destination.kind == kSpecial && destination.type == 0 ? ValueImpl::of(frame.resultValue())
                                                                                : nullptr;
        // A local just above the variable stack's top mostly finds an int cell kept there.
        if (!to && destination.kind == kLocal && destination.index >= 0)
            to = mVariables.takeKept(frame.variableBase + static_cast<size_t>(destination.index), from->type());
        if (to && to->type() == from->type()) {
            to->setIntPayload(from->intPayload());
            frame.position = instruction.next;
            return true;
        }
    }
    Value* value = nullptr;
    Number number;
    if (!storedSource(source, frame, value, number))
        return false;
    // A local (made when its slot has none yet), or the frame's result.
    bool usable = false;
    Value* dest = destination.kind == kLocal || destination.kind == kSpecial
                      ? resultOperand(destination, frame, usable, true)
                      : nullptr;
    if (!dest)
        return false;
    storeInto(dest, value, number);
    frame.position = instruction.next;
    return true;
}

bool ThreadImpl::declareLocal(const Instruction& instruction, FrameImpl& frame)
{
    const Operand& local = instruction.operands[0];
    const size_t slot = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(local.index));
    const char* name = frame.code()->name(instruction.name);
    if (local.kind != kLocal || local.index < 0 || !name || slot >= mVariables.size() || !mVariables[slot].value)
        return declareAnyLocal(instruction, frame);
    frame.position = instruction.next;
    nameSlot(mVariables[slot], frame, name, instruction.typeName);
    return true;
}

bool ThreadImpl::declareAnyLocal(const Instruction& instruction, FrameImpl& frame)
{
    const Operand& local = instruction.operands[0];
    const char* name = frame.code()->name(instruction.name);
    if (local.kind != kLocal || !name ||
        (local.index < 0 &&
         static_cast<size_t>(-static_cast<int64_t>(local.index)) > frame.variableBase - frame.variableFloor))
        return false;
    const size_t slot = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(local.index));
    frame.position = instruction.next;
    slotValue(slot);
    nameSlot(mVariables[slot], frame, name, instruction.typeName);
    return true;
}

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
    if (operand.kind == kNone)
        return nullptr;
    if (operand.kind == kSpecial && operand.type == 0)
        return frame.resultValue();
    if (operand.kind == kLocal && (operand.index >= 0 || static_cast<size_t>(-static_cast<int64_t>(operand.index)) <=
                                                             frame.variableBase - frame.variableFloor))
        return slotValue(frame.variableBase + static_cast<size_t>(static_cast<int64_t>(operand.index)), overwritten);
    usable = false;
    return nullptr;
}

bool ThreadImpl::arrayOperator(size_t index, const Instruction& instruction, FrameImpl& frame)
{
    const bool write = index == kIndexAssignOperator;
    if (index != kIndexOperator && !write)
        return false;
    const Operand& dest = instruction.operands[0];
    const Operand& object = instruction.operands[1];
    const Operand& key = instruction.operands[2];
    const Operand& source = instruction.operands[3];
    ValueImpl* cell = object.kind == kLocal ? existingCell(object, frame) : nullptr;
    Number at;
    if (!cell || !numberOperand(key, frame, at) || at.isFloat)
        return false;
    Value* value = nullptr;
    Number number;
    if (write && !storedSource(source, frame, value, number))
        return false;
    bool usable = false;
    Value* target = resultOperand(dest, frame, usable);
    if (!usable)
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
    const bool write = index == kIndexAssignOperator;
    if (index != kIndexOperator && !write)
        return false;
    const Operand& dest = instruction.operands[0];
    const Operand& object = instruction.operands[1];
    const Operand& keyOperand = instruction.operands[2];
    const Operand& source = instruction.operands[3];
    ValueImpl* cell = object.kind == kLocal ? existingCell(object, frame) : nullptr;
    MappingImpl* mapping = stockMappingOf(cell, mOperators.mappingType);
    Value* key = keyOperand.kind == kLocal ? existingLocal(keyOperand, frame) : nullptr;
    if (!mapping || !SharedStrings::holdsSharedText(key))
        return false;
    // A read's result must not replace the mapping while it is in use; a key it replaces
    // is read from a copy.
    if (!write && dest.kind == kLocal && dest.index == object.index)
        return false;
    ZUtils::Ptr<Value> keyCopy;
    if (!write && dest.kind == kLocal && dest.index == keyOperand.index) {
        keyCopy = fresh();
        Value::assign(keyCopy.get(), key);
        key = keyCopy.get();
    }
    Value* value = nullptr;
    Number number;
    if (write && !storedSource(source, frame, value, number))
        return false;
    bool usable = false;
    Value* target = resultOperand(dest, frame, usable);
    if (!usable || (!write && !target))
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
    if (sum.kind != kLocal || left.kind != kLocal || store->operands[0].kind != kLocal ||
        store->operands[1].kind != kLocal || store->operands[0].index != left.index ||
        store->operands[1].index != sum.index || sum.index == left.index)
        return false;
    Value* cell = existingLocal(left, frame);
    if (!SharedStrings::holdsSharedText(cell))
        return false;
    const char* tail = nullptr;
    if (right.kind == kConstant && right.type == kString) {
        tail = Reader(code->code(), code->size(), 0).inlineString(right.payload);
    } else if (right.kind == kLocal) {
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
    if (destination.kind != kLocal)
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
        frame.position = (next->opcode == kJumpIfTrue) == (result != 0) ? next->target : next->next;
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
    if (left.kind == kConstant && left.type == kString) {
        constant = PrimitiveTypes::isStock(PrimitiveTypes::of('s'));
        if (constant)
            head = Reader(frame.code()->code(), frame.code()->size(), 0).inlineString(left.payload);
    } else if (left.kind == kLocal) {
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

ZUtils::Ptr<Value> ThreadImpl::fetchOperand(Reader& reader, FrameImpl& frame, size_t* slot)
{
    Operand operand = reader.operand();
    if (!reader.ok())
        return fresh();
    switch (operand.kind) {
    case kConstant: {
        ZUtils::Ptr<Value> value = fresh();
        switch (operand.type) {
        case kInt32:
        case kInt8:
            value->setInt(operand.intValue);
            break;
        case kFloat:
            value->setFloat(operand.floatValue);
            break;
        case kString:
            value->setString(reader.inlineString(operand.payload));
            break;
        default:
            break;
        }
        return value;
    }
    case kLocal: {
        // Negative indexes reach the slots of enclosing block scopes, never below the
        // frame's own first slot.
        if (operand.index < 0 &&
            static_cast<size_t>(-static_cast<int64_t>(operand.index)) > frame.variableBase - frame.variableFloor) {
            setError("local variable below the frame base");
            return fresh();
        }
        size_t index = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(operand.index));
        if (slot)
            *slot = index;
        return ZUtils::Ptr<Value>(slotValue(index));
    }
    case kSpecial:
        switch (operand.type) {
        case 0:
            return ZUtils::Ptr<Value>(frame.resultValue());
        case 1:
            return frame.objectValue() ? ZUtils::Ptr<Value>(frame.objectValue()) : fresh();
        case 2: {
            Value* context = frame.objectValue();
            if (!context)
                return fresh();
            // A name, not a member read written in the script: past the program's "->".
            ZUtils::Ptr<Value> self = fresh();
            ZUtils::Ptr<Class> type = typeOf(context);
            auto* program = dynamic_cast<ClassImpl*>(type.get());
            if (ZUtils::succeeded(program ? program->getMember(context, "this", true, self.get())
                                          : type->getMember(context, "this", self.get())))
                return self;
            return ZUtils::Ptr<Value>(context);
        }
        case 3: {
            ZUtils::Ptr<Value> predef = fresh();
            theBinding()->lookup("", predef.get());
            return predef;
        }
        case 4: {
            ZUtils::Ptr<Value> function = fresh();
            ZUtils::Ptr<Function> method;
            if (ZUtils::succeeded(frame.method(method.put())))
                Value::setTyped(function.get(), 'F', reinterpret_cast<DataWord>(method.get()));
            return function;
        }
        case 6: {
            ZUtils::Ptr<Value> global;
            theBinding()->getGlobalObject(global.put());
            return global;
        }
        default:
            return fresh();
        }
    case kNone:
        break;
    }
    return nullptr;
}

void ThreadImpl::returnFromFrame()
{
    FrameImpl* frame = mPool[mActive - 1].get();
    if (!mResultValue)
        mResultValue = fresh();
    PrimitiveTypes::assign(mResultValue.get(), frame->resultValue());
    // The frame is emptied before the variables go: letting them go may run natives, in
    // the pool's next frame, which is this one once it is no longer active.
    FrameImpl::Resume resume = std::move(frame->resume);
    frame->reset();
    frame->dropResult();
    --mActive;
    if (mActive == 0) {
        mState = kIdle;
    } else if (mVariables.size() > mPool[mActive - 1]->savedStackSize) {
        mVariables.shrink(mPool[mActive - 1]->savedStackSize);
    }
    if (mState != kRunning) {
        unwindFrames();
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::ThreadFinished);
    } else if (mInterpreter) {
        mInterpreter->notifyListeners(this, Listener::FrameReturned);
    }
    if (resume.entered && mState == kRunning)
        resumeCaller(resume);
}

void ThreadImpl::executeCall(Reader& reader, FrameImpl& frame, uint32_t flags, uint32_t count)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    std::vector<ZUtils::Ptr<Value>> operands;
    for (uint32_t i = 0; i < count && reader.ok(); ++i) {
        operands.push_back(fetchOperand(reader, frame));
        if (!operands.back())
            operands.back() = fresh();
    }
    if (!reader.ok() || operands.empty())
        return;
    frame.position = reader.position();
    if (!dest)
        dest = fresh();
    std::vector<Value*> arguments;
    for (size_t i = 1; i < operands.size(); ++i)
        arguments.push_back(operands[i].get());
    if (ZUtils::Ptr<Function> function{PrimitiveTypes::plainCallee(operands[0].get())}) {
        // What the function type's call member does, without a native frame between;
        // the function stays alive even if the call replaces the value that held it.
        if (enterFunction(function.get(), static_cast<uint32_t>(arguments.size()), arguments.data(), dest.get()))
            return;
        if (function->call(static_cast<int32_t>(flags), static_cast<uint32_t>(arguments.size()), arguments.data(),
                           dest.get()) == ZUtils::kFailure)
            dest->setNull();
        return;
    }
    ZUtils::Result called = Object::invoke(operands[0].get(), "`()", flags, static_cast<uint32_t>(arguments.size()),
                                           arguments.data(), dest.get());
    if (called == kNotFound) {
        std::string text = mMissingRead.cell == operands[0].get() && typeOf(operands[0].get())->typeChar() == '0'
                               ? "invalid method called, " + mMissingRead.origin + "("
                               : std::string("call failed: ") + Object::typeName(operands[0].get()) + "(";
        for (size_t i = 0; i < arguments.size(); ++i)
            text += std::string(i ? ", " : "") + Object::typeName(arguments[i]);
        setError((text + ")").c_str());
    } else if (ZUtils::failed(called) && called != kScriptError) {
        dest->setNull();
    }
}

void ThreadImpl::rememberMissingRead(FrameImpl& frame, Value* object, const char* name, Value* result)
{
    const char* variable = frame.variableNameOf(object);
    mMissingRead.cell = result;
    const char* program = typeOf(object)->getName();
    mMissingRead.origin =
        variable && *variable ? std::string(variable) + "->" : std::string(program ? program : "") + ".";
    mMissingRead.origin += name;
}

Member* ThreadImpl::siteMember(const Instruction& read, ClassImpl* program, const char* name, int32_t mode)
{
    MemberSite& site = read.site;
    const uint64_t epoch = ClassImpl::memberEpoch();
    if (site.program == program && site.epoch == epoch)
        return site.member;
    // Outside the program type, and without an arrow member in the way (an access in mode
    // 1 goes through the program's "->" or "->=" when it has one), a member access finds
    // the program's own member first.
    const bool write = read.opcode >= 4 && read.opcode <= 7;
    const bool arrow = mode == 1 && (write ? program->writesThroughArrow() : program->readsThroughArrow());
    Member* member = nullptr;
    if (!arrow && program->typeChar() != 'p') {
        Member* own = program->ownMember(name);
        if (own && own->isScript() && !own->isConstant() && !(own->flags & Member::kAccessMarks))
            member = own;
    }
    site = {program, epoch, member};
    return member;
}

ThreadImpl::ObjectMember ThreadImpl::objectMember(const Instruction& read, FrameImpl& frame)
{
    const Operand& source = read.operands[1];
    Value* object = source.kind == kSpecial && source.type == 1 ? frame.objectValue()
                    : source.kind == kLocal                     ? existingLocal(source, frame)
                                                                : nullptr;
    // A cell of the program the read's site found its member in, while no member changed:
    // the object and the member are known without asking the program again.
    const MemberSite& site = read.site;
    if (ValueImpl* cell = ValueImpl::of(object);
        cell && site.member && cell->type() == site.program && site.epoch == ClassImpl::memberEpoch()) {
        auto* data = reinterpret_cast<Object*>(cell->getData());
        auto* whole = data && typeid(*data) == typeid(ObjectImpl) ? static_cast<ObjectImpl*>(data) : nullptr;
        // The site's program is one of ours (siteMember finds members of no other).
        auto* program = static_cast<ClassImpl*>(cell->type());
        if (whole && !whole->outer() && whole->program() == cell->type() && program->script() &&
            program->typeChar() == 'o')
            return {whole, program, frame.code()->name(read.name), site.member, object};
    }
    // A whole object: the method found is the program's own, no outer part overrides it.
    ObjectImpl* part = ObjectImpl::of(object);
    ClassImpl* program = part && !part->outer() ? ClassImpl::of(part->program()) : nullptr;
    const char* name = frame.code()->name(read.name);
    if (!program || ValueImpl::typeOf(object) != part->program() || !name || !program->script())
        return {};
    Member* member = siteMember(read, program, name, read.opcode & 3);
    return member ? ObjectMember{part, program, name, member, object} : ObjectMember{};
}

bool ThreadImpl::readMethod(const Instruction& read, FrameImpl& frame, const ObjectMember& method)
{
    bool usable = false;
    Value* target = method.isMethod() ? resultOperand(read.operands[0], frame, usable, true) : nullptr;
    if (!target)
        return false;
    frame.position = read.next;
    // What reading the member makes: a method bound to the object.
    auto function =
        ZUtils::make<ObjectMethodImpl>(method.part, method.name, method.member->data[1], method.member->data[0]);
    target->set(primitiveType('F'), reinterpret_cast<DataWord>(static_cast<Function*>(function.get())));
    return true;
}

bool ThreadImpl::readVariable(const Instruction& read, FrameImpl& frame, const ObjectMember& variable)
{
    Value* cell = variable.member && !variable.isMethod() ? variable.part->variable(variable.member->data[0]) : nullptr;
    bool usable = false;
    Value* target = cell ? resultOperand(read.operands[0], frame, usable, true) : nullptr;
    if (!target)
        return false;
    frame.position = read.next;
    mAccessMode = read.opcode & 3;
    PrimitiveTypes::assign(target, cell);
    mAccessMode = 0;
    return true;
}

bool ThreadImpl::writeVariable(const Instruction& write, FrameImpl& frame)
{
    ObjectMember variable = objectMember(write, frame);
    const Member* member = variable.member;
    Value* cell = member && !member->isMethod() && !(member->flags & Member::kReadOnly)
                      ? variable.part->variable(member->data[0])
                      : nullptr;
    const Operand& source = write.operands[2];
    Value* value = cell && source.kind == kLocal ? existingLocal(source, frame) : nullptr;
    bool usable = false;
    Value* target = value ? resultOperand(write.operands[0], frame, usable, true) : nullptr;
    if (!usable)
        return false;
    frame.position = write.next;
    mAccessMode = write.opcode & 3;
    PrimitiveTypes::assign(cell, value);
    mAccessMode = 0;
    if (target)
        PrimitiveTypes::assign(target, value);
    return true;
}

bool ThreadImpl::callArguments(const Instruction& call, FrameImpl& frame, Value** argv, ConstantArguments& constants)
{
    for (uint32_t i = 0; i + 2u < call.operandCount; ++i) {
        const Operand& operand = call.operands[2 + i];
        Number number;
        if (operand.kind == kLocal) {
            argv[i] = existingLocal(operand, frame);
        } else if (operand.kind == kConstant && numberOperand(operand, frame, number)) {
            argv[i] = constants.hold(fresh());
            setNumber(argv[i], number);
        } else {
            argv[i] = nullptr;
        }
        if (!argv[i])
            return false;
    }
    return true;
}

bool ThreadImpl::directCall(const Instruction& call, FrameImpl& frame)
{
    const Operand& callee = call.operands[1];
    Value* value = callee.kind == kLocal ? existingLocal(callee, frame) : nullptr;
    ZUtils::Ptr<Function> function{value ? PrimitiveTypes::plainCallee(value) : nullptr};
    Value* argv[kMaxCallArguments];
    ConstantArguments constants;
    if (!function || !callArguments(call, frame, argv, constants))
        return false;
    bool usable = false;
    Value* target = resultOperand(call.operands[0], frame, usable);
    if (!usable)
        return false;
    frame.position = call.next;
    ZUtils::Ptr<Value> result = target ? ZUtils::Ptr<Value>(target) : fresh();
    const uint32_t argc = call.operandCount - 2u;
    if (enterFunction(function.get(), argc, argv, result.get()))
        return true;
    // As in the general call: the function stays alive even if the call replaces the
    // value that held it.
    if (function->call(0, argc, argv, result.get()) == ZUtils::kFailure)
        result->setNull();
    return true;
}

bool ThreadImpl::enterFunction(Function* function, uint32_t argc, Value** argv, Value* result)
{
    // Both are final classes: their exact type is all there is to check.
    FrameImpl::Call entry{};
    const std::type_info& type = typeid(*function);
    if (type == typeid(ObjectMethodImpl)) {
        ZUtils::Ptr<Value> context;
        return static_cast<ObjectMethodImpl*>(function)->scriptCall(argc, argv, entry, context) &&
               enterCall(entry, context, true, result);
    }
    if (type == typeid(FunctionImpl)) {
        ZUtils::Ptr<Value> noContext;
        return static_cast<FunctionImpl*>(function)->scriptCall(argc, argv, result, entry) &&
               enterCall(entry, noContext, false, nullptr);
    }
    return false;
}

bool ThreadImpl::memberCall(const Instruction& read, FrameImpl& frame)
{
    const Operand& callee = read.operands[0];
    // The instruction limit counts the read and the call apart.
    const Instruction* call = read.readCall;
    if (mInstructionLimit || !call || !PrimitiveTypes::callsFunctionsPlainly())
        return false;
    // Operators computing the arguments may come between the read and the call.
    const Instruction* between[Instruction::kMaxOperatorsBeforeCall];
    const size_t count = read.operatorsBeforeCall;
    between[0] = read.nextInstruction;
    for (size_t i = 1; i < count; ++i)
        between[i] = between[i - 1]->nextInstruction;
    ObjectMember method = objectMember(read, frame);
    if (!method.isMethod() || (callee.index < 0 && static_cast<size_t>(-static_cast<int64_t>(callee.index)) >
                                                       frame.variableBase - frame.variableFloor))
        return false;
    // The operators touch neither the callee nor the object: they may run before the
    // method is read. One that needs the general way runs next, after the read.
    for (size_t i = 0; i < count; ++i) {
        const size_t index = between[i]->opcode - kOperator;
        if (operatorIsStock(index) &&
            (intOperator(index, *between[i], frame) || numberOperator(index, *between[i], frame)))
            continue;
        if (i == 0)
            return false;
        if (!readMethod(read, frame, method))
            return false;
        frame.position = between[i - 1]->next;
        countFused(static_cast<uint32_t>(i));
        return true;
    }
    Value* argv[kMaxCallArguments];
    ConstantArguments constants;
    const uint32_t argc = call->operandCount - 2u;
    bool usable = false;
    Value* target = nullptr;
    // The call's destination is given the method's answer on every way out (null when
    // the call fails): a slot made for it need not be nulled first.
    if (callArguments(*call, frame, argv, constants))
        target = resultOperand(call->operands[0], frame, usable, true);
    if (!usable) {
        if (count > 0 && !readMethod(read, frame, method))
            return false;
        if (count > 0) {
            frame.position = between[count - 1]->next;
            countFused(static_cast<uint32_t>(count));
        }
        return count > 0;
    }
    frame.position = call->next;
    // The operators count as the instructions they are (the read and the call are this step).
    countFused(static_cast<uint32_t>(count));
    // What calling the object's method does: too few arguments give null; the method
    // runs on the object with its declared parameters into a value of its own.
    const uint32_t parameters = static_cast<uint32_t>(method.member->data[0]);
    if (argc < parameters) {
        if (target)
            target->setNull();
        return true;
    }
    // A method that computes an int from ints alone (and the int variables of its object)
    // runs at once, without frames or cells.
    if (mPureInts.call(*this, method.program, method.part, method.program->script(), *method.member, argv, target))
        return true;
    // The method runs on the cell the object was read from (it holds that very object
    // part): the frame's own object, or a local that only the stack holds, which nothing
    // can change while the call runs. Any other object is put in a cell of its own.
    const Operand& source = read.operands[1];
    const ValueImpl* local = source.kind == kLocal ? ValueImpl::of(method.cell) : nullptr;
    ZUtils::Ptr<Value> context;
    if ((source.kind == kSpecial && source.type == 1) || (local && local->references() == 1)) {
        context = method.cell;
    } else {
        context = takeCell();
        context->set(method.part->program(), reinterpret_cast<DataWord>(static_cast<Object*>(method.part)));
    }
    ClassImpl* program = method.program;
    FrameImpl::Call entry{nullptr,
                          nullptr,
                          method.name,
                          0,
                          context.get(),
                          program,
                          parameters,
                          argv,
                          nullptr,
                          program->script(),
                          method.member->data[1],
                          0,
                          true};
    // An entered call does not count as a step of the caller: the read still does.
    countFused(1);
    if (enterCall(entry, context, true, target))
        return true;
    if (mNoYieldCount == 0)
        --mSinceYield;
    ZUtils::Ptr<Value> result = target ? ZUtils::Ptr<Value>(target) : fresh();
    ZUtils::Ptr<Value> temporary = fresh();
    FrameImpl::Call nested = entry;
    nested.result = temporary.get();
    ZUtils::Result status = run(nested);
    Value::assign(result.get(), temporary.get());
    if (status == ZUtils::kFailure)
        result->setNull();
    return true;
}

bool ThreadImpl::directStep(const Instruction& instruction, FrameImpl& frame)
{
    switch (instruction.opcode) {
    case 0:
    case 1:
    case 2:
    case 3: {
        if (memberCall(instruction, frame))
            return true;
        const ObjectMember member = objectMember(instruction, frame);
        return readMethod(instruction, frame, member) || readVariable(instruction, frame, member);
    }
    case 4:
    case 5:
    case 7:
        return writeVariable(instruction, frame);
    case kCall:
        return directCall(instruction, frame);
    case kJump:
        frame.position = instruction.target;
        return true;
    case kJumpIfTrue:
    case kJumpIfFalse: {
        // A condition held in a local is read where it is.
        const Operand& operand = instruction.operands[0];
        Value* local = operand.kind == kLocal ? existingLocal(operand, frame) : nullptr;
        if (!local)
            return false;
        // An int of the stock type is false when it is 0 (the type's character says so).
        ValueImpl* cell = existingCell(operand, frame);
        const bool isFalse = cell && mOperators.intType && cell->type() == mOperators.intType ? cell->intPayload() == 0
                                                                                              : Value::isFalse(local);
        frame.position = (instruction.opcode == kJumpIfTrue) != isFalse ? instruction.target : instruction.next;
        return true;
    }
    case kAssign:
        return assignLocal(instruction, frame);
    case kLine:
        frame.position = instruction.next;
        frame.setLine(instruction.number);
        WatchList::pollAny();
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::LineReached);
        return true;
    case kBindProperties:
        // Without properties to bind the prologue is done at once.
        if (instruction.number > 0)
            return false;
        frame.position = instruction.next;
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::PrologueDone);
        return true;
    case kDeclare:
        return declareLocal(instruction, frame);
    default: {
        const size_t index = instruction.opcode - kOperator;
        return operatorIsStock(index) &&
               (intOperator(index, instruction, frame) || numberOperator(index, instruction, frame) ||
                arrayOperator(index, instruction, frame) || mappingTextOperator(index, instruction, frame) ||
                stringAppend(index, instruction, frame) || stringPlusInt(index, instruction, frame));
    }
    }
}

namespace {

// The frame's locals as int steps read them, found through slots that exist.
struct IntLocals {
    ThreadImpl::Variable* slots; // the slot of local 0
    int64_t lowest;              // the lowest local the frame reaches (block scopes are below 0)
    int64_t end;                 // one past the highest local whose slot exists
    Class* ints;                 // the stock int type

    ValueImpl* anyCell(const Operand& operand) const
    {
        if (operand.kind != kLocal || operand.index < lowest || operand.index >= end)
            return nullptr;
        return slots[operand.index].cell;
    }
    // A local holding an int of the stock type.
    ValueImpl* intCell(const Operand& operand) const
    {
        ValueImpl* cell = anyCell(operand);
        return cell && cell->type() == ints ? cell : nullptr;
    }
    // An int constant, or such a local's int.
    bool intValue(const Operand& operand, int32_t& value) const
    {
        if (operand.kind == kConstant) {
            value = operand.intValue;
            return operand.type == kInt32 || operand.type == kInt8;
        }
        ValueImpl* cell = intCell(operand);
        if (!cell)
            return false;
        value = cell->intPayload();
        return true;
    }
};

// The locals of `frame` on `variables`, of the stock int type `ints`. Int steps drop no
// variables and add one only where a cell is kept for it: the frame's slots stay where
// they are through a run (a yield that lets other tasks run ends it).
IntLocals intLocalsOf(VariableStack& variables, const FrameImpl& frame, Class* ints)
{
    return {variables.data() + frame.variableBase, -static_cast<int64_t>(frame.variableBase - frame.variableFloor),
            static_cast<int64_t>(variables.size() - frame.variableBase), ints};
}

// "[]" or "[]=" of a stock array (`arrays`), or of a stock mapping (`mappings`) under an
// int key, where the element read is an int into an int local, or the element written
// an int or null given an int: what the stock members do, with the payload copied in
// place. A write gives an array's destination the int and leaves a mapping's as it is,
// as the general way does. False, with nothing changed, for anything else.
bool indexInts(const Instruction& instruction, const IntLocals& locals, Class* arrays, Class* mappings)
{
    const bool write = instruction.operandCount == 4;
    const Operand& destination = instruction.operands[0];
    ValueImpl* container = locals.anyCell(instruction.operands[1]);
    int32_t key = 0;
    int32_t stored = 0;
    if (!container || !locals.intValue(instruction.operands[2], key) ||
        (write && !locals.intValue(instruction.operands[3], stored)))
        return false;
    const bool array = arrays && container->type() == arrays;
    // A read and an array's write give their destination the int; a mapping's write
    // leaves its destination, any local there is, as it is.
    ValueImpl* target = locals.intCell(destination);
    if (!target && !(write && (destination.kind == kNone || (!array && locals.anyCell(destination)))))
        return false;
    if (array) {
        ArrayImpl* elements = ArrayImpl::of(container->getData());
        if (!elements || key < 0)
            return false;
        const auto index = static_cast<uint32_t>(key);
        int32_t read = 0;
        if (!write) {
            if (!elements->readInt(index, locals.ints, read))
                return false;
            target->setIntPayload(read);
            return true;
        }
        if (!elements->writeInt(index, locals.ints, stored))
            return false;
        if (target)
            target->setIntPayload(stored);
        return true;
    }
    MappingImpl* mapping = stockMappingOf(container, mappings);
    if (!mapping)
        return false;
    if (write)
        return mapping->writeIntKey(key, locals.ints, stored);
    int32_t read = 0;
    if (!mapping->readIntKey(key, locals.ints, read))
        return false;
    target->setIntPayload(read);
    return true;
}

// Fills `entries` with where the int of each local of `group` is, and then with its
// constants (copied into `constants`), when every such local holds an int of the stock
// type; false otherwise. Int steps keep the cells of the locals and their types: the
// entries hold through a run.
bool groupEntries(const IntGroup& group, const IntLocals& locals, int32_t** entries, int32_t* constants)
{
    size_t entry = 0;
    for (const int32_t index : group.locals) {
        if (index < locals.lowest || index >= locals.end)
            return false;
        ValueImpl* cell = locals.slots[index].cell;
        if (!cell || cell->type() != locals.ints)
            return false;
        entries[entry++] = reinterpret_cast<int32_t*>(cell->getData());
    }
    for (size_t i = 0; i < group.constants.size(); ++i) {
        constants[i] = group.constants[i];
        entries[entry++] = &constants[i];
    }
    return true;
}

// The int step of operator `index` on the ints its entries hold: the result stored, and
// with the follower fused when `fuse`; the step that goes on.
[[gnu::always_inline]] inline const IntStep* operatorStep(size_t index, const IntStep* step, int32_t* const* entries,
                                                          bool fuse, uint32_t& instructions)
{
    int32_t result = 0;
    evaluateIntOperator(index, *entries[step->left], *entries[step->right], result);
    *entries[step->destination] = result;
    if (step->follower == IntStep::kNoFollower || !fuse)
        return step->next;
    instructions = 2;
    switch (step->follower) {
    case IntStep::kStoresResult:
        *entries[step->stored] = result;
        return step->followerNext;
    case IntStep::kJumpsIfTrue:
        return result != 0 ? step->followerTarget : step->followerNext;
    default:
        return result == 0 ? step->followerTarget : step->followerNext;
    }
}

} // namespace

bool ThreadImpl::operatorsAreStock(uint32_t operators, bool checked)
{
    if (!operators)
        return true;
    if (!checked && !operatorIsStock(static_cast<size_t>(__builtin_ctz(operators))))
        return false;
    return (operators & ~mOperators.stockSet) == 0;
}

bool ThreadImpl::runCheckedInts(const Instruction* at, FrameImpl& frame, bool checked, IntRun& ran)
{
    const IntStep* step = at->checkedIntStep;
    const IntGroup& group = frame.code()->intSteps().group(*step);
    int32_t* entries[IntSteps::kMaxEntries];
    int32_t constants[IntSteps::kMaxEntries];
    const IntLocals locals = intLocalsOf(mVariables, frame, mOperators.intType);
    if (!groupEntries(group, locals, entries, constants) || !operatorsAreStock(group.operators, checked))
        return false;
    // The count of instructions since the last yield, which no int step changes when the
    // thread does not yield: a yield point follows when it reaches `yieldsAt`, and a step
    // fuses its follower while it is below `fusesBelow` (see canFuse).
    const bool counting = mNoYieldCount == 0;
    uint64_t sinceYield = mSinceYield;
    const uint64_t yieldsAt = counting ? 6 : UINT64_MAX;
    const uint64_t fusesBelow = mInstructionLimit ? 0 : counting ? 5 : UINT64_MAX;
    IntRun outcome = ran;
    const auto stopAt = [&](const IntStep* at) {
        frame.position = at->position;
        if (counting)
            mSinceYield = static_cast<uint32_t>(sinceYield);
        ran = outcome;
        return true;
    };
    for (;;) {
        const bool fuse = sinceYield < fusesBelow;
        uint32_t instructions = 1;
        const IntStep* next = nullptr;
        switch (step->kind) {
        case IntStep::kJump:
            next = step->target;
            break;
        case IntStep::kJumpIfTrue:
            next = *entries[step->left] != 0 ? step->target : step->next;
            break;
        case IntStep::kJumpIfFalse:
            next = *entries[step->left] == 0 ? step->target : step->next;
            break;
        case IntStep::kStore:
            // An assignment of an int local to another: the payload alone, as the
            // assignment's direct path copies it.
            *entries[step->destination] = *entries[step->left];
            next = step->next;
            break;
        case kIndexOperator:
        case kIndexAssignOperator:
            // Element reads and writes of ints in containers (see indexInts).
            if (!indexInts(*step->instruction, locals, mOperators.arrayType, mOperators.mappingType))
                return stopAt(step);
            next = step->next;
            break;
        case 5:
            next = operatorStep(5, step, entries, fuse, instructions);
            break;
        case 6:
            next = operatorStep(6, step, entries, fuse, instructions);
            break;
        case 7:
            next = operatorStep(7, step, entries, fuse, instructions);
            break;
        case 8:
            next = operatorStep(8, step, entries, fuse, instructions);
            break;
        case 9:
            next = operatorStep(9, step, entries, fuse, instructions);
            break;
        case 10:
            next = operatorStep(10, step, entries, fuse, instructions);
            break;
        case 11:
            next = operatorStep(11, step, entries, fuse, instructions);
            break;
        case 12:
            next = operatorStep(12, step, entries, fuse, instructions);
            break;
        case 13:
            next = operatorStep(13, step, entries, fuse, instructions);
            break;
        case 14:
            next = operatorStep(14, step, entries, fuse, instructions);
            break;
        case 15:
            next = operatorStep(15, step, entries, fuse, instructions);
            break;
        case 16:
            next = operatorStep(16, step, entries, fuse, instructions);
            break;
        case 17:
            next = operatorStep(17, step, entries, fuse, instructions);
            break;
        case 18:
            next = operatorStep(18, step, entries, fuse, instructions);
            break;
        case IntStep::kEnd:
        // No step has the kinds of the other operators (they are no int steps).
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 19:
        case 20:
        case 22:
        case 24:
            return stopAt(step);
        default:
            __builtin_unreachable();
        }
        outcome = IntRun::kStopped;
        step = next;
        // Other tasks may change anything: the run ends after them.
        if ((sinceYield += instructions) >= yieldsAt) {
            frame.position = step->position;
            mSinceYield = static_cast<uint32_t>(sinceYield);
            if (passYieldPoint()) {
                ran = IntRun::kYielded;
                return true;
            }
            sinceYield = mSinceYield;
        }
    }
}

ThreadImpl::IntRun ThreadImpl::runInts(const Instruction* instruction, FrameImpl& frame, bool checked)
{
    Class* const ints = mOperators.intType;
    if (!ints)
        return IntRun::kNone;
    IntLocals locals = intLocalsOf(mVariables, frame, ints);
    // No int step changes whether the thread yields.
    const bool counting = mNoYieldCount == 0;
    // Where the group's locals all hold ints and its operators are stock, its steps run
    // without checks; else the steps check their operands, until a step of a loop has
    // taken a kept cell for a local, after which the next step's group may check out.
    IntRun ran = IntRun::kNone;
    if (instruction->checkedIntStep && runCheckedInts(instruction, frame, checked, ran))
        return ran;
    bool tookKept = false;
    while (instruction && instruction->decoded) {
        const Instruction* next = nullptr;
        uint32_t instructions = 1;
        switch (instruction->opcode) {
        case kJump:
            frame.position = instruction->target;
            next = instruction->targetInstruction;
            break;
        case kJumpIfTrue:
        case kJumpIfFalse: {
            ValueImpl* cell = locals.intCell(instruction->operands[0]);
            if (!cell)
                return ran;
            const bool jumps = (instruction->opcode == kJumpIfTrue) == (cell->intPayload() != 0);
            frame.position = jumps ? instruction->target : instruction->next;
            next = jumps ? instruction->targetInstruction : instruction->nextInstruction;
            break;
        }
        default: {
            if (instruction->opcode < kOperator)
                return ran;
            const size_t index = instruction->opcode - kOperator;
            if (index == kIndexOperator || index == kIndexAssignOperator) {
                // Element reads and writes of ints in containers (see indexInts).
                if (!(checked ? mOperators.stock[index] : operatorIsStock(index)) ||
                    !indexInts(*instruction, locals, mOperators.arrayType, mOperators.mappingType))
                    return ran;
                checked = true;
                frame.position = instruction->next;
                next = instruction->nextInstruction;
                break;
            }
            int32_t a = 0;
            int32_t b = 0;
            int32_t result = 0;
            ValueImpl* destination =
                instruction->operandCount == 3 ? locals.intCell(instruction->operands[0]) : nullptr;
            // A destination just above the variable stack's top takes the int cell kept
            // there, as a first write of the local would.
            const bool aboveTop = !destination && instruction->operandCount == 3 &&
                                  instruction->operands[0].kind == kLocal &&
                                  instruction->operands[0].index == locals.end;
            if ((!destination && !aboveTop) || !(checked ? mOperators.stock[index] : operatorIsStock(index)) ||
                !locals.intValue(instruction->operands[1], a) || !locals.intValue(instruction->operands[2], b) ||
                !evaluateIntOperator(index, a, b, result))
                return ran;
            if (aboveTop) {
                destination = mVariables.takeKept(frame.variableBase + static_cast<size_t>(locals.end), ints);
                if (!destination)
                    return ran;
                ++locals.end;
                tookKept = instruction->checkedIntStep != nullptr;
            }
            checked = true;
            destination->setIntPayload(result);
            frame.position = instruction->next;
            next = instruction->nextInstruction;
            // The store of the result into another int local, or the jump on it, that
            // the compiler puts next runs in the same step.
            if (instruction->follower == Instruction::kNoFollower || !canFuse())
                break;
            if (instruction->follower == Instruction::kStoresResult) {
                if (ValueImpl* target = locals.intCell(next->operands[0])) {
                    target->setIntPayload(result);
                    frame.position = next->next;
                    next = next->nextInstruction;
                    instructions = 2;
                }
            } else {
                const bool jumps = (next->opcode == kJumpIfTrue) == (result != 0);
                frame.position = jumps ? next->target : next->next;
                next = jumps ? next->targetInstruction : next->nextInstruction;
                instructions = 2;
            }
            break;
        }
        }
        ran = IntRun::kStopped;
        // Other tasks may change anything: the run ends after them.
        if (counting && (mSinceYield += instructions) >= 6 && passYieldPoint())
            return IntRun::kYielded;
        instruction = next;
        if (tookKept) [[unlikely]] {
            tookKept = false;
            if (instruction && instruction->checkedIntStep && runCheckedInts(instruction, frame, checked, ran))
                return ran;
        }
    }
    return ran;
}

bool ThreadImpl::step(size_t runFloor, bool triedDirect)
{
    FrameImpl& frame = *mPool[mActive - 1];
    CompiledCode* code = frame.code();
    if (frame.position >= code->size()) {
        setError("the code ended without a return");
        returnFromFrame();
        return mActive > runFloor;
    }
    const Instruction* instruction = code->instructionAt(frame.position);
    if (!triedDirect && instruction && instruction->decoded && directStep(*instruction, frame))
        return true;
    if (instruction && instruction->opcode == kReturn) {
        returnFromFrame();
        return mActive > runFloor;
    }
    return generalStep(frame, runFloor);
}

bool ThreadImpl::generalStep(FrameImpl& frame, size_t runFloor)
{
    CompiledCode* code = frame.code();
    Reader reader(code->code(), code->size(), frame.position);
    uint8_t opcode = reader.byte();
    auto scratch = [](ZUtils::Ptr<Value>& value) {
        if (!value)
            value = fresh();
    };
    switch (opcode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case kReadThroughArrow: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
        const char* name = code->name(reader.name());
        if (!reader.ok() || !name)
            break;
        frame.position = reader.position();
        scratch(dest);
        scratch(object);
        mAccessMode = opcode == kReadThroughArrow ? 1 : opcode & 3;
        ZUtils::Ptr<Class> type = typeOf(object.get());
        auto* program = dynamic_cast<ClassImpl*>(type.get());
        ZUtils::Result read = program ? program->getMember(object.get(), name, mAccessMode != 1, dest.get())
                                      : type->getMember(object.get(), name, dest.get());
        mAccessMode = 0;
        if (read == kNotFound) {
            dest->setNull();
            rememberMissingRead(frame, object.get(), name, dest.get());
        }
        return true;
    }
    case 4:
    case 5:
    case 7: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> value = fetchOperand(reader, frame);
        const char* name = code->name(reader.name());
        if (!reader.ok() || !name)
            break;
        frame.position = reader.position();
        scratch(dest);
        scratch(object);
        scratch(value);
        mAccessMode = opcode & 3;
        ZUtils::Ptr<Class> type = typeOf(object.get());
        auto* program = dynamic_cast<ClassImpl*>(type.get());
        ZUtils::Result written;
        if (type->typeChar() == 'F' && object->getData()) {
            // A function value keeps the very value objects of the variables it captures.
            written = reinterpret_cast<Function*>(object->getData())->setProperty(name, value.get());
        } else {
            written = program ? program->setMember(object.get(), name, mAccessMode != 1, value.get())
                              : type->setMember(object.get(), name, value.get());
        }
        mAccessMode = 0;
        if (written == kNotFound || written == kCannotWrite) {
            const char* variable = frame.variableNameOf(object.get());
            std::string owner = variable ? std::string(variable) + "->" : std::string(type->getName()) + ".";
            setError((std::string("cannot assign ") + owner + name).c_str());
        } else
            Value::assign(dest.get(), value.get());
        return true;
    }
    case 8:
    case 10:
    case 11: {
        size_t slot = 0;
        ZUtils::Ptr<Value> local = fetchOperand(reader, frame, &slot);
        ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
        const char* name = code->name(reader.name());
        if (!reader.ok() || !name)
            break;
        frame.position = reader.position();
        scratch(object);
        ZUtils::Ptr<Value> cell;
        mAccessMode = opcode & 3;
        ZUtils::Ptr<Class> type = typeOf(object.get());
        auto* program = dynamic_cast<ClassImpl*>(type.get());
        if (!program || ZUtils::failed(program->getMemberCell(object.get(), name, cell.put()))) {
            // A member without a cell of its own (a native accessor): its value.
            cell = fresh();
            ZUtils::Result read = program ? program->getMember(object.get(), name, mAccessMode != 1, cell.get())
                                          : type->getMember(object.get(), name, cell.get());
            if (read == kNotFound)
                cell->setNull();
        }
        mAccessMode = 0;
        const Value* replaced = slotValue(slot);
        mVariables[slot].hold(std::move(cell));
        frame.replaceArgument(replaced, mVariables[slot].value.get());
        mVariables[slot].name = "$reference";
        return true;
    }
    case kCheckMultiAssign: {
        ZUtils::Ptr<Value> source = fetchOperand(reader, frame);
        uint8_t count = reader.byte();
        size_t target = reader.offset();
        if (!reader.ok())
            break;
        frame.position = reader.position();
        scratch(source);
        ZUtils::Ptr<Array> array;
        if (typeOf(source.get())->typeChar() != 'a' ||
            ZUtils::failed(array.query(reinterpret_cast<ZUtils::Unknown*>(source->getData())))) {
            setError("Trying to multi-assign from non-array");
            frame.position = target;
        } else if (array->size() != count) {
            setError(array->size() < count ? "Not enough values for multiple assign"
                                           : "Too many values for multiple assign");
            frame.position = target;
        }
        return true;
    }
    case kCall:
    case kCallLong:
    case kCallWithFlags: {
        uint32_t flags = opcode == kCallWithFlags ? reader.byte() : 0;
        uint32_t count = opcode == kCallLong ? reader.u32() : reader.byte();
        if (!reader.ok())
            break;
        executeCall(reader, frame, flags, count);
        if (!reader.ok())
            break;
        return true;
    }
    case kJump:
    case kJumpIfTrue:
    case kJumpIfFalse: {
        size_t target = reader.offset();
        ZUtils::Ptr<Value> condition = opcode == kJump ? nullptr : fetchOperand(reader, frame);
        if (!reader.ok())
            break;
        bool jump = opcode == kJump || (condition && (opcode == kJumpIfTrue) != Value::isFalse(condition.get())) ||
                    (!condition && opcode == kJumpIfFalse);
        frame.position = jump ? target : reader.position();
        return true;
    }
    case kReturn:
        returnFromFrame();
        return mActive > runFloor;
    case kShiftScope: {
        Operand shift = reader.operand();
        if (!reader.ok())
            break;
        frame.position = reader.position();
        size_t old = frame.variableBase;
        if (shift.index < 0 && static_cast<size_t>(-shift.index) > old - frame.variableFloor) {
            setError("scope shift below the stack");
            returnFromFrame();
            return mActive > runFloor;
        }
        frame.variableBase = old + shift.index;
        if (shift.index <= 0 && old < mVariables.size())
            mVariables.shrink(old);
        return true;
    }
    case kAssign: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> source = fetchOperand(reader, frame);
        if (!reader.ok())
            break;
        frame.position = reader.position();
        if (dest && source)
            Value::assign(dest.get(), source.get());
        return true;
    }
    case kParentPart: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
        uint8_t index = reader.byte();
        if (!reader.ok())
            break;
        frame.position = reader.position();
        ObjectImpl* whole = ObjectImpl::of(object.get());
        Value* part = whole ? whole->parentPart(index) : nullptr;
        if (dest)
            Value::assign(dest.get(), part ? part : object.get());
        return true;
    }
    case kImport: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        const char* name = code->name(reader.name());
        if (!reader.ok() || !name)
            break;
        frame.position = reader.position();
        scratch(dest);
        ZUtils::Ptr<Value> module;
        if (ZUtils::succeeded(theBinding()->getModule(name, nullptr, module.put()))) {
            Value::assign(dest.get(), module.get());
        } else {
            dest->setNull();
            if (strncmp(name, kReflectionPrefix, strlen(kReflectionPrefix)) == 0)
                setError((std::string("Could not find Reflection object '") + (name + strlen(kReflectionPrefix)) + "'")
                             .c_str());
            else if (isPlainRegistryName(name))
                setError((std::string("registry not found, ") + name).c_str());
            else
                setError((std::string("failed to load module '") + name + "'").c_str());
        }
        return true;
    }
    case kCast:
    case kCastMarked: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> value = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> type = fetchOperand(reader, frame);
        if (!reader.ok())
            break;
        frame.position = reader.position();
        scratch(dest);
        scratch(value);
        scratch(type);
        if (opcode == kCastMarked)
            setFlags(kCasting, true);
        int32_t kind = typeOf(type.get())->typeChar();
        if (kind == '0') {
            Value::assign(dest.get(), value.get());
        } else if (kind == 'p') {
            auto* target = reinterpret_cast<Class*>(type->getData());
            if (Class::inherits(typeOf(value.get()).get(), target)) {
                Value::assign(dest.get(), value.get());
            } else if (Object::invokeWithArgument(value.get(), "cast", dest.get(), type.get()) == kNotFound) {
                std::string text = std::string("cannot cast ") + Object::typeName(value.get()) + " into " +
                                   target->getName() + ", no cast() method is available";
                dest->setNull();
                setError(text.c_str());
            }
        } else {
            std::string text = std::string("invalid cast, ") + Object::typeName(type.get()) + " is not a class";
            dest->setNull();
            setError(text.c_str());
        }
        if (opcode == kCastMarked)
            setFlags(kCasting, false);
        return true;
    }
    case kEnclosingObject: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        ZUtils::Ptr<Value> current = fetchOperand(reader, frame);
        uint8_t levels = reader.byte();
        if (!reader.ok())
            break;
        frame.position = reader.position();
        scratch(dest);
        for (uint8_t i = 0; i < levels && current; ++i) {
            auto* program = dynamic_cast<ClassImpl*>(typeOf(current.get()).get());
            current = program ? ZUtils::Ptr<Value>(program->enclosing()) : nullptr;
        }
        if (current)
            Value::assign(dest.get(), current.get());
        else
            dest->setNull();
        return true;
    }
    case kDefineProgram: {
        ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
        size_t initField = reader.position();
        int32_t initRelative = reader.number();
        size_t staticField = reader.position();
        int32_t staticRelative = reader.number();
        const char* shortName = code->name(reader.name());
        uint8_t parentCount = reader.byte();
        std::vector<Class*> parents;
        std::vector<ZUtils::Ptr<Value>> parentValues;
        for (uint8_t i = 0; i < parentCount && reader.ok(); ++i) {
            parentValues.push_back(fetchOperand(reader, frame));
            if (parentValues.back() && typeOf(parentValues.back().get())->typeChar() == 'p')
                parents.push_back(reinterpret_cast<Class*>(parentValues.back()->getData()));
        }
        parents.push_back(nullptr);
        if (!reader.ok() || !shortName)
            break;
        std::string fullName = shortName;
        if (Value* context = frame.objectValue(); context && typeOf(context)->typeChar() != '0')
            fullName = std::string(Object::typeName(context)) + "->" + shortName;
        auto program = ZUtils::make<ClassImpl>();
        ClassDefinition definition;
        definition.name = fullName.c_str();
        definition.parents = parents.data();
        program->define(&definition);
        program->setEnclosing(frame.objectValue());
        program->setScript(code);
        if (initRelative != 0) {
            size_t init[] = {0, initField + initRelative};
            program->defineMember("__INIT", nullptr, nullptr, 0x5, init);
        }
        bool listed = true;
        while (listed) {
            uint16_t member = reader.name();
            if (!reader.ok() || member == 0)
                break;
            const char* type = code->name(reader.name());
            uint8_t flags = reader.byte();
            size_t data[2] = {0, 0};
            if (flags & 4) {
                data[0] = reader.byte();
                data[1] = reader.offset();
            }
            listed = reader.ok();
            if (listed)
                program->defineMember(code->name(member), nullptr, type, flags, data);
        }
        if (!reader.ok())
            break;
        frame.position = reader.position();
        if (staticRelative != 0)
            program->runConstantsInitializer(staticField + staticRelative);
        scratch(dest);
        dest->set(primitiveType('p'), reinterpret_cast<DataWord>(static_cast<Class*>(program.get())));
        return true;
    }
    case kFunctionValue: {
        size_t slot = 0;
        fetchOperand(reader, frame, &slot);
        const char* name = code->name(reader.name());
        uint8_t parameters = reader.byte();
        size_t body = reader.offset();
        if (!reader.ok() || !code->isInstruction(body))
            break;
        frame.position = reader.position();
        auto function = ZUtils::make<FunctionImpl>(name, code, frame.objectValue(), parameters, body);
        Value::setTyped(slotValue(slot), 'F', reinterpret_cast<DataWord>(static_cast<Function*>(function.get())));
        if (name) {
            mVariables[slot].name = name;
            mVariables[slot].frame = &frame;
        }
        return true;
    }
    case kDropAliases: {
        Operand local = reader.operand();
        if (!reader.ok())
            break;
        frame.position = reader.position();
        for (size_t i = frame.variableBase + std::max(local.index, 0); i < mVariables.size(); ++i)
            if (mVariables[i].name && strcmp(mVariables[i].name, "$reference") == 0) {
                mVariables[i].name = nullptr;
                frame.replaceArgument(mVariables[i].value.get(), nullptr);
                mVariables[i].hold(nullptr);
            }
        return true;
    }
    case kLine: {
        int32_t line = reader.number();
        if (!reader.ok())
            break;
        frame.position = reader.position();
        frame.setLine(line);
        WatchList::pollAny();
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::LineReached);
        return true;
    }
    case kDeclare: {
        size_t slot = 0;
        fetchOperand(reader, frame, &slot);
        const char* name = code->name(reader.name());
        const char* type = code->name(reader.name());
        if (!reader.ok() || !name)
            break;
        frame.position = reader.position();
        slotValue(slot);
        mVariables[slot].name = name;
        mVariables[slot].type = type ? type : "mixed";
        mVariables[slot].frame = &frame;
        return true;
    }
    case kBindProperties: {
        int32_t count = reader.number();
        if (!reader.ok())
            break;
        frame.position = reader.position();
        // The frame's function value is made only when there are properties to bind.
        ZUtils::Ptr<Function> method;
        if (count > 0)
            frame.method(method.put());
        for (int32_t i = 0; i < count && method; ++i) {
            size_t slot = frame.variableBase + frame.argumentCount() + static_cast<size_t>(i);
            slotValue(slot);
            ZUtils::Ptr<Value> property;
            if (mVariables[slot].name && ZUtils::succeeded(method->getProperty(mVariables[slot].name, property.put())))
                mVariables[slot].hold(std::move(property));
        }
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::PrologueDone);
        return true;
    }
    case 6:
    case 12:
    case 13:
    case 14:
    case 15:
    case 26:
        frame.position = reader.position();
        return true;
    default:
        if (opcode >= kOperator && opcode - kOperator < int(kOperatorCount)) {
            const OperatorEntry& entry = kOperators[opcode - kOperator];
            ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
            std::vector<ZUtils::Ptr<Value>> operands;
            std::vector<Value*> arguments;
            for (uint8_t i = 0; i < entry.operands; ++i) {
                operands.push_back(fetchOperand(reader, frame));
                scratch(operands.back());
                arguments.push_back(operands.back().get());
            }
            if (!reader.ok())
                break;
            frame.position = reader.position();
            scratch(dest);
            ZUtils::Ptr<Value> predef = fresh();
            if (Value* module = theBinding()->predefModule())
                Value::assign(predef.get(), module);
            // The operator answers into a value of its own: one that refuses its operands
            // leaves it null, and the destination never keeps what it held before.
            ZUtils::Ptr<Value> result = fresh();
            typeOf(predef.get())->invoke(predef.get(), entry.member, 0, entry.operands, arguments.data(), result.get());
            Value::assign(dest.get(), result.get());
            return true;
        }
        // Unknown opcodes (refused by the verifier already).
        break;
    }
    setError("malformed or unsupported instruction");
    returnFromFrame();
    return mActive > runFloor;
}

} // namespace ZScripting
