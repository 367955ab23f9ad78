#include "StoreOptionsImpl.h"

#include "Resolvers.h"
#include "zio/SearchPath.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Allocator.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// The medium of a name: along the application's search path, else through the URI
// manager.
ZUtils::Ptr<ZIO::MediaObject> findMedium(ZShell::Application* application, const char* name)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Ptr<ZIO::SearchPathHandler> search;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (application && ZUtils::succeeded(application->getSearchPath(search.put())) && search &&
            ZUtils::succeeded(search->open(name, media.put())) && media)
            return media;
    }
    media = nullptr;
    ZIO::CURIManager uris;
    if (uris && ZUtils::failed(uris->resolve(name, media.put())))
        media = nullptr;
    return media;
}

} // namespace

AppOptionImpl::AppOptionImpl()
{
    if (mNoResolve) {
        mNoResolve->setNames("-noresolve");
        mNoResolve->setDescription(
            "Stop the application opening databases linked to by databases supplied on the command line");
        mNoResolve->setDefault(false);
    }
    if (mOutputName) {
        mOutputName->setNames("o-output");
        mOutputName->setDescription("=filename:Output database");
    }
    if (mTruncate) {
        mTruncate->setNames("t-truncate");
        mTruncate->setDescription("Truncate output database [Deprecated, use -O]");
    }
    if (mOutName) {
        mOutName->setNames("O-out");
        mOutName->setDescription("=filename:Truncated Output database");
    }
    if (mOptions) {
        for (ZShell::Option* option :
             {static_cast<ZShell::Option*>(mNoResolve.get()), static_cast<ZShell::Option*>(mOutputName.get()),
              static_cast<ZShell::Option*>(mTruncate.get()), static_cast<ZShell::Option*>(mOutName.get())}) {
            if (option)
                mOptions->addOption(option);
        }
    }
}

ZUtils::Result AppOptionImpl::apply(ZShell::Application* application)
{
    if (mNoResolve && mNoResolve->getValue())
        mResolver = ZUtils::make<NoDbResolver>();
    if (mOutName && mOutName->isSet()) {
        ZUtils::Result result = openOutput(application, mOutName->getValue(), true);
        if (ZUtils::succeeded(result) && mOutputName && mOutputName->isSet()) {
            ZUtils::Ptr<ZUtils::Logger> out;
            if (application && ZUtils::succeeded(application->getOutput(out.put())) && out)
                out->write("Ignoring provided '-o' option, '-O' overrides it");
        }
        return result;
    }
    if (mOutputName && mOutputName->isSet())
        return openOutput(application, mOutputName->getValue(), mTruncate && mTruncate->getValue());
    return ZUtils::kSuccess;
}

ZUtils::Result AppOptionImpl::openOutput(ZShell::Application* application, const char* name, bool truncate)
{
    ZUtils::Ptr<ZIO::MediaObject> media = findMedium(application, name);
    if (!media)
        return ZUtils::kFailure;
    if (truncate)
        media->create(false);
    ZUtils::Ptr<Database> database;
    if (ZUtils::succeeded(openDatabase(media.get(), ReadWrite, mResolver.get(), database.put())) && database) {
        mOutput = database;
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZShell::Options> options;
    if (application && ZUtils::succeeded(application->getOptions(options.put())) && options) {
        ZUtils::String text;
        text.printf("Couldn't open output database '%s'\n", name);
        options->setError(text.utf8());
    }
    return ZUtils::kFailure;
}

ZUtils::Result AppOptionImpl::finish()
{
    if (mOutput) {
        mOutput->flush();
        mOutput = nullptr;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result AppOptionImpl::getOutputDatabase(Database** out)
{
    *out = mOutput.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result AppOptionImpl::getResolver(DatabaseResolver** out)
{
    // Databases named on the command line are opened before apply: the option's
    // value decides already.
    if (!mResolver && mNoResolve && mNoResolve->getValue())
        mResolver = ZUtils::make<NoDbResolver>();
    *out = mResolver.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

} // namespace ZStore
