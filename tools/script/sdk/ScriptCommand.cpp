/*
 * Declares the options of the script command and carries them out on a ScriptConsole made for the
 * one call. Without script names control goes to the interactive loop. Otherwise the scripts are
 * opened through the search path and run in the order given, sharing one interpreter and one
 * result value, and the first failure ends the list.
 */
#include "ScriptCommand.h"

#include <string>
#include <vector>

#include "ScriptConsole.h"
#include "zio/SearchPath.h"
#include "zshell/Options.h"

namespace ZScripting {

ScriptCommand::ScriptCommand()
{
    init("script", "run", "Run a zscript.", "=scripts:The scripts to run, if no script is given, run a script console.",
         "In normal execution, each script is independently compiled and then executed,\n"
         "first by looking for a 'main' function in it, otherwise running it directly.\n\n"
         "In appending mode, each script is compiled and directly executed, retaining \n"
         "the compilation state along the way.\n\n"
         "When calling a 'main' function, args are passed to it in its argv array.\n\n"
         "When directly executing a script, args are used to substitute values of \n$1, $2, ... etc\n");
    mAppending = addBoolOption("x", "Appending compilation", false);
    // If the option object or the option table is missing, mArguments stays null and run() passes
    // zero script arguments.
    ZShell::CStringListOption arguments;
    if (arguments && options()) {
        arguments->setSeparators(",");
        ZShell::declareOption(options(), arguments.get(), "a-args", "=arg1:Script args");
        mArguments = arguments;
    }
}

ZUtils::Result ScriptCommand::run(ZStore::EditContext* context)
{
    auto console = ZUtils::make<ScriptConsole>(context);
    std::vector<std::string> texts;
    if (mArguments && mArguments->isSet())
        for (uint32_t i = 0; i < mArguments->getCount(); ++i)
            texts.emplace_back(mArguments->getEntry(i));
    std::vector<const char*> argv;
    // argv borrows the character buffers of texts, so it is filled only once texts has stopped
    // growing: a reallocation could move short strings and leave the pointers dangling.
    for (const std::string& text : texts)
        argv.push_back(text.c_str());
    ZUtils::Ptr<ZShell::StringListOption> scripts = arguments();
    if (!scripts || scripts->getCount() == 0)
        return console->run("ZS");

    ZUtils::Ptr<Value> result = newScriptValue();
    if (!result)
        return ZUtils::kFailure;
    // Integer 0 counts as false below, so a main that stores nothing here passes as success.
    result->setInt(0);
    const bool mainMode = !(mAppending && mAppending->getValue());
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
    context->getSearchPath(searchPath.put());
    ZUtils::Result code = ZUtils::kSuccess;
    for (uint32_t i = 0; i < scripts->getCount(); ++i) {
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (searchPath)
            searchPath->open(scripts->getEntry(i), media.put());
        // A name the search path cannot find has nothing to compile.
        if (!media)
            return ZUtils::kFailure;
        code = console->runFile(media.get(), result.get(), mainMode, static_cast<uint32_t>(argv.size()), argv.data());
        if (ZUtils::failed(code))
            return code;
        // The value of main acts as an exit status: 0 goes on to the next script, 3 stops the list
        // with a failure. With -x the value is not looked at.
        if (mainMode && !isFalseValue(result.get()))
            return ZUtils::kFailure;
    }
    return code;
}

} // namespace ZScripting
