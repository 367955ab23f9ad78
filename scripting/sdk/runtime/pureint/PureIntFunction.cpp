// What is where: the analysis of a function (PureIntAnalysis: the instructions reached,
// their variable bases, the slots surely holding ints, the steps written and folded),
// then PureIntFunction::analyse and the per-code verdicts (PureIntFunctions).
#include "PureIntFunction.h"

#include <unordered_map>

#include "builtins/NumberMembers.h"
#include "script/CompiledCode.h"

namespace ZScripting {

using namespace Bytecode;

namespace {

// Slots a frame may use (their int-ness is a bit each; the last bit is the result's).
constexpr uint32_t kMaxSlots = 63;
constexpr uint64_t kResultBit = uint64_t(1) << kMaxSlots;
// Longer functions are left to the general way.
constexpr size_t kMaxInstructions = 4096;
constexpr uint32_t kNoNode = UINT32_MAX;

// An operand as the analysis reads it: a slot or an int constant.
struct IntOperand {
    int32_t value = 0;
    bool constant = false;
};

bool isIntConstant(const Operand& operand)
{
    return operand.kind == ConstantOperand && (operand.type == kInt32 || operand.type == kInt8);
}

} // namespace

// Finds the instructions a function reaches from its entry, the variable base each runs
// at (a scope shift moves it), and which slots surely hold ints before each (those the
// parameters, operators, assignments and calls wrote on every way there), then writes
// the steps. Any instruction or operand outside the pure-int kinds rejects the function.
class PureIntAnalysis {
public:
    PureIntAnalysis(const CompiledCode& code, uint32_t parameters) : mCode(code), mParameters(parameters) {}

    std::unique_ptr<PureIntFunction> run(size_t position);

private:
    struct Node {
        const Instruction* instruction = nullptr;
        size_t offset = 0;
        int64_t base = 0; // the slot of local 0
        uint32_t next = kNoNode;
        uint32_t target = kNoNode;
        int32_t shift = 0;                 // a scope shift's
        const Instruction* read = nullptr; // a call: its member read
        bool jumpedTo = false;             // some jump lands here
        bool reached = false;              // the dataflow came here
        uint64_t ints = 0;                 // the slots surely holding ints on entry
    };

    // The node of the instruction at `offset` run at variable base `base`, added when new;
    // kNoNode when none starts there, or when another way reaches it at another base.
    uint32_t nodeAt(size_t offset, int64_t base);
    // The slot a local operand names at `base`, within the frame and the slots kept.
    bool slotOf(const Operand& operand, int64_t base, uint32_t& slot);
    // An int operand: a local's slot or an int constant.
    bool intOperand(const Operand& operand, int64_t base, IntOperand& out);
    // Checks the form of node `index` and adds its successors.
    bool discover(uint32_t index);
    // The slots surely holding ints after the node, from those before it.
    uint64_t transfer(const Node& node, uint64_t ints) const;
    // The instruction's reads all find ints, and its step.
    bool writeStep(const Node& node, PureIntStep& step);
    uint16_t destinationOf(const Operand& operand, int64_t base);
    // The index of the object's variable a member read or write names, added when new.
    bool memberOf(const Instruction& access, bool written, uint8_t& index);
    // The register of an operand read: its slot's, or the one holding its constant.
    uint16_t registerOf(const IntOperand& operand);
    // Folds the steps that only count (and jumps) into the one step they lead to or
    // follow alone, until none is left to fold.
    void fold();

    const CompiledCode& mCode;
    uint32_t mParameters;
    std::vector<Node> mNodes;
    std::unordered_map<const Instruction*, uint32_t> mIndex;
    uint32_t mSlots = 0;
    std::unique_ptr<PureIntFunction> mFunction;
};

uint32_t PureIntAnalysis::nodeAt(size_t offset, int64_t base)
{
    const Instruction* instruction = mCode.instructionAt(offset);
    if (!instruction)
        return kNoNode;
    auto found = mIndex.find(instruction);
    if (found != mIndex.end())
        return mNodes[found->second].base == base ? found->second : kNoNode;
    if (mNodes.size() >= kMaxInstructions)
        return kNoNode;
    const uint32_t index = static_cast<uint32_t>(mNodes.size());
    Node node;
    node.instruction = instruction;
    node.offset = offset;
    node.base = base;
    mNodes.push_back(node);
    mIndex.emplace(instruction, index);
    return index;
}

bool PureIntAnalysis::slotOf(const Operand& operand, int64_t base, uint32_t& slot)
{
    if (operand.kind != SlotOperand)
        return false;
    const int64_t absolute = base + operand.index;
    if (absolute < 0 || absolute >= kMaxSlots)
        return false;
    slot = static_cast<uint32_t>(absolute);
    if (slot >= mSlots)
        mSlots = slot + 1;
    return true;
}

bool PureIntAnalysis::intOperand(const Operand& operand, int64_t base, IntOperand& out)
{
    if (isIntConstant(operand)) {
        out = {operand.intValue, true};
        return true;
    }
    uint32_t slot = 0;
    if (!slotOf(operand, base, slot))
        return false;
    out = {static_cast<int32_t>(slot), false};
    return true;
}

uint16_t PureIntAnalysis::destinationOf(const Operand& operand, int64_t base)
{
    uint32_t slot = 0;
    if (operand.isSpecial(ResultValue))
        return mFunction->resultRegister();
    if (operand.kind == EmptyOperand)
        return PureIntStep::kNoRegister;
    return slotOf(operand, base, slot) ? static_cast<uint16_t>(slot) : PureIntStep::kNoRegister;
}

uint16_t PureIntAnalysis::registerOf(const IntOperand& operand)
{
    if (!operand.constant)
        return static_cast<uint16_t>(operand.value);
    std::vector<int32_t>& constants = mFunction->mConstants;
    size_t i = 0;
    while (i < constants.size() && constants[i] != operand.value)
        ++i;
    if (i == constants.size())
        constants.push_back(operand.value);
    return static_cast<uint16_t>(mFunction->mResult + 1 + i);
}

bool PureIntAnalysis::memberOf(const Instruction& access, bool written, uint8_t& index)
{
    std::vector<PureIntFunction::MemberVariable>& members = mFunction->mMembers;
    size_t i = 0;
    while (i < members.size() && members[i].access->name != access.name)
        ++i;
    if (i == members.size()) {
        if (members.size() == PureIntFunction::kMaxMembers)
            return false;
        members.push_back({&access, false});
    }
    members[i].written |= written;
    index = static_cast<uint8_t>(i);
    return true;
}

bool PureIntAnalysis::discover(uint32_t index)
{
    // Copies: adding nodes may move the vector.
    const Instruction& instruction = *mNodes[index].instruction;
    const int64_t base = mNodes[index].base;
    int64_t nextBase = base;
    uint32_t slot = 0;
    IntOperand operand;
    size_t next = instruction.next;
    bool hasNext = true;
    bool hasTarget = false;
    const uint8_t opcode = instruction.opcode;
    if (!instruction.decoded && opcode != kReturn && opcode != ShiftBase)
        return false;
    switch (opcode) {
    case kLine:
        break;
    case kBindProperties:
        if (instruction.number > 0)
            return false;
        break;
    case kDeclare:
        // Only names the slot (its type name neither converts nor checks what it holds).
        if (!mCode.name(instruction.name) || !slotOf(instruction.operands[0], base, slot))
            return false;
        break;
    case kJump:
        hasNext = false;
        hasTarget = true;
        break;
    case JumpIfTrue:
    case kJumpIfFalse:
        if (!slotOf(instruction.operands[0], base, slot))
            return false;
        hasTarget = true;
        break;
    case kAssign:
        if (!intOperand(instruction.operands[1], base, operand) ||
            (instruction.operands[0].kind != SlotOperand && !instruction.operands[0].isSpecial(ResultValue)) ||
            (instruction.operands[0].kind == SlotOperand && !slotOf(instruction.operands[0], base, slot)))
            return false;
        break;
    case ShiftBase: {
        // Not decoded: its operand is read from the code, as the general step reads it.
        Reader reader(mCode.code(), mCode.size(), mNodes[index].offset);
        reader.byte();
        const Operand shift = reader.operand();
        // A shift below the frame's first slot is an error.
        if (!reader.ok() || base + shift.index < 0)
            return false;
        next = reader.position();
        nextBase = base + shift.index;
        mNodes[index].shift = shift.index;
        break;
    }
    case kReturn:
        hasNext = false;
        break;
    case kReadMember + PlainAccess:
    case kReadMember + ArrowAccess:
    case kReadMember + ScopedAccess:
    case kReadMember + InsideAccess: {
        // A method read with its call, or a plain read of a variable.
        const Operand& object = instruction.operands[1];
        if ((!instruction.readCall && opcode != kReadMember + PlainAccess) || !mCode.name(instruction.name) ||
            !object.isSpecial(ContextObject) || !slotOf(instruction.operands[0], base, slot))
            return false;
        break;
    }
    case kWriteMember: {
        // A plain write of a variable from a local, its value also into a local, the
        // result or nowhere.
        const Operand& object = instruction.operands[1];
        const Operand& destination = instruction.operands[0];
        if (instruction.operandCount != 3 || !mCode.name(instruction.name) || !object.isSpecial(ContextObject) ||
            !slotOf(instruction.operands[2], base, slot) ||
            (destination.kind != EmptyOperand && !destination.isSpecial(ResultValue) &&
             !slotOf(destination, base, slot)))
            return false;
        break;
    }
    case kCall:
        if (instruction.operandCount < 2 || instruction.operandCount - 2u > PureIntStep::kMaxArguments)
            return false;
        for (uint8_t i = 2; i < instruction.operandCount; ++i)
            if (!intOperand(instruction.operands[i], base, operand))
                return false;
        if (instruction.operands[0].kind != EmptyOperand && !instruction.operands[0].isSpecial(ResultValue) &&
            !slotOf(instruction.operands[0], base, slot))
            return false;
        break;
    default: {
        if (opcode < OperatorCall)
            return false;
        const size_t op = opcode - OperatorCall;
        // The operators of numbers: the unary ones after "@", the binary ones from the
        // int operators up to the index operators (division and remainder included).
        const bool unary = op >= 1 && op < kFirstIntOperator && instruction.operandCount == 2;
        const bool binary = op >= kFirstIntOperator && op < kIndexOperator && instruction.operandCount == 3;
        if ((!unary && !binary) || !slotOf(instruction.operands[0], base, slot))
            return false;
        for (uint8_t i = 1; i < instruction.operandCount; ++i)
            if (!intOperand(instruction.operands[i], base, operand))
                return false;
        break;
    }
    }
    if (hasNext) {
        const uint32_t successor = nodeAt(next, nextBase);
        if (successor == kNoNode)
            return false;
        mNodes[index].next = successor;
    }
    if (hasTarget) {
        const uint32_t successor = nodeAt(instruction.target, base);
        if (successor == kNoNode)
            return false;
        mNodes[index].target = successor;
        mNodes[successor].jumpedTo = true;
    }
    return true;
}

uint64_t PureIntAnalysis::transfer(const Node& node, uint64_t ints) const
{
    const Instruction& instruction = *node.instruction;
    const auto bitOf = [&](const Operand& operand) -> uint64_t {
        if (operand.isSpecial(ResultValue))
            return kResultBit;
        if (operand.kind != SlotOperand)
            return 0;
        return uint64_t(1) << static_cast<uint32_t>(node.base + operand.index);
    };
    switch (instruction.opcode) {
    case kReadMember + PlainAccess:
    case kReadMember + ArrowAccess:
    case kReadMember + ScopedAccess:
    case kReadMember + InsideAccess:
        // The read leaves a method (or, read with its call, the old value) in the local;
        // a variable's read leaves its int there.
        if (instruction.readCall)
            return ints & ~bitOf(instruction.operands[0]);
        return ints | bitOf(instruction.operands[0]);
    case kWriteMember:
    case kCall:
    case kAssign:
        return ints | bitOf(instruction.operands[0]);
    case ShiftBase:
        // Shifting back drops the slots from the old base up.
        if (node.shift <= 0)
            return ints & (kResultBit | ((uint64_t(1) << node.base) - 1));
        return ints;
    default:
        if (instruction.opcode >= OperatorCall)
            return ints | bitOf(instruction.operands[0]);
        return ints;
    }
}

bool PureIntAnalysis::writeStep(const Node& node, PureIntStep& step)
{
    const Instruction& instruction = *node.instruction;
    const int64_t base = node.base;
    const auto readsInt = [&](const Operand& operand, uint16_t& out) {
        IntOperand read;
        if (!intOperand(operand, base, read) || (!read.constant && !(node.ints >> read.value & 1)))
            return false;
        out = registerOf(read);
        return true;
    };
    step.next = node.next;
    step.target = node.target;
    switch (instruction.opcode) {
    case kJump:
        step.kind = PureIntStep::kJump;
        return true;
    case JumpIfTrue:
    case kJumpIfFalse:
        step.kind = instruction.opcode == JumpIfTrue ? PureIntStep::kJumpIfTrue : PureIntStep::kJumpIfFalse;
        step.operandCount = 1;
        return instruction.operands[0].kind == SlotOperand && readsInt(instruction.operands[0], step.operands[0]);
    case kAssign:
        step.kind = PureIntStep::kMove;
        step.operandCount = 1;
        step.destination = destinationOf(instruction.operands[0], base);
        return readsInt(instruction.operands[1], step.operands[0]);
    case kReturn:
        step.kind = PureIntStep::kReturn;
        step.weight = 0;
        step.operands[0] = mFunction->resultRegister();
        return (node.ints & kResultBit) != 0;
    case kCall:
        step.kind = PureIntStep::kCall;
        step.weight = 0;
        step.read = node.read;
        step.operandCount = static_cast<uint8_t>(instruction.operandCount - 2);
        step.destination = destinationOf(instruction.operands[0], base);
        for (uint8_t i = 0; i < step.operandCount; ++i)
            if (!readsInt(instruction.operands[2 + i], step.operands[i]))
                return false;
        return node.read != nullptr;
    case kReadMember:
        if (instruction.readCall) {
            // A method read only counts.
            step.kind = PureIntStep::kCount;
            return true;
        }
        step.kind = PureIntStep::kReadMember;
        step.destination = destinationOf(instruction.operands[0], base);
        return memberOf(instruction, false, step.member);
    case kWriteMember:
        step.kind = PureIntStep::kWriteMember;
        step.operandCount = 1;
        step.destination = destinationOf(instruction.operands[0], base);
        return readsInt(instruction.operands[2], step.operands[0]) && memberOf(instruction, true, step.member);
    default:
        if (instruction.opcode < OperatorCall) {
            // Lines, prologues, declarations, scope shifts and member reads only count.
            step.kind = PureIntStep::kCount;
            return true;
        }
        step.operatorIndex = static_cast<uint8_t>(instruction.opcode - OperatorCall);
        // Division and remainder (which fail on a zero divisor) and the unary operators
        // go through the general operator step.
        step.kind = step.operatorIndex >= kFirstIntOperator && step.operatorIndex <= kLastIntOperator
                        ? static_cast<PureIntStep::Kind>(PureIntStep::kEqual + step.operatorIndex - kFirstIntOperator)
                        : PureIntStep::kOperator;
        step.operandCount = static_cast<uint8_t>(instruction.operandCount - 1);
        step.destination = destinationOf(instruction.operands[0], base);
        mFunction->mOperators |= uint32_t(1) << step.operatorIndex;
        for (uint8_t i = 0; i < step.operandCount; ++i)
            if (!readsInt(instruction.operands[1 + i], step.operands[i]))
                return false;
        return true;
    }
}

void PureIntAnalysis::fold()
{
    std::vector<PureIntStep>& steps = mFunction->mSteps;
    const auto onlySuccessor = [&](const PureIntStep& step) {
        return step.kind == PureIntStep::kCount ? step.next : step.kind == PureIntStep::kJump ? step.target : kNoNode;
    };
    // Weights stay small enough for a byte.
    constexpr uint32_t kMaxWeight = 64;
    for (bool folded = true; folded;) {
        folded = false;
        // How many ways lead to each step (a call's next is reached on its return).
        std::vector<uint32_t> ways(steps.size(), 0);
        std::vector<bool> live(steps.size(), false);
        std::vector<uint32_t> work{mFunction->mEntry};
        ways[mFunction->mEntry] = 1;
        live[mFunction->mEntry] = true;
        while (!work.empty()) {
            const PureIntStep& step = steps[work.back()];
            work.pop_back();
            const bool hasNext = step.kind != PureIntStep::kJump && step.kind != PureIntStep::kReturn;
            const bool hasTarget = step.kind == PureIntStep::kJump || step.kind == PureIntStep::kJumpIfTrue ||
                                   step.kind == PureIntStep::kJumpIfFalse || step.branch != PureIntStep::kNoBranch;
            for (const uint32_t successor : {hasNext ? step.next : kNoNode, hasTarget ? step.target : kNoNode}) {
                if (successor == kNoNode)
                    continue;
                ++ways[successor];
                if (!live[successor]) {
                    live[successor] = true;
                    work.push_back(successor);
                }
            }
        }
        for (uint32_t i = 0; i < steps.size() && !folded; ++i) {
            if (!live[i])
                continue;
            PureIntStep& step = steps[i];
            const uint32_t successor = onlySuccessor(step);
            // A counting step or a jump before a step reached through it alone becomes
            // that step.
            if (successor != kNoNode && successor != i && ways[successor] == 1 &&
                step.weight + steps[successor].weight <= kMaxWeight) {
                const uint8_t weight = step.weight;
                step = steps[successor];
                step.weight = static_cast<uint8_t>(step.weight + weight);
                folded = true;
                break;
            }
            // A counting step or a jump reached from a step that goes on to it alone
            // (an operator or an assignment) is folded into that step.
            const bool goesOn = step.kind == PureIntStep::kCount || step.kind == PureIntStep::kMove ||
                                (step.kind >= PureIntStep::kOperator && step.branch == PureIntStep::kNoBranch);
            if (goesOn && step.next != i && ways[step.next] == 1 && onlySuccessor(steps[step.next]) != kNoNode &&
                onlySuccessor(steps[step.next]) != step.next && step.weight + steps[step.next].weight <= kMaxWeight) {
                const PureIntStep& after = steps[step.next];
                step.weight = static_cast<uint8_t>(step.weight + after.weight);
                step.next = onlySuccessor(after);
                folded = true;
                continue;
            }
            // The return after a store of the result, reached from it alone, returns what
            // was stored.
            const PureIntStep* after = step.next < steps.size() ? &steps[step.next] : nullptr;
            if (step.kind == PureIntStep::kMove && step.destination == mFunction->resultRegister() && after &&
                after->kind == PureIntStep::kReturn && ways[step.next] == 1 &&
                step.weight + after->weight <= kMaxWeight) {
                step.kind = PureIntStep::kReturn;
                step.weight = static_cast<uint8_t>(step.weight + after->weight);
                folded = true;
                continue;
            }
            // The conditional jump on a binary int operator's result, reached from it alone.
            const PureIntStep* jump = step.next < steps.size() ? &steps[step.next] : nullptr;
            if (step.kind >= PureIntStep::kEqual && step.branch == PureIntStep::kNoBranch && step.next != i &&
                ways[step.next] == 1 && jump &&
                (jump->kind == PureIntStep::kJumpIfTrue || jump->kind == PureIntStep::kJumpIfFalse) &&
                jump->operands[0] == step.destination && step.weight + jump->weight <= kMaxWeight) {
                step.branch =
                    jump->kind == PureIntStep::kJumpIfTrue ? PureIntStep::kBranchIfTrue : PureIntStep::kBranchIfFalse;
                step.weight = static_cast<uint8_t>(step.weight + jump->weight);
                step.target = jump->target;
                step.next = jump->next;
                folded = true;
            }
        }
    }
}

std::unique_ptr<PureIntFunction> PureIntAnalysis::run(size_t position)
{
    mSlots = mParameters;
    if (nodeAt(position, 0) == kNoNode)
        return nullptr;
    for (uint32_t i = 0; i < mNodes.size(); ++i)
        if (!discover(i))
            return nullptr;
    // The read of a called method and the operators after it run with the call: the
    // call is reached through its read alone, and nothing jumps between them.
    for (Node& node : mNodes) {
        const Instruction* call = isMemberRead(node.instruction->opcode) ? node.instruction->readCall : nullptr;
        if (!call)
            continue;
        for (const Instruction* between = node.instruction->nextInstruction;; between = between->nextInstruction) {
            auto found = between ? mIndex.find(between) : mIndex.end();
            if (found == mIndex.end() || found->second == 0 || mNodes[found->second].jumpedTo)
                return nullptr;
            if (between == call) {
                mNodes[found->second].read = node.instruction;
                break;
            }
        }
    }
    // The slots surely holding ints, until nothing changes (each pass only clears bits).
    mNodes[0].reached = true;
    mNodes[0].ints = mParameters ? (uint64_t(1) << mParameters) - 1 : 0;
    std::vector<uint32_t> work{0};
    while (!work.empty()) {
        const uint32_t index = work.back();
        work.pop_back();
        const uint64_t out = transfer(mNodes[index], mNodes[index].ints);
        for (const uint32_t successor : {mNodes[index].next, mNodes[index].target}) {
            if (successor == kNoNode)
                continue;
            Node& next = mNodes[successor];
            const uint64_t ints = next.reached ? next.ints & out : out;
            if (next.reached && ints == next.ints)
                continue;
            next.reached = true;
            next.ints = ints;
            work.push_back(successor);
        }
    }
    mFunction.reset(new PureIntFunction(mCode, mParameters));
    mFunction->mResult = mSlots;
    mFunction->mSteps.resize(mNodes.size());
    for (uint32_t i = 0; i < mNodes.size(); ++i)
        if (!writeStep(mNodes[i], mFunction->mSteps[i]))
            return nullptr;
    // A function that reads or writes variables of its object must run to its return
    // once it wrote one: it calls nothing, has no operator that may fail and no loop
    // (every jump goes forward).
    if (!mFunction->mMembers.empty())
        for (uint32_t i = 0; i < mNodes.size(); ++i) {
            const PureIntStep& step = mFunction->mSteps[i];
            if (step.kind == PureIntStep::kCall || step.kind == PureIntStep::kOperator ||
                (mNodes[i].target != kNoNode && mNodes[mNodes[i].target].offset <= mNodes[i].offset))
                return nullptr;
        }
    fold();
    std::vector<int32_t>& constants = mFunction->mConstants;
    constants.resize((constants.size() + PureIntFunction::kConstantRun - 1) / PureIntFunction::kConstantRun *
                     PureIntFunction::kConstantRun);
    mFunction->mRegisters = mFunction->mResult + 1 + static_cast<uint32_t>(constants.size());
    for (PureIntStep& step : mFunction->mSteps) {
        step.nextStep = step.next < mNodes.size() ? &mFunction->mSteps[step.next] : nullptr;
        step.targetStep = step.target < mNodes.size() ? &mFunction->mSteps[step.target] : nullptr;
    }
    return std::move(mFunction);
}

std::unique_ptr<PureIntFunction> PureIntFunction::analyse(const CompiledCode& code, size_t position,
                                                          uint32_t parameters)
{
    if (!code.isInstruction(position) || parameters >= kMaxSlots)
        return nullptr;
    return PureIntAnalysis(code, parameters).run(position);
}

PureIntFunctions::PureIntFunctions(const CompiledCode& code) : mCode(code), mVerdicts(code.instructionCount()) {}

PureIntFunctions::~PureIntFunctions() = default;

const PureIntFunction* PureIntFunctions::analyse(size_t index, size_t position, uint32_t parameters)
{
    mVerdicts[index].analysed = true;
    std::unique_ptr<PureIntFunction> function = PureIntFunction::analyse(mCode, position, parameters);
    if (!function)
        return nullptr;
    mVerdicts[index].function = function.get();
    mFunctions.push_back(std::move(function));
    return mVerdicts[index].function;
}

} // namespace ZScripting
