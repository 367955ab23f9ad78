// Runs the shell host's application in this process, as the program "zshellhost"
// would with the arguments, and reads back why its options were refused; a test of a
// process that has run the shell already runs again alone in a new process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zshell/Application.h"
#include "zshell/Options.h"
#include "ztest/TestSupport.h"

namespace ZSceneTest {

// A run of the shell ends as the program's run would: it shuts the process-wide work
// queue down, and its databases and its window's input stay with the process-wide
// managers. A process runs the shell once: whether this one has begun a run.
inline bool& shellHostRanHere()
{
    static bool ran = false;
    return ran;
}

// Once this process has run the shell, runs the current test again alone in a new
// process and answers true (ZTest::ranApartIf).
inline bool ranApartAfterAShellRun()
{
    return ZTest::ranApartIf(shellHostRanHere());
}

// Initialises the application with the arguments (after the program's name), has it
// process them and runs it, calling `beforeRun` (when given) just before the run; the
// first failure is the result.
inline ZUtils::Result runShellHost(ZShell::Application* application, std::vector<std::string> arguments,
                                   const std::function<void()>& beforeRun = {})
{
    shellHostRanHere() = true;
    arguments.insert(arguments.begin(), "zshellhost");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    application->setArguments(int(argv.size()), argv.data());
    ZUtils::Result result = application->init();
    if (ZUtils::succeeded(result))
        result = application->processArguments();
    if (ZUtils::succeeded(result) && beforeRun)
        beforeRun();
    if (ZUtils::succeeded(result))
        result = application->run();
    return result;
}

// The error the application's options recorded, or "" when there is none.
inline std::string optionsErrorOf(ZShell::Application* application)
{
    ZUtils::Ptr<ZShell::Options> options;
    application->getOptions(options.put());
    return options && options->getError() ? options->getError() : "";
}

} // namespace ZSceneTest
