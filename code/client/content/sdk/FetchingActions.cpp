/*
 * Load actions that hand their file names to an updater, open the fetched files as databases, and
 * then find objects by name to add to the attract data or the documentary manager. The template
 * runs the shared steps: start() fills the updater, and fetched() calls openFiles() and then the
 * addContent() of the action. Files have to be added before start(), because a later one would be
 * opened without having been given to the updater. Adding, undoing and unloading all work from the
 * same stored names.
 */
#include "FetchingActions.h"

#include "ContentLog.h"
#include "content/AttractServices.h"
#include "content/Content.h"
#include "misc/AppServices.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace HV {

template <class Interface>
ZUtils::Result FetchingAction<Interface>::addFile(const char* name)
{
    // Duplicates are kept, so a file named twice is also opened twice by openFiles().
    mFiles.emplace_back(name ? name : "");
    return ZUtils::kSuccess;
}

// Being processed during the wait is an error with the action's own code, not a reason to poll
// again.
template <class Interface>
ZUtils::Result FetchingAction<Interface>::waiting()
{
    return this->failWith(mCodes.processedWhileWaiting);
}

template <class Interface>
ZUtils::Result FetchingAction<Interface>::fetched()
{
    if (this->mCancelled)
        return ZUtils::kWorkNotFinished;
    // What openFiles() returns, a cancel or a failed look-up, is passed on and leaves mStage
    // alone; only a failure of addContent() goes through failWith().
    const ZUtils::Result opened = openFiles();
    if (opened != ZUtils::kSuccess)
        return opened;
    const ZUtils::Result added = addContent();
    if (ZUtils::failed(added))
        return this->failWith(added);
    this->mStage = this->kDone;
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result FetchingAction<Interface>::start()
{
    ZUtils::Ptr<FileUpdater> updater;
    if (ZUtils::failed(updater.create(CFileUpdater::kCLSID)))
        return this->failWith(kContentLocalLookUp);
    for (const std::string& file : mFiles) {
        logFile(file);
        updater->addFile(file.c_str());
    }
    return this->fetchFiles(updater.get());
}

template <class Interface>
ZUtils::Result FetchingAction<Interface>::openFiles()
{
    ZIO::CURIManager uris;
    for (const std::string& file : mFiles) {
        const std::string uri = std::string(kContentFolder) + file;
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (!uris || ZUtils::failed(uris->resolve(uri.c_str(), media.put())) || !media) {
            Z_LOG_ERROR(kContentCategory, "Failed to look up %s", uri.c_str());
            return mCodes.lookUpFailed;
        }
        ZUtils::Ptr<ZStore::DatabaseResolver> resolver;
        resolver.create(kDatabaseResolverClass);
        // The database stays open for the rest of the run: its reference is left to it.
        ZStore::CDatabase database(media.get(), 2, resolver.get());
        database.detach();
        // Checked after each file, so a cancel stops before the next one is opened; databases
        // already opened stay open.
        if (this->mCancelled)
            return ZUtils::kWorkNotFinished;
    }
    return ZUtils::kSuccess;
}

// The template's bodies are visible only in this file, so another interface used from elsewhere
// needs its own line here to link.
template class FetchingAction<GetAttractShotsAction>;
template class FetchingAction<GetDocumentaryAction>;

GetAttractShotsActionImpl::GetAttractShotsActionImpl()
    : FetchingAction({ZUtils::resultCode(0x80041609), ZUtils::resultCode(0x8004160a), ZUtils::resultCode(0x8004160c),
                      ZUtils::resultCode(0x8004160d)})
{}

ZUtils::Result GetAttractShotsActionImpl::addShot(const char* name)
{
    mShots.emplace_back(name ? name : "");
    return ZUtils::kSuccess;
}

void GetAttractShotsActionImpl::logCancel()
{
    Z_LOG_INFO(kContentCategory, "Get attract shots action canceled");
}

// Shots are added one by one: if the third name is not found, the failure is returned with the
// first two already added, and undo() is what takes them out.
ZUtils::Result GetAttractShotsActionImpl::addContent()
{
    ZUtils::Ptr<AttractData> data(kAttractDataClass);
    for (const std::string& name : mShots) {
        ZUtils::Ptr<AttractShot> shot = ZStore::findNamedObject<AttractShot>(name.c_str());
        if (!shot) {
            Z_LOG_ERROR(kContentCategory, "Could not find attract shot %s", name.c_str());
            return ZUtils::resultCode(0x8004160b);
        }
        Z_LOG_INFO(kContentCategory, "Adding attract shot %s", name.c_str());
        if (data)
            data->addShot(shot.get());
    }
    return ZUtils::kSuccess;
}

// Goes through all of mShots, so after a partial addContent() it also calls removeShot() for shots
// that were found but never added.
void GetAttractShotsActionImpl::undo()
{
    ZUtils::Ptr<AttractData> data(kAttractDataClass);
    for (const std::string& name : mShots) {
        ZUtils::Ptr<AttractShot> shot = ZStore::findNamedObject<AttractShot>(name.c_str());
        if (shot && data)
            data->removeShot(shot.get());
    }
}

// Writes out only on success, and detach() then passes the reference to the caller.
ZUtils::Result GetAttractShotsActionImpl::createUnloadAction(UnloadAction** out)
{
    ZUtils::Ptr<UnloadAttractShotsAction> unload;
    if (ZUtils::failed(unload.create(kUnloadAttractShotsActionClass)))
        return ZUtils::kFailure;
    for (const std::string& name : mShots)
        unload->addShot(name.c_str());
    *out = unload.detach();
    return ZUtils::kSuccess;
}

// The codes go by their position in FetchingCodes, not by number: 0x8004161b is updaterCancelled
// and 0x8004161a is unknownStage.
GetDocumentaryActionImpl::GetDocumentaryActionImpl()
    : FetchingAction({ZUtils::resultCode(0x80041617), ZUtils::resultCode(0x80041619), ZUtils::resultCode(0x8004161b),
                      ZUtils::resultCode(0x8004161a)})
{}

ZUtils::Result GetDocumentaryActionImpl::setDocumentary(const char* name)
{
    mDocumentary = name ? name : "";
    return ZUtils::kSuccess;
}

void GetDocumentaryActionImpl::logFile(const std::string& file)
{
    Z_LOG_INFO(kContentCategory, "Getting file %s for documentary %s", file.c_str(), mDocumentary.c_str());
}

void GetDocumentaryActionImpl::logCancel()
{
    Z_LOG_INFO(kContentCategory, "Get documentary action canceled");
}

ZUtils::Result GetDocumentaryActionImpl::addContent()
{
    ZUtils::Ptr<Documentary> documentary = ZStore::findNamedObject<Documentary>(mDocumentary.c_str());
    if (!documentary) {
        Z_LOG_ERROR(kContentCategory, "Could not find documentary %s", mDocumentary.c_str());
        return ZUtils::resultCode(0x80041618);
    }
    Z_LOG_INFO(kContentCategory, "Adding documentary %s", mDocumentary.c_str());
    ZUtils::Ptr<DocumentaryManager> manager(kDocumentaryManagerClass);
    if (manager)
        manager->addDocumentary(documentary.get());
    return ZUtils::kSuccess;
}

// No pointer is kept from addContent(): the documentary is looked up again by name, and nothing
// happens if it is gone.
void GetDocumentaryActionImpl::undo()
{
    ZUtils::Ptr<Documentary> documentary = ZStore::findNamedObject<Documentary>(mDocumentary.c_str());
    ZUtils::Ptr<DocumentaryManager> manager(kDocumentaryManagerClass);
    if (documentary && manager)
        manager->removeDocumentary(documentary.get());
}

ZUtils::Result GetDocumentaryActionImpl::createUnloadAction(UnloadAction** out)
{
    ZUtils::Ptr<UnloadDocumentaryAction> unload;
    if (ZUtils::failed(unload.create(kUnloadDocumentaryActionClass)))
        return ZUtils::kFailure;
    unload->setDocumentary(mDocumentary.c_str());
    *out = unload.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
