// What is where: the thread's state, flags and errors, then a run of a call (run), the
// plain loop of direct steps (runPlain) and its yield points, the calls that loop enters
// and their callers' side of the return (enterCall, resumeCaller), and the spare cells.
#include "ThreadImpl.h"

#include <stdio.h>

#include <utility>

#include "InterpreterImpl.h"
#include "ValueImpl.h"
#include "WatchList.h"
#include "class/Member.h"
#include "script/CompiledCode.h"
#include "types/PrimitiveTypes.h"
#include "zsys23.h"
#include "zsys23_yield.h"

namespace ZScripting {

ThreadImpl::ThreadImpl(InterpreterImpl* interpreter, int32_t taskId, const char* name, const char* description)
    : mInterpreter(interpreter), mTaskId(taskId), mName(name ? name : ""), mDescription(description ? description : "")
{}

// The interpreter's registry holds its threads: a thread ends only after it has left it.
ThreadImpl::~ThreadImpl() = default;

int32_t ThreadImpl::state()
{
    if (mState == kRunning && ZIF_TaskSuspended(mTaskId))
        return kSuspended;
    return mState;
}

ZUtils::Result ThreadImpl::wait()
{
    if (mState != kRunning)
        return ZUtils::kFailure;
    ZIF_WaitTaskCoop(mTaskId);
    return ZUtils::kSuccess;
}

void ThreadImpl::markStarted()
{
    if (mRunDepth == 0 && mState != kKilled)
        mState = kRunning;
}

void ThreadImpl::markFinished()
{
    if (mRunDepth != 0)
        return;
    if (mState == kRunning)
        mState = kIdle;
    // No run follows: the variables of the last one (its arguments among them) go now,
    // not with the thread object, which scripts may hold long after.
    mVariables.clear();
    mStale = false;
}

ZUtils::Result ThreadImpl::resume()
{
    if (mState != kRunning)
        return ZUtils::kFailure;
    ZIF_SetTaskSuspended(mTaskId, 0);
    return ZUtils::kSuccess;
}

ZUtils::Result ThreadImpl::kill()
{
    if (mState != kRunning)
        return ZUtils::kSuccess;
    unwindFrames();
    mState = kKilled;
    if (ZIF_TaskSuspended(mTaskId))
        ZIF_SetTaskSuspended(mTaskId, 0);
    if (mInterpreter)
        mInterpreter->notifyListeners(this, Listener::ThreadKilled);
    return ZUtils::kSuccess;
}

ZUtils::Result ThreadImpl::setError(const char* text)
{
    mLastError = text ? text : "";
    mHasError = true;
    ++mErrorCount;
    if (mCatchStack.empty() && mInterpreter)
        mInterpreter->reportScriptError(this, mLastError.c_str());
    return ZUtils::kSuccess;
}

ZUtils::Result ThreadImpl::setStatus(const char* text)
{
    mStatus = text ? text : "";
    fprintf(stderr, "%s", mStatus.c_str());
    if (mInterpreter)
        mInterpreter->notifyListeners(this, Listener::StatusSet);
    return ZUtils::kSuccess;
}

ZUtils::Result ThreadImpl::resultValue(Value** out)
{
    if (!mResultValue)
        mResultValue = ZUtils::make<ValueImpl>();
    *out = mResultValue.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ThreadImpl::currentFrame(Frame** out)
{
    *out = nullptr;
    if (mActive == 0)
        return ZUtils::kFailure;
    FrameImpl* frame = mPool[mActive - 1].get();
    for (uint32_t i = mActive; i-- > 0;)
        if (!mPool[i]->hidden()) {
            frame = mPool[i].get();
            break;
        }
    *out = frame;
    frame->addRef();
    return ZUtils::kSuccess;
}

int32_t ThreadImpl::currentLine()
{
    for (uint32_t i = mActive; i-- > 0;)
        if (mPool[i]->line() != 0)
            return mPool[i]->line();
    return 0;
}

ZUtils::Result ThreadImpl::sourceProgram(Class** out)
{
    *out = nullptr;
    if (mActive == 0)
        return kNotFound;
    ZUtils::Ptr<Class> outermost;
    for (uint32_t i = mActive; i-- > 0;) {
        ZUtils::Ptr<Class> program;
        mPool[i]->program(program.put());
        if (!program)
            continue;
        ZUtils::Ptr<ZIO::MediaObject> source;
        if (ZUtils::succeeded(program->getSource(source.put()))) {
            *out = program.detach();
            return ZUtils::kSuccess;
        }
        outermost = program;
    }
    *out = outermost.detach();
    return *out ? ZUtils::kSuccess : kNotFound;
}

ZUtils::Result ThreadImpl::setFlags(uint32_t bits, bool on)
{
    if (bits & kNoYield) {
        if (on)
            ++mNoYieldCount;
        else if (mNoYieldCount > 0)
            --mNoYieldCount;
        mFlags = mNoYieldCount > 0 ? (mFlags | kNoYield) : (mFlags & ~kNoYield);
    }
    uint32_t others = bits & ~(kNoYield | kCatchScope);
    mFlags = on ? (mFlags | others) : (mFlags & ~others);
    if (!(bits & kCatchScope))
        return ZUtils::kSuccess;
    if (on) {
        mCatchStack.push_back(mErrorCount);
        mFlags |= kCatchScope;
        return ZUtils::kSuccess;
    }
    if (mCatchStack.empty())
        return ZUtils::kSuccess;
    uint32_t saved = mCatchStack.back();
    mCatchStack.pop_back();
    if (mCatchStack.empty())
        mFlags &= ~kCatchScope;
    if (mErrorCount == saved)
        return ZUtils::kSuccess;
    mErrorCount = saved;
    return kScriptError;
}

ZUtils::Result ThreadImpl::reset()
{
    unwindFrames();
    // Releasing the values may run natives on this thread: the thread lets them go
    // only after its own state is empty again.
    VariableStack variables = std::move(mVariables);
    auto answers = std::move(mSpareAnswers);
    auto pool = std::move(mPool);
    auto result = std::move(mResultValue);
    mVariables.clear();
    mSpareAnswers.clear();
    mPool.clear();
    mMissingRead = {};
    return ZUtils::kSuccess;
}

void ThreadImpl::unwindFrames()
{
    for (uint32_t i = 0; i < mActive; ++i)
        mPool[i]->reset();
    mActive = 0;
}

ZUtils::Result ThreadImpl::popBinding()
{
    if (mBindings.empty())
        return ZUtils::kFailure;
    mBindings.pop_back();
    return ZUtils::kSuccess;
}

ZUtils::Result ThreadImpl::run(CompiledCode* code, size_t position, Function* function, Member* member,
                               const char* name, int32_t memberIndex, Value* object, Class* program, uint32_t argc,
                               Value** argv, Value* result)
{
    return run({function, member, name, memberIndex, object, program, argc, argv, result, code, position, 0});
}

ZUtils::Result ThreadImpl::run(FrameImpl::Call call)
{
    CompiledCode* code = call.code;
    const size_t position = call.position;
    Member* member = call.member;
    const uint32_t argc = call.argc;
    Value** argv = call.argv;
    NativeFunction native = nullptr;
    if (!code) {
        native = member ? member->choose(argc, call.memberIndex) : nullptr;
        if (!native)
            return ZUtils::kFailure;
    } else if (!code->isInstruction(position)) {
        // Only verified code runs, and only from the start of an instruction.
        return ZUtils::kFailure;
    }
    if (mRunDepth == 0)
        mStack.begin();
    if (mRunDepth >= kMaxRunDepth || mStack.exhausted()) {
        setError("call depth limit reached");
        return kScriptError;
    }
    if (mRunDepth == 0 && mState != kRunning) {
        mState = kRunning;
        mActive = 0;
    }
    ++mRunDepth;
    if (code && mStale) {
        mVariables.shrink(0);
        mStale = false;
    }
    size_t base = mVariables.size();
    if (mActive > 0)
        mPool[mActive - 1]->savedStackSize = base;
    if (mActive == mPool.size())
        mPool.push_back(ZUtils::make<FrameImpl>(this));
    size_t runFloor = mActive;
    FrameImpl* frame = mPool[mActive++].get();
    call.variableBase = base;
    frame->fill(call);
    uint32_t errorsAtEntry = mErrorCount;
    // The frame stays alive through the call even if the pool is emptied meanwhile.
    ZUtils::Ptr<FrameImpl> running(frame);
    if (native) {
        native(frame);
        if (mState == kRunning) {
            frame->reset();
            frame->dropResult();
            if (mActive > 0)
                --mActive;
            if (mRunDepth == 1)
                mState = kIdle;
        }
    } else {
        // The frame's arguments are its parameters' cells, as for calls from scripts,
        // so that the frame names them by their variables.
        Value** arguments = frame->keepArguments();
        for (uint32_t i = 0; i < argc; ++i) {
            Value* slot = slotValue(base + i, true);
            Value::assign(slot, argv[i]);
            arguments[i] = slot;
        }
        // Calls the loop enters keep their caller's count of instructions since its last
        // yield apart and give it back on return, as a run of their own would.
        const uint32_t callerSinceYield = mSinceYield;
        const uint32_t enteredBefore = mEnteredFrames;
        mSinceYield = 0;
        while (mState == kRunning) {
            bool triedDirect = false;
            if (!mInstructionLimit) {
                triedDirect = runPlain();
                if (mState != kRunning)
                    break;
            }
            if (mInstructionLimit && ++mInstructions > mInstructionLimit) {
                setError("instruction limit reached");
                kill();
                break;
            }
            if (!step(runFloor, triedDirect))
                break;
            if (mFrameEntered) {
                mFrameEntered = false;
                continue;
            }
            if (mNoYieldCount == 0 && ++mSinceYield >= 6)
                passYieldPoint();
        }
        // Entered frames left when the thread stopped (their frames are unwound).
        mRunDepth -= mEnteredFrames - enteredBefore;
        mEnteredFrames = enteredBefore;
        mFrameEntered = false;
        mSinceYield = callerSinceYield;
    }
    --mRunDepth;
    if (mRunDepth == 0 && !mVariables.empty())
        mStale = true;
    return mErrorCount == errorsAtEntry ? ZUtils::kSuccess : kScriptError;
}

bool ThreadImpl::runPlain()
{
    FrameImpl* frame = mPool[mActive - 1].get();
    const CompiledCode* code = frame->code();
    // Whether only int steps ran since the stock operators were last checked.
    bool checked = false;
    const Bytecode::Instruction* instruction = code->instructionAt(frame->position);
    // The loop goes on in the frame on top of the pool after a step that entered or left one.
    const auto continueOnTop = [&] {
        frame = mPool[mActive - 1].get();
        code = frame->code();
        checked = false;
        instruction = code->instructionAt(frame->position);
    };
    while (mState == kRunning) {
        if (!instruction)
            return false;
        if (!instruction->decoded) {
            // The return of a frame this loop entered goes on in its caller, above this
            // run's own frame; any other return is the run's.
            if (instruction->opcode != Bytecode::kReturn || !frame->resume.entered)
                return false;
            returnFromFrame();
            // The return counts as an instruction of the caller, whose count it restored.
            if (mState != kRunning || (mNoYieldCount == 0 && ++mSinceYield >= 6 && passYieldPoint()))
                return false;
            continueOnTop();
            continue;
        }
        // A line or a prologue without properties to bind that nobody is told of sets the
        // frame's line at most: no code runs, the stock operators stay as checked.
        if (quietStep(instruction->opcode) && (instruction->opcode == Bytecode::kLine || instruction->number <= 0) &&
            !anyoneTold()) {
            frame->position = instruction->next;
            if (instruction->opcode == Bytecode::kLine)
                frame->setLine(instruction->number);
            if (mNoYieldCount == 0 && ++mSinceYield >= 6 && passYieldPoint())
                return false;
            instruction = instruction->nextInstruction;
            continue;
        }
        // A jump goes on at its target at once (where a run of int steps may start).
        if (instruction->opcode == Bytecode::kJump) {
            frame->position = instruction->target;
            if (mNoYieldCount == 0 && ++mSinceYield >= 6 && passYieldPoint())
                return false;
            instruction = instruction->targetInstruction;
            continue;
        }
        switch (mayStepInts(*instruction) ? runInts(instruction, *frame, checked) : IntRun::kNone) {
        case IntRun::kYielded:
            return false;
        case IntRun::kStopped:
            // Only int steps ran: the stock operators still answer as checked.
            checked = true;
            instruction = code->instructionAt(frame->position);
            continue;
        case IntRun::kNone:
            break;
        }
        const bool call = isMemberOrCall(instruction->opcode);
        if (!call && !isPlain(instruction->opcode))
            return false;
        if (!runDirect(*instruction, *frame))
            return call;
        checked = false;
        // A call entered does not count as a step of the caller (its read did). Filling
        // its parameters may have run code that stopped the thread.
        if (mFrameEntered) {
            mFrameEntered = false;
            if (mState != kRunning)
                return false;
            continueOnTop();
            continue;
        }
        // Other tasks may change anything: the loop goes on the full way after them.
        if (mNoYieldCount == 0 && ++mSinceYield >= 6 && passYieldPoint())
            return false;
        // Most steps go on to the next instruction, which the step's link gives at once.
        instruction =
            frame->position == instruction->next ? instruction->nextInstruction : code->instructionAt(frame->position);
    }
    return false;
}

bool ThreadImpl::anyoneTold() const
{
    return (mInterpreter && mInterpreter->wantsStepEvents()) || WatchList::anyWatched();
}

bool ThreadImpl::passYieldPoint()
{
    // A step of several instructions may have passed the point: the rest counts on.
    mSinceYield -= 6;
    ++mYields;
    // Nothing to switch to: the yield would return at once.
    if (!ZIF_YieldWouldRun())
        return false;
    ZIF_YieldCoop();
    return true;
}

bool ThreadImpl::enterCall(FrameImpl::Call& call, ZUtils::Ptr<Value>& context, bool throughAnswer, Value* deliverTo)
{
    if (!call.code || !call.code->isInstruction(call.position) || mActive == 0)
        return false;
    // The caller's instructions up to the call may have reached the yield point (the
    // loop counts no step that enters a frame); a thread stopped meanwhile calls nothing.
    if (mNoYieldCount == 0 && mSinceYield >= 6 && passYieldPoint() && mState != kRunning)
        return true;
    ZUtils::Ptr<Value> answer;
    if (mRunDepth >= kMaxRunDepth || mStack.exhausted()) {
        setError("call depth limit reached");
        if (deliverTo && throughAnswer)
            Value::assign(deliverTo, takeCell().get());
        return true;
    }
    if (throughAnswer) {
        // A destination that only the stack holds, other than the object called on,
        // cannot be seen by anything while the call runs: the callee answers into it
        // at once. Any other gets the answer on return.
        const ValueImpl* destination = deliverTo && deliverTo != context.get() ? ValueImpl::of(deliverTo) : nullptr;
        if (destination && destination->references() == 1) {
            call.result = deliverTo;
            deliverTo = nullptr;
        } else {
            answer = takeCell();
            call.result = answer.get();
        }
    }
    ++mRunDepth;
    ++mEnteredFrames;
    const size_t base = mVariables.size();
    mPool[mActive - 1]->savedStackSize = base;
    if (mActive == mPool.size())
        mPool.push_back(ZUtils::make<FrameImpl>(this));
    FrameImpl* frame = mPool[mActive++].get();
    call.variableBase = base;
    frame->fill(call);
    FrameImpl::Resume& resume = frame->resume;
    resume.entered = true;
    resume.sinceYield = mSinceYield;
    resume.context = std::move(context);
    resume.answer = std::move(answer);
    resume.deliverTo = deliverTo;
    mSinceYield = 0;
    mFrameEntered = true;
    // The frame's arguments are its parameters' cells, which the variable stack holds
    // through the call.
    Value** arguments = frame->keepArguments();
    for (uint32_t i = 0; i < call.argc; ++i) {
        Value* parameter = slotValue(base + i, true);
        PrimitiveTypes::assign(parameter, call.argv[i]);
        arguments[i] = parameter;
    }
    return true;
}

void ThreadImpl::resumeCaller(FrameImpl::Resume& resume)
{
    --mRunDepth;
    --mEnteredFrames;
    mSinceYield = resume.sinceYield;
    if (resume.deliverTo)
        PrimitiveTypes::assign(resume.deliverTo.get(), resume.answer.get());
    if (resume.answer)
        keepCell(resume.answer);
    // The object called on is mostly a cell its caller still holds: then nothing is kept.
    if (const ValueImpl* context = ValueImpl::of(resume.context.get()); context && context->references() == 1)
        keepCell(resume.context);
}

bool ThreadImpl::isMethodObject(const Value* value) const
{
    for (uint32_t i = 0; i < mActive; ++i)
        if (mPool[i]->code() && mPool[i]->objectValue() == value)
            return true;
    return false;
}

ZUtils::Ptr<Value> ThreadImpl::takeCell()
{
    if (mSpareAnswers.empty())
        return ZUtils::make<ValueImpl>();
    ZUtils::Ptr<Value> cell = std::move(mSpareAnswers.back());
    mSpareAnswers.pop_back();
    return cell;
}

void ThreadImpl::keepCell(ZUtils::Ptr<Value>& cell)
{
    constexpr size_t kSpareLimit = 64;
    ValueImpl* spare = ValueImpl::of(cell.get());
    if (!spare || mSpareAnswers.size() >= kSpareLimit)
        return;
    if (spare->references() != 1)
        return;
    if (!PrimitiveTypes::stockPayloadType(spare->type()))
        spare->setNull();
    mSpareAnswers.push_back(std::move(cell));
}

} // namespace ZScripting
