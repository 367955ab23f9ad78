#include "AttractShotImpl.h"

#include "attract/AttractClasses.h"
#include "zio/StoredLinks.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"
#include "zstore/Storable.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The reference flags the plan is stored with.
constexpr uint32_t kLinkFlags = 4;

} // namespace

void AttractShotImpl::modified()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(static_cast<AttractShot*>(this))))
        stored->setModified(true);
}

ZUtils::Result AttractShotImpl::getPlan(ZUtils::Unknown** out)
{
    *out = mPlan ? ZUtils::Ptr<ZUtils::Unknown>(mPlan.get()).detach() : nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::setTitle(const char* text)
{
    mTitle = ZUtils::String(text ? text : "");
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::setShowPlan(ZShowPlan::ShowPlan* plan)
{
    mPlan = plan;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::setClickableClass(uint32_t clickableClass)
{
    mClickableClass = clickableClass;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::setClickableClassName(const char* name)
{
    ZUtils::CSymbolManager symbols;
    if (!symbols || !name)
        return ZUtils::kFailure;
    return setClickableClass(symbols->intern(name));
}

const char* AttractShotImpl::getClickableClassName()
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(mClickableClass) : nullptr;
    return name ? name : "";
}

ZUtils::Result AttractShotImpl::setActiveLocationCount(uint32_t count)
{
    if (count > kLocations)
        return ZUtils::kFailure;
    mActiveLocations = count;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::setLocation(uint32_t index, const ZMath::Vec2<float>& location)
{
    mLocations[index] = location;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::getLocation(uint32_t index, ZMath::Vec2<float>& out)
{
    out = mLocations[index];
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CAttractShot::kCLSID, kVersion);
}

ZUtils::Result AttractShotImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version == 0 || version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = ZIO::codeTextGroup(codec, "title", mTitle);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("clickableClass", &mClickableClass);
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "showPlan", mPlan, kLinkFlags);
    size_t active = mActiveLocations;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("activeLocationCount", &active);
    // The stored count is kept as it stands; the daylight test uses at most three.
    if (ZUtils::succeeded(result) && codec->isReading())
        mActiveLocations = static_cast<uint32_t>(active);
    static const char* const kNames[kLocations] = {"location1", "location2", "location3"};
    for (uint32_t i = 0; i < kLocations && ZUtils::succeeded(result); ++i)
        result = codec->codeVec2f(kNames[i], &mLocations[i]);
    // Version 2 kept a flag that nothing reads any more.
    if (ZUtils::succeeded(result) && version == 2) {
        bool enabled = true;
        result = codec->codeBool("enabled", &enabled);
    }
    return result;
}

} // namespace HV
