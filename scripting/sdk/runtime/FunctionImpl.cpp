/*
 * Ties a piece of bytecode to the object it was made for and turns it into a runnable call.
 * scriptCall() only describes the run, while call() describes it and runs it on the current
 * thread.
 */
#include "FunctionImpl.h"

#include "RunningContext.h"
#include "ThreadImpl.h"
#include "ValueImpl.h"

namespace ZScripting {

FunctionImpl::FunctionImpl(const char* name, CompiledCode* code, Value* context, uint32_t parameterCount,
                           size_t bodyOffset)
    : mName(name ? name : ""), mCode(code), mParameterCount(parameterCount), mBodyOffset(bodyOffset)
{
    if (context) {
        // A cell of its own means that a later assignment to the caller's variable does not change
        // the function's context.
        mContext = ZUtils::make<ValueImpl>();
        Value::assign(mContext.get(), context);
    }
}

ZUtils::Result FunctionImpl::objectContext(Value** out)
{
    *out = mContext.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

bool FunctionImpl::scriptCall(uint32_t argc, Value** argv, Value* result, FrameImpl::Call& out)
{
    if (argc < mParameterCount)
        return false;
    // The context holds its type.
    Class* program = mContext ? ValueImpl::typeOf(mContext.get()) : nullptr;
    // The frame is told the parameter count, not argc: five arguments for two parameters give a
    // call with two. The pointers in out are borrowed, so this function must live while they are
    // used.
    out = {this,   nullptr,     mName.c_str(), 0, mContext.get(), program, mParameterCount, argv,
           result, mCode.get(), mBodyOffset,   0};
    return true;
}

ZUtils::Result FunctionImpl::call(int32_t, uint32_t argc, Value** argv, Value* result)
{
    FrameImpl::Call call{};
    if (!scriptCall(argc, argv, result, call))
        return ZUtils::kFailure;
    return runningThread()->run(call);
}

ZUtils::Result FunctionImpl::setProperty(const char* name, Value* value)
{
    mProperties[name] = value;
    return ZUtils::kSuccess;
}

ZUtils::Result FunctionImpl::getProperty(const char* name, Value** out)
{
    *out = nullptr;
    // A property stored as a null pointer reads as kNotFound, just like a missing one.
    auto found = mProperties.find(name);
    if (found == mProperties.end() || !found->second)
        return kNotFound;
    *out = found->second.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

} // namespace ZScripting
