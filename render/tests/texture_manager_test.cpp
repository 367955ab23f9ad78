// The texture manager: the entry order, balancing on ticks one level at a time,
// freeing memory (counted in bytes) by moving the least deserving textures coarser,
// and the draw device's message making render textures again.
#include <gtest/gtest.h>

#include <vector>

#include "SteeredTexture.h"
#include "TextureManagerImpl.h"
#include "TextureStub.h"
#include "zimagetools/ImageTools.h"
#include "zrender/Texture.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using RenderTest::SteeredTexture;
using ZRender::TextureEntry;
using ZUtils::Ptr;

class TextureManagerTest : public ::testing::Test {
protected:
    // A manager of its own, so that the process's one is left alone.
    Ptr<ZRender::TextureManagerImpl> manager = ZUtils::make<ZRender::TextureManagerImpl>();

    TextureEntry* addActive(SteeredTexture* texture)
    {
        TextureEntry* entry = nullptr;
        EXPECT_EQ(manager->addTexture(texture, &entry), ZUtils::kSuccess);
        EXPECT_EQ(manager->setTextureActive(texture, entry, true), ZUtils::kSuccess);
        entries.push_back({texture, entry});
        return entry;
    }
    // One balancing step (ticks always balance once a second has passed).
    void balance() { manager->tick(nullptr, 0, 1.0f); }

    void TearDown() override
    {
        for (auto& [texture, entry] : entries)
            manager->removeTexture(texture, entry);
    }

    std::vector<std::pair<SteeredTexture*, TextureEntry*>> entries;
};

TEST_F(TextureManagerTest, MemoryIsCountedInBytesOfTheTexturesFormat)
{
    // 256 x 256 RGBA, levels 0..8, loaded from level 2: 64x64 + 32x32 + ... + 1x1 texels
    // of 4 bytes each.
    auto texture = ZUtils::make<SteeredTexture>(256, 9, 2);
    TextureEntry* entry = addActive(texture.get());
    uint64_t texels = 0;
    for (uint32_t level = 2; level < 9; ++level)
        texels += uint64_t(256 >> level) * (256 >> level);
    EXPECT_EQ(entry->texelBits, 32u);
    EXPECT_EQ(entry->loadedMemory, texels * 4);
    EXPECT_EQ(entry->memoryOfLevels(9), 0u);
}

TEST_F(TextureManagerTest, AnEmptyLevelRangeGetsAFixedScoreInsteadOfDividingByZero)
{
    auto texture = ZUtils::make<SteeredTexture>(64, 7, 6);
    texture->minLevel = 6; // firstLoad 6 too
    TextureEntry* entry = addActive(texture.get());
    EXPECT_EQ(entry->detailScore(), 100);
    balance();
    EXPECT_TRUE(texture->asked.empty()) << "min level equals the effective level: never raised";
}

TEST_F(TextureManagerTest, EntriesAreOrderedLeastDeservingFirst)
{
    auto low = ZUtils::make<SteeredTexture>(64, 7, 3, 0);
    auto high = ZUtils::make<SteeredTexture>(64, 7, 3, 5);
    auto big = ZUtils::make<SteeredTexture>(256, 9, 3, 0);
    ZRender::TextureEntryOrder before;
    TextureEntry* lowEntry = addActive(low.get());
    TextureEntry* highEntry = addActive(high.get());
    TextureEntry* bigEntry = addActive(big.get());
    EXPECT_TRUE(before(lowEntry, highEntry)) << "lower priority first";
    EXPECT_TRUE(before(bigEntry, lowEntry)) << "bigger first among equal priorities";
    EXPECT_FALSE(before(highEntry, lowEntry));
}

TEST_F(TextureManagerTest, TicksRaiseTheMostDeservingTextureOneLevelAtATime)
{
    auto low = ZUtils::make<SteeredTexture>(64, 7, 4, 0);
    auto high = ZUtils::make<SteeredTexture>(64, 7, 4, 9);
    addActive(low.get());
    addActive(high.get());

    manager->tick(nullptr, 0, 0.001f); // registration changes balance at the next tick
    EXPECT_EQ(high->asked, std::vector<uint32_t>{3});
    EXPECT_TRUE(low->asked.empty());
    // A successful raise balances again at the next tick, however short.
    manager->tick(nullptr, 0, 0.001f);
    EXPECT_EQ(high->asked, (std::vector<uint32_t>{3, 2}));
    for (int i = 0; i < 6; ++i)
        manager->tick(nullptr, 0, 0.001f);
    EXPECT_EQ(high->loadedLevel, 0u);
    EXPECT_EQ(low->loadedLevel, 0u) << "once the first is complete the next one grows";
    const size_t asked = high->asked.size() + low->asked.size();
    manager->tick(nullptr, 0, 0.001f);
    EXPECT_EQ(high->asked.size() + low->asked.size(), asked) << "nothing changed: no balancing before a second";
}

TEST_F(TextureManagerTest, FreeingMemoryLowersTheLeastDeservingUntilTheBytesAreFree)
{
    auto big = ZUtils::make<SteeredTexture>(256, 9, 0, 0);
    auto small = ZUtils::make<SteeredTexture>(64, 7, 0, 0);
    auto precious = ZUtils::make<SteeredTexture>(256, 9, 0, 7);
    TextureEntry* bigEntry = addActive(big.get());
    addActive(small.get());
    addActive(precious.get());

    EXPECT_EQ(manager->freeMemory(0), ZUtils::kFailure);
    EXPECT_TRUE(big->asked.empty() && small->asked.empty() && precious->asked.empty());

    // Level 0 of the big texture is 256 KiB: one step frees it.
    const uint64_t before = bigEntry->loadedMemory;
    EXPECT_EQ(manager->freeMemory(256 * 256 * 4), ZUtils::kSuccess);
    EXPECT_EQ(big->asked, std::vector<uint32_t>{1});
    EXPECT_EQ(before - bigEntry->loadedMemory, uint64_t(256 * 256 * 4));
    EXPECT_TRUE(precious->asked.empty());

    // One byte more than level 1 of the big texture: after that step the big and the
    // small texture take the same memory, and the small one, fully loaded, goes first.
    auto smallTexture = small.get();
    EXPECT_EQ(manager->freeMemory(128 * 128 * 4 + 1), ZUtils::kSuccess);
    EXPECT_EQ(big->asked, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(smallTexture->asked, std::vector<uint32_t>{1});
    EXPECT_TRUE(precious->asked.empty());
}

TEST_F(TextureManagerTest, ALevelChangeUnderWayIsSkippedWhenFreeing)
{
    auto busy = ZUtils::make<SteeredTexture>(256, 9, 0, 0);
    auto idle = ZUtils::make<SteeredTexture>(128, 8, 0, 0);
    busy->baseResult = ZRender::kLevelChangePending;
    addActive(busy.get());
    addActive(idle.get());
    EXPECT_EQ(manager->freeMemory(16), ZUtils::kSuccess);
    EXPECT_FALSE(busy->asked.empty());
    EXPECT_EQ(idle->asked, std::vector<uint32_t>{1});
}

// A texture drawn at run time, counting how often it is made again.
class DrawnTexture final : public RenderTest::TextureStub<ZRender::Texture> {
public:
    ZUtils::Result getFormat(ZImageTools::PixelFormat**) override { return ZUtils::kFailure; }
    ZUtils::Result recreate(ZRender::RenderContext*) override
    {
        ++recreated;
        return ZUtils::kSuccess;
    }

    int recreated = 0;
};

TEST_F(TextureManagerTest, TheDeviceMessageRemakesRenderTexturesOnly)
{
    auto mipmapped = ZUtils::make<SteeredTexture>(64, 7, 3);
    auto drawn = ZUtils::make<DrawnTexture>();
    addActive(mipmapped.get());
    uint32_t handle = 1;
    ASSERT_EQ(manager->addDynamicTexture(drawn.get(), &handle), ZUtils::kSuccess);
    EXPECT_EQ(handle, 0u);
    manager->receive(nullptr, nullptr, nullptr);
    EXPECT_EQ(mipmapped->recreated, 0);
    EXPECT_EQ(drawn->recreated, 1);
    manager->removeDynamicTexture(drawn.get());
    manager->receive(nullptr, nullptr, nullptr);
    EXPECT_EQ(drawn->recreated, 1);
}

} // namespace
