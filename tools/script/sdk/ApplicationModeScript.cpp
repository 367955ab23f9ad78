/*
 * Running the mode makes a script console on the application and returns that console's result, so
 * control stays there until the console finishes.
 */
#include "ApplicationModeScript.h"

#include "ScriptConsole.h"
#include "zshell/Options.h"

namespace ZScripting {

ZUtils::Result ApplicationModeScript::attach(ZShell::Application* application)
{
    ZUtils::Ptr<ZShell::Options> options;
    application->getOptions(options.put());
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationModeScript::run(ZShell::Application* application)
{
    auto console = ZUtils::make<ScriptConsole>(application);
    return console->run("ZS");
}

} // namespace ZScripting
