#include "zdrawstates/StateKeys.h"

#include "zdraw/StateBlock.h"
#include "zutils/Symbol.h"

namespace ZDraw {

namespace {

// A new collector of the keys `keyed` (a storage or a registry) collects; empty without
// one. When a key cannot be added, *out stays null and the failure is returned.
template <class Keyed>
ZUtils::Result collectKeysOf(const Keyed* keyed, ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys)
        return ZUtils::kFailure;
    if (keyed) {
        if (ZUtils::Result result = keyed->collectKeys(*keys); ZUtils::failed(result))
            return result;
    }
    *out = keys.detach();
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result collectStateKeys(const StateStorage* storage, ZUtils::SymbolPlusSlotCollector** out)
{
    return collectKeysOf(storage, out);
}

ZUtils::Result collectStateKeys(const UserStateRegistry& registry, ZUtils::SymbolPlusSlotCollector** out)
{
    return collectKeysOf(&registry, out);
}

ZUtils::Result collectStandardSamplerEntries(ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector entries;
    if (!entries)
        return ZUtils::kFailure;
    const ZUtils::SymbolPlusSlot items[] = {{kDiffuseMapEntry, 0}, {kSpecularMapEntry, 0}};
    if (ZUtils::Result result = entries->add(2, items); ZUtils::failed(result))
        return result;
    *out = entries.detach();
    return ZUtils::kSuccess;
}

std::string symbolNameOrNumber(uint32_t symbol)
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(symbol) : nullptr;
    return name != nullptr ? name : std::to_string(symbol);
}

} // namespace ZDraw
