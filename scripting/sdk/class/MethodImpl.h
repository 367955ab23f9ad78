// A function value standing for a member of a program, possibly bound to an object
// (the object context). Calling it runs the member on the running thread.
#pragma once

#include <string>

#include "runtime/FrameImpl.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class Member;

class MethodImpl final : public ZUtils::Implement<Function> {
public:
    // `context` (may be null) is copied.
    MethodImpl(Value* context, Class* program, const char* name, Member* member);

    const char* name() override { return mName.c_str(); }
    ZUtils::Result objectContext(Value** out) override;
    ZUtils::Result call(int32_t selector, uint32_t argc, Value** argv, Value* result) override;
    ZUtils::Result setProperty(const char* name, Value* value) override;
    ZUtils::Result getProperty(const char* name, Value** out) override;

private:
    ZUtils::Ptr<Value> mContext;
    ZUtils::Ptr<Class> mProgram;
    std::string mName;
    ZUtils::Ptr<Member> mMember;
};

class ObjectImpl;

// A script method bound to one part of a script object.
class ObjectMethodImpl final : public ZUtils::Implement<Function> {
public:
    ObjectMethodImpl(ObjectImpl* part, const char* name, size_t offset, size_t parameterCount);

    const char* name() override { return mName.c_str(); }
    ZUtils::Result objectContext(Value** out) override;
    // Fewer arguments than parameters fail with kFailure; extra ones are not passed.
    ZUtils::Result call(int32_t selector, uint32_t argc, Value** argv, Value* result) override;
    // The run call() makes (its result still to be given), with the object it runs on
    // in `context`: false when call() fails at once.
    bool scriptCall(uint32_t argc, Value** argv, FrameImpl::Call& out, ZUtils::Ptr<Value>& context);
    ZUtils::Result setProperty(const char*, Value*) override { return ZUtils::kFailure; }
    ZUtils::Result getProperty(const char*, Value** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }

private:
    ZUtils::Ptr<Object> mPart;
    std::string mName;
    size_t mOffset;
    size_t mParameterCount;
};

} // namespace ZScripting
