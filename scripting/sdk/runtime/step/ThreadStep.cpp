// What is where: the variable stack and the locals (variable, assignLocal, the
// declarations), operand fetch, and the interpreter loop's single instruction (step,
// generalStep, which hands each opcode family to its own step function: member
// access, control flow, values, definitions, locals and lines, operators). The direct
// operators are in ThreadOperators.cpp, the calls and returns in ThreadCalls.cpp, the
// int runs in ThreadIntRuns.cpp. The code is verified before it runs; the reader still
// checks every field against the end of the code, and a fault ends the frame with an
// error instead of reading beyond it.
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

// Null both for an index past the end of the stack and for a slot whose cell has not been made
// yet, so callers need a single check for the two cases.
Value* ThreadImpl::variable(size_t index) const
{
    return index < mVariables.size() ? mVariables[index].value.get() : nullptr;
}

// Looks a local up without making it, unlike slotValue. A negative index counts back from the
// current scope's base and may go no lower than variableFloor: with base 12 and floor 10, index -2
// gives slot 10, while -3 is refused with null.
Value* ThreadImpl::existingLocal(const Operand& operand, const FrameImpl& frame) const
{
    // The index is widened to 64 bits before it is negated, because the lowest 32-bit value has no
    // positive counterpart of its own width.
    if (operand.index < 0 &&
        static_cast<size_t>(-static_cast<int64_t>(operand.index)) > frame.variableBase - frame.variableFloor)
        return nullptr;
    // A negative index becomes a huge size_t and the sum wraps round to the right slot, which is
    // well defined for unsigned numbers. The check above keeps the result from passing below the
    // floor.
    size_t index = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(operand.index));
    return index < mVariables.size() ? mVariables[index].value.get() : nullptr;
}

// Reads an int or float straight from the instruction or the cell, with no temporary value. False
// means the operand is something else, such as a string constant, a slot without a cell or a
// special operand, and the caller must leave the instruction to a slower path.
bool ThreadImpl::numberOperand(const Operand& operand, const FrameImpl& frame, Number& number) const
{
    if (operand.kind == ConstantOperand) {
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
    if (operand.kind != SlotOperand)
        return false;
    ValueImpl* cell = existingCell(operand, frame);
    if (!cell)
        return false;
    // checkOperators sets intType and floatType together or leaves both null, so the two
    // comparisons here depend on both number types being stock. Constants above do not consult
    // them.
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

// Finds what a store has to copy, in one of two forms: value points at a local's cell, or value is
// null and number holds a numeric constant. Callers hand both to storeInto. A string constant, a
// special operand or a local with no cell yet gives false.
bool ThreadImpl::storedSource(const Operand& operand, const FrameImpl& frame, Value*& value, Number& number) const
{
    value = operand.kind == SlotOperand ? existingLocal(operand, frame) : nullptr;
    return value || (operand.kind == ConstantOperand && numberOperand(operand, frame, number));
}

// Direct form of kAssign on a decoded instruction. Whenever it returns false, frame.position has
// not moved, so generalStep can read the same instruction again and stepAssign does the copy.
bool ThreadImpl::assignLocal(const Instruction& instruction, FrameImpl& frame)
{
    const Operand& destination = instruction.operands[0];
    const Operand& source = instruction.operands[1];
    // An int of the stock type into a local or a result that holds one already: the
    // payload alone, as the type's own copy would do.
    if (ValueImpl* from = source.kind == SlotOperand ? existingCell(source, frame) : nullptr;
        from && PrimitiveTypes::stockPayloadType(from->type()) == 'i') {
        // The destination's cell is only looked up here, not made. If there is none, or it holds
        // another type, control drops to the general copy below, which makes the slot.
        ValueImpl* to = destination.kind == SlotOperand      ? existingCell(destination, frame)
                        : destination.isSpecial(ResultValue) ? ValueImpl::of(frame.resultValue())
                                                             : nullptr;
        // A local just above the variable stack's top mostly finds an int cell kept there.
        if (!to && destination.kind == SlotOperand && destination.index >= 0)
            to = mVariables.takeKept(frame.variableBase + static_cast<size_t>(destination.index), from->type());
        // The payload may be replaced alone only when both cells have the same type object.
        // Writing an int payload into a cell of another type would leave its type and its data at
        // odds.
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
    // An empty destination, or a special one other than ResultValue, ends with a null dest and
    // goes back to the caller as not handled.
    Value* dest = destination.kind == SlotOperand || destination.kind == SpecialOperand
                      ? resultOperand(destination, frame, usable, true)
                      : nullptr;
    if (!dest)
        return false;
    storeInto(dest, value, number);
    frame.position = instruction.next;
    return true;
}

// Quick form for a local of the current scope whose cell already exists: it only names the slot. A
// negative index, a slot past the end or a slot with no cell goes on to declareAnyLocal, which
// makes what is needed.
bool ThreadImpl::declareLocal(const Instruction& instruction, FrameImpl& frame)
{
    const Operand& local = instruction.operands[0];
    // Computed before the operand has been checked, which does no harm because the value is used
    // only after the kind and the sign have passed the test below.
    const size_t slot = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(local.index));
    const char* name = frame.code()->name(instruction.name);
    if (local.kind != SlotOperand || local.index < 0 || !name || slot >= mVariables.size() || !mVariables[slot].value)
        return declareAnyLocal(instruction, frame);
    frame.position = instruction.next;
    nameSlot(mVariables[slot], frame, name, instruction.typeName);
    return true;
}

// Also takes slots of enclosing scopes and slots that do not exist yet. It returns false, with
// frame.position unmoved, when the operand is no slot, has no name or reaches below the frame's
// floor.
bool ThreadImpl::declareAnyLocal(const Instruction& instruction, FrameImpl& frame)
{
    const Operand& local = instruction.operands[0];
    const char* name = frame.code()->name(instruction.name);
    if (local.kind != SlotOperand || !name ||
        (local.index < 0 &&
         static_cast<size_t>(-static_cast<int64_t>(local.index)) > frame.variableBase - frame.variableFloor))
        return false;
    const size_t slot = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(local.index));
    frame.position = instruction.next;
    // Makes the slot first: indexing mVariables on the next line needs the stack to reach that
    // far.
    slotValue(slot);
    nameSlot(mVariables[slot], frame, name, instruction.typeName);
    return true;
}

// Reads one operand and moves the reader past it, so a step must fetch its operands in the order
// they are encoded. An empty operand gives a null Ptr, which steps turn into a fresh value with
// orFresh or test for. The slot argument is written only for a SlotOperand, with the absolute
// index in mVariables.
ZUtils::Ptr<Value> ThreadImpl::fetchOperand(Reader& reader, FrameImpl& frame, size_t* slot)
{
    Operand operand = reader.operand();
    if (!reader.ok())
        return fresh();
    switch (operand.kind) {
    case ConstantOperand: {
        // A constant gets a new value at each fetch, so a step that writes to it cannot change the
        // code's constant. A type not listed here leaves the value as fresh() made it.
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
    case SlotOperand: {
        // Negative indexes reach the slots of enclosing block scopes, never below the
        // frame's own first slot.
        if (operand.index < 0 &&
            static_cast<size_t>(-static_cast<int64_t>(operand.index)) > frame.variableBase - frame.variableFloor) {
            // The reader itself is still in order, so the step goes on to read its other fields;
            // the fresh value stands in for the local that cannot be reached.
            setError("local variable below the frame base");
            return fresh();
        }
        size_t index = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(operand.index));
        if (slot)
            *slot = index;
        // Returns the local's own cell, not a copy. That is how a step writes to a destination:
        // storing into the fetched value changes the local.
        return ZUtils::Ptr<Value>(slotValue(index));
    }
    case SpecialOperand:
        switch (operand.type) {
        case ResultValue:
            return ZUtils::Ptr<Value>(frame.resultValue());
        case ContextObject:
            return frame.objectValue() ? ZUtils::Ptr<Value>(frame.objectValue()) : fresh();
        // Asks the object for its member "this" first and falls back to the object itself when
        // that read fails. Without an object in the frame the operand is a fresh value.
        case ThisObject: {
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
        case PredefModule: {
            ZUtils::Ptr<Value> predef = fresh();
            theBinding()->lookup("", predef.get());
            return predef;
        }
        case RunningFunction: {
            ZUtils::Ptr<Value> function = fresh();
            ZUtils::Ptr<Function> method;
            // If the frame cannot supply its function, the operand stays a fresh value instead of
            // carrying an 'F' type with no function behind it.
            if (ZUtils::succeeded(frame.method(method.put())))
                Value::setTyped(function.get(), 'F', reinterpret_cast<DataWord>(method.get()));
            return function;
        }
        case GlobalProgram: {
            ZUtils::Ptr<Value> global;
            theBinding()->getGlobalObject(global.put());
            return global;
        }
        default:
            return fresh();
        }
    case EmptyOperand:
        break;
    }
    return nullptr;
}

// Runs one instruction of the top frame and tells the loop whether to go on. After a return the
// answer is whether more than runFloor frames are still active: with runFloor 2, a return that
// leaves 3 frames goes on, and one that leaves 2 stops. triedDirect spares a second directStep
// when the caller has already tried it.
bool ThreadImpl::step(size_t runFloor, bool triedDirect)
{
    FrameImpl& frame = *mPool[mActive - 1];
    CompiledCode* code = frame.code();
    // Running off the end is an error, but the frame is still left through returnFromFrame, so the
    // count of active frames stays right for the frames below.
    if (frame.position >= code->size()) {
        setError("the code ended without a return");
        returnFromFrame();
        return mActive > runFloor;
    }
    const Instruction* instruction = code->instructionAt(frame.position);
    if (!triedDirect && instruction && instruction->decoded && directStep(*instruction, frame))
        return true;
    // A return has no fields to read, so it is done here without setting up a reader.
    if (instruction && instruction->opcode == kReturn) {
        returnFromFrame();
        return mActive > runFloor;
    }
    return generalStep(frame, runFloor);
}

// Decodes the instruction from its bytes and hands it to its step function. Each of those is
// responsible for moving frame.position; one that returns false ends the frame, so it should set
// an error first.
bool ThreadImpl::generalStep(FrameImpl& frame, size_t runFloor)
{
    CompiledCode* code = frame.code();
    Reader reader(code->code(), code->size(), frame.position);
    const uint8_t opcode = reader.byte();
    bool goesOn = false;
    switch (opcode) {
    case kReadMember + PlainAccess:
    case kReadMember + ArrowAccess:
    case kReadMember + ScopedAccess:
    case kReadMember + InsideAccess:
    case kReadThroughArrow:
        goesOn = stepReadMember(opcode, reader, frame);
        break;
    case kWriteMember + PlainAccess:
    case kWriteMember + ArrowAccess:
    case kWriteMember + InsideAccess:
        goesOn = stepWriteMember(opcode, reader, frame);
        break;
    case GetReference + PlainAccess:
    case GetReference + ScopedAccess:
    case GetReference + InsideAccess:
        goesOn = stepGetReference(opcode, reader, frame);
        break;
    case kCheckMultiAssign:
        goesOn = stepCheckMultiAssign(reader, frame);
        break;
    case kCall:
    case CallLong:
    case CallOverload:
        goesOn = stepCall(opcode, reader, frame);
        break;
    case kJump:
    case JumpIfTrue:
    case kJumpIfFalse:
        goesOn = stepJump(opcode, reader, frame);
        break;
    // Reached when step found no prepared instruction at this position; it gives the same answer
    // as the shortcut there.
    case kReturn:
        returnFromFrame();
        return mActive > runFloor;
    case ShiftBase:
        goesOn = stepShiftBase(reader, frame);
        break;
    case kAssign:
        goesOn = stepAssign(reader, frame);
        break;
    case InheritedPart:
        goesOn = stepInheritedPart(reader, frame);
        break;
    case kImport:
        goesOn = stepImport(reader, frame);
        break;
    case kCast:
    case kConvert:
        goesOn = stepCast(opcode, reader, frame);
        break;
    case OuterObject:
        goesOn = stepOuterObject(reader, frame);
        break;
    case DefineClass:
        goesOn = stepDefineClass(reader, frame);
        break;
    case DefineFunction:
        goesOn = stepDefineFunction(reader, frame);
        break;
    case ReleaseReferences:
        goesOn = stepReleaseReferences(reader, frame);
        break;
    case kLine:
        goesOn = stepLine(reader, frame);
        break;
    case kDeclare:
        goesOn = stepDeclare(reader, frame);
        break;
    case kBindProperties:
        goesOn = stepBindProperties(reader, frame);
        break;
    default:
        if (isNoOp(opcode)) {
            // A no-op is its opcode byte alone, so the position after that byte is already the
            // next instruction.
            frame.position = reader.position();
            return true;
        }
        // Unknown opcodes are refused by the verifier already.
        goesOn = isOperator(opcode) ? stepOperator(opcode, reader, frame) : malformedInstruction();
        break;
    }
    if (goesOn)
        return true;
    // The step refused to go on, so the frame ends here in the same way as for a return.
    returnFromFrame();
    return mActive > runFloor;
}

bool ThreadImpl::malformedInstruction()
{
    setError("malformed or unsupported instruction");
    return false;
}

// The gate between decoding and acting: a step calls it once its fields are read and before it
// changes anything with them. It also moves the frame to the next instruction first, so that a
// step which must continue elsewhere, as stepCheckMultiAssign does, can simply overwrite the
// position afterwards.
bool ThreadImpl::fieldsRead(const Reader& reader, FrameImpl& frame, bool valid)
{
    if (!reader.ok() || !valid)
        return malformedInstruction();
    frame.position = reader.position();
    return true;
}

// Member access: reads, writes and aliases of an object's members.

bool ThreadImpl::stepReadMember(uint8_t opcode, Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
    const char* name = frame.code()->name(reader.name());
    if (!fieldsRead(reader, frame, name != nullptr))
        return false;
    orFresh(dest);
    orFresh(object);
    // kReadThroughArrow is an opcode of its own, outside the kReadMember group, so its mode is
    // given here rather than taken from accessModeOf.
    mAccessMode = opcode == kReadThroughArrow ? ArrowAccess : accessModeOf(opcode);
    ZUtils::Ptr<Class> type = typeOf(object.get());
    auto* program = dynamic_cast<ClassImpl*>(type.get());
    // The flag is true for every mode but ArrowAccess and makes the read pass by the program's
    // "->". Types that are not a ClassImpl take no such flag.
    ZUtils::Result read = program ? program->getMember(object.get(), name, mAccessMode != ArrowAccess, dest.get())
                                  : type->getMember(object.get(), name, dest.get());
    // The mode is state of the thread, not an argument. It is put back at once, so that a later
    // access which sets no mode of its own does not run under this one.
    mAccessMode = PlainAccess;
    if (read == kNotFound) {
        // A missing member is no error at this point: the read gives null and the frame goes on.
        // Clearing dest matters, since it may be a local that still holds an older value.
        dest->setNull();
        rememberMissingRead(frame, object.get(), name, dest.get());
    }
    return true;
}

bool ThreadImpl::stepWriteMember(uint8_t opcode, Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> value = fetchOperand(reader, frame);
    const char* name = frame.code()->name(reader.name());
    if (!fieldsRead(reader, frame, name != nullptr))
        return false;
    orFresh(dest);
    orFresh(object);
    orFresh(value);
    mAccessMode = accessModeOf(opcode);
    ZUtils::Ptr<Class> type = typeOf(object.get());
    auto* program = dynamic_cast<ClassImpl*>(type.get());
    ZUtils::Result written;
    if (type->typeChar() == 'F' && object->getData()) {
        // A function value keeps the very value objects of the variables it captures.
        written = reinterpret_cast<Function*>(object->getData())->setProperty(name, value.get());
    } else {
        written = program ? program->setMember(object.get(), name, mAccessMode != ArrowAccess, value.get())
                          : type->setMember(object.get(), name, value.get());
    }
    mAccessMode = PlainAccess;
    // These two results count as a refused write. The message names the variable when the frame
    // knows one, as in "cannot assign box->size", and otherwise the type, as in "cannot assign
    // Box.size".
    if (written == kNotFound || written == kCannotWrite) {
        const char* variable = frame.variableNameOf(object.get());
        std::string owner = variable ? std::string(variable) + "->" : std::string(type->getName()) + ".";
        setError((std::string("cannot assign ") + owner + name).c_str());
    } else
        Value::assign(dest.get(), value.get());
    return true;
}

// Makes a local an alias of an object's member by putting the member's own cell into the local's
// slot, so that both names share one value. If there is no such cell, the slot gets a value read
// once, and later writes to the local do not reach the member.
bool ThreadImpl::stepGetReference(uint8_t opcode, Reader& reader, FrameImpl& frame)
{
    size_t slot = 0;
    // Besides giving the slot index, this Ptr keeps the old cell alive until the step ends, so the
    // raw pointer in replaced stays valid after the slot has let go of it.
    ZUtils::Ptr<Value> local = fetchOperand(reader, frame, &slot);
    ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
    const char* name = frame.code()->name(reader.name());
    if (!fieldsRead(reader, frame, name != nullptr))
        return false;
    orFresh(object);
    ZUtils::Ptr<Value> cell;
    mAccessMode = accessModeOf(opcode);
    ZUtils::Ptr<Class> type = typeOf(object.get());
    auto* program = dynamic_cast<ClassImpl*>(type.get());
    if (!program || ZUtils::failed(program->getMemberCell(object.get(), name, cell.put()))) {
        // A member without a cell of its own (a native accessor): its value.
        cell = fresh();
        ZUtils::Result read = program ? program->getMember(object.get(), name, mAccessMode != ArrowAccess, cell.get())
                                      : type->getMember(object.get(), name, cell.get());
        if (read == kNotFound)
            cell->setNull();
    }
    mAccessMode = PlainAccess;
    const Value* replaced = slotValue(slot);
    mVariables[slot].hold(std::move(cell));
    // If the replaced cell was one of the frame's arguments, the argument list must follow the
    // slot to the new cell; otherwise the two would hold different values for one name.
    frame.replaceArgument(replaced, mVariables[slot].value.get());
    // This name is the mark by which stepReleaseReferences later finds the aliases.
    mVariables[slot].name = kAliasName;
    return true;
}

// Control flow: multiple-assign checks, calls, jumps and scope shifts.

bool ThreadImpl::stepCheckMultiAssign(Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> source = fetchOperand(reader, frame);
    uint8_t count = reader.byte();
    size_t target = reader.offset();
    if (!fieldsRead(reader, frame))
        return false;
    orFresh(source);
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

bool ThreadImpl::stepCall(uint8_t opcode, Reader& reader, FrameImpl& frame)
{
    // The layouts differ: CallOverload has a byte of flags before its one-byte count, CallLong has
    // a four-byte count, and kCall just a one-byte count. The flags must be read first to keep the
    // reader in place.
    uint32_t flags = opcode == CallOverload ? reader.byte() : 0;
    uint32_t count = opcode == CallLong ? reader.u32() : reader.byte();
    if (!reader.ok())
        return malformedInstruction();
    executeCall(reader, frame, flags, count);
    // executeCall goes on reading from the same reader, so the check made before the call does not
    // cover those fields and is repeated here.
    return reader.ok() || malformedInstruction();
}

bool ThreadImpl::stepJump(uint8_t opcode, Reader& reader, FrameImpl& frame)
{
    size_t target = reader.offset();
    // An unconditional jump has no condition operand; reading one would take bytes of the next
    // instruction.
    ZUtils::Ptr<Value> condition = opcode == kJump ? nullptr : fetchOperand(reader, frame);
    if (!reader.ok())
        return malformedInstruction();
    // For JumpIfTrue the comparison is true when the condition is not false, and for kJumpIfFalse
    // when it is. A true condition gives true != false, a jump, for the first, and false != false,
    // no jump, for the second. An empty condition counts as false.
    bool jump = opcode == kJump || (condition && (opcode == JumpIfTrue) != Value::isFalse(condition.get())) ||
                (!condition && opcode == kJumpIfFalse);
    frame.position = jump ? target : reader.position();
    return true;
}

// Moves the base that slot indexes are counted from. A positive shift enters a block, and its
// slots are made when first used. With base 20 and floor 10, a shift of -4 leaves the block: the
// base becomes 16 and the stack is cut back to 20.
bool ThreadImpl::stepShiftBase(Reader& reader, FrameImpl& frame)
{
    Operand shift = reader.operand();
    if (!fieldsRead(reader, frame))
        return false;
    size_t old = frame.variableBase;
    if (shift.index < 0 && static_cast<size_t>(-shift.index) > old - frame.variableFloor) {
        setError("scope shift below the stack");
        return false;
    }
    frame.variableBase = old + shift.index;
    // Cuts at the old base, not the new one: the slots between the two belong to the enclosing
    // scope and are still in use.
    if (shift.index <= 0 && old < mVariables.size())
        mVariables.shrink(old);
    return true;
}

// Values: assignments, parent parts, enclosing objects, imports and casts.

bool ThreadImpl::stepAssign(Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> source = fetchOperand(reader, frame);
    if (!fieldsRead(reader, frame))
        return false;
    // Does the assignments that assignLocal turns down, such as string constants and special
    // sources. If either operand is empty there is nothing to copy, and the step just moves on.
    if (dest && source)
        Value::assign(dest.get(), source.get());
    return true;
}

bool ThreadImpl::stepInheritedPart(Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> object = fetchOperand(reader, frame);
    uint8_t index = reader.byte();
    if (!fieldsRead(reader, frame))
        return false;
    ObjectImpl* whole = ObjectImpl::of(object.get());
    Value* part = whole ? whole->parentPart(index) : nullptr;
    // A value that is no object, or that has no parent part at this index, is given back whole, so
    // the code that follows still has an object to work on.
    if (dest)
        Value::assign(dest.get(), part ? part : object.get());
    return true;
}

bool ThreadImpl::stepOuterObject(Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> current = fetchOperand(reader, frame);
    uint8_t levels = reader.byte();
    if (!fieldsRead(reader, frame))
        return false;
    orFresh(dest);
    // Each round goes from a value to the enclosing object that stepDefineClass recorded in its
    // program. Zero levels gives the starting value itself; two levels gives the enclosing object
    // of the enclosing object. A value whose type is not a ClassImpl ends the walk with null.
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

bool ThreadImpl::stepImport(Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    const char* name = frame.code()->name(reader.name());
    if (!fieldsRead(reader, frame, name != nullptr))
        return false;
    orFresh(dest);
    // The result can be ignored because importModule has already set the error and cleared dest
    // when the module was not found.
    importModule(name, dest.get());
    return true;
}

ZUtils::Result ThreadImpl::importModule(const char* name, Value* dest)
{
    ZUtils::Ptr<Value> module;
    if (ZUtils::succeeded(theBinding()->getModule(name, nullptr, module.put()))) {
        Value::assign(dest, module.get());
        return ZUtils::kSuccess;
    }
    // Clears dest before reporting, so a failed import does not leave an earlier module in the
    // variable. The reflection prefix is tested first, and it is cut from the name shown in its
    // message.
    dest->setNull();
    if (strncmp(name, kReflectionPrefix, strlen(kReflectionPrefix)) == 0)
        setError(
            (std::string("Could not find Reflection object '") + (name + strlen(kReflectionPrefix)) + "'").c_str());
    else if (isPlainRegistryName(name))
        setError((std::string("registry not found, ") + name).c_str());
    else
        setError((std::string("failed to load module '") + name + "'").c_str());
    return kModuleNotFound;
}

bool ThreadImpl::stepCast(uint8_t opcode, Reader& reader, FrameImpl& frame)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> value = fetchOperand(reader, frame);
    ZUtils::Ptr<Value> type = fetchOperand(reader, frame);
    if (!fieldsRead(reader, frame))
        return false;
    orFresh(dest);
    orFresh(value);
    orFresh(type);
    // The flag covers the whole conversion, including a cast() member called below. The branches
    // in between all run on to the line that clears it; an early return added there would leave it
    // set.
    if (opcode == kConvert)
        setFlags(kCasting, true);
    // The type operand decides the case: '0' copies the value unchanged, 'p' is a program to cast
    // to, and anything else is reported as not being a class.
    int32_t kind = typeOf(type.get())->typeChar();
    if (kind == '0') {
        Value::assign(dest.get(), value.get());
    } else if (kind == 'p') {
        auto* target = reinterpret_cast<Class*>(type->getData());
        // A value that already inherits from the target needs no conversion and is copied as it
        // is. Only otherwise is its own cast() asked, which answers straight into dest.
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
    if (opcode == kConvert)
        setFlags(kCasting, false);
    return true;
}

// Definitions: programs and function values.

bool ThreadImpl::stepDefineClass(Reader& reader, FrameImpl& frame)
{
    CompiledCode* code = frame.code();
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    // The offset is relative to the start of its own field, so the position is noted before the
    // number is read. A field at 120 holding 45 means code at 165; zero means there is no
    // initializer.
    size_t initField = reader.position();
    int32_t initRelative = reader.number();
    size_t staticField = reader.position();
    int32_t staticRelative = reader.number();
    const char* shortName = code->name(reader.name());
    uint8_t parentCount = reader.byte();
    std::vector<Class*> parents;
    // Holds the parent values until the step ends, because the list of parents has only raw
    // pointers to their classes.
    std::vector<ZUtils::Ptr<Value>> parentValues;
    for (uint8_t i = 0; i < parentCount && reader.ok(); ++i) {
        parentValues.push_back(fetchOperand(reader, frame));
        if (parentValues.back() && typeOf(parentValues.back().get())->typeChar() == 'p')
            parents.push_back(reinterpret_cast<Class*>(parentValues.back()->getData()));
    }
    // The list handed to define ends with a null pointer, so a program without parents gets a list
    // of that null alone.
    parents.push_back(nullptr);
    if (!reader.ok() || !shortName)
        return malformedInstruction();
    std::string fullName = shortName;
    // Inside an object the program's name is put after the object's type name, as in
    // "Outer->Inner". fullName must outlive the call to define, since the definition only points
    // at its text.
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
        // The same pair that members with flag 4 carry: a byte-sized number first, here 0, then
        // the offset in the code.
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
        // Only members with this flag have the extra byte and offset in the code. Reading them for
        // the others would put the reader out of step with the rest of the list.
        if (flags & 4) {
            data[0] = reader.byte();
            data[1] = reader.offset();
        }
        // A member whose fields ran past the end is not defined; the loop stops, and the check
        // after it reports the instruction as malformed.
        listed = reader.ok();
        if (listed)
            program->defineMember(code->name(member), nullptr, type, flags, data);
    }
    if (!fieldsRead(reader, frame))
        return false;
    // Runs only after the whole member list is in place, so the initializer works on the complete
    // program.
    if (staticRelative != 0)
        program->runConstantsInitializer(staticField + staticRelative);
    orFresh(dest);
    dest->set(primitiveType('p'), reinterpret_cast<DataWord>(static_cast<Class*>(program.get())));
    return true;
}

bool ThreadImpl::stepDefineFunction(Reader& reader, FrameImpl& frame)
{
    CompiledCode* code = frame.code();
    size_t slot = 0;
    // Called for the slot index and to move the reader on; the value it returns is not needed, as
    // the function is stored through slotValue below.
    fetchOperand(reader, frame, &slot);
    const char* name = code->name(reader.name());
    uint8_t parameters = reader.byte();
    size_t body = reader.offset();
    // The body must begin at the start of an instruction. An offset into the middle of one would
    // make its fields run as opcodes.
    if (!fieldsRead(reader, frame, code->isInstruction(body)))
        return false;
    auto function = ZUtils::make<FunctionImpl>(name, code, frame.objectValue(), parameters, body);
    Value::setTyped(slotValue(slot), 'F', reinterpret_cast<DataWord>(static_cast<Function*>(function.get())));
    // A function without a name leaves the slot's own name and frame as they were.
    if (name) {
        mVariables[slot].name = name;
        mVariables[slot].frame = &frame;
    }
    return true;
}

// Locals and lines: alias releases, lines, declarations and a function's prologue.

bool ThreadImpl::stepReleaseReferences(Reader& reader, FrameImpl& frame)
{
    Operand local = reader.operand();
    if (!fieldsRead(reader, frame))
        return false;
    // Starts at the given local and runs to the top of the stack: base 8 and index 3 begin at slot
    // 11. A negative index is taken as 0, so aliases of enclosing scopes are kept.
    for (size_t i = frame.variableBase + std::max(local.index, 0); i < mVariables.size(); ++i)
        if (mVariables[i].name && strcmp(mVariables[i].name, kAliasName) == 0) {
            mVariables[i].name = nullptr;
            // Must come before the slot is emptied, because the argument is found by the address
            // of the cell the slot still holds. The emptied slot gets a new cell at its next use,
            // so writes no longer reach the aliased member.
            frame.replaceArgument(mVariables[i].value.get(), nullptr);
            mVariables[i].hold(nullptr);
        }
    return true;
}

bool ThreadImpl::stepLine(Reader& reader, FrameImpl& frame)
{
    int32_t line = reader.number();
    if (!fieldsRead(reader, frame))
        return false;
    // The line is stored before the listeners are told, so one that asks the frame where it is
    // sees the new line.
    frame.setLine(line);
    WatchList::pollAny();
    if (mInterpreter)
        mInterpreter->notifyListeners(this, Listener::LineReached);
    return true;
}

bool ThreadImpl::stepDeclare(Reader& reader, FrameImpl& frame)
{
    CompiledCode* code = frame.code();
    size_t slot = 0;
    fetchOperand(reader, frame, &slot);
    const char* name = code->name(reader.name());
    const char* type = code->name(reader.name());
    if (!fieldsRead(reader, frame, name != nullptr))
        return false;
    // Ensures that the slot exists before it is indexed below. A declaration without a type name
    // is recorded as "mixed".
    slotValue(slot);
    mVariables[slot].name = name;
    mVariables[slot].type = type ? type : "mixed";
    mVariables[slot].frame = &frame;
    return true;
}

bool ThreadImpl::stepBindProperties(Reader& reader, FrameImpl& frame)
{
    int32_t count = reader.number();
    if (!fieldsRead(reader, frame))
        return false;
    // The frame's function value is made only when there are properties to bind.
    ZUtils::Ptr<Function> method;
    if (count > 0)
        frame.method(method.put());
    for (int32_t i = 0; i < count && method; ++i) {
        // Properties take the slots right after the arguments, in order: base 10, two arguments
        // and three properties give slots 12, 13 and 14.
        size_t slot = frame.variableBase + frame.argumentCount() + static_cast<size_t>(i);
        slotValue(slot);
        ZUtils::Ptr<Value> property;
        // The slot's name is the key of the property, so the slots must be named before this
        // instruction runs; one without a name is passed over. The slot then holds the value
        // object the function returned, not a copy made here.
        if (mVariables[slot].name && ZUtils::succeeded(method->getProperty(mVariables[slot].name, property.put())))
            mVariables[slot].hold(std::move(property));
    }
    // Sent even when there was nothing to bind, so listeners hear of the end of the prologue in
    // either case.
    if (mInterpreter)
        mInterpreter->notifyListeners(this, Listener::PrologueDone);
    return true;
}

// Operators the direct paths left: the predef module's member of the operator called.

bool ThreadImpl::stepOperator(uint8_t opcode, Reader& reader, FrameImpl& frame)
{
    // The table is indexed by the distance from OperatorCall. generalStep comes here only after
    // isOperator has accepted the opcode, which keeps the index in range.
    const OperatorEntry& entry = kOperators[opcode - OperatorCall];
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    std::vector<ZUtils::Ptr<Value>> operands;
    std::vector<Value*> arguments;
    for (uint8_t i = 0; i < entry.operands; ++i) {
        operands.push_back(fetchOperand(reader, frame));
        // An empty operand becomes a fresh value, so the raw pointers in arguments are not null.
        // The operands vector owns those values and must live until invoke has returned.
        orFresh(operands.back());
        arguments.push_back(operands.back().get());
    }
    if (!fieldsRead(reader, frame))
        return false;
    orFresh(dest);
    ZUtils::Ptr<Value> predef = fresh();
    if (Value* module = theBinding()->predefModule())
        Value::assign(predef.get(), module);
    // The operator answers into a value of its own: one that refuses its operands
    // leaves it null, and the destination never keeps what it held before.
    ZUtils::Ptr<Value> result = fresh();
    // The result code is not looked at: whether or not the member answered, the result value is
    // what goes into the destination. For a = a + b this also means that a is still whole while
    // the operator reads it.
    typeOf(predef.get())->invoke(predef.get(), entry.member, 0, entry.operands, arguments.data(), result.get());
    Value::assign(dest.get(), result.get());
    return true;
}

} // namespace ZScripting
