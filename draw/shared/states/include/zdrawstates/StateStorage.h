// The storage of a state block: entries (identifier, index, value) kept in one sorted
// array per value type, the set of standard states held (one bit each), the user
// identifiers held and the type each identifier was set with. Every state block,
// shader and the standard-shader describer keep their states here.
//
// Entries are found by binary search, so setting a block again in the same order makes
// no allocation. A failed set leaves the storage unchanged.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "zdraw/DrawTypes.h"
#include "zdrawstates/States.h"
#include "zutils/Collectors.h"

namespace ZDraw {

// The log category of the draw code ("draw"), asked once.
uint32_t drawLogCategory();

template <typename T>
struct StateTypeOf;
template <>
struct StateTypeOf<bool> {
    static constexpr uint32_t code = kStateBool;
};
template <>
struct StateTypeOf<int32_t> {
    static constexpr uint32_t code = kStateInt;
};
template <>
struct StateTypeOf<float> {
    static constexpr uint32_t code = kStateFloat;
};
template <>
struct StateTypeOf<Vec4f> {
    static constexpr uint32_t code = kStateVec4f;
};
template <>
struct StateTypeOf<Matrix4f> {
    static constexpr uint32_t code = kStateMatrix;
};
template <>
struct StateTypeOf<Vec4i> {
    static constexpr uint32_t code = kStateVec4i;
};

struct StateKey {
    uint32_t id;
    uint32_t index;

    bool operator<(const StateKey& other) const { return id != other.id ? id < other.id : index < other.index; }
    bool operator==(const StateKey& other) const = default;
};

template <typename T>
struct StateEntry {
    StateKey key;
    T value;
};

class StateStorage {
public:
    // Type check against the standard table or the type this storage first saw for
    // a user identifier, then insert or overwrite. kStateTypeMismatch on a mismatch.
    template <typename T>
    ZUtils::Result set(uint32_t id, uint32_t index, const T& value);

    // kStateNotHeld (without raising) when the entry is missing; kStateTypeMismatch or
    // kStateInvalid (a user identifier never set here) are raised.
    template <typename T>
    ZUtils::Result get(uint32_t id, uint32_t index, T& value) const;

    // Removes every entry; the types of user identifiers stay known.
    void clear();

    // Whether any entry of the identifier is held, whatever its index.
    bool holds(uint32_t id) const;

    // Adds every key to the collector: bool, int, float, Vec4f, Vec4i, then matrix
    // entries, each in ascending key order.
    ZUtils::Result collectKeys(ZUtils::SymbolPlusSlotCollector& keys) const;

    // Calls visit(key, value) for every entry in the order of collectKeys; the first
    // failing result stops the walk and is returned. Values may be overwritten.
    template <typename Visitor>
    ZUtils::Result forEach(Visitor&& visit);

private:
    template <typename T>
    std::vector<StateEntry<T>>& entries()
    {
        return std::get<std::vector<StateEntry<T>>>(mEntries);
    }
    template <typename T>
    const std::vector<StateEntry<T>>& entries() const
    {
        return std::get<std::vector<StateEntry<T>>>(mEntries);
    }

    ZUtils::Result checkSetType(uint32_t id, uint32_t type) const;
    ZUtils::Result checkGetType(uint32_t id, uint32_t type) const;
    void markHeld(uint32_t id, uint32_t type);

    uint32_t mPresent[4] = {};
    std::set<uint32_t> mUserHeld;
    std::map<uint32_t, uint32_t> mTypes;
    std::tuple<std::vector<StateEntry<bool>>, std::vector<StateEntry<int32_t>>, std::vector<StateEntry<float>>,
               std::vector<StateEntry<Vec4f>>, std::vector<StateEntry<Vec4i>>, std::vector<StateEntry<Matrix4f>>>
        mEntries;
};

template <typename T>
ZUtils::Result StateStorage::set(uint32_t id, uint32_t index, const T& value)
{
    const ZUtils::Result checked = checkSetType(id, StateTypeOf<T>::code);
    if (ZUtils::failed(checked)) {
        return checked;
    }
    markHeld(id, StateTypeOf<T>::code);
    std::vector<StateEntry<T>>& list = entries<T>();
    const StateKey key{id, index};
    auto place = std::lower_bound(list.begin(), list.end(), key,
                                  [](const StateEntry<T>& entry, const StateKey& k) { return entry.key < k; });
    if (place != list.end() && place->key == key) {
        place->value = value;
    } else {
        list.insert(place, StateEntry<T>{key, value});
    }
    return ZUtils::kSuccess;
}

template <typename T>
ZUtils::Result StateStorage::get(uint32_t id, uint32_t index, T& value) const
{
    const ZUtils::Result checked = checkGetType(id, StateTypeOf<T>::code);
    if (ZUtils::failed(checked)) {
        return checked;
    }
    if (!holds(id)) {
        return kStateNotHeld;
    }
    const std::vector<StateEntry<T>>& list = entries<T>();
    const StateKey key{id, index};
    auto place = std::lower_bound(list.begin(), list.end(), key,
                                  [](const StateEntry<T>& entry, const StateKey& k) { return entry.key < k; });
    if (place == list.end() || !(place->key == key)) {
        return kStateNotHeld;
    }
    value = place->value;
    return ZUtils::kSuccess;
}

template <typename Visitor>
ZUtils::Result StateStorage::forEach(Visitor&& visit)
{
    ZUtils::Result result = ZUtils::kSuccess;
    auto walk = [&](auto& list) {
        for (auto& entry : list) {
            if (ZUtils::failed(result)) {
                return;
            }
            result = visit(entry.key, entry.value);
        }
    };
    std::apply([&](auto&... lists) { (walk(lists), ...); }, mEntries);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZDraw
