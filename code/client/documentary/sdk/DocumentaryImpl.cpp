#include "DocumentaryImpl.h"

#include "documentary/DocumentaryClasses.h"
#include "zio/StoredLinks.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"
#include "zstore/Storable.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The reference flags the plan and the script are stored with.
constexpr uint32_t kLinkFlags = 4;

} // namespace

void DocumentaryImpl::modified()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(static_cast<Documentary*>(this))))
        stored->setModified(true);
}

ZUtils::Result DocumentaryImpl::getPlan(ZUtils::Unknown** out)
{
    *out = mPlan ? ZUtils::Ptr<ZUtils::Unknown>(mPlan.get()).detach() : nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryImpl::setTitle(const char* text)
{
    mTitle = ZUtils::String(text ? text : "");
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryImpl::setClickableClass(uint32_t clickableClass)
{
    mClickableClass = clickableClass;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryImpl::setClickableClassName(const char* name)
{
    ZUtils::CSymbolManager symbols;
    if (!symbols || !name)
        return ZUtils::kFailure;
    return setClickableClass(symbols->intern(name));
}

const char* DocumentaryImpl::getClickableClassName()
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(mClickableClass) : nullptr;
    return name ? name : "";
}

ZUtils::Result DocumentaryImpl::setShowPlan(ZShowPlan::ShowPlan* plan)
{
    mPlan = plan;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryImpl::setCleanupScript(ZIO::MediaObject* script)
{
    mCleanupScript = script;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryImpl::getCleanupScript(ZIO::MediaObject** out)
{
    return ZUtils::handOut(mCleanupScript, out);
}

ZUtils::Result DocumentaryImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CDocumentary::kCLSID, kVersion);
}

ZUtils::Result DocumentaryImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = ZIO::codeTextGroup(codec, "title", mTitle);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("clickableClass", &mClickableClass);
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "showPlan", mPlan, kLinkFlags);
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "cleanupScript", mCleanupScript, kLinkFlags);
    return result;
}

} // namespace HV
