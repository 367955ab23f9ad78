// The application stub's second phase: applying the options, opening the inputs,
// choosing the mode; and the list of choices printed when that goes wrong.
#include "ApplicationImpl.h"

#include <limits.h>
#include <stdlib.h>

#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zregistry/Registry.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/ProductVersion.h"

namespace ZShell {

ZUtils::Ptr<ZIO::MediaObject> ApplicationImpl::find(const char* text)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (mSearchPath) {
        ZUtils::ErrorSuppression quiet(ZUtils::kFileNotFound);
        mSearchPath->open(text, media.put());
    }
    return media;
}

ZUtils::Ptr<ZIO::MediaObject> ApplicationImpl::findInFolders(const char* name)
{
    ZIO::CURIManager uris;
    for (uint32_t i = 0; uris && mSearchPath && i < mSearchPath->numPaths(); ++i) {
        // The name stays inside the folder: no "..", no absolute path, no scheme.
        ZUtils::String candidateText;
        if (ZUtils::failed(ZIO::resolveWithin(mSearchPath->getPath(i), name, candidateText)))
            return nullptr;
        ZUtils::Ptr<ZIO::MediaObject> candidate;
        if (ZUtils::succeeded(uris->resolve(candidateText.utf8(), candidate.put())) && candidate && candidate->exists())
            return candidate;
    }
    return nullptr;
}

void ApplicationImpl::recordError(const char* format, const char* text)
{
    ZUtils::String message;
    message.printf(format, text);
    mOptions->setError(message.utf8());
}

void ApplicationImpl::reportUsage(bool withChoices)
{
    ZUtils::Ptr<ZUtils::Logger> errors;
    getError(errors.put());
    mOptions->printUsage(errors.get(), false);
    if (withChoices && !mMode && errors)
        printChoices(errors.get());
}

ZUtils::Result ApplicationImpl::processArguments()
{
    if (!mInitialised) {
        ZUtils::Result result = init();
        if (ZUtils::failed(result))
            return result;
    }
    // Leniently first: the mode, which declares further options, is not known yet.
    ZUtils::Result result = mOptions->applyArguments(false);
    if (ZUtils::failed(result))
        return result;
    for (uint32_t i = 0; i < mPath->getCount(); ++i)
        mSearchPath->addPath(mPath->getEntry(i));

    // The inputs; a first word that is no file may name the mode.
    ZUtils::Ptr<StringListOption> inputs;
    mOptions->getInputs(inputs.put());
    const uint32_t count = inputs->getCount();
    uint32_t remaining = count;
    bool firstIsFile = true;
    for (uint32_t i = 0; i < count; ++i) {
        const char* text = inputs->getEntry(i);
        ZUtils::Ptr<ZIO::MediaObject> media = find(text);
        const bool found = media && media->exists();
        if (i == 0 && !found && !mMode) {
            --remaining;
            firstIsFile = false;
            continue;
        }
        if (remaining == 1 && found) {
            // A single input file: "root:" becomes the folder above the file's folder
            // (from the file's absolute path, so that the root stays where it is when
            // the current folder changes).
            char canonical[PATH_MAX];
            ZIO::URI file(realpath(media->path(), canonical) ? canonical : media->path());
            ZIO::URI parent(file, "..");
            ZIO::CURIManager uris;
            if (uris)
                uris->setRoot(parent.getPath());
        }
        if (found) {
            result = openInput(media.get());
        } else {
            recordError("Unable to find '%s'", text);
            result = ZUtils::kFileNotFound;
        }
        if (ZUtils::failed(result)) {
            reportUsage(true);
            return result;
        }
    }

    if (!firstIsFile && !mMode && !mModeOption->isSet() && count > 0) {
        collectModes();
        ApplicationMode* named = modeNamed(inputs->getEntry(0));
        if (!named) {
            recordError("Unable to find '%s', or unknown mode", inputs->getEntry(0));
            reportUsage(true);
            return ZUtils::kFailure;
        }
        setMode(named);
    }

    if (mModeOption->isSet()) {
        // No mode named: list the available ones.
        const char* wanted = mModeOption->getValue();
        if (!*wanted) {
            ZUtils::Ptr<ZUtils::Logger> errors;
            getError(errors.put());
            if (errors)
                printChoices(errors.get());
            return ZUtils::kFailure;
        }
        collectModes();
        if (ApplicationMode* named = modeNamed(wanted)) {
            setMode(named);
        } else if (!mMode) {
            recordError("Mode '%s' not found", wanted);
            reportUsage(true);
            return ZUtils::kFailure;
        }
        // The mode is named by the option, so a first word that is no file and names
        // no mode either is an input that is missing, not a choice: the mode must not
        // run without it (a script or database it was meant to open).
        if (!firstIsFile && !modeNamed(inputs->getEntry(0))) {
            recordError("Unable to find '%s'", inputs->getEntry(0));
            reportUsage(false);
            return ZUtils::kFileNotFound;
        }
    }

    if (!mMode) {
        collectModes();
        for (const ModeEntry& entry : mModes) {
            if (entry.mode->handleInput(this) == ZUtils::kSuccess) {
                setMode(entry.mode.get());
                break;
            }
        }
    }

    // Strictly now that the mode has declared its options.
    result = mOptions->applyArguments(true);
    // Help and the version line are answers: printed, they end the program (kFalse),
    // and nothing else of the command line acts.
    if (mHelp->isSet()) {
        ZUtils::Ptr<ZUtils::Logger> output;
        getOutput(output.put());
        mOptions->printUsage(output.get(), true);
        if (!mMode && output)
            printChoices(output.get());
        return ZUtils::kFalse;
    }
    if (ZUtils::failed(result)) {
        reportUsage(false);
        return result;
    }
    if (mVersion->isSet()) {
        ZUtils::Ptr<ZUtils::Logger> output;
        getOutput(output.put());
        mOptions->printUsage(output.get(), false);
        // Once a mode is set its description stands where the framework's version line
        // was: the product's version line follows, so that the number is always given.
        if (mMode && output)
            output->write((ZUtils::versionLine(mName.utf8()) + "\n").c_str());
        return ZUtils::kFalse;
    }
    // The providers act (open, empty or create output files) only once the whole
    // command line is accepted and no help was asked for.
    for (const ZUtils::Ptr<ApplicationOptions>& provider : mProviders) {
        result = provider->apply(this);
        if (ZUtils::failed(result)) {
            reportUsage(false);
            return result;
        }
    }
    mArgumentsProcessed = true;
    // The command line is accepted: the settings recorded so far are written now.
    ZRegistry::writeHeldChanges();
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationImpl::addInput(const char* text)
{
    if (!text)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZIO::MediaObject> media = find(text);
    if (!media) {
        recordError("Unable to find '%s'", text);
        return ZUtils::kFileNotFound;
    }
    return openInput(media.get());
}

ZUtils::Result ApplicationImpl::openInput(ZIO::MediaObject* media)
{
    if (!media->exists()) {
        recordError("Unable to find '%s'", media->uri());
        return ZUtils::kFileNotFound;
    }
    ZIO::CURIManager uris;
    ZUtils::Ptr<ApplicationArgument> handler;
    ZUtils::Result result =
        uris ? uris->createMediaHandler(media, ApplicationArgument::kIID, handler.putVoid()) : ZUtils::kFailure;
    if (ZUtils::succeeded(result) && !handler)
        result = ZUtils::kFailure;
    if (ZUtils::failed(result)) {
        recordError("Unable to handle '%s'", media->uri());
        return result;
    }
    if (ZUtils::failed(handler->apply(this))) {
        recordError("Unable to process '%s'", media->uri());
        return ZUtils::kFailure;
    }
    mArguments.add(handler);
    return ZUtils::kSuccess;
}

void ApplicationImpl::collectModes()
{
    if (!mModes.empty())
        return;
    ZUtils::ErrorSuppression quietMissingFile(ZUtils::kFileNotFound);
    ZUtils::ErrorSuppression quietMissingClass(ZUtils::kClassNotAvailable);
    ZUtils::CFactoryManager manager;
    ZUtils::forEachInstalledFactory(manager.get(), ApplicationMode::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ModeEntry entry;
        if (ZUtils::failed(
                manager->createInstanceFromFactory(factory, nullptr, ApplicationMode::kIID, entry.mode.putVoid())) ||
            !entry.mode)
            return;
        entry.priority = entry.mode->priority();
        // After every entry of equal or higher priority.
        uint32_t low = 0, high = mModes.count();
        while (low < high) {
            uint32_t middle = (low + high) / 2;
            if (mModes[middle].priority >= entry.priority)
                low = middle + 1;
            else
                high = middle;
        }
        mModes.insert(entry, low);
    });
}

ApplicationMode* ApplicationImpl::modeNamed(const char* name)
{
    for (const ModeEntry& entry : mModes)
        if (ZUtils::String(entry.mode->name()) == name)
            return entry.mode.get();
    return nullptr;
}

void ApplicationImpl::printChoices(ZUtils::Logger* out)
{
    ZUtils::String text("\nAvailable modes are:\n\n");
    collectModes();
    for (const ModeEntry& entry : mModes)
        text.printf("    %-10s %s\n", entry.mode->name(), entry.mode->description());
    out->write(text.utf8());
    out->write("\nSupported input file types are:\n\n");

    ZUtils::ErrorSuppression quietMissingFile(ZUtils::kFileNotFound);
    ZUtils::ErrorSuppression quietMissingClass(ZUtils::kClassNotAvailable);
    ZUtils::CFactoryManager manager;
    ZIO::CURIManager uris;
    if (!manager || !uris)
        return;

    // {MIME type, description of its handler class} from every registrar.
    ZUtils::Vector<ZUtils::String> mimeTypes, descriptions;
    ZUtils::forEachInstalledFactory(
        manager.get(), ZIO::MediaHandlerRegistrar::kIID, [&](ZUtils::ClassFactoryExt* factory) {
            ZUtils::Ptr<ZIO::MediaHandlerRegistrar> registrar;
            ZUtils::Ptr<ZUtils::UUIDCollector> classes;
            ZUtils::Ptr<ZUtils::StringCollector> types;
            if (ZUtils::failed(manager->createInstanceFromFactory(factory, nullptr, ZIO::MediaHandlerRegistrar::kIID,
                                                                  registrar.putVoid())) ||
                ZUtils::failed(registrar->getMediaHandlers(ApplicationArgument::kIID, classes.put(), types.put())))
                return;
            ZUtils::forEachPair(classes.get(), types.get(), [&](const ZUtils::UUID& clsid, const char* type) {
                ZUtils::Ptr<ZUtils::ClassFactoryExt> handlerFactory;
                manager->getFactoryExt(clsid, handlerFactory.put());
                mimeTypes.add(ZUtils::String(type));
                descriptions.add(ZUtils::String(handlerFactory ? handlerFactory->classDescription() : ""));
            });
        });
    ZUtils::Ptr<ZUtils::StringCollector> extensions, extensionTypes;
    if (ZUtils::succeeded(uris->getMediaTypes(ApplicationArgument::kIID, extensions.put(), extensionTypes.put()))) {
        ZUtils::forEachPair(extensions.get(), extensionTypes.get(), [&](const char* extension, const char* type) {
            text = ZUtils::String();
            text.printf("    .%-10s", extension);
            uint32_t at = mimeTypes.indexOf(ZUtils::String(type));
            if (at != ZUtils::VectorBase::kNoIndex)
                text += descriptions[at];
            text += "\n";
            out->write(text.utf8());
        });
    }

    out->write("\nSupported URI schemes are:\n\n");
    ZUtils::Ptr<ZUtils::UnknownCollector> handlers;
    if (ZUtils::failed(uris->getHandlers(handlers.put())) || !handlers)
        return;
    ZUtils::forEachOffering<ZIO::URIHandler>(handlers.get(), [&](ZIO::URIHandler* handler) {
        const char* scheme = handler->scheme();
        if (!scheme || !*scheme)
            return;
        const char* alias = uris->getAlias(scheme);
        const char* description = handler->description();
        bool hasAlias = alias && *alias;
        bool hasDescription = description && *description;
        text = ZUtils::String();
        text.printf("    %-11s", scheme);
        if (hasDescription && hasAlias)
            text.printf("%s: %s", description, alias);
        else if (hasDescription)
            text += description;
        else if (hasAlias)
            text.printf("An alias for a URI: %s", alias);
        text += "\n";
        out->write(text.utf8());
    });
}

} // namespace ZShell
