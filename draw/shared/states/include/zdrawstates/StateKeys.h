// The key lists the draw devices hand out (the states of a block or shader, the entries
// of samplers and textures, the standard shader's sampler entries) as symbol-plus-slot
// collectors, the name of an entry's
// symbol for messages, and the objects the entries hold.
#pragma once

#include <stdint.h>

#include <string>

#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateStorage.h"
#include "zdrawstates/UserStateRegistry.h"
#include "zutils/Collectors.h"

namespace ZDraw {

// A new collector of the storage's keys (empty without a storage).
ZUtils::Result collectStateKeys(const StateStorage* storage, ZUtils::SymbolPlusSlotCollector** out);
// A new collector of the keys of the user states the registry declares.
ZUtils::Result collectStateKeys(const UserStateRegistry& registry, ZUtils::SymbolPlusSlotCollector** out);
// A new collector of the standard shader's sampler entries: the diffuse map's, then the
// specular map's (slot 0 each).
ZUtils::Result collectStandardSamplerEntries(ZUtils::SymbolPlusSlotCollector** out);

// A new collector of the keys of a map keyed by StateKey, in the map's order.
template <class Map>
ZUtils::Result collectEntryKeys(const Map& entries, ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys)
        return ZUtils::kFailure;
    for (const auto& entry : entries) {
        const ZUtils::SymbolPlusSlot item{entry.first.id, entry.first.index};
        keys->add(1, &item);
    }
    *out = keys.detach();
    return ZUtils::kSuccess;
}

// The symbol's name, else its number in decimal.
std::string symbolNameOrNumber(uint32_t symbol);

// The object a map keyed by StateKey holds for (entry, index), as `iid`: kInvalidData,
// raised as "<kind> entry <name> not found", when the entry was never set; kFailure when
// it holds nothing.
template <class Map>
ZUtils::Result giveEntry(const Map& entries, uint32_t entry, uint32_t index, const char* kind, const ZUtils::UUID& iid,
                         void** out)
{
    *out = nullptr;
    auto found = entries.find(StateKey{entry, index});
    if (found == entries.end())
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(), "%s entry %s not found", kind,
                                   symbolNameOrNumber(entry).c_str());
    if (!found->second)
        return ZUtils::kFailure;
    return found->second->queryInterface(iid, out);
}

// The driver's own object (asOwn) that a map keyed by StateKey holds for (entry, index);
// null when the entry was never set or holds a null or foreign object.
template <class Concrete, class Identity, class Map>
Concrete* ownEntry(const Map& entries, uint32_t entry, uint32_t index)
{
    auto found = entries.find(StateKey{entry, index});
    return found != entries.end() ? asOwn<Concrete, Identity>(found->second.get()) : nullptr;
}

} // namespace ZDraw
