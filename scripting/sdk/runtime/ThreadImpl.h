// A script thread: the execution context of one cooperative task. Every call into a
// native member or into script runs on the calling task's thread through run(): a
// frame is taken from the thread's pool and filled, the call runs, the frame is
// dropped. A script function or method called by script gets its frame in the running
// loop instead (enterCall), which goes on in it until it returns. Script errors never
// unwind: they are recorded on the thread and reported.
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "FrameImpl.h"
#include "NativeStack.h"
#include "ValueImpl.h"
#include "VariableStack.h"
#include "pureint/PureIntEvaluator.h"
#include "script/Bytecode.h"
#include "script/IntSteps.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class BindingImpl;
class ClassImpl;
class ObjectImpl;
class CompiledCode;
class InterpreterImpl;
class Member;
struct Number;

class ThreadImpl final : public ZUtils::Implement<Thread> {
public:
    // Nested runs deeper than this, or taking more native stack than the task may give
    // them (NativeStack.h), record an error and fail instead of exhausting the stack.
    static constexpr uint32_t kMaxRunDepth = 1000;

    ThreadImpl(InterpreterImpl* interpreter, int32_t taskId, const char* name, const char* description);
    ~ThreadImpl() override;

    const char* name() override { return mName.c_str(); }
    const char* description() override { return mDescription.c_str(); }
    int32_t taskId() override { return mTaskId; }
    int32_t state() override;
    ZUtils::Result wait() override;
    ZUtils::Result resume() override;
    ZUtils::Result kill() override;
    const char* lastError() override { return mHasError ? mLastError.c_str() : nullptr; }
    ZUtils::Result setError(const char* text) override;
    ZUtils::Result setStatus(const char* text) override;
    const char* status() override { return mStatus.c_str(); }
    ZUtils::Result resultValue(Value** out) override;
    ZUtils::Result currentFrame(Frame** out) override;
    int32_t currentLine() override;
    ZUtils::Result sourceProgram(Class** out) override;
    uint32_t flags() override { return mFlags; }
    ZUtils::Result setFlags(uint32_t bits, bool on) override;
    ZUtils::Result reset() override;

    // Runs a call: with `code`, the verified bytecode from `position` until the frame
    // returns; without, the member's native function chosen for the argument count and
    // `memberIndex` (kFailure when it has none). kScriptError when an error was
    // recorded during the call.
    ZUtils::Result run(CompiledCode* code, size_t position, Function* function, Member* member, const char* name,
                       int32_t memberIndex, Value* object, Class* program, uint32_t argc, Value** argv, Value* result);
    // The same with the call's fields together (its variable base is set by the run).
    ZUtils::Result run(FrameImpl::Call call);
    // Starts script code called from the running instruction without a run of its own:
    // the callee's frame goes on top and the running loop continues in it, its return
    // resumes the caller. `context` (may be null) is held through the call: an entered
    // call takes the caller's reference over, else `context` is left as it is. With
    // `throughAnswer`, the callee answers into a value of its own, given on return to
    // `deliverTo` (when not null), as a function value's call does; a `deliverTo` that
    // nothing but the stack holds, and that is not `context`, takes the answer at once
    // instead. The depth limit is that of nested runs. False (nothing done) when the
    // code must run nested.
    // `call` gives the frame its fields and is changed on the way (its result and base).
    bool enterCall(FrameImpl::Call& call, ZUtils::Ptr<Value>& context, bool throughAnswer, Value* deliverTo);
    // Instructions executed before the thread is killed with an error (0: no limit).
    void setInstructionLimit(uint64_t limit) { mInstructionLimit = limit; }
    // The number of yield points the interpreter loop passed (each yields to the
    // scheduler when another task could run).
    uint64_t yields() const { return mYields; }
    // The value of variable slot `index` of the variable stack, or null.
    Value* variable(size_t index) const;

    void pushBinding(BindingImpl* binding) { mBindings.push_back(binding); }
    ZUtils::Result popBinding();
    BindingImpl* topBinding() const { return mBindings.empty() ? nullptr : mBindings.back(); }
    // The member-access mode of the running instruction (Bytecode::PlainAccess ...).
    int32_t accessMode() const { return mAccessMode; }
    uint32_t errorCount() const { return mErrorCount; }
    // The active frames, innermost last (for frame queries).
    const std::vector<ZUtils::Ptr<FrameImpl>>& pool() const { return mPool; }
    uint32_t activeFrames() const { return mActive; }
    // The thread has left the interpreter's registry (shutdown): it forgets nothing more.
    void detach() { mInterpreter = nullptr; }
    // A thread started on a task of its own counts as running from its start until its
    // entry returns, so that waiting for it works before it first ran.
    void markStarted();
    void markFinished();

    using Variable = VariableStack::Variable;
    const VariableStack& variables() const { return mVariables; }
    // Whether `value` is the object an active script frame runs on (a method called on a
    // local runs on that local's own cell).
    bool isMethodObject(const Value* value) const;

private:
    friend class PureIntEvaluator;

    void unwindFrames();
    // Lines and prologues without properties to bind: steps that run no other code
    // while nobody is told of them (anyoneTold), so that the plain run goes on past them.
    static bool quietStep(uint8_t opcode) { return opcode == Bytecode::kLine || opcode == Bytecode::kBindProperties; }
    // Whether listeners or watches are told of lines, prologues and returns.
    bool anyoneTold() const;
    // Executes the instruction at the current frame's position; false when a return
    // left the frame of this run. `triedDirect`: its direct path (directStep) was tried
    // already and refused it.
    bool step(size_t runFloor, bool triedDirect = false);
    // Runs the top frame's instructions on their direct paths while they are plain ones
    // (operators, jumps, assignments, declarations), quiet ones (see quietStep), member
    // reads and writes or short calls, going on in the frames those calls enter and in
    // their callers when they return, yielding every sixth instruction as the loop does;
    // returns at the first instruction that needs more, or after a yield that let other
    // tasks run: true when that instruction's direct path was tried and refused it.
    bool runPlain();
    // Member reads and writes and short calls, which directStep may run.
    static bool isMemberOrCall(uint8_t opcode)
    {
        return Bytecode::isMemberRead(opcode) || Bytecode::isMemberWrite(opcode) || opcode == Bytecode::kCall;
    }
    // The yield point after the sixth instruction since the last one: counted, and a yield
    // when another task could run (true then).
    bool passYieldPoint();
    // Counts instructions a step ran besides its own toward the next yield point.
    void countFused(uint32_t instructions)
    {
        if (mNoYieldCount == 0)
            mSinceYield += instructions;
    }
    static bool isPlain(uint8_t opcode)
    {
        return opcode >= Bytecode::OperatorCall || opcode == Bytecode::kJump || opcode == Bytecode::JumpIfTrue ||
               opcode == Bytecode::kJumpIfFalse || opcode == Bytecode::kAssign || opcode == Bytecode::kDeclare;
    }
    // The instruction at the frame's position decoded from the code and run the general
    // way (kept out of line, so that the direct paths do without its large frame): the
    // step of its opcode's family below runs it.
    [[gnu::noinline]] bool generalStep(FrameImpl& frame, size_t runFloor);
    // Records the error of an instruction whose fields run past the code or do not hold;
    // false.
    bool malformedInstruction();
    // The instruction's fields were read within the code (and are `valid`): the frame goes
    // on after them; else malformedInstruction().
    bool fieldsRead(const Bytecode::Reader& reader, FrameImpl& frame, bool valid = true);
    // The opcode families of the general way. Each reads the fields after the opcode
    // from `reader` and runs the instruction; false when the frame must end, its error
    // recorded (a malformed instruction, a scope shift below the stack).
    // Member access (the access mode in `opcode`): reads, writes and aliases.
    bool stepReadMember(uint8_t opcode, Bytecode::Reader& reader, FrameImpl& frame);
    bool stepWriteMember(uint8_t opcode, Bytecode::Reader& reader, FrameImpl& frame);
    bool stepGetReference(uint8_t opcode, Bytecode::Reader& reader, FrameImpl& frame);
    // Control flow.
    bool stepCheckMultiAssign(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepCall(uint8_t opcode, Bytecode::Reader& reader, FrameImpl& frame);
    bool stepJump(uint8_t opcode, Bytecode::Reader& reader, FrameImpl& frame);
    bool stepShiftBase(Bytecode::Reader& reader, FrameImpl& frame);
    // Values.
    bool stepAssign(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepInheritedPart(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepOuterObject(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepImport(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepCast(uint8_t opcode, Bytecode::Reader& reader, FrameImpl& frame);
    // Definitions.
    bool stepDefineClass(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepDefineFunction(Bytecode::Reader& reader, FrameImpl& frame);
    // Locals, lines and prologues.
    bool stepReleaseReferences(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepLine(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepDeclare(Bytecode::Reader& reader, FrameImpl& frame);
    bool stepBindProperties(Bytecode::Reader& reader, FrameImpl& frame);
    // An operator of the table the direct paths left: the predef module's member called.
    bool stepOperator(uint8_t opcode, Bytecode::Reader& reader, FrameImpl& frame);
    // Gives `dest` the module `name` names (a module, a class registry or a reflection
    // object); else makes it null, records why and answers kModuleNotFound.
    ZUtils::Result importModule(const char* name, Value* dest);
    ZUtils::Ptr<Value> fetchOperand(Bytecode::Reader& reader, FrameImpl& frame, size_t* slot = nullptr);
    // The value of a slot, made when the slot has none: a null, or with `overwritten`
    // (the caller replaces the whole value at once) whatever number the cell kept in the
    // slot holds (see VariableStack).
    Value* slotValue(size_t slot, bool overwritten = false)
    {
        if (slot < mVariables.size() && mVariables[slot].value)
            return mVariables[slot].value.get();
        return mVariables.make(slot, overwritten);
    }
    void executeCall(Bytecode::Reader& reader, FrameImpl& frame, uint32_t flags, uint32_t count);
    // A cell for an answer or an object to call on: a spare one, else a new null.
    ZUtils::Ptr<Value> takeCell();
    // Keeps `cell` as a spare one when nothing else holds it (let go of its data first).
    void keepCell(ZUtils::Ptr<Value>& cell);
    void returnFromFrame();
    // The caller's side of the return of a frame entered by enterCall.
    void resumeCaller(FrameImpl::Resume& resume);
    // The value in the slot of a local operand when the slot exists and holds one; null
    // otherwise (the general fetch then makes it, or words the fault).
    Value* existingLocal(const Bytecode::Operand& operand, const FrameImpl& frame) const;
    // The same when the value is a cell of ours (null otherwise).
    ValueImpl* existingCell(const Bytecode::Operand& operand, const FrameImpl& frame) const
    {
        if (operand.index < 0 &&
            static_cast<size_t>(-static_cast<int64_t>(operand.index)) > frame.variableBase - frame.variableFloor)
            return nullptr;
        const size_t index = frame.variableBase + static_cast<size_t>(static_cast<int64_t>(operand.index));
        return index < mVariables.size() ? mVariables[index].cell : nullptr;
    }
    // An int or float constant, or a local holding an int or a float.
    bool numberOperand(const Bytecode::Operand& operand, const FrameImpl& frame, Number& number) const;
    // An int constant, or a local holding an int of the stock int type.
    bool intOperand(const Bytecode::Operand& operand, const FrameImpl& frame, int32_t& value) const
    {
        if (operand.kind == Bytecode::ConstantOperand) {
            value = operand.intValue;
            return operand.type == Bytecode::kInt32 || operand.type == Bytecode::kInt8;
        }
        ValueImpl* cell = operand.kind == Bytecode::SlotOperand ? existingCell(operand, frame) : nullptr;
        if (!cell || !mOperators.intType || cell->type() != mOperators.intType)
            return false;
        value = cell->intPayload();
        return true;
    }
    // A comparison or an arithmetic operator that cannot fail on two ints into a local
    // that holds an int already: computed and stored in place, with the store of the
    // result into another int local or the jump on it that follows; false (nothing
    // read, nothing changed) otherwise.
    bool intOperator(size_t index, const Bytecode::Instruction& instruction, FrameImpl& frame);
    // How a run of int steps ended: at once (the instruction is no int step), at the
    // first instruction that is none, or after a yield that let other tasks run.
    enum class IntRun { kNone, kStopped, kYielded };
    // Runs int steps from `instruction` on (the one at the frame's position): jumps,
    // jumps on an int local, int operators into a local that holds an int already,
    // each with the store of its result into another int local or the jump on it that
    // follows, and int elements of stock arrays and int-keyed stock mappings read into
    // such a local or written; steps that touch ints alone, so that no other code can
    // run during them.
    // Yields every sixth instruction as the loop does. `checked`: no other step ran
    // since the stock operators were last checked, which then still answer without a
    // look-up.
    IntRun runInts(const Bytecode::Instruction* instruction, FrameImpl& frame, bool checked);
    // runInts() from `at`, which has a checked int step, on: when the locals of the
    // step's group hold ints of the stock type and its operators are stock, each step
    // reads and writes the ints at once, and `ran` (how the run went so far) tells how
    // it ended; false, nothing changed, otherwise.
    [[gnu::noinline]] bool runCheckedInts(const Bytecode::Instruction* at, FrameImpl& frame, bool checked, IntRun& ran);
    // Whether the operators of the set `operators` (a bit per index) are all stock;
    // `checked` as for runInts.
    bool operatorsAreStock(uint32_t operators, bool checked);
    // Whether `instruction` is of a kind runInts may run (tested before the call, which
    // most other instructions would leave at once).
    static bool mayStepInts(const Bytecode::Instruction& instruction)
    {
        return instruction.opcode == Bytecode::kJump || instruction.opcode == Bytecode::JumpIfTrue ||
               instruction.opcode == Bytecode::kJumpIfFalse ||
               (instruction.opcode >= Bytecode::OperatorCall && instruction.operandCount == 3) ||
               instruction.opcode == Bytecode::OperatorCall + Bytecode::kIndexAssignOperator;
    }
    // Whether a step may run the next instruction as well: not under an instruction
    // limit (which counts steps), nor past the instruction the next yield follows.
    bool canFuse() const { return !mInstructionLimit && (mNoYieldCount > 0 || mSinceYield <= 4); }
    // Operator `index` on numbers computed at once, as the stock predef operators would;
    // false (nothing read, nothing changed) when the instruction needs the general way.
    bool numberOperator(size_t index, const Bytecode::Instruction& instruction, FrameImpl& frame);
    // `s += t` on a string local with a string (the sum and the store back as one step).
    bool stringAppend(size_t index, const Bytecode::Instruction& instruction, FrameImpl& frame);
    // A string constant or local plus an int, of the stock types, into a local: the text
    // with the int's decimal digits after it, as the stock string "+" makes it.
    bool stringPlusInt(size_t index, const Bytecode::Instruction& instruction, FrameImpl& frame);
    // What an assignment or a container write stores: a local's value (`value`), or a
    // number constant (`number`, `value` null); false for anything else.
    bool storedSource(const Bytecode::Operand& operand, const FrameImpl& frame, Value*& value, Number& number) const;
    // The operands of "[]" (a read) or "[]=" (a write) of a container in a local.
    struct IndexStep {
        bool write;
        const Bytecode::Operand& destination;
        const Bytecode::Operand& object;
        const Bytecode::Operand& key;
        const Bytecode::Operand& source;
        // The local's cell, where it has one.
        ValueImpl* cell;
    };
    // Whether operator `index` is "[]" or "[]=": then `step` holds its operands.
    bool isIndexStep(size_t index, const Bytecode::Instruction& instruction, FrameImpl& frame,
                     std::optional<IndexStep>& step);
    // What a write stores (storedSource) and the destination (resultOperand): false where
    // either is beyond the operators done in place.
    bool indexValues(const IndexStep& step, FrameImpl& frame, Value*& value, Number& number, Value*& target);
    // Reading or writing an element of an array in a local by an index within its
    // range, or the value under an int key of a stock mapping in a local, as the stock
    // predef, array and mapping members would; false otherwise.
    bool arrayOperator(size_t index, const Bytecode::Instruction& instruction, FrameImpl& frame);
    // Reading or writing the value under a stock string key held in a local of a stock
    // mapping in a local, as the stock predef and mapping members would (a read finds a
    // member of the mapping type of that name first); false otherwise.
    bool mappingTextOperator(size_t index, const Bytecode::Instruction& instruction, FrameImpl& frame);
    // The value an operator's destination operand names, made when it is a local; null
    // for none. `usable` is false for a destination only the general way handles.
    // `overwritten`: the caller replaces the whole value (see slotValue).
    Value* resultOperand(const Bytecode::Operand& operand, FrameImpl& frame, bool& usable, bool overwritten = false);
    // Whether the running binding's predef has the stock member of operator `index`.
    bool operatorIsStock(size_t index);
    void checkOperators(Class* predef);
    // An assignment of a local, or of a number constant, to a local or to the frame's
    // result, done without making operand values (the destination's slot gets a value
    // when it has none); false (nothing read) otherwise.
    bool assignLocal(const Bytecode::Instruction& instruction, FrameImpl& frame);
    // A declaration of a named local of the frame.
    bool declareLocal(const Bytecode::Instruction& instruction, FrameImpl& frame);
    // declareLocal() for a local whose slot may need checks or a value first (out of
    // line: mostly a parameter's slot is declared, which the call filled already).
    [[gnu::noinline]] bool declareAnyLocal(const Bytecode::Instruction& instruction, FrameImpl& frame);
    // Names a slot declared in `frame` (its type "mixed" without a type name).
    static void nameSlot(VariableStack::Variable& variable, FrameImpl& frame, const char* name, uint16_t typeName)
    {
        const char* type = frame.code()->name(typeName);
        variable.name = name;
        variable.type = type ? type : "mixed";
        variable.frame = &frame;
    }
    // Runs a decoded jump, assignment or operator by one of the direct paths above;
    // false (nothing done) when the instruction needs the general way.
    bool directStep(const Bytecode::Instruction& instruction, FrameImpl& frame);
    // directStep, with the assignments, declarations and method calls the plain run
    // meets most taken to their paths at once.
    bool runDirect(const Bytecode::Instruction& instruction, FrameImpl& frame)
    {
        switch (instruction.opcode) {
        case Bytecode::kAssign:
            return assignLocal(instruction, frame);
        case Bytecode::kDeclare:
            return declareLocal(instruction, frame);
        case Bytecode::kReadMember + Bytecode::PlainAccess:
        case Bytecode::kReadMember + Bytecode::ArrowAccess:
        case Bytecode::kReadMember + Bytecode::ScopedAccess:
        case Bytecode::kReadMember + Bytecode::InsideAccess:
            return memberCall(instruction, frame) || directStep(instruction, frame);
        default:
            return directStep(instruction, frame);
        }
    }
    // A read of a script method of a whole script object followed by the call of what
    // was read that the read's decoding found (its readCall, after the arguments'
    // operators): the method runs at once, without a function object or a name lookup
    // (the site keeps the member found). False (nothing done) otherwise.
    bool memberCall(const Bytecode::Instruction& read, FrameImpl& frame);
    // A script method or variable of a whole script object, as a member read finds it.
    struct ObjectMember {
        ObjectImpl* part = nullptr;
        ClassImpl* program = nullptr;
        const char* name = nullptr;
        Member* member = nullptr; // null: the read needs the general way
        Value* cell = nullptr;    // where the object was read from
        bool isMethod() const { return member && member->isMethod(); }
    };
    // Notes that reading member `name` of `object` found none and left `result` null, so
    // that a call through that null can name what was read.
    void rememberMissingRead(FrameImpl& frame, Value* object, const char* name, Value* result);
    ObjectMember objectMember(const Bytecode::Instruction& read, FrameImpl& frame);
    // A member read of such a method (`method`, what objectMember found for the read):
    // the bound method made at once.
    bool readMethod(const Bytecode::Instruction& read, FrameImpl& frame, const ObjectMember& method);
    // A member read of such a variable (`variable`, what objectMember found for the
    // read): the value of the object's cell, read at once.
    bool readVariable(const Bytecode::Instruction& read, FrameImpl& frame, const ObjectMember& variable);
    // A member write of a local to such a variable (not read-only): the object's cell
    // written at once, and the value given to the write's destination.
    bool writeVariable(const Bytecode::Instruction& write, FrameImpl& frame);
    // A call of a script function value or of a bound script method entered in the
    // running loop, as the function's call would run it; false (nothing done) when the
    // call must go the function's own way.
    bool enterFunction(Function* function, uint32_t argc, Value** argv, Value* result);
    // A call with up to four arguments of a value of the plain function type.
    bool directCall(const Bytecode::Instruction& call, FrameImpl& frame);
    // The values made for a short call's number constants, let go with the holder (most
    // calls have none, and then nothing is let go).
    class ConstantArguments {
    public:
        ConstantArguments() = default;
        ConstantArguments(const ConstantArguments&) = delete;
        ConstantArguments& operator=(const ConstantArguments&) = delete;
        ~ConstantArguments()
        {
            for (uint32_t i = 0; i < mCount; ++i)
                mValues[i]->release();
        }
        // Takes `value`'s reference over and gives the value.
        Value* hold(ZUtils::Ptr<Value> value) { return mValues[mCount++] = value.detach(); }

    private:
        Value* mValues[Bytecode::Instruction::kMaxOperands - 2]; // the operands after destination and callee
        uint32_t mCount = 0;
    };
    // A short call's arguments: locals where they are, number constants in values made
    // into `constants`; false when one is neither.
    bool callArguments(const Bytecode::Instruction& call, FrameImpl& frame, Value** argv, ConstantArguments& constants);
    // The script method or variable member `name` of `program` that a member read in
    // access mode `mode` finds first, through the read's site; null when the read needs
    // more.
    Member* siteMember(const Bytecode::Instruction& read, ClassImpl* program, const char* name, int32_t mode);

    InterpreterImpl* mInterpreter; // not counted: it outlives its threads' registry entries
    int32_t mTaskId;
    std::string mName;
    std::string mDescription;
    int32_t mState = kIdle;
    int32_t mAccessMode = Bytecode::PlainAccess;
    uint32_t mFlags = 0;
    ZUtils::Ptr<Value> mResultValue;
    std::vector<ZUtils::Ptr<FrameImpl>> mPool;
    uint32_t mActive = 0;
    std::string mLastError;
    bool mHasError = false;
    uint32_t mErrorCount = 0;
    uint32_t mRunDepth = 0;
    // Frames entered by enterCall and not yet returned (each counts as a run in the depth).
    uint32_t mEnteredFrames = 0;
    // Set by enterCall: the running loop goes on in the new frame without counting the call.
    bool mFrameEntered = false;
    // The running loop's instructions since its last yield.
    uint32_t mSinceYield = 0;
    StackGuard mStack; // measured from the outermost run
    std::vector<uint32_t> mCatchStack;
    std::string mStatus;
    std::vector<BindingImpl*> mBindings; // not counted
    uint32_t mNoYieldCount = 0;
    VariableStack mVariables;
    // Cells once made for the answers of entered calls and for the objects methods were
    // called on, kept null (or holding a number) for the next calls.
    std::vector<ZUtils::Ptr<Value>> mSpareAnswers;
    bool mStale = false;
    uint64_t mInstructionLimit = 0;
    uint64_t mInstructions = 0;
    uint64_t mYields = 0;
    // Which operators of predef `predef` and the number types are the stock ones, as
    // checked at member epoch `epoch`.
    struct OperatorCache {
        uint64_t epoch = 0;
        Class* predef = nullptr;
        ValueImpl* predefValue = nullptr; // the predef module's value, when a cell of ours
        Class* intType = nullptr;
        Class* floatType = nullptr;
        Class* arrayType = nullptr;
        Class* mappingType = nullptr;
        bool stock[Bytecode::kOperatorCount] = {};
        uint32_t stockSet = 0; // the same, a bit per operator index
    };
    OperatorCache mOperators;
    // Runs the calls of methods that compute ints alone natively (see memberCall).
    PureIntEvaluator mPureInts;
    // The null the last member read without a member left (compared, never used: it
    // holds nothing alive), and what was read ("variable->name", else "Program.name").
    struct MissingRead {
        const Value* cell = nullptr;
        std::string origin;
    };
    MissingRead mMissingRead;
};

} // namespace ZScripting
