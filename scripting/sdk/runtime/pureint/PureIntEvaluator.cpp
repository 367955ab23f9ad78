#include "PureIntEvaluator.h"

#include <string.h>

#include "PureIntFunction.h"
#include "builtins/NumberMembers.h"
#include "class/ClassImpl.h"
#include "class/Member.h"
#include "runtime/ObjectImpl.h"
#include "runtime/ThreadImpl.h"
#include "runtime/ValueImpl.h"
#include "script/CompiledCode.h"
#include "types/PrimitiveTypes.h"
#include "zsys23_yield.h"

namespace ZScripting {

namespace {

// A step that only counts, jumps or copies a register, which both runs share: `next` is
// where the run goes on after it.
[[gnu::always_inline]] inline void moveOrJump(const PureIntStep& step, int32_t* registers, const PureIntStep*& next)
{
    switch (step.kind) {
    case PureIntStep::kJump:
        next = step.targetStep;
        break;
    case PureIntStep::kJumpIfTrue:
        if (registers[step.operands[0]] != 0)
            next = step.targetStep;
        break;
    case PureIntStep::kJumpIfFalse:
        if (registers[step.operands[0]] == 0)
            next = step.targetStep;
        break;
    case PureIntStep::kMove:
        registers[step.destination] = registers[step.operands[0]];
        break;
    default:
        break;
    }
}

// A binary int operator that cannot fail (`index` into the bytecode's table) on the
// step's registers, with the jump on its result folded in, which both runs share.
[[gnu::always_inline]] inline void operatorStep(size_t index, const PureIntStep& step, int32_t* registers,
                                                const PureIntStep*& next)
{
    int32_t result = 0;
    evaluateIntOperator(index, registers[step.operands[0]], registers[step.operands[1]], result);
    registers[step.destination] = result;
    if (step.branch != PureIntStep::kNoBranch && (result != 0) == (step.branch == PureIntStep::kBranchIfTrue))
        next = step.targetStep;
}

// Operator `index` on ints, as the stock int type computes it; false when it would do
// more (an error such as a zero divisor).
bool evaluate(size_t index, uint32_t count, int32_t a, int32_t b, int32_t& result)
{
    if (count == 2 && evaluateIntOperator(index, a, b, result))
        return true;
    const Number operands[2] = {Number::ofInt(a), Number::ofInt(b)};
    Number answer;
    if (!evaluateNumberOperator(index, operands, answer) || answer.isFloat)
        return false;
    result = answer.i;
    return true;
}

// Whether a cell may take an int answer in place as the general way gives it one: a
// cell of ours holding an int of the stock type or null (letting go of nothing).
bool takesInt(Value* value, Class* ints)
{
    const ValueImpl* cell = ValueImpl::of(value);
    return cell && (cell->type() == ints || PrimitiveTypes::stockPayloadType(cell->type()) == '0');
}

void giveInt(Value* value, Class* ints, int32_t answer)
{
    ValueImpl* cell = ValueImpl::of(value);
    if (cell->type() == ints)
        cell->setIntPayload(answer);
    else
        cell->setInt(answer);
}

// Gives a frame of `function` at `frame` the constants its steps read. (Inlined: every
// call the evaluator makes gives them.)
[[gnu::always_inline]] inline void giveConstants(const PureIntFunction* function, int32_t* frame)
{
    constexpr size_t kRun = PureIntFunction::kConstantRun;
    const int32_t* constants = function->constants();
    int32_t* into = frame + function->resultRegister() + 1;
    const uint32_t runs = function->constantRuns();
    if (runs == 0)
        return;
    memcpy(into, constants, kRun * sizeof(int32_t));
    for (uint32_t i = 1; i < runs; ++i)
        memcpy(into + i * kRun, constants + i * kRun, kRun * sizeof(int32_t));
}

} // namespace

bool PureIntEvaluator::enter(ThreadImpl& thread, ClassImpl* program, ObjectImpl* object, CompiledCode* code,
                             const Member& method, Value** argv, Value* target)
{
    const uint32_t parameters = static_cast<uint32_t>(method.data[0]);
    const PureIntFunction* function = code ? code->pureIntFunctions().find(method.data[1], parameters) : nullptr;
    if (!function) {
        mRefusedCode = code;
        mRefusedPosition = method.data[1];
        return false;
    }
    // The stock operators are checked through "+", which every stock predef has.
    constexpr size_t kPlus = 16;
    if (thread.mInstructionLimit || thread.anyoneTold() || ZIF_YieldWouldRun() || !thread.operatorIsStock(kPlus) ||
        !thread.mOperators.intType)
        return false;
    Class* ints = thread.mOperators.intType;
    mStock = thread.mOperators.stockSet;
    if (function->operators() & ~mStock)
        return false;
    for (uint32_t i = 0; i < parameters; ++i) {
        const ValueImpl* argument = ValueImpl::of(argv[i]);
        if (!argument || argument->type() != ints)
            return false;
    }
    // The destination (which only its slot holds, so that the callee would answer into
    // it) and the thread's last result take the answer as the return would.
    if ((target && (!takesInt(target, ints) || ValueImpl::of(target)->references() != 1)) ||
        (thread.mResultValue && !takesInt(thread.mResultValue.get(), ints)))
        return false;
    if (thread.mRunDepth >= ThreadImpl::kMaxRunDepth || thread.mStack.exhausted())
        return false;
    const bool usesMembers = !function->members().empty();
    if (usesMembers && !findMemberCells(thread, program, object, function))
        return false;
    // The member read counts; the call passes the yield point the caller reached.
    mCounting = thread.mNoYieldCount == 0;
    mSinceYield = thread.mSinceYield + (mCounting ? 1 : 0);
    mYields = thread.mYields;
    if (mCounting && !passYieldPoints(mSinceYield, mYields))
        return false;
    if (mRegisters.size() < function->registers())
        mRegisters.resize(function->registers());
    for (uint32_t i = 0; i < parameters; ++i)
        mRegisters[i] = ValueImpl::of(argv[i])->intPayload();
    int32_t answer = 0;
    if (!(usesMembers ? runWithMembers(function, answer) : run(thread, program, function, answer)))
        return false;
    thread.mSinceYield = mSinceYield;
    thread.mYields = mYields;
    if (target)
        giveInt(target, ints, answer);
    if (thread.mResultValue)
        giveInt(thread.mResultValue.get(), ints, answer);
    else
        thread.mResultValue = ZUtils::make<ValueImpl>(answer);
    return true;
}

bool PureIntEvaluator::passYieldPoints(uint32_t& sinceYield, uint64_t& yields)
{
    for (; sinceYield >= 6; sinceYield -= 6) {
        ++yields;
        if (ZIF_YieldWouldRun())
            return false;
    }
    return true;
}

bool PureIntEvaluator::run(ThreadImpl& thread, ClassImpl* program, const PureIntFunction* function, int32_t& answer)
{
    const uint64_t epoch = ClassImpl::memberEpoch();
    const uint32_t stock = mStock;
    // Without counting, no step reaches a yield point.
    const bool counting = mCounting;
    // The frames above the outermost, which the depth limit allows.
    const size_t depthLeft = ThreadImpl::kMaxRunDepth - 1 - thread.mRunDepth;
    size_t depth = 0;
    uint32_t sinceYield = 0;
    uint32_t base = 0;
    uint64_t yields = mYields;
    const PureIntStep* step = function->entry();
    int32_t* registers = mRegisters.data();
    size_t registerRoom = mRegisters.size();
    Frame* frames = mFrames.data();
    size_t frameRoom = mFrames.size();
    giveConstants(function, registers);
    // Counts `weight` instructions of the running frame; false when a yield point passed
    // would let another task run.
    const auto count = [&](uint32_t weight) {
        sinceYield += weight;
        if (sinceYield < 6) [[likely]]
            return true;
        if (!counting) {
            sinceYield = 0;
            return true;
        }
        sinceYield -= 6;
        ++yields;
        return !ZIF_YieldWouldRun() && (sinceYield < 6 || passYieldPoints(sinceYield, yields));
    };
    const PureIntStep* next = nullptr;
    // The int operators that cannot fail, as the stock int type computes them, and the
    // jumps on their results folded in.
    const auto binary = [&]<size_t kIndex>() { operatorStep(kIndex, *step, registers, next); };
    for (;;) {
        next = step->nextStep;
        switch (step->kind) {
        case PureIntStep::kCount:
        case PureIntStep::kJump:
        case PureIntStep::kJumpIfTrue:
        case PureIntStep::kJumpIfFalse:
        case PureIntStep::kMove:
            moveOrJump(*step, registers, next);
            break;
        case PureIntStep::kOperator: {
            int32_t result = 0;
            const int32_t b = step->operandCount == 2 ? registers[step->operands[1]] : 0;
            if (!evaluate(step->operatorIndex, step->operandCount, registers[step->operands[0]], b, result))
                return false;
            registers[step->destination] = result;
            break;
        }
        case PureIntStep::kEqual:
            binary.operator()<5>();
            break;
        case PureIntStep::kGreater:
            binary.operator()<6>();
            break;
        case PureIntStep::kLess:
            binary.operator()<7>();
            break;
        case PureIntStep::kNotEqual:
            binary.operator()<8>();
            break;
        case PureIntStep::kGreaterOrEqual:
            binary.operator()<9>();
            break;
        case PureIntStep::kLessOrEqual:
            binary.operator()<10>();
            break;
        case PureIntStep::kOr:
            binary.operator()<11>();
            break;
        case PureIntStep::kAnd:
            binary.operator()<12>();
            break;
        case PureIntStep::kXor:
            binary.operator()<13>();
            break;
        case PureIntStep::kShiftLeft:
            binary.operator()<14>();
            break;
        case PureIntStep::kShiftRight:
            binary.operator()<15>();
            break;
        case PureIntStep::kPlus:
            binary.operator()<16>();
            break;
        case PureIntStep::kMinus:
            binary.operator()<17>();
            break;
        case PureIntStep::kTimes:
            binary.operator()<18>();
            break;
        case PureIntStep::kReadMember:
        case PureIntStep::kWriteMember:
            // Functions that use their object's variables run in runWithMembers().
            return false;
        case PureIntStep::kCall: {
            // The method the read finds on the frame's object, as the loop's member call
            // finds it, while no member changed.
            PureIntStep::Callee& callee = step->callee;
            if (callee.program != program || callee.epoch != epoch) {
                const Bytecode::Instruction& read = *step->read;
                Member* member = thread.siteMember(read, program, function->code().name(read.name),
                                                   Bytecode::accessModeOf(read.opcode));
                const PureIntFunction* found = nullptr;
                if (member && member->isMethod() && member->data[0] == step->operandCount && program->script())
                    found = program->script()->pureIntFunctions().find(member->data[1], step->operandCount);
                // A method that writes variables runs only as the outermost call: a
                // caller may still give up after it returned.
                if (found && !found->members().empty())
                    found = nullptr;
                callee = {program, epoch, found};
            }
            // A callee is checked as the outermost method was: stock operators only.
            if (!callee.function || (callee.function->operators() & ~stock) || depth == depthLeft ||
                !count(step->weight))
                return false;
            const PureIntFunction* called = callee.function;
            const uint32_t calleeBase = base + function->registers();
            const size_t needed = size_t(calleeBase) + called->registers();
            if (registerRoom < needed) {
                mRegisters.resize(needed * 2);
                registerRoom = mRegisters.size();
                registers = mRegisters.data() + base;
            }
            int32_t* arguments = registers + function->registers();
            for (uint32_t i = 0; i < step->operandCount; ++i)
                arguments[i] = registers[step->operands[i]];
            giveConstants(called, arguments);
            if (frameRoom == depth) {
                mFrames.resize(depth * 2 + 16);
                frameRoom = mFrames.size();
                frames = mFrames.data();
            }
            frames[depth++] = {function, step, base, sinceYield};
            function = called;
            step = function->entry();
            registers = arguments;
            base = calleeBase;
            sinceYield = 0;
            continue;
        }
        case PureIntStep::kReturn: {
            if (!count(step->weight))
                return false;
            const int32_t result = registers[step->operands[0]];
            if (depth == 0) {
                // The caller's count is as at the call: the return counts as its
                // instruction there.
                answer = result;
                mYields = yields;
                return true;
            }
            const Frame& caller = frames[--depth];
            function = caller.function;
            base = caller.base;
            registers -= function->registers();
            sinceYield = caller.sinceYield;
            if (caller.call->destination != PureIntStep::kNoRegister)
                registers[caller.call->destination] = result;
            // The return counts as an instruction of the caller.
            if (!count(1))
                return false;
            step = caller.call->nextStep;
            continue;
        }
        }
        if (!count(step->weight))
            return false;
        step = next;
    }
}

bool PureIntEvaluator::findMemberCells(ThreadImpl& thread, ClassImpl* program, ObjectImpl* object,
                                       const PureIntFunction* function)
{
    // The write copies an int of the stock type into such a cell in place.
    Class* ints = thread.mOperators.intType;
    if (!object || PrimitiveTypes::stockPayloadType(ints) != 'i')
        return false;
    const std::vector<PureIntFunction::MemberVariable>& members = function->members();
    for (size_t i = 0; i < members.size(); ++i) {
        const Bytecode::Instruction& access = *members[i].access;
        // The member the access's site keeps, while it applies, as siteMember() answers.
        const Bytecode::MemberSite& site = access.site;
        const Member* member = site.program == program && site.epoch == ClassImpl::memberEpoch()
                                   ? site.member
                                   : thread.siteMember(access, program, function->code().name(access.name), 0);
        ValueImpl* cell = member && !member->isMethod() && !(members[i].written && (member->flags & Member::kReadOnly))
                              ? ValueImpl::of(object->variable(member->data[0]))
                              : nullptr;
        if (!cell || cell->type() != ints)
            return false;
        mMemberCells[i] = cell;
    }
    return true;
}

bool PureIntEvaluator::runWithMembers(const PureIntFunction* function, int32_t& answer)
{
    const bool counting = mCounting;
    uint32_t sinceYield = 0;
    uint64_t yields = mYields;
    bool wrote = false;
    int32_t* registers = mRegisters.data();
    giveConstants(function, registers);
    // Counts `weight` instructions of the frame; false at a yield point that would let
    // another task run, looked at until the first write only. (Only this thread makes a
    // task ready or a timer pending, and it runs this call: a task that another thread
    // wakes meanwhile is as if woken just after it.)
    const auto count = [&](uint32_t weight) {
        sinceYield += weight;
        for (; sinceYield >= 6; sinceYield -= 6) {
            if (!counting) {
                sinceYield = 0;
                break;
            }
            ++yields;
            if (!wrote && ZIF_YieldWouldRun())
                return false;
        }
        return true;
    };
    for (const PureIntStep* step = function->entry();;) {
        const PureIntStep* next = step->nextStep;
        switch (step->kind) {
        case PureIntStep::kCount:
        case PureIntStep::kJump:
        case PureIntStep::kJumpIfTrue:
        case PureIntStep::kJumpIfFalse:
        case PureIntStep::kMove:
            moveOrJump(*step, registers, next);
            break;
        case PureIntStep::kReadMember:
            registers[step->destination] = mMemberCells[step->member]->intPayload();
            break;
        case PureIntStep::kWriteMember: {
            const int32_t value = registers[step->operands[0]];
            mMemberCells[step->member]->setIntPayload(value);
            if (step->destination != PureIntStep::kNoRegister)
                registers[step->destination] = value;
            wrote = true;
            break;
        }
        case PureIntStep::kReturn:
            // The return itself counts as the caller's instruction (its step counts it).
            if (!count(step->weight))
                return false;
            answer = registers[step->operands[0]];
            mYields = yields;
            return true;
        case PureIntStep::kCall:
        case PureIntStep::kOperator:
            // The analysis lets neither into such a function.
            return false;
        default:
            // The binary int operators that cannot fail.
            operatorStep(step->kind - PureIntStep::kEqual + kFirstIntOperator, *step, registers, next);
            break;
        }
        if (!count(step->weight))
            return false;
        step = next;
    }
}

} // namespace ZScripting
