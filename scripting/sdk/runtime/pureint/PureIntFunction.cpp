#include "PureIntFunction.h"

#include <unordered_map>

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

bool isIntConstant(const Operand& operand)
{
    return operand.kind == kConstant && (operand.type == kInt32 || operand.type == kInt8);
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
    bool intOperand(const Operand& operand, int64_t base, PureIntOperand& out);
    // Checks the form of node `index` and adds its successors.
    bool discover(uint32_t index);
    // The slots surely holding ints after the node, from those before it.
    uint64_t transfer(const Node& node, uint64_t ints) const;
    // The instruction's reads all find ints, and its step.
    bool writeStep(const Node& node, PureIntStep& step);
    uint16_t destinationOf(const Operand& operand, int64_t base);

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
    if (operand.kind != kLocal)
        return false;
    const int64_t absolute = base + operand.index;
    if (absolute < 0 || absolute >= kMaxSlots)
        return false;
    slot = static_cast<uint32_t>(absolute);
    if (slot >= mSlots)
        mSlots = slot + 1;
    return true;
}

bool PureIntAnalysis::intOperand(const Operand& operand, int64_t base, PureIntOperand& out)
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
    if (operand.kind == kSpecial && operand.type == 0)
        return mFunction->resultRegister();
    if (operand.kind == kNone)
        return PureIntStep::kNoRegister;
    return slotOf(operand, base, slot) ? static_cast<uint16_t>(slot) : PureIntStep::kNoRegister;
}

bool PureIntAnalysis::discover(uint32_t index)
{
    // Copies: adding nodes may move the vector.
    const Instruction& instruction = *mNodes[index].instruction;
    const int64_t base = mNodes[index].base;
    int64_t nextBase = base;
    uint32_t slot = 0;
    PureIntOperand operand;
    size_t next = instruction.next;
    bool hasNext = true;
    bool hasTarget = false;
    const uint8_t opcode = instruction.opcode;
    if (!instruction.decoded && opcode != kReturn && opcode != kShiftScope)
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
    case kJumpIfTrue:
    case kJumpIfFalse:
        if (!slotOf(instruction.operands[0], base, slot))
            return false;
        hasTarget = true;
        break;
    case kAssign:
        if (!intOperand(instruction.operands[1], base, operand) ||
            (instruction.operands[0].kind != kLocal &&
             !(instruction.operands[0].kind == kSpecial && instruction.operands[0].type == 0)) ||
            (instruction.operands[0].kind == kLocal && !slotOf(instruction.operands[0], base, slot)))
            return false;
        break;
    case kShiftScope: {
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
    case kReadMember:
    case kReadMember + 1:
    case kReadMember + 2:
    case kReadMember + 3: {
        const Operand& object = instruction.operands[1];
        if (!instruction.readCall || !mCode.name(instruction.name) || object.kind != kSpecial || object.type != 1 ||
            !slotOf(instruction.operands[0], base, slot))
            return false;
        break;
    }
    case kCall:
        if (instruction.operandCount < 2 || instruction.operandCount - 2u > PureIntStep::kMaxArguments)
            return false;
        for (uint8_t i = 2; i < instruction.operandCount; ++i)
            if (!intOperand(instruction.operands[i], base, operand))
                return false;
        if (instruction.operands[0].kind != kNone &&
            !(instruction.operands[0].kind == kSpecial && instruction.operands[0].type == 0) &&
            !slotOf(instruction.operands[0], base, slot))
            return false;
        break;
    default: {
        if (opcode < kOperator)
            return false;
        const size_t op = opcode - kOperator;
        const bool unary = op >= 1 && op <= 4 && instruction.operandCount == 2;
        const bool binary = op >= 5 && op <= 20 && instruction.operandCount == 3;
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
        if (operand.kind == kSpecial && operand.type == 0)
            return kResultBit;
        if (operand.kind != kLocal)
            return 0;
        return uint64_t(1) << static_cast<uint32_t>(node.base + operand.index);
    };
    switch (instruction.opcode) {
    case kReadMember:
    case kReadMember + 1:
    case kReadMember + 2:
    case kReadMember + 3:
        // The read leaves a method (or, read with its call, the old value) in the local.
        return ints & ~bitOf(instruction.operands[0]);
    case kCall:
    case kAssign:
        return ints | bitOf(instruction.operands[0]);
    case kShiftScope:
        // Shifting back drops the slots from the old base up.
        if (node.shift <= 0)
            return ints & (kResultBit | ((uint64_t(1) << node.base) - 1));
        return ints;
    default:
        if (instruction.opcode >= kOperator)
            return ints | bitOf(instruction.operands[0]);
        return ints;
    }
}

bool PureIntAnalysis::writeStep(const Node& node, PureIntStep& step)
{
    const Instruction& instruction = *node.instruction;
    const int64_t base = node.base;
    const auto readsInt = [&](const Operand& operand, PureIntOperand& out) {
        return intOperand(operand, base, out) && (out.constant || (node.ints >> out.value & 1));
    };
    step.next = node.next;
    step.target = node.target;
    switch (instruction.opcode) {
    case kJump:
        step.kind = PureIntStep::kJump;
        return true;
    case kJumpIfTrue:
    case kJumpIfFalse:
        step.kind = instruction.opcode == kJumpIfTrue ? PureIntStep::kJumpIfTrue : PureIntStep::kJumpIfFalse;
        step.operandCount = 1;
        return readsInt(instruction.operands[0], step.operands[0]) && !step.operands[0].constant;
    case kAssign:
        step.kind = PureIntStep::kMove;
        step.operandCount = 1;
        step.destination = destinationOf(instruction.operands[0], base);
        return readsInt(instruction.operands[1], step.operands[0]);
    case kReturn:
        step.kind = PureIntStep::kReturn;
        return (node.ints & kResultBit) != 0;
    case kCall:
        step.kind = PureIntStep::kCall;
        step.read = node.read;
        step.operandCount = static_cast<uint8_t>(instruction.operandCount - 2);
        step.destination = destinationOf(instruction.operands[0], base);
        for (uint8_t i = 0; i < step.operandCount; ++i)
            if (!readsInt(instruction.operands[2 + i], step.operands[i]))
                return false;
        return node.read != nullptr;
    default:
        if (instruction.opcode < kOperator) {
            // Lines, prologues, declarations, scope shifts and member reads only count.
            step.kind = PureIntStep::kCount;
            return true;
        }
        step.kind = PureIntStep::kOperator;
        step.operatorIndex = static_cast<uint8_t>(instruction.opcode - kOperator);
        step.operandCount = static_cast<uint8_t>(instruction.operandCount - 1);
        step.destination = destinationOf(instruction.operands[0], base);
        mFunction->mOperators |= uint32_t(1) << step.operatorIndex;
        for (uint8_t i = 0; i < step.operandCount; ++i)
            if (!readsInt(instruction.operands[1 + i], step.operands[i]))
                return false;
        return true;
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
        const Instruction* call = node.instruction->opcode <= kReadMember + 3 ? node.instruction->readCall : nullptr;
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
    mFunction->mRegisters = mSlots + 1;
    mFunction->mSteps.resize(mNodes.size());
    for (uint32_t i = 0; i < mNodes.size(); ++i)
        if (!writeStep(mNodes[i], mFunction->mSteps[i]))
            return nullptr;
    return std::move(mFunction);
}

std::unique_ptr<PureIntFunction> PureIntFunction::analyse(const CompiledCode& code, size_t position,
                                                          uint32_t parameters)
{
    if (!code.isInstruction(position) || parameters >= kMaxSlots)
        return nullptr;
    return PureIntAnalysis(code, parameters).run(position);
}

PureIntFunctions::PureIntFunctions(const CompiledCode& code)
    : mCode(code), mAnalysed(code.instructionCount(), false), mFunctions(code.instructionCount())
{}

PureIntFunctions::~PureIntFunctions() = default;

const PureIntFunction* PureIntFunctions::find(size_t position, uint32_t parameters)
{
    const Instruction* entry = mCode.instructionAt(position);
    if (!entry)
        return nullptr;
    const size_t index = mCode.indexOf(entry);
    if (index >= mAnalysed.size())
        return nullptr;
    if (!mAnalysed[index]) {
        mAnalysed[index] = true;
        mFunctions[index] = PureIntFunction::analyse(mCode, position, parameters);
    }
    const PureIntFunction* function = mFunctions[index].get();
    return function && function->parameters() == parameters ? function : nullptr;
}

} // namespace ZScripting
