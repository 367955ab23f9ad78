/*
 * Checks bytecode and turns it into linked, decoded instructions. verify() walks the buffer,
 * marking where instructions start and collecting jump targets, then compares the two and passes
 * the marks to decodeInstructions(). That method lists the instructions, links them by pointer,
 * notes operators and member reads whose result is used soon after, and builds the int steps.
 * These data point into one another, so they are built in that order and dropped together by
 * forgetInstructions(). A failed check leaves a message in mFault and no instructions.
 */
#include "CompiledCode.h"

#include "Bytecode.h"
#include "runtime/pureint/PureIntFunction.h"

namespace ZScripting {

using namespace Bytecode;

namespace {

// Checks and skips one operand; `asLocal` demands a local of index 0 or above.
bool checkOperand(Reader& reader, bool asLocal, const char** reason)
{
    // The reader's state is tested first, since a failed read leaves no operand worth checking.
    // With `asLocal` false, a slot index below 0 passes.
    Operand operand = reader.operand();
    if (!reader.ok()) {
        *reason = "operand past the end of the code";
        return false;
    }
    if (asLocal && operand.kind != SlotOperand) {
        *reason = "a local variable was expected";
        return false;
    }
    if (asLocal && operand.index < 0) {
        *reason = "local variable below the frame base";
        return false;
    }
    // kString is the highest type accepted, so a constant type numbered above it is refused until
    // this bound moves.
    if (operand.kind == ConstantOperand && operand.type > kString) {
        *reason = "unknown constant type";
        return false;
    }
    if (operand.kind == SpecialOperand && operand.type >= kSpecialCount) {
        *reason = "unknown special operand";
        return false;
    }
    return true;
}

} // namespace

CompiledCode::CompiledCode(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

CompiledCode::CompiledCode(std::vector<uint8_t> code, std::vector<std::string> names)
    : ImplementAggregatable(nullptr), mCode(std::move(code)), mNames(std::move(names))
{}

// Defined here because the header merely forward-declares PureIntFunctions, and destroying the
// unique_ptr to it needs the complete type.
CompiledCode::~CompiledCode() = default;

// Can store its result although const because mPureIntFunctions is mutable. The reference handed
// out is good until forgetInstructions() runs.
PureIntFunctions& CompiledCode::makePureIntFunctions() const
{
    mPureIntFunctions = std::make_unique<PureIntFunctions>(*this);
    return *mPureIntFunctions;
}

// Takes the modification time now, so later changes to the medium do not show in timestamp(). Null
// replaces the source but leaves an earlier timestamp in place.
void CompiledCode::setSource(ZIO::MediaObject* media)
{
    mSource = media;
    if (media)
        mTimestamp = media->lastModified();
}

// Builds messages such as "unknown opcode at 12". verify() drops the returned false through a
// comma expression and returns kInvalidData instead.
bool CompiledCode::fail(size_t at, const char* reason)
{
    mFault = std::string(reason) + " at " + std::to_string(at);
    forgetInstructions();
    return false;
}

// Int steps point at instructions, and instructions at their checked steps, so neither may outlive
// the other. The pure int verdicts belong to the same decoded code and go with them.
void CompiledCode::forgetInstructions()
{
    mPureIntFunctions.reset();
    mInstructionAt.clear();
    mInstructions.clear();
    mIntSteps.clear();
}

namespace {

// How the instruction after an operator `instruction` uses the operator's result.
uint8_t followerOf(const Instruction& instruction)
{
    // An operator writing local 5, followed by an assign from local 5 to local 2, gives
    // kStoresResult; followed by a conditional jump on local 5, it gives kJumpsOnResult. An assign
    // to something other than a local gives kNoFollower.
    const Instruction* next = instruction.nextInstruction;
    if (instruction.opcode < OperatorCall || instruction.operandCount == 0 ||
        instruction.operands[0].kind != SlotOperand || !next || !next->decoded || next->operandCount == 0)
        return Instruction::kNoFollower;
    const int32_t local = instruction.operands[0].index;
    if (next->opcode == kAssign && next->operands[0].kind == SlotOperand && next->operands[1].kind == SlotOperand &&
        next->operands[1].index == local)
        return Instruction::kStoresResult;
    if ((next->opcode == JumpIfTrue || next->opcode == kJumpIfFalse) && next->operands[0].kind == SlotOperand &&
        next->operands[0].index == local)
        return Instruction::kJumpsOnResult;
    return Instruction::kNoFollower;
}

// Whether `instruction` is an operator into a local that neither reads the local member
// read `read` writes nor writes it or the local read from.
bool independentOperator(const Instruction& instruction, const Instruction& read)
{
    // Take a read of a member of local 2 into local 4. An operator into local 5 that reads local 6
    // is independent, and so is one that reads local 2; one that writes 2 or 4, or reads 4, is
    // not. findReadCall() has already made sure that the read's operand 0 is a local.
    const Operand& callee = read.operands[0];
    const Operand& object = read.operands[1];
    if (!instruction.decoded || instruction.opcode < OperatorCall || instruction.operandCount == 0 ||
        instruction.operands[0].kind != SlotOperand || instruction.operands[0].index == callee.index ||
        (object.kind == SlotOperand && instruction.operands[0].index == object.index))
        return false;
    for (uint8_t i = 1; i < instruction.operandCount; ++i)
        if (instruction.operands[i].kind == SlotOperand && instruction.operands[i].index == callee.index)
            return false;
    return true;
}

// Sets a member read's readCall and operatorsBeforeCall (see Instruction).
void findReadCall(Instruction& read)
{
    if (!isMemberRead(read.opcode) || !read.decoded || read.operands[0].kind != SlotOperand)
        return;
    uint8_t between = 0;
    const Instruction* call = read.nextInstruction;
    // Steps over independent operators up to the limit. The instruction it stops on must itself be
    // the call; otherwise the read gets no readCall.
    while (call && between < Instruction::kMaxOperatorsBeforeCall && independentOperator(*call, read)) {
        ++between;
        call = call->nextInstruction;
    }
    // A call's operand 0 is its result and operand 1 its callee, hence the minimum of two.
    if (!call || !call->decoded || call->opcode != kCall || call->operandCount < 2 ||
        call->operands[1].kind != SlotOperand || call->operands[1].index != read.operands[0].index)
        return;
    read.readCall = call;
    read.operatorsBeforeCall = between;
}

} // namespace

// Relies on verify() having checked operands, names and offsets, and does not check them again. An
// instruction not taken apart here still gets an entry with its opcode, but with `decoded` false.
void CompiledCode::decodeInstructions(const std::vector<bool>& starts)
{
    forgetInstructions();
    mInstructionAt.assign(mCode.size(), 0);
    for (size_t at = 0; at < mCode.size(); ++at) {
        if (!starts[at])
            continue;
        Instruction instruction;
        Reader reader(mCode.data(), mCode.size(), at);
        instruction.opcode = reader.byte();
        uint8_t operands = 0;
        switch (instruction.opcode) {
        case kJump:
            instruction.target = static_cast<uint32_t>(reader.offset());
            break;
        case JumpIfTrue:
        case kJumpIfFalse:
            instruction.target = static_cast<uint32_t>(reader.offset());
            operands = 1;
            break;
        case kAssign:
            operands = 2;
            break;
        case kReadMember + PlainAccess:
        case kReadMember + ArrowAccess:
        case kReadMember + ScopedAccess:
        case kReadMember + InsideAccess:
            operands = 2;
            break;
        case kWriteMember + PlainAccess:
        case kWriteMember + ArrowAccess:
        case kWriteMember + InsideAccess:
            operands = 3;
            break;
        case kLine:
        case kBindProperties:
            instruction.number = reader.number();
            break;
        case kDeclare:
            operands = 1;
            break;
        case kCall: {
            const uint8_t count = reader.byte();
            // The result takes a place beside the callee and arguments, so a count of 3 needs
            // four. A call that does not fit keeps `operands` at 0 and so stays undecoded.
            if (1 + count <= Instruction::kMaxOperands)
                operands = static_cast<uint8_t>(1 + count);
            break;
        }
        default:
            if (instruction.opcode < OperatorCall)
                break;
            operands = static_cast<uint8_t>(1 + kOperators[instruction.opcode - OperatorCall].operands);
            break;
        }
        // Jumps, lines and property bindings are complete without operands, so they are named
        // here. For other opcodes, no operands means the switch did not take the instruction
        // apart.
        const bool direct = instruction.opcode == kJump || instruction.opcode == kLine ||
                            instruction.opcode == kBindProperties || operands != 0;
        for (uint8_t i = 0; i < operands; ++i)
            instruction.operands[i] = reader.operand();
        if (isMemberRead(instruction.opcode) || isMemberWrite(instruction.opcode) || instruction.opcode == kDeclare)
            instruction.name = reader.name();
        if (instruction.opcode == kDeclare)
            instruction.typeName = reader.name();
        instruction.operandCount = operands;
        // For an undecoded instruction this is just where reading stopped, possibly inside it, as
        // after the count of a call with too many operands. Check `decoded` before relying on it.
        instruction.next = static_cast<uint32_t>(reader.position());
        instruction.decoded = direct && reader.ok();
        mInstructions.push_back(instruction);
        mInstructionAt[at] = static_cast<uint32_t>(mInstructions.size());
    }
    // The instructions are all in place now: their links no longer move.
    for (Instruction& instruction : mInstructions) {
        instruction.nextInstruction = instructionAt(instruction.next);
        instruction.targetInstruction =
            instruction.opcode == kJump || instruction.opcode == JumpIfTrue || instruction.opcode == kJumpIfFalse
                ? instructionAt(instruction.target)
                : nullptr;
        instruction.follower = followerOf(instruction);
    }
    // Needs a loop of its own: the walk from a read to its call follows the links of later
    // instructions, which the loop above sets one by one.
    for (Instruction& instruction : mInstructions)
        findReadCall(instruction);
    // Uses the links and followers set above and keeps pointers to the instructions, so
    // mInstructions must not grow or move afterwards.
    mIntSteps.build(mInstructions, mInstructionAt);
    for (size_t i = 0; i < mInstructions.size(); ++i) {
        const IntStep& step = mIntSteps.step(i);
        mInstructions[i].checkedIntStep = mIntSteps.group(step).checkable ? &step : nullptr;
    }
}

ZUtils::Result CompiledCode::verify()
{
    // Decoding again would invalidate instruction pointers already handed out, so a repeated call
    // stops here.
    if (mVerified)
        return ZUtils::kSuccess;
    std::vector<bool> starts(mCode.size(), false);
    std::vector<std::pair<size_t, size_t>> targets; // (instruction, target)
    Reader reader(mCode.data(), mCode.size(), 0);
    const char* reason = nullptr;
    auto operands = [&](size_t count, bool firstIsLocal) {
        for (size_t i = 0; i < count; ++i)
            if (!checkOperand(reader, firstIsLocal && i == 0, &reason))
                return false;
        return true;
    };
    auto nameOk = [&](bool required) {
        // References count from 1, so with three names 1 to 3 are valid and 4 fails. 0 stands for
        // no name and passes unless `required`.
        uint16_t reference = reader.name();
        if (!reader.ok() || reference > mNames.size() || (required && reference == 0)) {
            reason = "bad name reference";
            return false;
        }
        return true;
    };
    auto target = [&](size_t at) {
        size_t position = reader.offset();
        if (!reader.ok()) {
            reason = "jump outside the code";
            return false;
        }
        targets.emplace_back(at, position);
        return true;
    };
    auto codeOffset = [&](size_t at) {
        size_t field = reader.position();
        int32_t relative = reader.number();
        if (!reader.ok())
            return false;
        // Zero means no code and records no target. Another value is read again as an offset, so
        // that it goes through the same checks as a jump.
        if (relative == 0)
            return true;
        reader.seek(field);
        return target(at);
    };
    while (reader.position() < mCode.size()) {
        size_t at = reader.position();
        starts[at] = true;
        uint8_t opcode = reader.byte();
        bool good = true;
        switch (opcode) {
        case kReadMember + PlainAccess:
        case kReadMember + ArrowAccess:
        case kReadMember + ScopedAccess:
        case kReadMember + InsideAccess:
        case kReadThroughArrow:
            good = operands(2, false) && nameOk(true);
            break;
        case kWriteMember + PlainAccess:
        case kWriteMember + ArrowAccess:
        case kWriteMember + InsideAccess:
            good = operands(3, false) && nameOk(true);
            break;
        case GetReference + PlainAccess:
        case GetReference + ScopedAccess:
        case GetReference + InsideAccess:
            good = operands(2, true) && nameOk(true);
            break;
        case kCheckMultiAssign:
            good = operands(1, false) && (reader.byte(), reader.ok()) && target(at);
            break;
        case kCall:
        case CallLong:
        case CallOverload: {
            if (opcode == CallOverload)
                reader.byte();
            uint32_t count = opcode == CallLong ? reader.u32() : reader.byte();
            // The count covers the callee and arguments but not the result, so a count of 1 means
            // two operands. The bound by code size refuses a huge CallLong count before the
            // operand loop starts.
            good = reader.ok() && count >= 1 && count <= mCode.size() && operands(1 + size_t(count), false);
            if (reader.ok() && count == 0)
                reason = "a call without callee";
            break;
        }
        case kJump:
            good = target(at);
            break;
        case JumpIfTrue:
        case kJumpIfFalse:
            good = target(at) && operands(1, false);
            break;
        case kReturn:
            break;
        case ShiftBase: {
            Operand shift = reader.operand();
            good = reader.ok() && shift.kind == SlotOperand;
            if (!good)
                reason = "a local variable was expected";
            break;
        }
        case kAssign:
            good = operands(2, false);
            break;
        case OuterObject:
        case InheritedPart:
            good = operands(2, false) && (reader.byte(), reader.ok());
            break;
        case kImport:
            good = operands(1, false) && nameOk(true);
            break;
        case DefineClass: {
            good = operands(1, false) && codeOffset(at) && codeOffset(at) && nameOk(true);
            uint8_t parents = good ? reader.byte() : 0;
            good = good && reader.ok() && operands(parents, false);
            while (good) {
                // Members follow until a name reference of 0. Without one the loop reads on until
                // a check fails, at the latest at the end of the buffer.
                uint16_t member = reader.name();
                if (!reader.ok() || member > mNames.size()) {
                    reason = "bad name reference";
                    good = false;
                    break;
                }
                if (member == 0)
                    break;
                good = nameOk(false);
                uint8_t flags = good ? reader.byte() : 0;
                if (good && (flags & 4)) {
                    reader.byte();
                    good = reader.ok() && codeOffset(at);
                }
            }
            break;
        }
        case DefineFunction:
            good = operands(1, true) && nameOk(false) && (reader.byte(), reader.ok()) && codeOffset(at);
            break;
        case kCast:
        case kConvert:
            good = operands(3, false);
            break;
        case ReleaseReferences:
            good = operands(1, true);
            break;
        case kLine:
        case kBindProperties:
            reader.number();
            good = reader.ok();
            break;
        case kDeclare:
            good = operands(1, true) && nameOk(true) && nameOk(false);
            break;
        default:
            if (isNoOp(opcode))
                break;
            if (isOperator(opcode)) {
                good = operands(1 + kOperators[opcode - OperatorCall].operands, false);
                break;
            }
            reason = "unknown opcode";
            good = false;
            break;
        }
        // Failures that set no reason, such as a number cut off after kLine, get the general
        // message.
        if (!good || !reader.ok())
            return fail(at, reason ? reason : "instruction past the end of the code"), ZUtils::kInvalidData;
    }
    // Has to wait for the end of the walk, because a forward jump names an offset not yet marked
    // when it is read. The fault gives the position of the jumping instruction, not of its target.
    for (auto [at, position] : targets)
        if (!starts[position])
            return fail(at, "jump into the middle of an instruction"), ZUtils::kInvalidData;
    decodeInstructions(starts);
    mVerified = true;
    return ZUtils::kSuccess;
}

} // namespace ZScripting
