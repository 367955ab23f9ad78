// Three lists of chunk keys per planet, and a look-up that tells whether a key or one
// of its ancestors (down to level 1) is recorded in a list. The data creators record
// the first extrapolated chunk of a line of descent; a planet with fractal height
// records the level-1 chunks of every group in list 2.
//
//     ZUtils::Ptr<HV::PlanetFirstExtrapolatedMap> map(HV::kPlanetFirstExtrapolatedMapClass);
//     map->setGroupCount(10);
//     map->record(0, HV::ChunkKey{4, 3, 5, 6});
//     map->find(0, HV::ChunkKey{4, 4, 10, 13});   // 0: its parent is recorded
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class PlanetFirstExtrapolatedMap : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetFirstExtrapolatedMap, ZUtils::Unknown, "{77A184B2-063D-11E1-B250-90FBA6984601}");

    static constexpr uint32_t kListCount = 3;

    // Sizes the three lists to count empty groups, once: kInvalidData (nothing raised,
    // nothing changed) when the count is already set.
    virtual ZUtils::Result setGroupCount(uint32_t count) = 0;
    // Adds the key to the list unless it is there; kInvalidData (nothing raised) for a
    // list, group or level the map has no room for.
    virtual ZUtils::Result record(uint32_t list, const ChunkKey& key) = 0;
    // 0 when the key or an ancestor down to level 1 is recorded in the list, else 1;
    // kInvalidData (nothing raised) for a list or group the map has no room for.
    virtual ZUtils::Result find(uint32_t list, const ChunkKey& key) = 0;
};

inline constexpr ZUtils::UUID kPlanetFirstExtrapolatedMapClass =
    ZUtils::UUID::literal("{77A184B3-063D-11E1-B250-90FBA6984601}");

} // namespace HV
