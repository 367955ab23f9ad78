/*
 * Takes named content back out of the attract data, the shot selector and the documentary manager.
 * Names are stored by the setters and resolved only in process, against whatever is loaded at that
 * moment. Each process here answers success whatever it finds, so a missing object or service
 * shows up at most in the log.
 */
#include "UnloadActions.h"

#include "ContentLog.h"
#include "content/AttractServices.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace HV {

ZUtils::Result UnloadAttractShotsActionImpl::addShot(const char* name)
{
    // Names pile up with each call and are not checked for repeats; a null name still takes an
    // entry, as an empty string.
    mShots.emplace_back(name ? name : "");
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadAttractShotsActionImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    ZUtils::Ptr<AttractData> data(kAttractDataClass);
    for (const std::string& name : mShots) {
        // Each name is handled by itself, so one that is missing does not stop the rest: with a, b
        // and c listed and b not loaded, a and c are still removed.
        ZUtils::Ptr<AttractShot> shot = ZStore::findNamedObject<AttractShot>(name.c_str());
        if (shot) {
            Z_LOG_INFO(kContentCategory, "Removing attract shot %s", name.c_str());
            if (data)
                data->removeShot(shot.get());
        } else {
            Z_LOG_INFO(kContentCategory, "Atract shot %s has not been loaded", name.c_str());
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadBenchmarkShotActionImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    Z_LOG_INFO(kContentCategory, "Removing benchmark shot.");
    ZUtils::Ptr<AttractShotSelector> selector(kAttractShotSelectorClass);
    // Clearing both pointers empties the slot; this action carries no name to compare with what is
    // there.
    if (selector)
        selector->setBenchmarkShot(nullptr, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadStartingShotActionImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    Z_LOG_INFO(kContentCategory, "Removing starting shot.");
    ZUtils::Ptr<AttractShotSelector> selector(kAttractShotSelectorClass);
    if (selector)
        selector->setStartingShot(nullptr, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadDocumentaryActionImpl::setDocumentary(const char* name)
{
    mDocumentary = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadDocumentaryActionImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    ZUtils::Ptr<Documentary> documentary = ZStore::findNamedObject<Documentary>(mDocumentary.c_str());
    // Leaves before the manager is requested, since there is nothing to hand it.
    if (!documentary) {
        Z_LOG_INFO(kContentCategory, "Documentary %s was never loaded", mDocumentary.c_str());
        return ZUtils::kSuccess;
    }
    Z_LOG_INFO(kContentCategory, "Removing documentary %s", mDocumentary.c_str());
    ZUtils::Ptr<DocumentaryManager> manager(kDocumentaryManagerClass);
    if (manager)
        manager->removeDocumentary(documentary.get());
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadShowcaseShotActionImpl::setShot(const char* name)
{
    mShot = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadShowcaseShotActionImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    Z_LOG_INFO(kContentCategory, "Removing showcase shot: %s", mShot.c_str());
    ZUtils::Ptr<AttractShot> shot = ZStore::findNamedObject<AttractShot>(mShot.c_str());
    if (!shot) {
        Z_LOG_INFO(kContentCategory, "Trying to remove a showcase shot that doesn't exist");
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<AttractShotSelector> selector(kAttractShotSelectorClass);
    // The order of the test keeps an empty selector from being dereferenced. A missing selector
    // and a refused removal share one message, and neither changes the result.
    if (!selector || ZUtils::failed(selector->removeShowcaseShot(shot.get())))
        Z_LOG_INFO(kContentCategory, "Trying to remove a showcase shot that wasn't added");
    return ZUtils::kSuccess;
}

} // namespace HV
