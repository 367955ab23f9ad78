#include "ApplicationImpl.h"

#include <ctype.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zmessage/CallbackQueue.h"
#include "zregistry/Registry.h"
#include "zshell/Option.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Log.h"
#include "zutils/ProgramArguments.h"
#include "zutils/Result.h"
#include "zutils/Version.h"
#include "zutils/WorkQueue.h"

namespace ZShell {

namespace {

// The file name of a URI or path without its folders and its last extension; a
// folder's own name when the text ends with "/".
ZUtils::String baseNameOf(const char* text)
{
    ZUtils::String path(text);
    while (path.size() > 1 && path.endsWith("/"))
        path.truncate(path.size() - 1);
    return ZUtils::String(ZIO::URI(path.utf8()).getFileName());
}

// One of the standard options: created by class id, named and described.
template <class Handle, class Interface>
void declare(ZUtils::Ptr<Interface>& held, const char* names, const char* description)
{
    Handle option;
    if (!option)
        return;
    option->setNames(names);
    option->setDescription(description);
    held = option.get();
}

// The quit event: its symbol and no arguments.
class QuitEvent final : public ZUtils::Implement<ZShellExt::Event> {
public:
    uint32_t getSymbol() override { return mSymbol; }
    uint32_t getArgumentCount() override { return 0; }
    ZUtils::Result getArgument(uint32_t, ValueGenerator** out) override
    {
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
    void setSymbol(uint32_t symbol) override { mSymbol = symbol; }
    void clearArguments() override {}
    void addUIntArgument(uint32_t) override {}
    void addIntArgument(int32_t) override {}
    void addFloatArgument(float) override {}
    void addVec2fArgument(const ZMath::Vec2<float>&) override {}

private:
    uint32_t mSymbol = kQuitEvent;
};

} // namespace

ApplicationImpl::ApplicationImpl()
{
    mOptions.create(COptions::kCLSID);
    mSearchPath.create(ZIO::SearchPathHandler::kCLSID);
    if (mSearchPath) {
        mSearchPath->addPath("root:");
        mSearchPath->addPath("root:/win32");
    }
}

ZUtils::Result ApplicationImpl::quit()
{
    if (mQuitting)
        return ZUtils::kFailure;
    mQuitting = true;
    if (mEventSource.hasHandlers(kQuitEvent)) {
        // What the handlers answer does not change the quit.
        ZUtils::Ptr<QuitEvent> event = ZUtils::make<QuitEvent>();
        if (event)
            mEventSource.dispatchEvent(static_cast<Application*>(this), event.get());
    }
    return mMode ? mMode->quit() : ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::getInput(ZIO::ReadStream** out)
{
    *out = nullptr;
    if (!mInput) {
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (uris && ZUtils::succeeded(uris->resolve("std:in", media.put())) && media)
            media->openRead(0, 0, mInput.put());
        if (!mInput)
            return ZUtils::kFailure;
    }
    *out = mInput.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::logger(uint32_t level, ZUtils::Ptr<ZUtils::Logger>& kept, ZUtils::Logger** out)
{
    *out = nullptr;
    if (!kept)
        ZUtils::CLog::theLog()->getLogger(level, kept.put());
    if (!kept)
        return ZUtils::kFailure;
    *out = kept.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::getOutput(ZUtils::Logger** out)
{
    return logger(ZUtils::kLogInfo, mOutput, out);
}

ZUtils::Result ApplicationImpl::getError(ZUtils::Logger** out)
{
    return logger(ZUtils::kLogError, mError, out);
}

ZUtils::Result ApplicationImpl::setArguments(int argc, const char* const* argv)
{
    if (argc < 1 || !mOptions)
        return ZUtils::kFailure;
    ZIO::CURIManager uris;
    if (!uris)
        return ZUtils::kFailure;
    // "root:" becomes the installation folder, two levels above the program.
    uris->findRoot(true);
    mRootFound = true;
    mName = baseNameOf(argv[0]);
    // What loading the modes and their plug-ins records in the registry (their log
    // categories) is written only once the command line is accepted: a run that only
    // answers, or whose command line is refused, writes no settings.
    if (ZUtils::asksForAnAnswer(argc, argv))
        ZRegistry::keepChangesInMemory();
    else
        ZRegistry::holdChanges();
    if (argc > 1) {
        mOptions->parseArguments(argc, argv);
        return ZUtils::kSuccess;
    }

    // No arguments: the words of "<application>.zap", else "<root folder>.zap", from
    // the installation folders ("root:", "root:/win32"), not from the current folder,
    // whose files could name registries and so load code from there.
    ZUtils::Ptr<ZIO::MediaObject> arguments = findInFolders((mName + ZUtils::String(".zap")).utf8());
    if (!arguments) {
        const char* root = uris->getRoot();
        if (root)
            arguments = findInFolders((baseNameOf(root) + ZUtils::String(".zap")).utf8());
    }
    if (arguments) {
        ZUtils::String file("@");
        file += arguments->path();
        const char* words[] = {argv[0], file.utf8()};
        mOptions->parseArguments(2, words);
    } else {
        mOptions->parseArguments(argc, argv);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::setMode(ApplicationMode* mode)
{
    if (mode == mMode.get())
        return ZUtils::kSuccess;
    if (mQuitting)
        return ZUtils::kFailure;
    if (!mInitialised) {
        ZUtils::Result result = init();
        if (ZUtils::failed(result))
            return result;
    }
    mMode = mode;
    const char* programName = mOptions->getProgramName();
    if (!*programName || ZUtils::String(programName) == "z") {
        ZUtils::String name(mName);
        if (mode)
            name.printf(" %s", mode->name());
        mOptions->setProgramName(name.utf8());
    }
    if (!mode)
        return ZUtils::kSuccess;
    // The options the mode declares next are listed under its name.
    mOptions->setGroup(mode->name());
    mOptions->setSummary(mode->description());
    mOptions->setBanner(mode->description());
    mode->attach(this);
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::init()
{
    if (mInitialised)
        return ZUtils::kSuccess;
    if (!mOptions)
        return ZUtils::kFailure;

    ZUtils::CSystemVersion version;
    const char* versionText = version ? version->text() : "";
    ZUtils::String text;
    mOptions->setSummary(text.printf("Z application framework version %s.", versionText).utf8());
    text = ZUtils::String();
    mOptions->setBanner(text.printf("Z framework application stub version %s.\n", versionText).utf8());

    ZUtils::Ptr<StringListOption> inputs;
    mOptions->getInputs(inputs.put());
    if (inputs)
        inputs->setDescription("=input:The input files to process");

    // The standard options, listed under the application's name.
    mOptions->setGroup(mName.utf8());
    declare<CBoolOption>(mHelp, "hH?-help", "Display the usage message");
    declare<CBoolOption>(mVerbose, "-verbose", "Turn on verbose messages");
    declare<CBoolOption>(mVersion, "-version", "Display the application version banner");
    declare<CStringOption>(mAction, "A-action", "=name:The startup action to perform");
    declare<CBoolOption>(mNoStartup, "-nostartup", "Stop the application running startup actions");
    declare<CStringOption>(mModeOption, "M-mode",
                           "=mode:The application mode to start in, no mode means list available modes");
    declare<CStringListOption>(mPath, "PI-path", "=uri:Add a path to the application path search list");
    if (!mHelp || !mVerbose || !mVersion || !mAction || !mNoStartup || !mModeOption || !mPath)
        return ZUtils::kFailure;
    mVerbose->setDefault(false);
    mVersion->setDefault(false);
    mAction->setDefault("");
    mNoStartup->setDefault(false);
    mModeOption->setDefault("");
    mModeOption->setRequiresValue(false);
    for (Option* option :
         {static_cast<Option*>(mHelp.get()), static_cast<Option*>(mVerbose.get()), static_cast<Option*>(mVersion.get()),
          static_cast<Option*>(mAction.get()), static_cast<Option*>(mNoStartup.get()),
          static_cast<Option*>(mModeOption.get()), static_cast<Option*>(mPath.get())})
        mOptions->addOption(option);

    // Every option provider's options join the application's.
    ZUtils::CFactoryManager manager;
    ZUtils::forEachInstalledFactory(manager.get(), ApplicationOptions::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::UUID clsid;
        ZUtils::Ptr<ApplicationOptions> provider;
        if (ZUtils::failed(factory->getCLSID(clsid)) ||
            ZUtils::failed(manager->createInstance(clsid, nullptr, ApplicationOptions::kIID, provider.putVoid())))
            return;
        ZUtils::Ptr<Options> provided;
        provider->getOptions(provided.put());
        if (!provided)
            return;
        mProviders.add(provider);
        ZUtils::Ptr<ZUtils::UnknownCollector> options;
        if (ZUtils::succeeded(provided->getOptions(options.put())))
            ZUtils::forEachOffering<Option>(options.get(), [&](Option* option) { mOptions->addOption(option); });
    });

    mInitialised = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::run()
{
    // A command line answered with the usage or the version line runs nothing.
    if ((mHelp && mHelp->isSet()) || (mVersion && mVersion->isSet()))
        return ZUtils::kSuccess;
    if (!mArgumentsProcessed) {
        ZUtils::Result result = processArguments();
        if (result != ZUtils::kSuccess)
            return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    }
    if (mMode) {
        ZUtils::Result result = mMode->run(this);
        quit();
        if (ZUtils::failed(result) && mOptions->hasError()) {
            reportUsage(false);
            return result;
        }
        for (const ZUtils::Ptr<ApplicationOptions>& provider : mProviders)
            provider->finish();
        shutdown();
        return result;
    }
    // Inputs that did their work when applied: the services they started end here,
    // as after a mode.
    for (const ZUtils::Ptr<ApplicationArgument>& argument : mArguments)
        if (argument->needsNoMode()) {
            shutdown();
            return ZUtils::kSuccess;
        }
    mOptions->setError("Nothing to do");
    reportUsage(true);
    return ZUtils::kFailure;
}

ZUtils::Result ApplicationImpl::shutdown()
{
    // The run's mode, inputs and options end here (the mode's options with them), so
    // that the application can start again in the same process with a new command line.
    mMode = nullptr;
    mArguments.purge();
    mArgumentsProcessed = false;
    mProviders.purge();
    mOptions = nullptr;
    mOptions.create(COptions::kCLSID);
    mInitialised = false;
    mQuitting = false;
    // Both services may be absent from a process: then there is nothing to finish.
    ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
    ZUtils::ErrorSuppression quietLoad(ZUtils::kFileNotFound);
    ZUtils::Ptr<ZMessage::CallbackQueue> callbacks;
    if (ZUtils::succeeded(callbacks.create(ZMessage::CCallbackQueue::kCLSID)) && callbacks)
        callbacks->dispatch();
    callbacks = nullptr;
    ZUtils::Ptr<ZUtils::WorkQueue> work;
    if (ZUtils::succeeded(work.create(ZUtils::CBackgroundWorkQueue::kCLSID)) && work) {
        // A mode may have shut the queue down already (run mode does); the second call's
        // failure is expected and not worth an error in the log.
        ZUtils::ErrorSuppression quietQueue(ZUtils::kFailure);
        work->shutdown();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::loadRegistry(const char* name, uint32_t* size, char* buffer)
{
    if (!name || !*name || !mSearchPath)
        return ZUtils::kFileNotFound;

    // A bare name is looked for in the search list's folders only: a registry in the
    // current folder would load libraries from there. Until the arguments have found
    // the installation root, "root:" still stands for the current folder, so only an
    // absolute path is taken.
    if (!mRootFound && name[0] != '/')
        return ZUtils::kFileNotFound;
    ZIO::URI uri(name);
    bool bare = ZUtils::String(uri.getScheme()) == "file" && name[0] != '/' && !ZIO::URIText::startsWithDrive(name);
    ZUtils::Ptr<ZIO::MediaObject> media = bare ? findInFolders(name) : find(name);
    if (!media || !media->exists())
        return ZUtils::kFileNotFound;

    ZUtils::Ptr<ZIO::ReadStream> stream;
    ZUtils::Result result = media->openRead(0, 0, stream.put());
    if (ZUtils::failed(result))
        return result;
    uint64_t announced = media->size();
    ZUtils::Vector<char> text;
    if (announced != 0 && announced != UINT64_MAX) {
        if (announced > kMaxRegistrySize)
            return ZUtils::kFailure;
        text.resizeFor(static_cast<uint32_t>(announced), true);
    }
    char block[4096];
    for (;;) {
        uint32_t count = 0;
        result = stream->read(block, sizeof block, &count, true);
        if (ZUtils::failed(result))
            return result;
        if (count == 0)
            break;
        if (text.count() + count > kMaxRegistrySize || !text.add(block, count))
            return ZUtils::kFailure;
    }
    stream = nullptr;

    // Libraries are looked for in the registry's folder: give the manager the
    // canonical absolute path.
    char canonical[PATH_MAX];
    const char* path = realpath(media->path(), canonical) ? canonical : media->path();
    if (size) {
        // The caller is given the registry's name, as the manager records it: the
        // file name in lower case.
        const char* slash = strrchr(path, '/');
        std::string registryName = slash ? slash + 1 : path;
        for (char& c : registryName)
            c = char(tolower(static_cast<unsigned char>(c)));
        uint32_t length = static_cast<uint32_t>(registryName.size());
        if (buffer && *size > 0) {
            uint32_t copied = length < *size ? length : *size - 1;
            memcpy(buffer, registryName.data(), copied);
            buffer[copied] = '\0';
        }
        if (length >= *size)
            *size = length + 1;
    }
    ZUtils::CFactoryManager manager;
    if (!manager)
        return ZUtils::kFailure;
    return manager->parseRegistry(path, text.data(), text.count());
}

} // namespace ZShell
