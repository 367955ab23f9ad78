/*
 * Checks, records and lists which states a block holds, with the values kept in one list per type.
 * Standard identifiers take their type from the fixed table, others from mTypes, which markHeld
 * fills and both type checks read. clear drops values and presence but leaves mTypes alone, so an
 * identifier outside the table keeps its type for the life of the storage.
 */
#include "zdrawstates/StateStorage.h"

#include "zutils/Log.h"

namespace ZDraw {

uint32_t drawLogCategory()
{
    static const uint32_t category = ZUtils::CLog::theLog()->getCategory("draw");
    return category;
}

ZUtils::Result StateStorage::checkSetType(uint32_t id, uint32_t type) const
{
    uint32_t expected = standardStateType(id);
    // Zero means the identifier is not in the table. If it has no recorded type yet, the offered
    // type is accepted, but nothing is recorded before markHeld.
    if (expected == 0) {
        auto known = mTypes.find(id);
        expected = known == mTypes.end() ? type : known->second;
    }
    if (expected != type) {
        return ZUtils::raiseError(kStateTypeMismatch, "State type mismatch", drawLogCategory());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result StateStorage::checkGetType(uint32_t id, uint32_t type) const
{
    uint32_t expected = standardStateType(id);
    if (expected == 0) {
        auto known = mTypes.find(id);
        if (known == mTypes.end()) {
            return ZUtils::raiseError(kStateInvalid, nullptr, drawLogCategory());
        }
        expected = known->second;
    }
    if (expected != type) {
        return ZUtils::raiseError(kStateTypeMismatch, "State type mismatch", drawLogCategory());
    }
    return ZUtils::kSuccess;
}

void StateStorage::markHeld(uint32_t id, uint32_t type)
{
    mTypes[id] = type;
    if (isStandardState(id)) {
        // Offset 68, for example, lands in word 2, bit 4.
        const uint32_t bit = id - kFirstStandardState;
        mPresent[bit / 32] |= 1u << (bit % 32);
    } else {
        mUserHeld.insert(id);
    }
}

// Answers per identifier, not per index: one element set is enough.
bool StateStorage::holds(uint32_t id) const
{
    if (isStandardState(id)) {
        const uint32_t bit = id - kFirstStandardState;
        return (mPresent[bit / 32] & (1u << (bit % 32))) != 0;
    }
    return mUserHeld.count(id) != 0;
}

void StateStorage::clear()
{
    std::fill(std::begin(mPresent), std::end(mPresent), 0u);
    mUserHeld.clear();
    std::apply([](auto&... lists) { (lists.clear(), ...); }, mEntries);
}

ZUtils::Result StateStorage::collectKeys(ZUtils::SymbolPlusSlotCollector& keys) const
{
    ZUtils::Result result = ZUtils::kSuccess;
    auto add = [&](const auto& list) {
        for (const auto& entry : list) {
            // std::apply cannot stop early, so after a failure the remaining entries and lists are
            // skipped here.
            if (ZUtils::failed(result)) {
                return;
            }
            const ZUtils::SymbolPlusSlot key{entry.key.id, entry.key.index};
            result = keys.add(1, &key);
        }
    };
    std::apply([&](const auto&... lists) { (add(lists), ...); }, mEntries);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZDraw
