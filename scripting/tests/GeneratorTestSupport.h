// A binding entered on the running thread with a small predef module (integer and
// string operators, arrays, iterators over arrays, "write"), for compiling script
// sources and running them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RuntimeTestSupport.h"
#include "ScriptTestSupport.h"
#include "zscripting/NativeModules.h"

namespace GeneratorTest {

class ScriptBinding {
public:
    ScriptBinding();
    ~ScriptBinding();
    ScriptBinding(const ScriptBinding&) = delete;
    ScriptBinding& operator=(const ScriptBinding&) = delete;

    // Compiles `text` as a program; the messages of the compile are kept.
    ZUtils::Ptr<ZScripting::Class> compile(const std::string& text, uint32_t flags = 0);
    // An instance of `program`.
    ZUtils::Ptr<ZScripting::Value> instance(ZScripting::Class* program);
    // Calls method `name` of a new instance of `program` with integer arguments.
    ZUtils::Ptr<ZScripting::Value> call(ZScripting::Class* program, const char* name,
                                        std::vector<int32_t> arguments = {});
    // Evaluates a statement or expression against the globals.
    ZUtils::Ptr<ZScripting::Value> evaluate(const std::string& text, std::vector<ZScripting::Value*> arguments = {},
                                            std::string* typeText = nullptr);

    ZUtils::Ptr<ZScripting::Binding> binding;
    std::unique_ptr<ZScripting::ModuleBuilder> predef;
    ZUtils::Ptr<ScriptTest::RecordingListener> listener;
    ZUtils::Result lastResult = ZUtils::kSuccess;
    std::vector<std::string> messages() const;
};

// A value as "i:7", "f:3.5", "s:text", "S:<symbol id>", "null" or its "_sprintf" text.
std::string shown(ZScripting::Value* value);
// What "write" printed since the last call.
std::string written();
// An array value of integers.
ZUtils::Ptr<ZScripting::Value> intArray(std::vector<int32_t> items);

} // namespace GeneratorTest
