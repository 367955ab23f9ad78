// The interpreter's int runs: a stretch of int operators on stock int locals, done on
// the ints in place (the locals' entries found once per run) until an instruction of
// another kind, a failure or a yield point.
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

namespace {

// The frame's locals as int steps read them, found through slots that exist.
struct IntLocals {
    ThreadImpl::Variable* slots; // the slot of local 0
    int64_t lowest;              // the lowest local the frame reaches (block scopes are below 0)
    int64_t end;                 // one past the highest local whose slot exists
    Class* ints;                 // the stock int type

    ValueImpl* anyCell(const Operand& operand) const
    {
        if (operand.kind != SlotOperand || operand.index < lowest || operand.index >= end)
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
        if (operand.kind == ConstantOperand) {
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
    if (!target && !(write && (destination.kind == EmptyOperand || (!array && locals.anyCell(destination)))))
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
        case JumpIfTrue:
        case kJumpIfFalse: {
            ValueImpl* cell = locals.intCell(instruction->operands[0]);
            if (!cell)
                return ran;
            const bool jumps = (instruction->opcode == JumpIfTrue) == (cell->intPayload() != 0);
            frame.position = jumps ? instruction->target : instruction->next;
            next = jumps ? instruction->targetInstruction : instruction->nextInstruction;
            break;
        }
        default: {
            if (instruction->opcode < OperatorCall)
                return ran;
            const size_t index = instruction->opcode - OperatorCall;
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
                                  instruction->operands[0].kind == SlotOperand &&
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
                const bool jumps = (next->opcode == JumpIfTrue) == (result != 0);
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

} // namespace ZScripting
