// The fixed symbols: one table, each identifier once, bound to its text once the
// library's provider has run.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "planet/FixedSymbols.h"
#include "zutils/Symbol.h"

namespace {

TEST(FixedSymbols, EveryRowIsUniqueAndInTheFixedRange)
{
    std::set<uint32_t> ids;
    std::set<std::string> names;
    // Starting from 0 and requiring each identifier to exceed the last keeps the table in
    // ascending order, which also rules out repeated identifiers. Names have no such order and
    // rely on the set.
    uint32_t previous = 0;
    for (const HV::FixedSymbol& symbol : HV::kFixedSymbols) {
        EXPECT_GE(symbol.id, 0x1000000u);
        EXPECT_LT(symbol.id, 0x80000000u);
        EXPECT_GT(symbol.id, previous) << symbol.name;
        previous = symbol.id;
        EXPECT_TRUE(ids.insert(symbol.id).second) << symbol.name;
        EXPECT_TRUE(names.insert(symbol.name).second) << symbol.name;
    }
    static_assert(HV::fixedSymbolName(HV::kHeightMapKey) != nullptr);
    // This identifier lies within the fixed range but has no row, so the result is null.
    EXPECT_EQ(HV::fixedSymbolName(0x1000001), nullptr);
}

TEST(FixedSymbols, StoredTextsReadBackAsTheFixedIdentifiers)
{
    ZUtils::CSymbolManager symbols;
    for (const HV::FixedSymbol& symbol : HV::kFixedSymbols) {
        EXPECT_EQ(symbols->lookup(symbol.name), symbol.id) << symbol.name;
        EXPECT_STREQ(symbols->name(symbol.id), symbol.name);
    }
    // Interning a text that is already bound must return its fixed identifier, not allocate
    // another.
    EXPECT_EQ(symbols->intern("HV::ChunkMaps"), HV::kChunkMapsCategory);
}

} // namespace
