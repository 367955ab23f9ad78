// Functions that compute an int from int parameters alone, found by analysing their
// decoded instructions once: their parameters and locals hold ints only, and their body
// uses int constants, the operators the stock int type computes, jumps, lines and
// prologues without properties, returns of an int and calls of methods of their own
// object. Such a function is kept pre-decoded as steps on int registers, which
// PureIntEvaluator runs without frames or value cells.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <vector>

#include "script/Bytecode.h"

namespace ZScripting {

class Class;
class CompiledCode;
class PureIntFunction;

// A step's operand: a register of the function's frame, or an int constant.
struct PureIntOperand {
    int32_t value = 0; // the register, or the constant
    bool constant = false;
};

// One instruction of a pure-int function on its registers.
struct PureIntStep {
    enum Kind : uint8_t {
        kCount,       // a line, a prologue, a declaration, a scope shift or a member read
        kJump,        // to `target`
        kJumpIfTrue,  // to `target` when operand 0 is not 0
        kJumpIfFalse, // to `target` when operand 0 is 0
        kOperator,    // operator `operatorIndex` of the bytecode's table on its operands
        kMove,        // operand 0 into `destination`
        kCall,        // the method `read` found, on the frame's object, with the operands
        kReturn,      // the result register to the caller
    };
    static constexpr uint16_t kNoRegister = 0xFFFF;
    static constexpr uint8_t kMaxArguments = Bytecode::Instruction::kMaxOperands - 2;

    // Each step but a call counts as one instruction toward its frame's next yield point
    // (a call counts none: its member read did; a return counts for the caller).
    Kind kind = kCount;
    uint8_t operatorIndex = 0;
    uint8_t operandCount = 0;
    uint16_t destination = kNoRegister;
    uint32_t next = 0;   // the step that follows
    uint32_t target = 0; // a jump's step
    PureIntOperand operands[kMaxArguments];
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
    // The frame's registers: its variable slots from its base, then its result.
    uint32_t registers() const { return mRegisters; }
    uint16_t resultRegister() const { return static_cast<uint16_t>(mRegisters - 1); }
    // Bit k: the body uses operator k of the bytecode's table.
    uint32_t operators() const { return mOperators; }
    // The first step is the function's entry.
    const PureIntStep* steps() const { return mSteps.data(); }

private:
    PureIntFunction(const CompiledCode& code, uint32_t parameters) : mCode(&code), mParameters(parameters) {}

    const CompiledCode* mCode;
    uint32_t mParameters;
    uint32_t mRegisters = 0;
    uint32_t mOperators = 0;
    std::vector<PureIntStep> mSteps;

    friend class PureIntAnalysis;
};

// The verdicts on the functions of one compiled code, each made on its first use and
// kept with the code.
class PureIntFunctions {
public:
    explicit PureIntFunctions(const CompiledCode& code);
    ~PureIntFunctions();

    // The function at `position` called with `parameters` ints when it is pure-int; else null.
    const PureIntFunction* find(size_t position, uint32_t parameters);

private:
    const CompiledCode& mCode;
    // By instruction: whether the function starting there was analysed, and its form.
    std::vector<bool> mAnalysed;
    std::vector<std::unique_ptr<PureIntFunction>> mFunctions;
};

} // namespace ZScripting
