// The planet's first extrapolated map: per list, per group, per level, the recorded
// (x, y) pairs in recording order. A stored object of the scene databases.
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

#include "planet/PlanetFirstExtrapolatedMap.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

class PlanetFirstExtrapolatedMapImpl final : public ZUtils::Implement<PlanetFirstExtrapolatedMap, ZIO::Persistent> {
public:
    using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
    using Levels = std::vector<Pairs>;
    using List = std::vector<Levels>;

    static constexpr uint32_t kVersion = 1;
    // Chunk indices are 32-bit, so no chunk lies deeper.
    static constexpr uint32_t kLevelLimit = 32;

    ZUtils::Result setGroupCount(uint32_t count) override;
    ZUtils::Result record(uint32_t list, const ChunkKey& key) override;
    ZUtils::Result find(uint32_t list, const ChunkKey& key) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetFirstExtrapolatedMapClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    uint32_t groupCount() const { return mGroupCount; }
    const List& list(uint32_t index) const { return mLists[index]; }

private:
    void markModified();

    List mLists[kListCount];
    uint32_t mGroupCount = 0;
};

} // namespace HV
