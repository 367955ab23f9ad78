/*
 * Derives from decoded instructions a parallel array of steps for int operators, the stores and
 * jumps around them, and index operators. build() links the steps, classifies them, joins
 * connected ones into groups, and numbers each group's locals and constants as entries that the
 * steps refer to. It then marks as checkable the groups that loop and have few enough entries.
 * Instructions must already have their links and followers, and must stay in place while the steps
 * are used, since steps point to them.
 */
#include "IntSteps.h"

#include <numeric>
#include <unordered_map>

#include "builtins/NumberMembers.h"

namespace ZScripting::Bytecode {

namespace {

// Both widths count as ints; build() takes either one's value from intValue.
bool intConstant(const Operand& operand)
{
    return operand.kind == ConstantOperand && (operand.type == kInt32 || operand.type == kInt8);
}

// Whether `instruction` is an operator an int step computes: a comparison or an
// arithmetic operator that cannot fail on two ints (those from "==" to "*" of the
// operator table, which the interpreter computes at once), into a local, of locals or
// int constants.
bool intOperator(const Instruction& instruction)
{
    // An opcode below OperatorCall would wrap to a huge unsigned index and fail the range test.
    // Three operands means a result and two inputs.
    const size_t index = instruction.opcode - OperatorCall;
    if (index < kFirstIntOperator || index > kLastIntOperator || instruction.operandCount != 3 ||
        instruction.operands[0].kind != SlotOperand)
        return false;
    for (uint8_t i = 1; i < 3; ++i)
        if (instruction.operands[i].kind != SlotOperand && !intConstant(instruction.operands[i]))
            return false;
    return true;
}

// The union of the groups of steps, by step index.
class Groups {
public:
    explicit Groups(size_t count) : mParent(count) { std::iota(mParent.begin(), mParent.end(), size_t{0}); }
    // Shortens the path while climbing by pointing entries at their grandparent. With parents 0 to
    // 1, 1 to 2 and 2 to 3, find(0) returns 3 and leaves 0 pointing at 2.
    size_t find(size_t index)
    {
        while (mParent[index] != index)
            index = mParent[index] = mParent[mParent[index]];
        return index;
    }
    // Joining two members of the same group is harmless: the root is set to itself.
    void join(size_t a, size_t b) { mParent[find(a)] = find(b); }

private:
    std::vector<size_t> mParent;
};

} // namespace

void IntSteps::clear()
{
    mSteps.clear();
    mGroups.clear();
}

void IntSteps::build(const std::vector<Instruction>& instructions, const std::vector<uint32_t>& instructionAt)
{
    clear();
    const size_t count = instructions.size();
    const size_t codeSize = instructionAt.size();
    // One step per instruction, at the same index, plus a last one for the end of the code. The
    // array is not resized after this, so pointers between steps stay valid.
    mSteps.resize(count + 1);
    IntStep& end = mSteps[count];
    end.position = static_cast<uint32_t>(codeSize);
    const auto stepOf = [&](const Instruction* instruction) {
        return instruction ? &mSteps[static_cast<size_t>(instruction - instructions.data())] : nullptr;
    };
    for (size_t at = 0; at < instructionAt.size(); ++at)
        if (instructionAt[at])
            mSteps[instructionAt[at] - 1].position = static_cast<uint32_t>(at);
    // Links come first for the whole array, because classifying an operator below looks at the
    // links of the step after it.
    for (size_t i = 0; i < count; ++i) {
        const Instruction& instruction = instructions[i];
        IntStep& step = mSteps[i];
        step.instruction = &instruction;
        if (!instruction.decoded)
            continue;
        // Without a next instruction, the step leads to the end step if the code stops exactly
        // there, and otherwise nowhere.
        step.next = instruction.nextInstruction ? stepOf(instruction.nextInstruction)
                                                : (instruction.next == codeSize ? &end : nullptr);
        step.target = stepOf(instruction.targetInstruction);
    }
    for (size_t i = 0; i < count; ++i) {
        const Instruction& instruction = instructions[i];
        IntStep& step = mSteps[i];
        if (!instruction.decoded)
            continue;
        switch (instruction.opcode) {
        case kJump:
            if (step.target)
                step.kind = IntStep::kJump;
            break;
        case JumpIfTrue:
        case kJumpIfFalse:
            // Both ways out must exist and the condition must be a local; otherwise the jump does
            // not become a step.
            if (step.next && step.target && instruction.operands[0].kind == SlotOperand)
                step.kind = instruction.opcode == JumpIfTrue ? IntStep::kJumpIfTrue : IntStep::kJumpIfFalse;
            break;
        default: {
            if (instruction.opcode < OperatorCall || !step.next)
                break;
            const size_t index = instruction.opcode - OperatorCall;
            // Index operators become steps whatever their operands are, and the passes below give
            // them no entry numbers.
            if (index == kIndexOperator || index == kIndexAssignOperator) {
                step.kind = static_cast<uint8_t>(index);
                break;
            }
            if (!intOperator(instruction))
                break;
            step.kind = static_cast<uint8_t>(index);
            const IntStep* follower = step.next;
            const Instruction* following = instruction.nextInstruction;
            if (instruction.follower == Instruction::kStoresResult && follower->next)
                step.follower = IntStep::kStoresResult;
            if (instruction.follower == Instruction::kJumpsOnResult && follower->next && follower->target)
                step.follower = following->opcode == JumpIfTrue ? IntStep::kJumpsIfTrue : IntStep::kJumpsIfFalse;
            // Records where to go after the operator and its follower together, so that the pair
            // can be run as one.
            if (step.follower != IntStep::kNoFollower) {
                step.followerNext = follower->next;
                step.followerTarget = follower->target;
            }
            // The store runs as a step of its own where the operator ran alone.
            if (step.follower == IntStep::kStoresResult)
                mSteps[static_cast<size_t>(follower - mSteps.data())].kind = IntStep::kStore;
            break;
        }
        }
    }
    // Steps that a run may go from one to the other without stopping share a group.
    Groups groups(count + 1);
    // Steps of kind kEnd stop a run and are left out. Joining them would merge unrelated stretches
    // of code that merely lead to the same end step.
    const auto joinIfInt = [&](size_t index, const IntStep* other) {
        if (other && other->kind != IntStep::kEnd)
            groups.join(index, static_cast<size_t>(other - mSteps.data()));
    };
    for (size_t i = 0; i < count; ++i) {
        const IntStep& step = mSteps[i];
        if (step.kind == IntStep::kEnd)
            continue;
        // An unconditional jump does not reach the step after it, so just its target is joined.
        if (step.kind != IntStep::kJump)
            joinIfInt(i, step.next);
        if (step.kind == IntStep::kJump || step.kind == IntStep::kJumpIfTrue || step.kind == IntStep::kJumpIfFalse)
            joinIfInt(i, step.target);
        if (step.follower == IntStep::kStoresResult)
            joinIfInt(i, step.followerNext);
    }
    // Group 0 has no steps: the steps that are none have it.
    mGroups.resize(1);
    std::vector<uint32_t> groupOfRoot(count + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        IntStep& step = mSteps[i];
        if (step.kind == IntStep::kEnd)
            continue;
        uint32_t& group = groupOfRoot[groups.find(i)];
        // Zero in groupOfRoot means not numbered yet, which works because real groups start at 1.
        if (group == 0) {
            group = static_cast<uint32_t>(mGroups.size());
            mGroups.emplace_back();
        }
        step.group = group;
    }
    // The locals of each group first, then its constants.
    std::unordered_map<uint64_t, uint16_t> entries;
    // The group fills the upper half and the value the lower. The cast to uint32_t keeps a
    // negative value from spilling into the group: group 2 with -1 gives 0x00000002FFFFFFFF.
    const auto key = [](uint32_t group, int32_t value) {
        return (uint64_t{group} << 32) | static_cast<uint32_t>(value);
    };
    const auto local = [&](uint32_t group, const Operand& operand) -> uint16_t {
        IntGroup& owner = mGroups[group];
        // A new local gets the current size as its number, so the first is 0; a repeated one keeps
        // the number it has, and nothing is added.
        auto [at, added] = entries.try_emplace(key(group, operand.index), static_cast<uint16_t>(owner.locals.size()));
        if (added)
            owner.locals.push_back(operand.index);
        return at->second;
    };
    // Locals need a pass of their own, since constants are numbered after them and that needs the
    // final number of locals. With locals 3 and 7 and the constant 10, the entries are 0, 1 and 2.
    for (size_t i = 0; i < count; ++i) {
        IntStep& step = mSteps[i];
        const Instruction& instruction = instructions[i];
        if (step.kind == IntStep::kEnd || step.kind == kIndexOperator || step.kind == kIndexAssignOperator)
            continue;
        if (step.kind == IntStep::kJumpIfTrue || step.kind == IntStep::kJumpIfFalse)
            step.left = local(step.group, instruction.operands[0]);
        if (step.kind == IntStep::kStore) {
            step.destination = local(step.group, instruction.operands[0]);
            step.left = local(step.group, instruction.operands[1]);
        }
        // Operator kinds are numbered below kJump, so this leaves the operators, whose result and
        // inputs are numbered next.
        if (step.kind >= IntStep::kJump)
            continue;
        step.destination = local(step.group, instruction.operands[0]);
        if (instruction.operands[1].kind == SlotOperand)
            step.left = local(step.group, instruction.operands[1]);
        if (instruction.operands[2].kind == SlotOperand)
            step.right = local(step.group, instruction.operands[2]);
        if (step.follower == IntStep::kStoresResult)
            step.stored = local(step.group, step.next->instruction->operands[0]);
    }
    // Keys do not tell locals from constants: without this, the constant 3 would find the entry of
    // local 3.
    entries.clear();
    const auto constant = [&](uint32_t group, int32_t value) -> uint16_t {
        IntGroup& owner = mGroups[group];
        auto [at, added] =
            entries.try_emplace(key(group, value), static_cast<uint16_t>(owner.locals.size() + owner.constants.size()));
        if (added)
            owner.constants.push_back(value);
        return at->second;
    };
    for (size_t i = 0; i < count; ++i) {
        IntStep& step = mSteps[i];
        const Instruction& instruction = instructions[i];
        if (step.kind == IntStep::kEnd || step.kind >= IntStep::kJump)
            continue;
        // One bit per operator kind, so kind 5 sets bit 5; kinds recorded here must stay below 32.
        // Index operators are recorded too, although they get no entries.
        mGroups[step.group].operators |= uint32_t{1} << step.kind;
        if (step.kind == kIndexOperator || step.kind == kIndexAssignOperator)
            continue;
        if (instruction.operands[1].kind == ConstantOperand)
            step.left = constant(step.group, instruction.operands[1].intValue);
        if (instruction.operands[2].kind == ConstantOperand)
            step.right = constant(step.group, instruction.operands[2].intValue);
    }
    std::vector<bool> loops(mGroups.size(), false);
    for (size_t i = 0; i < count; ++i) {
        const IntStep& step = mSteps[i];
        // A jump to its own position or an earlier one makes a loop, as from 40 back to 12,
        // provided its target is a step. The target is not null, because these kinds are given
        // just to jumps that have one.
        if (step.kind == IntStep::kJump || step.kind == IntStep::kJumpIfTrue || step.kind == IntStep::kJumpIfFalse)
            loops[step.group] =
                loops[step.group] || (step.target->kind != IntStep::kEnd && step.target->position <= step.position);
    }
    // Starts at 1 because group 0 stands for instructions that are no steps. A group without a
    // backward jump is not checkable, however few entries it has.
    for (size_t group = 1; group < mGroups.size(); ++group)
        mGroups[group].checkable =
            loops[group] && mGroups[group].locals.size() + mGroups[group].constants.size() <= kMaxEntries;
}

} // namespace ZScripting::Bytecode
