// The menu's classes as installed, and the names of its own block of symbols.
#include <gtest/gtest.h>

#include "HIconImpl.h"
#include "menu/MenuSymbols.h"
#include "uihelp/HalvoranUI.h"
#include "ztest/ClassTable.h"
#include "zutils/Symbol.h"

namespace {

TEST(MenuClasses, AreInstalledAsTheirRowsSay)
{
    // The last column is the creation rule expected of each class: the menu system alone is a
    // singleton, shared by everyone who asks for it.
    const ZTest::ClassRow rows[] = {
        {"HV::CHalvoranUI", HV::kHalvoranUIClass, "Menu system", ZTest::Singleton},
        {"HV::CHIcon", HV::kHIconClass, "UI button", ZTest::NonAggregatable},
        {"HV::CHUISymbolProvider", HV::kMenuSymbolProviderClass, "HUI symbol mappings", ZTest::NonAggregatable},
    };
    for (const ZTest::ClassRow& row : rows)
        ZTest::expectInstalled(row, "menu");
}

TEST(MenuSymbols, TheBlockIsNamedWithoutAGap)
{
    ZUtils::CSymbolManager symbols;
    // Samples spread over the block: a name inserted or dropped between two of them shifts the
    // later ids, so the first row that fails shows roughly where.
    const std::pair<const char*, uint32_t> rows[] = {
        {"DetailRender", 0x2000001},
        {"EditPlanet", 0x2000003},
        {"DecrementOceanDeepColourRed", 0x2000004},
        {"IncrementAtmosphereFalloffConstant", 0x200002B},
        {"DeveloperMenu", 0x2000036},
        {"EditStar", 0x2000041},
        {"mesh_tessellation_high", 0x200004D},
        {"RegenerateFractalSeed", 0x200005B},
        {"CloudsRebuildBaseMaps", 0x2000078},
        {"IncrementStarSurfaceNoiseZScale", 0x200007E},
    };
    for (const auto& [name, id] : rows) {
        // Lookup is checked both ways, since a right id for a name does not prove that the id
        // gives the same name back.
        EXPECT_EQ(symbols->lookup(name), id) << name;
        EXPECT_STREQ(symbols->name(id), name);
    }
    // Ids count from one past the block's base, so the last one is base plus count, included here.
    for (uint32_t id = HV::kMenuSymbolBlock + 1; id <= HV::kMenuSymbolBlock + HV::kMenuSymbolCount; ++id)
        EXPECT_TRUE(symbols->isMapped(id)) << std::hex << id;
    // Together with the loop this pins the count: a name added past it without raising it fails
    // here, a count raised without a name fails above.
    EXPECT_FALSE(symbols->isMapped(HV::kMenuSymbolBlock + HV::kMenuSymbolCount + 1));
}

} // namespace
