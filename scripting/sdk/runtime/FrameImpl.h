// One active call on a script thread: what is called, on which object, with which
// arguments and where the result goes. Native members get the frame as their only
// argument. Frames live in their thread's pool and are refilled for every call.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "class/Member.h"
#include "script/CompiledCode.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZScripting {

class CompiledCode;
class ThreadImpl;

class FrameImpl final : public ZUtils::Implement<Frame> {
public:
    explicit FrameImpl(ThreadImpl* thread) : mThread(thread) {}

    struct Call {
        Function* function;
        Member* member;
        const char* name;
        int32_t memberIndex;
        Value* object;
        Class* program;
        uint32_t argc;
        Value** argv;
        Value* result;
        CompiledCode* code; // null for a native call
        size_t position;
        size_t variableBase;
        // A script method of the object part in `object` called without a function
        // object: the frame makes one only when asked for it.
        bool objectMethod = false;
    };
    void fill(const Call& call);
    void reset();
    // Lets go of the result value once the call is over: it may hold a script's data (a
    // native call answers into its caller's variable), which must neither outlive the
    // variable in the pool nor be freed by whichever call takes the frame next.
    void dropResult() { mResult = nullptr; }
    // Gives the call's arguments a room in the frame itself, for a frame its caller's
    // loop runs on in (the caller's argument array ends before the call does); the
    // caller fills it with values that live as long as the frame.
    // (The room only grows: entries past the count are left over from earlier calls.)
    Value** keepArguments()
    {
        if (mKeptArgv.size() < mArgc)
            mKeptArgv.resize(mArgc);
        mArgv = mKeptArgv.data();
        return mArgv;
    }
    // A parameter's slot now holds `now` (an alias, or null when one is dropped) instead
    // of `old`: the kept arguments follow it.
    void replaceArgument(const Value* old, Value* now)
    {
        if (mArgv != mKeptArgv.data())
            return;
        for (uint32_t i = 0; i < mArgc; ++i)
            if (mArgv[i] == old)
                mArgv[i] = now;
    }

    // What the return of a frame entered by the running loop (ThreadImpl::enterCall)
    // gives back to its caller; `entered` is false for a frame of a run of its own.
    struct Resume {
        bool entered = false;
        uint32_t sinceYield = 0;      // the caller's instructions since its last yield
        ZUtils::Ptr<Value> context;   // the object called on, held through the call
        ZUtils::Ptr<Value> answer;    // the value the callee answers into
        ZUtils::Ptr<Value> deliverTo; // given the answer on return (null: nothing)
    };
    Resume resume;

    int32_t line() override { return mLine; }
    ZUtils::Result method(Function** out) override;
    ZUtils::Result binding(Binding** out) override;
    ZUtils::Result getVariables(uint32_t* count, const char** names, const char** types, Value** values) override;
    ZUtils::Result findVariable(const char* name, Value** out) override;
    const char* variableNameOf(Value* value) override;
    uint32_t argumentCount() override { return mArgc; }
    ZUtils::Result argument(uint32_t index, Value** out) override;
    const char* variableName(uint32_t index) override;
    const char* variableType(uint32_t index) override;
    Value** arguments() override { return mArgv; }
    ZUtils::Result findProgram(const char* name, Class** out) override;
    ZUtils::Result program(Class** out) override;
    ZUtils::Result lookup(const char* name, Value** out) override;
    ZUtils::Result objectContext(Value** out) override;
    DataWord objectData() override { return mObject ? mObject->getData() : 0; }
    ZUtils::Result result(Value** out) override;
    ZUtils::Result thread(Thread** out) override;
    bool isOutdated() override;
    int32_t memberIndex() override { return mMemberIndex; }
    const char* name() override;
    ZUtils::Result caller(Frame** out) override;
    ZUtils::Result compileFile(ZIO::MediaObject* source, uint32_t flags, Value* result, CompileListener* listener,
                               Value* arguments) override;
    ZUtils::Result compileString(const char* text, uint32_t flags, Value* result, CompileListener* listener,
                                 Value* arguments) override;
    ZUtils::Result compileTree(SyntaxTree* tree, uint32_t flags, Value* result, CompileListener* listener,
                               Value* arguments) override;
    const char* resultType() override { return mResultType.c_str(); }
    ZUtils::Result hide() override { return ZUtils::setMember(mHidden, true); }

    bool hidden() const { return mHidden; }
    Value* resultValue() const { return mResult.get(); }
    Value* objectValue() const { return mObject; }
    Class* programClass() const { return mProgram; }
    void setLine(int32_t line) { mLine = line; }

    // The code position of a bytecode call.
    CompiledCode* code() const { return mCode.get(); }
    size_t position = 0;
    size_t variableBase = 0;
    // The frame's first slot: block scopes never shift the base below it.
    size_t variableFloor = 0;
    size_t savedStackSize = 0;

private:
    // The named variables of this frame, innermost first.
    template <class Visit>
    void forEachVariable(Visit visit);

    ThreadImpl* mThread; // the owner
    int32_t mLine = 0;
    ZUtils::Ptr<Function> mMethod;
    ZUtils::Ptr<Member> mMember;
    bool mObjectMethod = false;
    size_t mEntry = 0;
    const char* mName = nullptr;
    int32_t mMemberIndex = 0;
    Value* mObject = nullptr;
    Class* mProgram = nullptr;
    uint32_t mArgc = 0;
    Value** mArgv = nullptr;
    std::vector<Value*> mKeptArgv;
    ZUtils::Ptr<Value> mResult;
    ZUtils::Ptr<CompiledCode> mCode;
    std::string mResultType;
    bool mHidden = false;
};

} // namespace ZScripting
