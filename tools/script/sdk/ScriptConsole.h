// ZScripting::ScriptConsole: talks to the scripting runtime for a text console. It
// runs the interactive read-compile-run loop (lines are collected until they form a
// complete piece of source, which is compiled, run and its value printed), and runs
// script files: through their main function, or their statements directly with $1,
// $2 ... bound to the arguments. Compile and run errors of everything it starts are
// printed to the console's error output.
#pragma once

#include <stdint.h>

#include <string>

#include "zio/Media.h"
#include "zscripting/Interpreter.h"
#include "zscripting/Runtime.h"
#include "zshell/Application.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class ScriptConsole final : public ZUtils::Implement<Listener, CompileListener> {
public:
    explicit ScriptConsole(ZShell::Console* console);
    // Shuts the interpreter down (its threads and listeners).
    ~ScriptConsole() override;

    void scriptMessage(const char* message, const char* sourceName, int32_t line) override;
    void scriptStatus(Thread*, int32_t) override {}
    void report(const char* message, const char* sourceName, int32_t line) override
    {
        scriptMessage(message, sourceName, line);
    }

    // The interactive loop with its prompt text; the code of the last read.
    ZUtils::Result run(const char* prompt);
    // Adds a line to the pending source and compiles and runs it when complete.
    ZUtils::Result evaluateLine(const char* line, Value* result);
    // Compiles a script file; in main mode a script of declarations runs its main,
    // any other runs directly.
    ZUtils::Result runFile(ZIO::MediaObject* media, Value* result, bool mainMode, uint32_t argc,
                           const char* const* argv);
    ZUtils::Result runMain(Class* program, uint32_t argc, const char* const* argv, Value* result);
    ZUtils::Result runDirect(SyntaxTree* tree, uint32_t argc, const char* const* argv, Value* result);

private:
    void writeOutput(const std::string& text);
    void writeError(const std::string& text);
    void printResult(Value* value);

    ZUtils::Ptr<ZShell::Console> mConsole;
    ZUtils::Ptr<Interpreter> mInterpreter;
    std::string mPending;
    bool mQuiet = false;
    bool mHoldMessages = false;
    std::string mHeldMessages;
};

// A fresh script value (null when the runtime cannot make one).
ZUtils::Ptr<Value> newScriptValue();
// Whether a script's result counts as success: null or the integer 0.
bool isFalseValue(Value* value);

// Writes the text to the console's output, or to its error output; nothing without a
// console or that output.
void writeToConsole(ZShell::Console* console, const std::string& text, bool error = false);

} // namespace ZScripting
