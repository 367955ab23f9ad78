// A script thread: the execution context of one cooperative task. Every call into a
// native member or into script runs on the calling task's thread through run(): a
// frame is taken from the thread's pool and filled, the call runs, the frame is
// dropped. Script errors never unwind: they are recorded on the thread and reported.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zscripting/Runtime.h"
#include "FrameImpl.h"

namespace ZScripting {

class BindingImpl;
class InterpreterImpl;
class Member;

class ThreadImpl final : public ZUtils::Implement<Thread> {
public:
    // Nested runs deeper than this record an error and fail instead of exhausting the
    // native stack.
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

    // Runs a native member: the member chooses its function for the argument count and
    // `memberIndex`; kFailure when it has none. kScriptError when an error was recorded
    // during the call.
    ZUtils::Result run(Function* function, Member* member, const char* name, int32_t memberIndex, Value* object,
                       Class* program, uint32_t argc, Value** argv, Value* result);

    void pushBinding(BindingImpl* binding) { mBindings.push_back(binding); }
    ZUtils::Result popBinding();
    BindingImpl* topBinding() const { return mBindings.empty() ? nullptr : mBindings.back(); }
    // The member-access mode of the running instruction: 3 inside the object.
    int32_t accessMode() const { return mAccessMode; }
    void setAccessMode(int32_t mode) { mAccessMode = mode; }
    uint32_t errorCount() const { return mErrorCount; }
    // The active frames, innermost last (for frame queries).
    const std::vector<ZUtils::Ptr<FrameImpl>>& pool() const { return mPool; }
    uint32_t activeFrames() const { return mActive; }
    // The thread has left the interpreter's registry (shutdown): it forgets nothing more.
    void detach() { mInterpreter = nullptr; }

private:
    void unwindFrames();

    InterpreterImpl* mInterpreter; // not counted: it outlives its threads' registry entries
    int32_t mTaskId;
    std::string mName;
    std::string mDescription;
    int32_t mState = kIdle;
    int32_t mAccessMode = 0;
    uint32_t mFlags = 0;
    ZUtils::Ptr<Value> mResultValue;
    std::vector<ZUtils::Ptr<FrameImpl>> mPool;
    uint32_t mActive = 0;
    std::string mLastError;
    bool mHasError = false;
    uint32_t mErrorCount = 0;
    uint32_t mRunDepth = 0;
    std::vector<uint32_t> mCatchStack;
    std::string mStatus;
    std::vector<BindingImpl*> mBindings; // not counted
    uint32_t mNoYieldCount = 0;
};

} // namespace ZScripting
