// The int steps of a code unit decoded once, for the interpreter's runs of int steps:
// every instruction gets a compact step whose operands name entries of a table the run
// fills when it starts (a local's int payload or a constant), and the steps linked by
// their jumps and follow-ons form groups that list the locals and operators they use.
// A run checks its group's locals and operators once when it starts; its steps then
// read and write the payloads without looking at types, ranges or operators again.
#pragma once

#include <stdint.h>

#include <vector>

#include "Bytecode.h"

namespace ZScripting::Bytecode {

struct IntStep {
    // What the step does: an operator's index (kOperator + k of the instruction), a jump,
    // the store of an operator's result that follows it (where the two do not run as one
    // step), or kEnd for any instruction that is no int step (a run stops before it).
    enum Kind : uint8_t { kJump = kOperatorCount, kJumpIfTrue, kJumpIfFalse, kStore, kEnd };
    uint8_t kind = kEnd;
    // What the instruction after an operator does with its result (see Instruction): a
    // store into another local, or a jump on it when it is not 0 or when it is 0.
    enum Follower : uint8_t { kNoFollower, kStoresResult, kJumpsIfTrue, kJumpsIfFalse };
    uint8_t follower = kNoFollower;
    // Entries of the group's table: the destination, the two operands, and the local
    // the following store writes (an operator's), the local a jump tests, or a store's
    // destination and source (`left`).
    uint16_t destination = 0;
    uint16_t left = 0;
    uint16_t right = 0;
    uint16_t stored = 0;
    uint32_t group = 0;
    uint32_t position = 0; // where the instruction starts
    // The steps at the instruction's `next` and at a jump's target (the end of the code
    // has a step of its own); null where the instruction leaves them unknown.
    const IntStep* next = nullptr;
    const IntStep* target = nullptr;
    // Where an operator run with its follower goes on: after the follower, or at the
    // target of the follower's jump when it jumps.
    const IntStep* followerNext = nullptr;
    const IntStep* followerTarget = nullptr;
    const Instruction* instruction = nullptr; // null for the end of the code
};

// The locals and operators of steps that a run may go through without stopping.
struct IntGroup {
    // The locals the steps read or write as ints: entries 0 to locals.size() - 1.
    std::vector<int32_t> locals;
    // The int constants they read: the entries after the locals.
    std::vector<int32_t> constants;
    // The operators (indices into kOperators) the steps run.
    uint32_t operators = 0;
    // Whether a run may check the group at entry: its table fits kMaxEntries, and a jump
    // goes back to an earlier step (a loop), where checking once pays for itself.
    bool checkable = false;
};

class IntSteps {
public:
    // The most entries (locals and constants) of a group a run checks at entry.
    static constexpr size_t kMaxEntries = 64;

    // Decodes the steps of `instructions`, whose links are set; `instructionAt` gives for
    // each code offset 1 + the index of the instruction starting there, or 0.
    void build(const std::vector<Instruction>& instructions, const std::vector<uint32_t>& instructionAt);
    void clear();

    // The step of instruction `index` of the code unit.
    const IntStep& step(size_t index) const { return mSteps[index]; }
    const IntGroup& group(const IntStep& step) const { return mGroups[step.group]; }

private:
    std::vector<IntStep> mSteps; // one per instruction, then the end of the code
    std::vector<IntGroup> mGroups;
};

} // namespace ZScripting::Bytecode
