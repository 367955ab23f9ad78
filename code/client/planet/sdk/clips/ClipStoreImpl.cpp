/*
 * Keeps a clip store's name, name format and planets, and codes them to and from stored data.
 * Planets are plain pointers that setPlanet adds and forgetPlanet removes; the first one left
 * serves getPlanet, new loaders and the written link. A link that was read lands apart from them
 * in mStoredPlanet, and the methods that deal with planets, persist included, take it out first
 * and drop it as they return.
 */
#include "ClipStoreImpl.h"

#include <algorithm>
#include <vector>

#include "ClipLoaderImpl.h"
#include "ClipNameFormat.h"
#include "PlanetLog.h"
#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The codec flags of the planet link.
constexpr uint32_t kPlanetLinkFlags = 2;

} // namespace

ClipStoreImpl::ClipStoreImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

ZUtils::Result ClipStoreImpl::setNameFormat(const char* format)
{
    // A valid format has four conversions, so an empty one is refused here; after a refusal the
    // earlier format stays in place.
    if (!ClipNameFormat::isValid(format)) {
        Z_LOG_ERROR(kPlanetCategory, "Clip name format '%s' is refused", format ? format : "");
        return ZUtils::kInvalidData;
    }
    mNameFormat = format;
    return ZUtils::kSuccess;
}

ZUtils::Result ClipStoreImpl::createLoader(const ChunkKey* key, ZUtils::Ptr<ZStore::Clip>* holder,
                                           ZUtils::WorkItem** out)
{
    // Being declared first, this local is destroyed last, so a planet freed by it calls
    // forgetPlanet only when the work here is finished.
    const ZUtils::Ptr<Planet> stored = takeStoredPlanet();
    *out = nullptr;
    // The out pointer itself must not be null: it is cleared before this test, so a refused call
    // leaves null in it.
    if (!key || !holder)
        return ZUtils::kInvalidData;
    *out = ZUtils::make<ClipLoaderImpl>(holder, mNameFormat.c_str(), planet(), *key).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ClipStoreImpl::setPlanet(Planet* planet)
{
    const ZUtils::Ptr<Planet> stored = takeStoredPlanet();
    // The order decides which planet is used: after A, B, A the list is A, B, and forgetting A
    // makes B the store's planet. Null adds nothing and removes nothing.
    if (planet && std::find(mPlanets.begin(), mPlanets.end(), planet) == mPlanets.end())
        mPlanets.push_back(planet);
    return ZUtils::kSuccess;
}

ZUtils::Result ClipStoreImpl::getPlanet(Planet** out)
{
    const ZUtils::Ptr<Planet> stored = takeStoredPlanet();
    return ZUtils::handOut(planet(), out);
}

ZUtils::Result ClipStoreImpl::forgetPlanet(Planet* planet)
{
    const ZUtils::Ptr<Planet> stored = takeStoredPlanet();
    std::erase(mPlanets, planet);
    return ZUtils::kSuccess;
}

ZUtils::Result ClipStoreImpl::persistFormat(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("cnt");
    if (ZUtils::failed(result))
        return result;
    uint32_t size = static_cast<uint32_t>(mNameFormat.size());
    result = codec->codeUInt32("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // Tested before the buffer below is allocated, because the size comes from the stored
        // data.
        if (size > kMaxFormatBytes)
            return ZUtils::kInvalidData;
        std::string format;
        if (size != 0) {
            // One byte more than the text, for the terminator: a 24-byte format is read into 25
            // zeroed bytes.
            std::vector<char> text(size + 1, '\0');
            result = codec->codeString("value", size + 1, text.data());
            if (ZUtils::failed(result))
                return result;
            format = text.data();
        }
        // Empty is accepted here, unlike in setNameFormat: a store that was given no format is
        // written as size 0 without a "value".
        if (!format.empty() && !ClipNameFormat::isValid(format.c_str())) {
            Z_LOG_ERROR(kPlanetCategory, "Clip name format '%s' is refused", format.c_str());
            return ZUtils::kInvalidData;
        }
        mNameFormat = std::move(format);
    } else if (size != 0) {
        result = codec->codeString("value", size + 1, mNameFormat.data());
        if (ZUtils::failed(result))
            return result;
    }
    return codec->endGroup("cnt");
}

ZUtils::Result ClipStoreImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    // A link read before is let go, so that this read starts from an empty place.
    const ZUtils::Ptr<Planet> stored = takeStoredPlanet();
    ZUtils::Result result = codec->codeSymbol("name", &mName);
    if (ZUtils::succeeded(result))
        result = persistFormat(codec);
    if (ZUtils::succeeded(result) && version >= 4) {
        // Holds a reference to the planet while its link is coded, since the list holds none.
        ZUtils::Ptr<Planet> written(planet());
        result = ZIO::codeObjectLink(codec, "Planet", codec->isReading() ? mStoredPlanet : written, kPlanetLinkFlags);
    }
    // A null planet codes as 1 (nothing coded), which is success here.
    return ZUtils::succeeded(result) ? ZUtils::kSuccess : result;
}

} // namespace HV
