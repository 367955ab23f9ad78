// Functions that compute an int from int parameters alone, found by analysing their
// decoded instructions once: their parameters and locals hold ints only, and their body
// uses int constants, the operators the stock int type computes, jumps, lines and
// prologues without properties, returns of an int and calls of methods of their own
// object. A function that calls nothing, has no loop and only operators that cannot
// fail may also read and write variables of its own object (which must hold ints when
// it is called). Such a function is kept pre-decoded as steps on int registers, which
// PureIntEvaluator runs without frames or value cells.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <vector>

#include "script/Bytecode.h"
#include "script/CompiledCode.h"

namespace ZScripting {

class Class;
class CompiledCode;
class PureIntFunction;

// One instruction of a pure-int function on its registers (constants are in registers
// too), with the lines, prologues, declarations, scope shifts, member reads and jumps
// that only lead to it or from it folded in as instructions it counts.
struct PureIntStep {
    enum Kind : uint8_t {
        kCount,       // a line, a prologue, a declaration, a scope shift or a member read
        kJump,        // to `target`
        kJumpIfTrue,  // to `target` when operand 0 is not 0
        kJumpIfFalse, // to `target` when operand 0 is 0
        kMove,        // operand 0 into `destination`
        kCall,        // the method `read` found, on the frame's object, with the operands
        kReturn,      // operand 0 (the result register, or what was stored there) to the caller
        kReadMember,  // variable `member` of the object into `destination`
        kWriteMember, // operand 0 into variable `member` of the object and `destination`
        kOperator,    // operator `operatorIndex` of the bytecode's table on its operands
        // The binary operators that cannot fail on ints (==, >, <, !=, >=, <=, |, &, ^,
        // <<, >>, +, -, *), operator `operatorIndex` each.
        kEqual,
        kGreater,
        kLess,
        kNotEqual,
        kGreaterOrEqual,
        kLessOrEqual,
        kOr,
        kAnd,
        kXor,
        kShiftLeft,
        kShiftRight,
        kPlus,
        kMinus,
        kTimes,
    };
    static constexpr uint16_t kNoRegister = 0xFFFF;
    static constexpr uint8_t kMaxArguments = Bytecode::Instruction::kMaxOperands - 2;

    Kind kind = kCount;
    // The instructions the step counts toward its frame's next yield point: its own
    // (none for a call, whose member read counts, nor for a return, which counts as an
    // instruction of the caller) and those folded in.
    uint8_t weight = 1;
    uint8_t operatorIndex = 0;
    uint8_t operandCount = 0;
    // A binary int operator may go on at `target` after it, by the conditional jump on
    // its result folded into it.
    enum Branch : uint8_t { kNoBranch, kBranchIfTrue, kBranchIfFalse };
    Branch branch = kNoBranch;
    uint8_t member = 0; // a member read's or write's variable, its index in members()
    uint16_t destination = kNoRegister;
    uint16_t operands[kMaxArguments] = {};
    uint32_t next = 0;   // the index of the step that follows
    uint32_t target = 0; // the index of a jump's step
    // The same steps, linked once all are in place.
    const PureIntStep* nextStep = nullptr;
    const PureIntStep* targetStep = nullptr;
    // A call: the member read that names the method, and the method that read found
    // last, kept while the object's program and the member epoch are the same (script
    // threads run on one system thread, and no evaluation is interrupted: whichever
    // thread resolves it leaves it right for all).
    const Bytecode::Instruction* read = nullptr;
    struct Callee {
        const Class* program = nullptr;
        uint64_t epoch = 0;
        const PureIntFunction* function = nullptr; // null: no pure-int method
    };
    mutable Callee callee;
};

class PureIntFunction {
public:
    // The function whose code starts at `position` of `code`, called with `parameters`
    // ints, when it is pure-int (see above); null otherwise.
    static std::unique_ptr<PureIntFunction> analyse(const CompiledCode& code, size_t position, uint32_t parameters);

    const CompiledCode& code() const { return *mCode; }
    uint32_t parameters() const { return mParameters; }
    // The frame's registers: its variable slots from its base, its result, then the
    // constants its steps read (each frame gets them when it starts).
    uint32_t registers() const { return mRegisters; }
    uint16_t resultRegister() const { return static_cast<uint16_t>(mResult); }
    // The constants come in runs of kConstantRun (the last filled up with zeros), for
    // copies of whole runs.
    static constexpr uint32_t kConstantRun = 4;
    const int32_t* constants() const { return mConstants.data(); }
    uint32_t constantRuns() const { return static_cast<uint32_t>(mConstants.size()) / kConstantRun; }
    // Bit k: the body uses operator k of the bytecode's table.
    uint32_t operators() const { return mOperators; }
    const PureIntStep* entry() const { return &mSteps[mEntry]; }
    // The variables of its own object the function reads or writes, each named by the
    // first access to it (empty for most functions).
    static constexpr size_t kMaxMembers = 8;
    struct MemberVariable {
        const Bytecode::Instruction* access;
        bool written;
    };
    const std::vector<MemberVariable>& members() const { return mMembers; }

private:
    PureIntFunction(const CompiledCode& code, uint32_t parameters) : mCode(&code), mParameters(parameters) {}

    const CompiledCode* mCode;
    uint32_t mParameters;
    uint32_t mResult = 0;
    uint32_t mRegisters = 0;
    uint32_t mOperators = 0;
    std::vector<int32_t> mConstants;
    std::vector<PureIntStep> mSteps;
    uint32_t mEntry = 0;
    std::vector<MemberVariable> mMembers;

    friend class PureIntAnalysis;
};

// The verdicts on the functions of one compiled code, each made on its first use and
// kept with the code.
class PureIntFunctions {
public:
    explicit PureIntFunctions(const CompiledCode& code);
    ~PureIntFunctions();

    // The function at `position` called with `parameters` ints when it is pure-int; else
    // null. (Inline: every method call the loop makes at once asks it.)
    const PureIntFunction* find(size_t position, uint32_t parameters)
    {
        const Bytecode::Instruction* entry = mCode.instructionAt(position);
        const size_t index = entry ? mCode.indexOf(entry) : mVerdicts.size();
        if (index >= mVerdicts.size())
            return nullptr;
        const Verdict& verdict = mVerdicts[index];
        if (!verdict.analysed)
            return analyse(index, position, parameters);
        return verdict.function && verdict.function->parameters() == parameters ? verdict.function : nullptr;
    }

private:
    [[gnu::noinline]] const PureIntFunction* analyse(size_t index, size_t position, uint32_t parameters);

    struct Verdict {
        bool analysed = false;
        const PureIntFunction* function = nullptr; // null: not pure-int
    };
    const CompiledCode& mCode;
    std::vector<Verdict> mVerdicts; // by instruction
    std::vector<std::unique_ptr<PureIntFunction>> mFunctions;
};

} // namespace ZScripting
