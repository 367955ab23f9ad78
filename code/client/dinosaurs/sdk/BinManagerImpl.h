// The bin manager ("HV::CBinManager"): the process-wide index of the dinosaurs by
// place. The ground plane (x from -30000 to 30000, z from -90000 to 90000) is cut
// into square bins of 1000 units; the bins hold plain pointers (no references) in
// the order the objects were added, and stay once made.
#pragma once

#include <map>
#include <vector>

#include "dinosaurs/Dinosaurs.h"
#include "zutils/Implement.h"

namespace HV {

class BinManagerImpl final : public ZUtils::Implement<BinManager> {
public:
    static constexpr float kBinSize = 1000.0f;
    static constexpr float kMinX = -30000.0f;
    static constexpr float kMinZ = -90000.0f;
    static constexpr int32_t kColumns = static_cast<int32_t>((30000.0f - kMinX) / kBinSize);

    int32_t getBin(const ZMath::Vec3<float>* position) override;
    ZUtils::Result addToBin(ZUtils::Unknown* object, int32_t bin) override;
    ZUtils::Result removeFromBin(ZUtils::Unknown* object, int32_t bin) override;
    ZUtils::Result query(const ZMath::Vec3<float>* position, float radius, ZUtils::UnknownCollector** out) override;

    // Hands every object of the bins around the position to `visit`, as query does,
    // without a collector.
    template <class Visit>
    void forEachNear(const ZMath::Vec3<float>& position, float radius, Visit&& visit) const
    {
        const int32_t firstColumn = column(position.x - radius);
        const int32_t lastColumn = column(position.x + radius);
        const int32_t firstRow = row(position.z - radius);
        const int32_t lastRow = row(position.z + radius);
        for (int32_t c = firstColumn; c <= lastColumn; ++c)
            for (int32_t r = firstRow; r <= lastRow; ++r) {
                auto found = mBins.find(r * kColumns + c);
                if (found == mBins.end())
                    continue;
                for (ZUtils::Unknown* object : found->second)
                    visit(object);
            }
    }

private:
    static int32_t column(float x) { return static_cast<int32_t>((x - kMinX) / kBinSize); }
    static int32_t row(float z) { return static_cast<int32_t>((z - kMinZ) / kBinSize); }

    std::map<int32_t, std::vector<ZUtils::Unknown*>> mBins;
};

} // namespace HV
