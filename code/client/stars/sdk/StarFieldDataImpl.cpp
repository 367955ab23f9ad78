#include "StarFieldDataImpl.h"

#include <vector>

#include "CodedVector.h"
#include "zio/StoredCount.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result StarFieldDataImpl::setListCount(uint32_t count)
{
    mLists.resize(count);
    return ZUtils::kSuccess;
}

void StarFieldDataImpl::addStar(uint32_t list, const char* name, float ra, float dec, float mag, float bv, float plx)
{
    if (list >= mLists.size())
        return;
    mLists[list].push_back(Record{name ? name : "", ra, dec, mag, bv, plx});
}

uint32_t StarFieldDataImpl::getStarCount(uint32_t list)
{
    return list < mLists.size() ? uint32_t(mLists[list].size()) : 0;
}

ZUtils::Result StarFieldDataImpl::getStar(uint32_t list, uint32_t index, const char** name, float* ra, float* dec,
                                          float* mag, float* bv, float* plx)
{
    if (list >= mLists.size() || index >= mLists[list].size())
        return ZUtils::kFailure;
    const Record& record = mLists[list][index];
    *name = record.name.c_str();
    *ra = record.ra;
    *dec = record.dec;
    *mag = record.mag;
    *bv = record.bv;
    *plx = record.plx;
    return ZUtils::kSuccess;
}

void StarFieldDataImpl::setMagnitudeRange(float minimum, float maximum)
{
    mMinMagnitude = minimum;
    mMaxMagnitude = maximum;
}

ZUtils::Result StarFieldDataImpl::getMagnitudeRange(float* minimum, float* maximum)
{
    *minimum = mMinMagnitude;
    *maximum = mMaxMagnitude;
    return ZUtils::kSuccess;
}

ZUtils::Result StarFieldDataImpl::codeRecord(ZIO::Codec* codec, Record& record)
{
    codec->beginGroup("hip");
    // The stored length is bounded before it sizes the buffer: a damaged catalogue
    // could otherwise announce gigabytes for one name.
    uint32_t length = uint32_t(record.name.size());
    ZUtils::Result result = ZIO::codeStoredCount(codec, "size", length);
    if (ZUtils::failed(result))
        return result;
    if (length != 0) {
        if (codec->isReading()) {
            // No larger than what the stream holds: a damaged catalogue announcing
            // 16 MiB for every name would otherwise allocate that much for each.
            std::vector<char> text = ZIO::storedTextBuffer(codec, length);
            if (ZUtils::succeeded(codec->codeString("value", uint32_t(text.size()), text.data())))
                record.name.assign(text.data());
        } else {
            codec->codeString("value", length + 1, record.name.data());
        }
    }
    codec->endGroup("hip");
    codec->codeFloat("RA", &record.ra);
    codec->codeFloat("dec", &record.dec);
    codec->codeFloat("mag", &record.mag);
    codec->codeFloat("BV", &record.bv);
    // Only the last field's result is passed on, so that reading stops at the end of
    // a stream that promises more records than it holds.
    return codec->codeFloat("plx", &record.plx);
}

ZUtils::Result StarFieldDataImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codeVector(codec, "starInfos", mLists,
               [](ZIO::Codec* c, std::vector<Record>& list) { return codeVector(c, "element", list, codeRecord); });
    codec->codeFloat("minMag", &mMinMagnitude);
    codec->codeFloat("maxMag", &mMaxMagnitude);
    return ZUtils::kSuccess;
}

} // namespace HV
