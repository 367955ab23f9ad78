/*
 * Turns the options of the console into variables, command lines, scripts or a session on standard
 * input, all carried out by one script runner. attach has to come before run, because it creates
 * the option objects that are read later; while they are missing, they count as not set. run lends
 * the runner a context for the length of the call, and runConsole fills it with the connected
 * databases before the first command. The two methods at the end lead from the file ending to the
 * loader whose queue runConsole empties.
 */
#include "ApplicationModeEdit.h"

#include "ConnectedDatabases.h"
#include "EditScriptLoader.h"
#include "StoreToolsLog.h"
#include "zio/MediaLists.h"
#include "zio/Streams.h"
#include "zshell/Options.h"
#include "zshell/Validator.h"
#include "zstore/Database.h"
#include "zstoretools/StoreTools.h"
#include "zutils/Collectors.h"
#include "zutils/Log.h"

namespace ZStore {

ZUtils::Result ApplicationModeEdit::handleInput(ZShell::Application*)
{
    return ZUtils::kFailure;
}

ZUtils::Result ApplicationModeEdit::attach(ZShell::Application* application)
{
    ZUtils::Ptr<ZShell::Options> options;
    if (!application || ZUtils::failed(application->getOptions(options.put())) || !options)
        return ZUtils::kFailure;
    ZShell::CStringListOption command;
    ZShell::CStringListOption setvar;
    ZShell::CMultipleOfTwoValidator pairs;
    if (!command || !setvar || !pairs)
        return ZUtils::kFailure;
    ZShell::declareOption(options.get(), command.get(), "c-command", "=command:edit commands");
    // Splits the value into one entry per command, so "a;b" is run as two lines.
    command->setSeparators(";");
    mCommandOption = std::move(command);
    ZShell::declareOption(options.get(), setvar.get(), "-setvar",
                          "=name,value,n1,v1:Set variables. Use ${name} in a zes script.");
    // Both characters separate entries, so "a,1;b,2" and "a,1,b,2" define the same two variables.
    setvar->setSeparators(",;");
    mSetvarOption = std::move(setvar);
    options->addValidator(pairs.get());
    // Uses the member, since the local pointer was moved into it above.
    pairs->addOption(mSetvarOption.get());
    // A host without the option "nostartup" is accepted: the default is then left alone and
    // attaching still succeeds.
    ZUtils::Ptr<ZShell::Option> found;
    ZUtils::Ptr<ZShell::BoolOption> noStartup;
    if (ZUtils::succeeded(options->findOption("nostartup", found.put())) && found &&
        ZUtils::succeeded(noStartup.query(found.get())))
        noStartup->setDefault(true);
    return ZUtils::kSuccess;
}

void ApplicationModeEdit::defineVariables()
{
    // Clearing comes before the check of the option, so variables from an earlier run never
    // remain, even when none are set now.
    mRunner.clearVariables();
    if (!mSetvarOption || !mSetvarOption->isSet())
        return;
    uint32_t count = mSetvarOption->getCount();
    // Takes names and values in pairs and ignores a last name without a value: "a,1,b" defines
    // only a. Writing the test as i + 1 < count also avoids an unsigned wrap when the count is 0.
    for (uint32_t i = 0; i + 1 < count; i += 2) {
        const char* name = mSetvarOption->getEntry(i);
        // The first definition wins: "x,1,x,2" leaves x at 1 and logs an error, and the run goes
        // on.
        if (!mRunner.setVariable(name, mSetvarOption->getEntry(i + 1)))
            Z_LOG_ERROR(kEditCategoryName, "There is already a variable called '%s', using its original value", name);
    }
}

ZUtils::Result ApplicationModeEdit::run(ZShell::Application* application)
{
    ZUtils::CLog log;
    if (log)
        log->setDefaultLogger(nullptr);
    // Held only while the mode runs: the context holds the application, which holds
    // the mode.
    CEditContext context;
    if (!context)
        return ZUtils::kFailure;
    mRunner.setContext(context.get());
    // The result is kept until the runner has let go of the context, so a failed run passes
    // through the reset as well.
    ZUtils::Result result = runConsole(application, context.get());
    mRunner.setContext(nullptr);
    return result;
}

ZUtils::Result ApplicationModeEdit::runConsole(ZShell::Application* application, EditContext* context)
{
    ZUtils::Ptr<ZShell::Options> options;
    ZUtils::Ptr<ZShell::Option> found;
    ZUtils::Ptr<ZShell::BoolOption> verbose;
    if (application && ZUtils::succeeded(application->getOptions(options.put())) && options &&
        ZUtils::succeeded(options->findOption("verbose", found.put())) && found &&
        ZUtils::succeeded(verbose.query(found.get())) && verbose->getValue())
        context->setVerbose(true);

    // The databases must be known to the context before any line runs, and the variables must be
    // defined too, since the first command may already use both.
    for (const ZUtils::Ptr<Database>& database : connectedDatabases())
        context->addInputDatabase(database.get());

    defineVariables();
    bool hasCommands = mCommandOption && mCommandOption->isSet();
    if (hasCommands) {
        for (uint32_t i = 0; i < mCommandOption->getCount(); ++i) {
            ZUtils::Result result = mRunner.executeLine(mCommandOption->getEntry(i));
            // A failure or a request to quit ends the mode here, so neither the scripts nor
            // standard input are reached. After a quit the result is that of the command itself.
            if (ZUtils::failed(result) || context->isQuitting())
                return result;
        }
    }
    bool ranScript = false;
    // Takes scripts until the queue gives null. The first one that cannot be opened or fails ends
    // the mode with its result, and the later ones are not taken.
    while (ZUtils::Ptr<EditScriptLoader> loader = EditScriptLoader::takeQueued()) {
        ranScript = true;
        ZUtils::Ptr<ZIO::ReadStream> script;
        ZUtils::Result result = loader->openScript(script.put());
        if (ZUtils::succeeded(result))
            result = mRunner.readCommands(script.get(), false);
        if (ZUtils::failed(result))
            return result;
    }
    if (ranScript || hasCommands)
        return ZUtils::kSuccess;
    // Reached only when there was neither a command nor a script. This session is verbose whatever
    // the option says, and its result is dropped, so a mistake typed at the console does not make
    // the mode fail.
    context->setVerbose(true);
    ZUtils::Ptr<ZIO::ReadStream> input;
    if (ZUtils::succeeded(context->getInput(input.put())) && input)
        mRunner.readCommands(input.get(), true);
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationModeEdit::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                     ZUtils::StringCollector** mimeTypes)
{
    return ZIO::listFileType("zes", kEditScriptMimeType, extensions, mimeTypes);
}

ZUtils::Result ApplicationModeEdit::getMediaHandlers(const ZUtils::UUID& handlerInterface,
                                                     ZUtils::UUIDCollector** classIds,
                                                     ZUtils::StringCollector** mimeTypes)
{
    // Only command-line arguments are answered for; with another interface the two collectors are
    // left untouched.
    if (handlerInterface != ZShell::ApplicationArgument::kIID)
        return ZUtils::kFailure;
    return ZIO::listMediaHandler(kEditScriptLoaderClass, kEditScriptMimeType, classIds, mimeTypes);
}

} // namespace ZStore
