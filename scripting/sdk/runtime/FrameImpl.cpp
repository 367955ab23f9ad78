#include "FrameImpl.h"

#include "BindingImpl.h"
#include "RunningContext.h"
#include "ThreadImpl.h"
#include "ValueImpl.h"
#include "class/Member.h"
#include "class/MethodImpl.h"
#include "script/CompiledCode.h"

namespace ZScripting {

void FrameImpl::fill(const Call& call)
{
    mMethod = call.function;
    mMember = call.member;
    mName = call.name;
    mMemberIndex = call.memberIndex;
    mObject = call.object;
    mProgram = call.program;
    mArgc = call.argc;
    mArgv = call.argv;
    if (call.result)
        mResult = call.result;
    else
        mResult = ZUtils::make<ValueImpl>();
    mCode = call.code;
    position = call.position;
    variableBase = call.variableBase;
    savedStackSize = 0;
}

void FrameImpl::reset()
{
    mMember = nullptr;
    mMethod = nullptr;
    mLine = 0;
    mName = nullptr;
    mMemberIndex = 0;
    mObject = nullptr;
    mProgram = nullptr;
    mArgc = 0;
    mArgv = nullptr;
    mHidden = false;
    position = 0;
    variableBase = 0;
    savedStackSize = 0;
}

ZUtils::Result FrameImpl::method(Function** out)
{
    if (!mMethod && mMember)
        mMethod = ZUtils::make<MethodImpl>(mObject, mProgram, mName ? mName : "", mMember.get());
    *out = mMethod.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::binding(Binding** out)
{
    *out = theBinding();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::getVariables(uint32_t* count, const char**, const char**, Value**)
{
    *count = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::findVariable(const char*, Value** out)
{
    *out = nullptr;
    return kNotFound;
}

const char* FrameImpl::variableNameOf(Value*)
{
    return nullptr;
}

ZUtils::Result FrameImpl::argument(uint32_t index, Value** out)
{
    if (index >= mArgc || !mArgv[index]) {
        *out = nullptr;
        return ZUtils::kInvalidData;
    }
    *out = mArgv[index];
    (*out)->addRef();
    return ZUtils::kSuccess;
}

const char* FrameImpl::variableName(uint32_t)
{
    return nullptr;
}

const char* FrameImpl::variableType(uint32_t)
{
    return nullptr;
}

ZUtils::Result FrameImpl::findProgram(const char* name, Class** out)
{
    return theBinding()->findProgram(name, out);
}

ZUtils::Result FrameImpl::program(Class** out)
{
    *out = mProgram;
    if (!mProgram)
        return ZUtils::kFailure;
    mProgram->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::lookup(const char* name, Value** out)
{
    ZUtils::Ptr<Value> value = ZUtils::make<ValueImpl>();
    ZUtils::Result result = theBinding()->lookup(name, value.get());
    *out = ZUtils::succeeded(result) ? value.detach() : nullptr;
    return result;
}

ZUtils::Result FrameImpl::objectContext(Value** out)
{
    *out = mObject;
    if (!mObject)
        return ZUtils::kFailure;
    mObject->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::result(Value** out)
{
    *out = mResult.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::thread(Thread** out)
{
    *out = mThread;
    mThread->addRef();
    return ZUtils::kSuccess;
}

const char* FrameImpl::name()
{
    if (mMethod)
        return mMethod->name();
    return mName ? mName : "";
}

ZUtils::Result FrameImpl::caller(Frame** out)
{
    *out = nullptr;
    const auto& pool = mThread->pool();
    uint32_t active = mThread->activeFrames();
    for (uint32_t i = 0; i < active; ++i) {
        if (pool[i].get() != this)
            continue;
        for (uint32_t below = i; below-- > 0;)
            if (!pool[below]->hidden()) {
                *out = pool[below].get();
                (*out)->addRef();
                return ZUtils::kSuccess;
            }
        return ZUtils::kFailure;
    }
    return ZUtils::kFailure;
}

ZUtils::Result FrameImpl::compileFile(ZIO::MediaObject*, uint32_t, Value*, CompileListener*, Value*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result FrameImpl::compileString(const char*, uint32_t, Value*, CompileListener*, Value*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result FrameImpl::compileTree(SyntaxTree*, uint32_t, Value*, CompileListener*, Value*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result FrameImpl::hide()
{
    mHidden = true;
    return ZUtils::kSuccess;
}

} // namespace ZScripting
