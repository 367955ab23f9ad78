/*
 * Keeps the documentary's clean-up script and adds it to the stored form. The title, clickable
 * class and plan are coded by the base class, and the script follows them as a link to another
 * object.
 */
#include "DocumentaryImpl.h"

#include "documentary/DocumentaryClasses.h"
#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

ZUtils::Result DocumentaryImpl::setCleanupScript(ZIO::MediaObject* script)
{
    mCleanupScript = script;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CDocumentary::kCLSID, kVersion);
}

ZUtils::Result DocumentaryImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Checked before the codec is touched, so a refused version reads or writes no field.
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = codePlanFields(codec);
    // A failure in the plan fields is returned as it is, and the script is then not coded.
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "cleanupScript", mCleanupScript, kLinkFlags);
    return result;
}

} // namespace HV
