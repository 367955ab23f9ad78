#include "MethodImpl.h"

#include "ClassImpl.h"
#include "Member.h"
#include "runtime/ObjectImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "runtime/ValueImpl.h"

namespace ZScripting {

MethodImpl::MethodImpl(Value* context, Class* program, const char* name, Member* member)
    : mProgram(program), mName(name), mMember(member)
{
    if (context) {
        mContext = ZUtils::make<ValueImpl>();
        Value::assign(mContext.get(), context);
    }
}

ZUtils::Result MethodImpl::objectContext(Value** out)
{
    if (mContext) {
        *out = mContext.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<Value> program = ZUtils::make<ValueImpl>();
    program->set(primitiveType('p'), reinterpret_cast<DataWord>(mProgram.get()));
    *out = program.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MethodImpl::call(int32_t selector, uint32_t argc, Value** argv, Value* result)
{
    ZUtils::Ptr<Value> temporary = ZUtils::make<ValueImpl>();
    CompiledCode* code = nullptr;
    if (mMember->isScript()) {
        auto* program = dynamic_cast<ClassImpl*>(mProgram.get());
        code = program ? program->script() : nullptr;
        if (!code)
            return ZUtils::kFailure;
    }
    ZUtils::Result status = runningThread()->run(code, code ? mMember->data[1] : 0, this, mMember.get(), mName.c_str(),
                                                 selector, mContext.get(), mProgram.get(), argc, argv, temporary.get());
    if (result)
        Value::assign(result, temporary.get());
    return status;
}

ZUtils::Result MethodImpl::setProperty(const char*, Value*)
{
    return ZUtils::kFailure;
}

ZUtils::Result MethodImpl::getProperty(const char*, Value** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ObjectMethodImpl::ObjectMethodImpl(ObjectImpl* part, const char* name, size_t offset, size_t parameterCount)
    : mPart(part), mName(name), mOffset(offset), mParameterCount(parameterCount)
{}

ZUtils::Result ObjectMethodImpl::objectContext(Value** out)
{
    *out = static_cast<ObjectImpl*>(mPart.get())->asValue().detach();
    return ZUtils::kSuccess;
}

bool ObjectMethodImpl::scriptCall(uint32_t argc, Value** argv, FrameImpl::Call& out, ZUtils::Ptr<Value>& context)
{
    if (argc < mParameterCount)
        return false;
    auto* part = static_cast<ObjectImpl*>(mPart.get());
    auto* program = dynamic_cast<ClassImpl*>(part->program());
    if (!program || !program->script())
        return false;
    context = part->asValue();
    out = {this,
           nullptr,
           mName.c_str(),
           0,
           context.get(),
           program,
           static_cast<uint32_t>(mParameterCount),
           argv,
           nullptr,
           program->script(),
           mOffset,
           0};
    return true;
}

ZUtils::Result ObjectMethodImpl::call(int32_t, uint32_t argc, Value** argv, Value* result)
{
    FrameImpl::Call call{};
    ZUtils::Ptr<Value> context;
    if (!scriptCall(argc, argv, call, context))
        return ZUtils::kFailure;
    ZUtils::Ptr<Value> temporary = ZUtils::make<ValueImpl>();
    call.result = temporary.get();
    ZUtils::Result status = runningThread()->run(call);
    if (result)
        Value::assign(result, temporary.get());
    return status;
}

} // namespace ZScripting
