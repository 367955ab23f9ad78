// The bin manager: bin indices on and off the grid, the bins a query visits, objects
// registered twice, and removal of what a bin does not hold.
#include <gtest/gtest.h>

#include <vector>

#include "dinosaurs/Dinosaurs.h"
#include "zutils/Implement.h"

namespace {

using Vec3f = ZMath::Vec3<float>;

class Thing final : public ZUtils::Implement<ZUtils::Unknown> {};

std::vector<ZUtils::Unknown*> queried(HV::BinManager* bins, const Vec3f& at, float radius)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> found;
    EXPECT_EQ(bins->query(&at, radius, found.put()), ZUtils::kSuccess);
    std::vector<ZUtils::Unknown*> out;
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (found->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        out.push_back(item);
        item->release();
    }
    return out;
}

TEST(BinManager, IsOneObjectForTheWholeProcess)
{
    ZUtils::Ptr<HV::BinManager> first(HV::CBinManager::kCLSID);
    ZUtils::Ptr<HV::BinManager> second(HV::CBinManager::kCLSID);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
}

TEST(BinManager, IndexesRowsOfSixtyColumnsWithoutClamping)
{
    ZUtils::Ptr<HV::BinManager> bins(HV::CBinManager::kCLSID);
    struct Case {
        Vec3f position;
        int32_t bin;
    };
    const Case cases[] = {
        {{0.0f, 5.0f, 0.0f}, 90 * 60 + 30},
        {{-30000.0f, 0.0f, -90000.0f}, 0},
        {{29999.0f, 0.0f, 89999.0f}, 179 * 60 + 59},
        {{-30500.0f, 0.0f, 0.0f}, 90 * 60 + 0}, // -0.5 truncates toward zero
        {{-29500.0f, 0.0f, 0.0f}, 90 * 60 + 0},
        {{30500.0f, 0.0f, 0.0f}, 91 * 60 + 0},   // column 60 is the next row's first
        {{0.0f, -1.0e6f, 999.0f}, 90 * 60 + 30}, // y plays no part
    };
    for (const Case& c : cases)
        EXPECT_EQ(bins->getBin(&c.position), c.bin) << c.position.x << ", " << c.position.z;
}

TEST(BinManager, QueryVisitsTheSquareAroundThePosition)
{
    ZUtils::Ptr<HV::BinManager> bins(HV::CBinManager::kCLSID);
    // One object in each corner bin of the square of half-side 4000 around the origin
    // (columns 26 to 34, rows 86 to 94) and one just outside each side.
    Thing inside[4], outside[4];
    const int32_t insideBins[] = {86 * 60 + 26, 86 * 60 + 34, 94 * 60 + 26, 94 * 60 + 34};
    const int32_t outsideBins[] = {85 * 60 + 30, 95 * 60 + 30, 90 * 60 + 25, 90 * 60 + 35};
    for (int i = 0; i < 4; ++i) {
        bins->addToBin(&inside[i], insideBins[i]);
        bins->addToBin(&outside[i], outsideBins[i]);
    }
    const Vec3f origin(0.0f, 0.0f, 0.0f);
    std::vector<ZUtils::Unknown*> found = queried(bins.get(), origin, 4000.0f);
    // Column by column, rows ascending within each.
    EXPECT_EQ(found, (std::vector<ZUtils::Unknown*>{&inside[0], &inside[2], &inside[1], &inside[3]}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bins->removeFromBin(&inside[i], insideBins[i]), ZUtils::kSuccess);
        EXPECT_EQ(bins->removeFromBin(&outside[i], outsideBins[i]), ZUtils::kSuccess);
    }
}

TEST(BinManager, AnObjectAddedTwiceIsFoundAndRemovedTwice)
{
    ZUtils::Ptr<HV::BinManager> bins(HV::CBinManager::kCLSID);
    Thing thing, other;
    const Vec3f at(-29000.0f, 0.0f, -89000.0f);
    const int32_t bin = bins->getBin(&at);
    bins->addToBin(&thing, bin);
    bins->addToBin(&other, bin);
    bins->addToBin(&thing, bin);
    EXPECT_EQ(queried(bins.get(), at, 10.0f), (std::vector<ZUtils::Unknown*>{&thing, &other, &thing}));
    EXPECT_EQ(bins->removeFromBin(&thing, bin), ZUtils::kSuccess);
    // The first occurrence goes; the order of the rest stays.
    EXPECT_EQ(queried(bins.get(), at, 10.0f), (std::vector<ZUtils::Unknown*>{&other, &thing}));
    EXPECT_EQ(bins->removeFromBin(&thing, bin), ZUtils::kSuccess);
    EXPECT_EQ(bins->removeFromBin(&thing, bin), ZUtils::kFailure);
    EXPECT_EQ(bins->removeFromBin(&other, bin), ZUtils::kSuccess);
    EXPECT_TRUE(queried(bins.get(), at, 10.0f).empty());
}

TEST(BinManager, RemovingFromABinNeverUsedFails)
{
    ZUtils::Ptr<HV::BinManager> bins(HV::CBinManager::kCLSID);
    Thing thing;
    EXPECT_EQ(bins->removeFromBin(&thing, -1), ZUtils::kFailure);
}

} // namespace
