// A detail material: its type id, type coverage, up to four bands and its constraints,
// with a change count that the detail settings compare to see that they must rebuild.
// Stored as "typeId", "typeCoverage" and the groups "bands" and "constraints".
#pragma once

#include <array>
#include <vector>

#include "planet/DetailMaterials.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class PlanetDetailMaterialImpl : public ZUtils::ImplementAggregatable<PlanetDetailMaterial, ZIO::Persistent> {
public:
    explicit PlanetDetailMaterialImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result setTypeId(int32_t typeId) override;
    int32_t getTypeId() override { return mTypeId; }
    ZUtils::Result setTypeCoverage(float coverage) override;
    float getTypeCoverage() override { return mTypeCoverage; }
    ZUtils::Result addBand(const float rangeAndFalloff[3], const ZMath::Vec4f& coverageColor, ZRender::Texture* texture,
                           const float textureExtent[3]) override;
    ZUtils::Result removeBand(uint32_t index) override;
    uint32_t getBandCount() override { return uint32_t(mBands.size()); }
    ZUtils::Result getBand(uint32_t index, float rangeAndFalloff[3], ZMath::Vec4f* coverageColor,
                           ZRender::Texture** texture, float textureExtent[3]) override;
    ZUtils::Result addConstraint(int32_t kind, const float values[3]) override;
    ZUtils::Result removeConstraint(uint32_t index) override;
    uint32_t getConstraintCount() override { return uint32_t(mConstraints.size()); }
    ZUtils::Result getConstraint(uint32_t index, int32_t* kind, float values[3]) override;
    int32_t getChangeCount() override { return mChangeCount; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetDetailMaterialClass, 1);
    }
    // Every stored version is read with the one layout, in the stored order.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Band {
        std::array<float, 3> rangeAndFalloff{};
        ZMath::Vec4f coverageColor{0.0f, 0.0f, 0.0f, 0.0f};
        ZUtils::Ptr<ZRender::Texture> texture;
        std::array<float, 3> textureExtent{};

        bool operator==(const Band& other) const;
        ZUtils::Result persist(ZIO::Codec* codec);
    };
    struct Constraint {
        int32_t kind = 0;
        std::array<float, 3> values{};

        ZUtils::Result persist(ZIO::Codec* codec);
    };

    void countChange();

    int32_t mTypeId = -1;
    float mTypeCoverage = 1.0f;
    std::vector<Band> mBands;
    std::vector<Constraint> mConstraints;
    int32_t mChangeCount = 0;
};

} // namespace HV
