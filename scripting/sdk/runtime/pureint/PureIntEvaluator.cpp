#include "PureIntEvaluator.h"

#include "zsys23_yield.h"
#include "PureIntFunction.h"
#include "builtins/NumberMembers.h"
#include "class/ClassImpl.h"
#include "class/Member.h"
#include "runtime/ThreadImpl.h"
#include "runtime/ValueImpl.h"
#include "script/CompiledCode.h"
#include "types/PrimitiveTypes.h"

namespace ZScripting {

namespace {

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

// Whether a cell may take an int answer as the general way gives it one: a cell of ours,
// held by its slot alone, holding an int of the stock type or null.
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

} // namespace

uint32_t PureIntEvaluator::stockOperators(ThreadImpl& thread)
{
    const ThreadImpl::OperatorCache& operators = thread.mOperators;
    if (operators.epoch != mStockEpoch || operators.predef != mStockPredef) {
        mStockEpoch = operators.epoch;
        mStockPredef = operators.predef;
        mStock = 0;
        for (size_t i = 0; i < Bytecode::kOperatorCount; ++i)
            if (operators.stock[i])
                mStock |= uint32_t(1) << i;
    }
    return mStock;
}

bool PureIntEvaluator::call(ThreadImpl& thread, ClassImpl* program, const Member& method, Value** argv, Value* target)
{
    CompiledCode* code = program->script();
    const uint32_t parameters = static_cast<uint32_t>(method.data[0]);
    const PureIntFunction* function = code ? code->pureIntFunctions().find(method.data[1], parameters) : nullptr;
    // The stock operators are checked through "+", which every stock predef has.
    constexpr size_t kPlus = 16;
    if (!function || thread.mInstructionLimit || thread.anyoneTold() || ZIF_YieldWouldRun() ||
        !thread.operatorIsStock(kPlus) || !thread.mOperators.intType)
        return false;
    Class* ints = thread.mOperators.intType;
    if (function->operators() & ~stockOperators(thread))
        return false;
    for (uint32_t i = 0; i < parameters; ++i) {
        const ValueImpl* argument = ValueImpl::of(argv[i]);
        if (!argument || argument->type() != ints)
            return false;
    }
    // The destination and the thread's last result take the answer as the return would.
    if ((target && (!takesInt(target, ints) || ValueImpl::of(target)->references() != 1)) ||
        (thread.mResultValue && !takesInt(thread.mResultValue.get(), ints)))
        return false;
    if (thread.mRunDepth >= ThreadImpl::kMaxRunDepth || thread.mStack.exhausted())
        return false;
    // The member read counts; the call passes the yield point the caller reached.
    mCounting = thread.mNoYieldCount == 0;
    mSinceYield = thread.mSinceYield + (mCounting ? 1 : 0);
    mYields = thread.mYields;
    if (mCounting && mSinceYield >= 6) {
        mSinceYield -= 6;
        ++mYields;
        if (ZIF_YieldWouldRun())
            return false;
    }
    if (mRegisters.size() < function->registers())
        mRegisters.resize(function->registers());
    for (uint32_t i = 0; i < parameters; ++i)
        mRegisters[i] = ValueImpl::of(argv[i])->intPayload();
    mFrames.clear();
    mFrames.push_back({function, nullptr, 0, mSinceYield});
    int32_t answer = 0;
    if (!run(thread, program, answer))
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

bool PureIntEvaluator::run(ThreadImpl& thread, ClassImpl* program, int32_t& answer)
{
    const uint64_t epoch = ClassImpl::memberEpoch();
    const bool counting = mCounting;
    uint32_t sinceYield = 0;
    uint64_t yields = mYields;
    const PureIntFunction* function = mFrames.back().function;
    const PureIntStep* steps = function->steps();
    const PureIntStep* step = steps;
    int32_t* registers = mRegisters.data();
    const auto value = [&](const PureIntOperand& operand) {
        return operand.constant ? operand.value : registers[operand.value];
    };
    for (;;) {
        uint32_t next = step->next;
        switch (step->kind) {
        case PureIntStep::kCount:
            break;
        case PureIntStep::kJump:
            next = step->target;
            break;
        case PureIntStep::kJumpIfTrue:
            if (registers[step->operands[0].value] != 0)
                next = step->target;
            break;
        case PureIntStep::kJumpIfFalse:
            if (registers[step->operands[0].value] == 0)
                next = step->target;
            break;
        case PureIntStep::kOperator: {
            int32_t result = 0;
            const int32_t b = step->operandCount == 2 ? value(step->operands[1]) : 0;
            if (!evaluate(step->operatorIndex, step->operandCount, value(step->operands[0]), b, result))
                return false;
            registers[step->destination] = result;
            break;
        }
        case PureIntStep::kMove:
            registers[step->destination] = value(step->operands[0]);
            break;
        case PureIntStep::kCall: {
            // The method the read finds on the frame's object, as the loop's member call
            // finds it, while no member changed.
            PureIntStep::Callee& callee = step->callee;
            if (callee.program != program || callee.epoch != epoch) {
                const Bytecode::Instruction& read = *step->read;
                Member* member = thread.siteMember(read, program, function->code().name(read.name), read.opcode & 3);
                const PureIntFunction* found = nullptr;
                if (member && member->isMethod() && member->data[0] == step->operandCount && program->script())
                    found = program->script()->pureIntFunctions().find(member->data[1], step->operandCount);
                callee = {program, epoch, found};
            }
            // Each step counted so far passed its yield point: the call reaches none.
            if (!callee.function || thread.mRunDepth + mFrames.size() >= ThreadImpl::kMaxRunDepth)
                return false;
            const uint32_t base = mFrames.back().base + function->registers();
            const size_t needed = size_t(base) + callee.function->registers();
            if (mRegisters.size() < needed) {
                mRegisters.resize(needed * 2);
                registers = mRegisters.data() + mFrames.back().base;
            }
            int32_t* arguments = mRegisters.data() + base;
            for (uint32_t i = 0; i < step->operandCount; ++i)
                arguments[i] = value(step->operands[i]);
            mFrames.push_back({callee.function, step, base, sinceYield});
            function = callee.function;
            steps = function->steps();
            step = steps;
            registers = arguments;
            sinceYield = 0;
            continue;
        }
        case PureIntStep::kReturn: {
            const int32_t result = registers[function->resultRegister()];
            const Frame returned = mFrames.back();
            mFrames.pop_back();
            sinceYield = returned.callerSinceYield;
            if (mFrames.empty()) {
                // The return counts as the caller's instruction there.
                answer = result;
                mSinceYield = sinceYield;
                mYields = yields;
                return true;
            }
            function = mFrames.back().function;
            steps = function->steps();
            registers = mRegisters.data() + mFrames.back().base;
            if (returned.call->destination != PureIntStep::kNoRegister)
                registers[returned.call->destination] = result;
            next = returned.call->next;
            break;
        }
        }
        if (counting && ++sinceYield >= 6) {
            sinceYield -= 6;
            ++yields;
            if (ZIF_YieldWouldRun())
                return false;
        }
        step = steps + next;
    }
}

} // namespace ZScripting
