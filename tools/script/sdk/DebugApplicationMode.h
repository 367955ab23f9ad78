// The application mode "debug": a line-oriented debugger for scripts in a terminal.
// It listens to every script of the process; a script stops at every line it reaches
// (or, after "continue", at its breakpoints), prints the line and prompts for
// commands. The same prompt loads a script and runs its main, evaluates expressions,
// and shows threads, call stacks and variables.
#pragma once

#include <stdint.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "zio/Streams.h"
#include "zscripting/Interpreter.h"
#include "zscripting/Runtime.h"
#include "zshell/Application.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ZScripting {

inline constexpr ZUtils::UUID kDebugApplicationModeClass =
    ZUtils::UUID::literal("{87954970-32A4-11DB-BC7F-00FF5209ED8B}");

class DebugApplicationMode final : public ZUtils::Implement<ZShell::ApplicationMode, Listener, CompileListener> {
public:
    ~DebugApplicationMode() override;

    const char* name() override { return "debug"; }
    const char* description() override { return "The z script debug mode."; }
    float priority() override { return -10000.0f; }
    ZUtils::Result handleInput(ZShell::Application*) override { return ZUtils::kFailure; }
    ZUtils::Result attach(ZShell::Application* application) override;
    ZUtils::Result run(ZShell::Application* application) override;
    ZUtils::Result quit() override { return ZUtils::kSuccess; }

    void scriptMessage(const char* message, const char* sourceName, int32_t line) override;
    void scriptStatus(Thread* thread, int32_t event) override;
    void report(const char* message, const char* sourceName, int32_t line) override
    {
        scriptMessage(message, sourceName, line);
    }

    // The name shown for a thread: longer than 20 characters, ".." and its last 18.
    static std::string threadText(Thread* thread);

private:
    using Words = std::vector<std::string>;
    // Whether the command lets the stopped script go on.
    using Command = bool (DebugApplicationMode::*)(const Words&);
    struct CommandRow {
        const char* name;
        const char* help;
        size_t arguments;
        Command run;
    };
    static const CommandRow kCommands[];

    void promptLoop();
    void write(const std::string& text);
    void writeError(const std::string& text);
    ZUtils::Ptr<Thread> currentThread();
    std::string valueText(Value* value);
    std::string frameText(Frame* frame);
    const std::vector<std::string>* sourceLines(const std::string& sourceName);
    std::string sourceNameOf(Frame* frame);

    bool help(const Words&);
    bool step(const Words&);
    bool stack(const Words&);
    bool print(const Words& words);
    bool callstack(const Words&);
    bool threads(const Words&);
    bool load(const Words& words);
    bool setBreakpoint(const Words& words);
    bool continueRun(const Words&);
    bool quitProcess(const Words&);

    ZShell::Console* mConsole = nullptr;
    ZUtils::Ptr<Interpreter> mInterpreter;
    std::map<std::string, std::vector<std::string>> mSourceLines;
    std::set<int32_t> mBreakpoints;
    bool mContinuing = false;
    bool mBusy = false;
};

} // namespace ZScripting
