// A script function value: a named piece of bytecode with a parameter count, the object
// context in which it was made and a set of named properties.
#pragma once

#include <map>
#include <string>

#include "FrameImpl.h"
#include "script/CompiledCode.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class FunctionImpl final : public ZUtils::Implement<Function> {
public:
    // `context` (may be null) is copied.
    FunctionImpl(const char* name, CompiledCode* code, Value* context, uint32_t parameterCount, size_t bodyOffset);

    const char* name() override { return mName.c_str(); }
    ZUtils::Result objectContext(Value** out) override;
    // Fewer arguments than parameters fail with kFailure; extra ones are not passed.
    ZUtils::Result call(int32_t selector, uint32_t argc, Value** argv, Value* result) override;
    // The run call() makes, for a caller that runs it: false when call() fails at once.
    bool scriptCall(uint32_t argc, Value** argv, Value* result, FrameImpl::Call& out);
    ZUtils::Result setProperty(const char* name, Value* value) override;
    ZUtils::Result getProperty(const char* name, Value** out) override;

private:
    std::string mName;
    ZUtils::Ptr<CompiledCode> mCode;
    ZUtils::Ptr<Value> mContext;
    uint32_t mParameterCount;
    size_t mBodyOffset;
    std::map<std::string, ZUtils::Ptr<Value>> mProperties;
};

} // namespace ZScripting
