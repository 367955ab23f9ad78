#include "zdrawstates/StateKeys.h"

#include "zutils/Symbol.h"

namespace ZDraw {

ZUtils::Result collectStateKeys(const StateStorage* storage, ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys)
        return ZUtils::kFailure;
    if (storage) {
        if (ZUtils::Result result = storage->collectKeys(*keys); ZUtils::failed(result))
            return result;
    }
    *out = keys.detach();
    return ZUtils::kSuccess;
}

std::string symbolNameOrNumber(uint32_t symbol)
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(symbol) : nullptr;
    return name != nullptr ? name : std::to_string(symbol);
}

} // namespace ZDraw
