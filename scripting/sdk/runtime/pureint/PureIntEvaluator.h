// Runs calls of pure-int methods (PureIntFunction) natively: an explicit stack of int
// register frames, no frames of the thread's pool, no value cells, no native recursion
// (tasks run on small stacks). It counts instructions and passes yield points exactly
// as the running loop would; whenever the loop would do anything else (switch to
// another task at a yield point, fail an operator, reach the call depth limit, call a
// method that is not pure-int) it gives the call up before any effect, and the call
// runs the general way from its start. A method that writes variables of its object
// runs only as the outermost call, and gives up before its first write or not at all.
#pragma once

#include <stdint.h>

#include <vector>

#include "PureIntFunction.h"
#include "class/Member.h"

namespace ZScripting {

class ClassImpl;
class CompiledCode;
class ObjectImpl;
class ThreadImpl;
class Value;
class ValueImpl;

class PureIntEvaluator {
public:
    // The call of script method `method` of the whole object `object` of `program`
    // (whose code is `code`) that the running instruction makes on `thread`, with `argv`
    // (as many as the method has parameters) into `target` (null: the answer is
    // dropped), after the member read counted: run to its return when the method is
    // pure-int, its arguments ints, its destination an int or null, the variables of
    // the object it uses ints, and nothing watches or limits the thread; the answer is
    // in `target` and the thread's counters are as the call's return leaves them (the
    // return itself is counted by the caller's step). False (nothing changed) when the
    // call must go the general way. (Inline: a loop that calls a method that is not
    // pure-int is refused at once.)
    bool call(ThreadImpl& thread, ClassImpl* program, ObjectImpl* object, CompiledCode* code, const Member& method,
              Value** argv, Value* target)
    {
        return (code != mRefusedCode || method.data[1] != mRefusedPosition) &&
               enter(thread, program, object, code, method, argv, target);
    }

private:
    // call() past the method last refused.
    bool enter(ThreadImpl& thread, ClassImpl* program, ObjectImpl* object, CompiledCode* code, const Member& method,
               Value** argv, Value* target);
    // A caller waiting for the return of the frame above it.
    struct Frame {
        const PureIntFunction* function;
        const PureIntStep* call; // its call step
        uint32_t base;           // its first register
        uint32_t sinceYield;     // its instructions since its last yield point
    };
    // Runs `function` from its entry, its arguments in the first registers, until it
    // returns: true with its answer, false when the call must go the general way.
    bool run(ThreadImpl& thread, ClassImpl* program, const PureIntFunction* function, int32_t& answer);
    // The cells of the variables of `object` (of `program`) that `function` uses, as the
    // general member read and write find them, into mMemberCells: false unless each
    // holds an int of the stock type.
    bool findMemberCells(ThreadImpl& thread, ClassImpl* program, ObjectImpl* object, const PureIntFunction* function);
    // Runs `function`, which uses variables of its object (their cells found) and calls
    // nothing, as run() does: false only before its first write.
    bool runWithMembers(const PureIntFunction* function, int32_t& answer);

    // Passes the yield points `sinceYield` reached (counted in `yields`); false at the
    // first that would let another task run.
    [[gnu::noinline]] static bool passYieldPoints(uint32_t& sinceYield, uint64_t& yields);

    // The method last found not pure-int (a loop mostly calls the same one again). Only
    // compared: a code freed since and another at its place only misses the native way.
    const CompiledCode* mRefusedCode = nullptr;
    size_t mRefusedPosition = 0;
    std::vector<Frame> mFrames; // the callers, the outermost first
    std::vector<int32_t> mRegisters;
    ValueImpl* mMemberCells[PureIntFunction::kMaxMembers] = {};
    // The thread's counters while the call runs, written back when it returns.
    uint32_t mSinceYield = 0;
    uint64_t mYields = 0;
    bool mCounting = false;
    // The stock operators when the call started, a bit per index of the bytecode's table.
    uint32_t mStock = 0;
};

} // namespace ZScripting
