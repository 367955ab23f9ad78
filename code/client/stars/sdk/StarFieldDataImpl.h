// The star catalogue ("HV::CStarFieldData"): named lists of stars.
#pragma once

#include <string>
#include <vector>

#include "stars/StarField.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

// Keeps the records in memory as one vector for each list, addressed by list and index. persist
// codes them through codeRecord, followed by the magnitude range, which is only kept here and
// filters no star.
class StarFieldDataImpl final : public ZUtils::ImplementAggregatable<StarFieldData, ZIO::Persistent> {
public:
    explicit StarFieldDataImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Growing adds empty lists; shrinking drops the last ones with their stars.
    ZUtils::Result setListCount(uint32_t count) override;
    uint32_t getListCount() override { return uint32_t(mLists.size()); }
    // A list number past the count is ignored, so setListCount has to come first. A null name is
    // kept as an empty one.
    void addStar(uint32_t list, const char* name, float ra, float dec, float mag, float bv, float plx) override;
    uint32_t getStarCount(uint32_t list) override;
    // The name points into the record's own string and holds only until the lists change or the
    // catalogue goes. On failure no output is written.
    ZUtils::Result getStar(uint32_t list, uint32_t index, const char** name, float* ra, float* dec, float* mag,
                           float* bv, float* plx) override;
    void setMagnitudeRange(float minimum, float maximum) override;
    ZUtils::Result getMagnitudeRange(float* minimum, float* maximum) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CStarFieldData::kCLSID, 1);
    }
    // Always 0: the catalogue keeps what it could read.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Record {
        std::string name;
        float ra = 0.0f;
        float dec = 0.0f;
        float mag = 0.0f;
        float bv = 0.0f;
        float plx = 0.0f;
    };

    static ZUtils::Result codeRecord(ZIO::Codec* codec, Record& record);

    std::vector<std::vector<Record>> mLists;
    float mMinMagnitude = 0.0f;
    float mMaxMagnitude = 0.0f;
};

} // namespace HV
