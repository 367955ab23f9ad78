// The planet manager: the configured tessellation (in a private HOME), the settings'
// rules, rebuilding the registered planets, and the "Planet" statistic.
#include <gtest/gtest.h>

#include <vector>

#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "SubsystemDoubles.h"
#include "TextureMemory.h"
#include "misc/AppServices.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

using ZUtils::Ptr;

// A planet that records what the manager asks of it. Made outside the manager's list:
// the tests register it themselves.
class PlanetDouble final : public HV::PlanetImpl {
public:
    // The base constructor may leave the planet on the manager's list, so it is taken off again
    // here. A test's own registerPlanet then decides the place and the number of its entries.
    PlanetDouble() : PlanetImpl(nullptr) { HV::PlanetManagerImpl::unregisterPlanet(this); }

    ZUtils::Result setTessellation(int32_t value) override
    {
        // Noted before the base is called, so the list holds each value handed in, in order. The
        // base still applies it, which keeps the planet's own tessellation in step.
        tessellations.push_back(value);
        return PlanetImpl::setTessellation(value);
    }
    ZUtils::Result rebuild() override
    {
        // The base is left out on purpose: a rebuild here counts the call and touches no chunk or
        // texture.
        ++rebuilds;
        return ZUtils::kSuccess;
    }

    std::vector<int32_t> tessellations;
    int rebuilds = 0;
};

// Notes the planets it is told to forget and keeps nothing.
class TextureCacheDouble final : public ZUtils::Implement<HV::PlanetTextureCache> {
public:
    ZUtils::Result forgetPlanet(HV::Planet* planet) override
    {
        // Bare pointers with no reference, kept for comparing addresses. A planet may be gone
        // while its entry is still here, so an entry must not be followed.
        forgotten.push_back(planet);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDefaultBudget(uint32_t) override { return ZUtils::kFailure; }
    uint32_t getDefaultBudget() override { return 0; }
    uint32_t getDefaultUsed() override { return 0; }
    ZUtils::Result setBudget(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result getBudget(uint32_t, uint32_t*) override { return ZUtils::kFailure; }
    ZUtils::Result getUsed(uint32_t, uint32_t*) override { return ZUtils::kFailure; }
    ZUtils::Result store(HV::Planet*, uint32_t, const HV::ChunkKey&, HV::Texture*) override { return ZUtils::kFalse; }
    ZUtils::Result find(HV::Planet*, uint32_t, const HV::ChunkKey&, HV::Texture**) override { return ZUtils::kFailure; }
    ZUtils::Result storeModified(HV::Planet*, int32_t, const HV::ChunkKey&, HV::Texture*) override
    {
        return ZUtils::kFalse;
    }
    ZUtils::Result storeModifiedWithImage(HV::Planet*, int32_t, const HV::ChunkKey&, ZImageTools::Image*,
                                          HV::Texture*) override
    {
        return ZUtils::kFalse;
    }
    ZUtils::Result findModified(HV::Planet*, int32_t, const HV::ChunkKey&, HV::Texture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result findModifiedWithImage(HV::Planet*, int32_t, const HV::ChunkKey&, ZImageTools::Image**,
                                         HV::Texture**) override
    {
        return ZUtils::kFailure;
    }
    std::vector<HV::Planet*> forgotten;
};

// Registered under the class the manager asks for, as a singleton: the object the manager uses is
// the one a test reaches through cache(), so its list of forgotten planets can be read.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<TextureCacheDouble>> sCache(HV::kPlanetTextureCacheClass,
                                                                                           "TextureCacheDouble",
                                                                                           "Texture cache stand-in",
                                                                                           "planet_tests");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<PlanetTest::ShadowCastSetManagerDouble>> sShadows(
    HV::kShadowCastSetManagerClass, "ShadowCastSetManagerDouble", "Shadow-cast-set manager stand-in", "planet_tests");

class PlanetManagerTest : public ::testing::Test {
protected:
    // The process's manager goes on to later cases with the tessellation of a manager
    // made with nothing stored.
    void TearDown() override
    {
        // Runs before the fixture's members go, so the write this may cause still lands in the
        // private HOME. Without it, a case that ends at 200 would make the next planet registered
        // start with 200 rather than 40.
        if (Ptr<HV::PlanetManagerImpl> shared = manager())
            shared->setTessellation(40);
    }
    Ptr<HV::HVRegistryConfig> settings() { return Ptr<HV::HVRegistryConfig>(HV::kHVRegistryConfigClass); }
    // The assertion needs a function that returns nothing. When it fails it leaves this helper,
    // and the calling test goes on.
    void storeTessellation(int32_t value) { ASSERT_TRUE(settings()->setInt("Tessellation", value, "Halvoran2")); }
    int32_t storedTessellation()
    {
        // Starts at -1, a value none of the tests stores, so that a setting that was not read does
        // not pass for a stored one.
        int32_t value = -1;
        settings()->getInt("Tessellation", &value, "Halvoran2");
        return value;
    }
    // The process's manager, the one the planets register with.
    Ptr<HV::PlanetManagerImpl> manager()
    {
        Ptr<HV::PlanetManager> singleton(HV::kPlanetManagerClass);
        // The cast holds as long as the class registered for the planet manager is
        // PlanetManagerImpl. Tests need that type for the settings and for rebuilding, which they
        // call on it directly.
        return Ptr<HV::PlanetManagerImpl>(static_cast<HV::PlanetManagerImpl*>(singleton.get()));
    }
    TextureCacheDouble* cache(HV::PlanetManager* manager)
    {
        Ptr<HV::PlanetTextureCache> c;
        manager->getTextureCache(c.put());
        // The reference in c ends with this function, so the caller gets a bare pointer that lives
        // only as long as something else holds the cache, here the singleton.
        return static_cast<TextureCacheDouble*>(c.get());
    }

    // Must stand before privateHome, which takes its path when it is made. Members go in reverse
    // order, so the HOME override ends before the folder does.
    ZTest::TempFolder home;
    ZTest::ScopedEnvironment privateHome{"HOME", home.path()};
};

TEST_F(PlanetManagerTest, ReadsTheConfiguredTessellation)
{
    struct Case {
        int32_t stored; // 0: nothing stored
        int32_t expected;
    };
    // The case with nothing stored has to come first, because all cases share one HOME and a
    // stored value stays there. Of the stored values, 80 and 40 are taken as they are; 60 and -5
    // both give 40.
    for (const Case& c : {Case{0, 40}, Case{80, 80}, Case{40, 40}, Case{60, 40}, Case{-5, 40}}) {
        if (c.stored)
            storeTessellation(c.stored);
        // A new manager for each case, since the process's one may have been made earlier and
        // would not show what is stored now.
        EXPECT_EQ(ZUtils::make<HV::PlanetManagerImpl>()->getTessellation(), c.expected) << c.stored;
    }
}

TEST_F(PlanetManagerTest, WritesATessellationThatChangesAndOnlyThen)
{
    storeTessellation(60);
    // Holds 40 in either order of running: made here, it turns the stored 60 into 40; made by an
    // earlier case, it was put back to 40 by TearDown.
    Ptr<HV::PlanetManagerImpl> manager = this->manager();
    // 40 is the value already held: nothing is written back.
    EXPECT_EQ(storedTessellation(), 60);
    auto planet = ZUtils::make<PlanetDouble>();
    // Registering hands the planet the manager's current tessellation at once, hence the single 40
    // in its list before any setter is called.
    HV::PlanetManagerImpl::registerPlanet(planet.get());
    EXPECT_EQ(planet->tessellations, std::vector<int32_t>{40});

    EXPECT_EQ(manager->setTessellation(80), ZUtils::kSuccess);
    EXPECT_EQ(storedTessellation(), 80);
    EXPECT_EQ(planet->tessellations, (std::vector<int32_t>{40, 80}));
    // 12 goes into the settings past the manager, as a marker. A second write of 80 would replace
    // it, and a second round to the planets would make their list three long.
    storeTessellation(12);
    EXPECT_EQ(manager->setTessellation(80), ZUtils::kSuccess);
    EXPECT_EQ(storedTessellation(), 12) << "the current value writes nothing";
    EXPECT_EQ(planet->tessellations.size(), 2u);
    // The manager outlives this test, so the planet is taken off before its last reference goes.
    // The statistic test also counts on an empty list at its start.
    HV::PlanetManagerImpl::unregisterPlanet(planet.get());
}

TEST_F(PlanetManagerTest, ClampsTessellationToWhatSixteenBitIndicesAllow)
{
    Ptr<HV::PlanetManagerImpl> manager = this->manager();
    struct Case {
        int32_t asked, kept;
    };
    // 357 is the largest value here that is kept as asked, and 358 is the first to be cut to the
    // maximum. 200 comes after the maximum to show that a value in range still gets through.
    for (const Case& c : {Case{0, HV::kMinTessellation}, Case{-3, HV::kMinTessellation}, Case{357, 357},
                          Case{358, HV::kMaxTessellation}, Case{100000, HV::kMaxTessellation}, Case{200, 200}}) {
        manager->setTessellation(c.asked);
        EXPECT_EQ(manager->getTessellation(), c.kept) << c.asked;
        // The settings receive the clamped value, not the one asked for, so a later manager does
        // not meet 100000 there.
        EXPECT_EQ(storedTessellation(), c.kept) << c.asked;
    }
}

TEST_F(PlanetManagerTest, LevelOfDetailSettersKeepTheirRanges)
{
    Ptr<HV::PlanetManagerImpl> manager = this->manager();
    // A refused value must leave the old one in place, so each refusal is followed by a look at
    // the getter. The 0.6 and 4.0 are what the shared manager holds before this test.
    EXPECT_EQ(manager->setLowLodGradient(-0.1f), ZUtils::kInvalidData);
    EXPECT_FLOAT_EQ(manager->getLowLodGradient(), 0.6f);
    EXPECT_EQ(manager->setLowLodInflection(-1.0f), ZUtils::kInvalidData);
    EXPECT_FLOAT_EQ(manager->getLowLodInflection(), 4.0f);

    // The start has to lie strictly above the end. Setting either one equal to the other is
    // refused, so the two can't be moved to the same value in any order.
    const float start = manager->getLowLodFadeStart(), end = manager->getLowLodFadeEnd();
    EXPECT_EQ(manager->setLowLodFadeStart(end), ZUtils::kInvalidData);
    EXPECT_EQ(manager->setLowLodFadeEnd(start), ZUtils::kInvalidData);
    EXPECT_EQ(manager->setLowLodFadeEnd(-0.5f), ZUtils::kInvalidData);
    // Zero is a valid end while -0.5 is not. With the end at 0, a start of 0 is refused as equal
    // to it, not as negative.
    EXPECT_EQ(manager->setLowLodFadeEnd(0.0f), ZUtils::kSuccess);
    EXPECT_EQ(manager->setLowLodFadeStart(0.0f), ZUtils::kInvalidData) << "0 would not stay above the end";
    EXPECT_FLOAT_EQ(manager->getLowLodFadeStart(), start);
    EXPECT_EQ(manager->setLowLodFadeEnd(end), ZUtils::kSuccess);

    EXPECT_EQ(manager->setLowLodGradient(0.7f), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(manager->getLowLodGradient(), 0.7f);
    // The shared manager goes back to 0.6, which the refusal check at the top of this test expects
    // to find.
    EXPECT_EQ(manager->setLowLodGradient(0.6f), ZUtils::kSuccess);
}

TEST_F(PlanetManagerTest, RebuildingSwitchesRebuildOnlyOnAChange)
{
    Ptr<HV::PlanetManagerImpl> manager = this->manager();
    auto first = ZUtils::make<PlanetDouble>();
    auto second = ZUtils::make<PlanetDouble>();
    HV::PlanetManagerImpl::registerPlanet(first.get());
    // Registered twice on purpose: a second entry would show below as two rebuilds for one change.
    HV::PlanetManagerImpl::registerPlanet(first.get());
    HV::PlanetManagerImpl::registerPlanet(second.get());
    TextureCacheDouble* textures = cache(manager.get());
    ASSERT_NE(textures, nullptr);
    // The cache is shared by the whole process, so earlier calls may have left entries. The
    // comparison below needs an empty list.
    textures->forgotten.clear();

    // Both values are already held, so nothing is rebuilt. The counts below rest on this starting
    // state, and a case that runs earlier must not flip these switches.
    manager->setRoads(false);
    manager->setCompressMaps(true);
    EXPECT_EQ(first->rebuilds, 0);
    manager->setRoads(true);
    EXPECT_EQ(first->rebuilds, 1) << "one entry per planet";
    EXPECT_EQ(second->rebuilds, 1);
    // One change of a switch has the cache forget each registered planet once, in the order of
    // registration.
    EXPECT_EQ(textures->forgotten, (std::vector<HV::Planet*>{first.get(), second.get()}));
    // Four switches, each moved away from the value it held, give four more rebuilds: 1 + 4 = 5.
    manager->setDetailRender(false);
    manager->setUpscaleHeightSampleNeighbours(false);
    manager->setExtrudeChunkEdges(false);
    manager->setCompressMaps(false);
    EXPECT_EQ(first->rebuilds, 5);
    // Stored only.
    manager->setWireframe(true);
    manager->setHeightFilter(0);
    manager->setLodClampEnabled(true);
    EXPECT_EQ(first->rebuilds, 5);
    EXPECT_TRUE(manager->getWireframe());

    HV::PlanetManagerImpl::unregisterPlanet(first.get());
    auto stranger = ZUtils::make<PlanetDouble>();
    // Taking off a planet that is not on the list must do no harm to the entries that are: second
    // is still rebuilt just below, going from 5 to 6.
    HV::PlanetManagerImpl::unregisterPlanet(stranger.get());
    manager->rebuildPlanets();
    EXPECT_EQ(first->rebuilds, 5);
    EXPECT_EQ(second->rebuilds, 6);
    // Rebuilding one planet by pointer does not need it to be registered.
    manager->rebuildPlanet(stranger.get());
    EXPECT_EQ(stranger->rebuilds, 1);
    HV::PlanetManagerImpl::unregisterPlanet(second.get());
}

TEST_F(PlanetManagerTest, HandsOutItsServicesAndTheNavigator)
{
    Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
    ASSERT_TRUE(manager);
    Ptr<HV::PlanetManager> again(HV::kPlanetManagerClass);
    EXPECT_EQ(manager.get(), again.get());
    Ptr<HV::ShadowCastSetManager> shadows;
    EXPECT_EQ(manager->getShadowCastSetManager(shadows.put()), ZUtils::kSuccess);
    EXPECT_TRUE(shadows);
    Ptr<HV::Navigator> navigator;
    EXPECT_EQ(manager->getNavigator(navigator.put()), ZUtils::kSuccess);
    // Having no navigator is not an error: the call succeeds and hands out null.
    EXPECT_FALSE(navigator);
    auto registered = ZUtils::make<PlanetTest::NavigatorDouble>();
    manager->setNavigator(registered.get());
    EXPECT_EQ(manager->getNavigator(navigator.put()), ZUtils::kSuccess);
    EXPECT_EQ(navigator.get(), registered.get());
    // The manager lives on after this test, so the navigator is taken from it before the double
    // goes out of scope.
    manager->setNavigator(nullptr);
    // The settings of a manager as made (the process's one keeps what earlier cases set).
    Ptr<HV::PlanetManagerImpl> made = ZUtils::make<HV::PlanetManagerImpl>();
    float parameter = 0.0f;
    made->getShaderParameter(&parameter);
    EXPECT_FLOAT_EQ(parameter, 0.75f);
    EXPECT_FLOAT_EQ(made->getMapScale(), 0.5f);
    EXPECT_EQ(made->getHeightFilter(), 1);
}

TEST_F(PlanetManagerTest, ThePlanetStatisticIsListedWhilePlanetsAreRegistered)
{
    Ptr<HV::PlanetManagerImpl> manager = this->manager();
    auto collector = ZUtils::CUnknownCollector();
    // The statistic follows the list of planets as it stands at an update, so the update comes
    // before each reading. With no planet registered the collector stays empty.
    manager->updateStatistics(1, 0.1f);
    ASSERT_EQ(manager->getStatistics(collector.get()), ZUtils::kSuccess);
    EXPECT_EQ(collector->remaining(), 0u);

    auto planet = ZUtils::make<PlanetDouble>();
    HV::PlanetManagerImpl::registerPlanet(planet.get());
    // A reference to totals that the whole process shares; whatever is written here stays until it
    // is reset at the end of the test.
    HV::TextureMemoryTotals& totals = HV::textureMemoryTotals();
    totals.videoCount = 3;
    // 2^14 * 2^14 * 2^4 = 2^32 bytes, one more than 32 bits can hold, and exactly 4 GB. The
    // suffixes make the product 64 bits wide from the start.
    totals.videoBytes = 16384ull * 16384ull * 16ull;
    totals.systemCount = 1;
    totals.systemBytes = 1025;
    manager->updateStatistics(1, 0.1f);
    ASSERT_EQ(manager->getStatistics(collector.get()), ZUtils::kSuccess);
    ASSERT_EQ(collector->remaining(), 1u);
    Ptr<ZUtils::Unknown> item;
    uint32_t fetched = 0;
    ASSERT_EQ(collector->next(1, item.put(), &fetched), ZUtils::kSuccess);
    Ptr<ZUtils::Statistic> statistic;
    ASSERT_EQ(item->queryInterface(ZUtils::Statistic::kIID, reinterpret_cast<void**>(statistic.put())),
              ZUtils::kSuccess);
    EXPECT_STREQ(statistic->getName(), "Planet");
    EXPECT_STREQ(statistic->getText(), "Video: 3 => 4.00GB, System: 1 => 1.00KB");
    totals = HV::TextureMemoryTotals();
    HV::PlanetManagerImpl::unregisterPlanet(planet.get());
}

TEST_F(PlanetManagerTest, AManagerMadeAndGoneLeavesThePlanetsWithTheProcesssManager)
{
    Ptr<HV::PlanetManagerImpl> manager = this->manager();
    ASSERT_TRUE(manager);
    // Made and dropped within this one statement. Had it taken over as the manager that planets
    // register with, the planet below would miss the rebuild.
    ZUtils::make<HV::PlanetManagerImpl>();
    auto planet = ZUtils::make<PlanetDouble>();
    HV::PlanetManagerImpl::registerPlanet(planet.get());
    manager->rebuildPlanets();
    EXPECT_EQ(planet->rebuilds, 1);
    HV::PlanetManagerImpl::unregisterPlanet(planet.get());
}

TEST(TextureMemory, ByteSizesAreSixtyFourBitAndSaturate)
{
    struct Case {
        uint64_t bytes;
        const char* text;
    };
    // A size moves to the next unit only when it is above 1024: 1024 stays in bytes, 1025 becomes
    // 1.00KB. TB is the last unit, so 2^50 reads 1024 TB and the largest value, about 2^64 / 2^40,
    // reads 16777216 TB.
    for (const Case& c : {Case{0, "0.00B"}, Case{1024, "1024.00B"}, Case{1025, "1.00KB"}, Case{1048576, "1024.00KB"},
                          Case{16384ull * 16384ull * 16ull, "4.00GB"}, Case{1ull << 50, "1024.00TB"},
                          Case{UINT64_MAX, "16777216.00TB"}})
        EXPECT_EQ(HV::formatByteSize(c.bytes), c.text) << c.bytes;
    // Plain unsigned addition would wrap round to 3 here; the sum has to stop at the largest
    // value.
    EXPECT_EQ(HV::saturatingAdd(UINT64_MAX - 1, 5), UINT64_MAX);
    EXPECT_EQ(HV::saturatingAdd(4, 5), 9u);
}

} // namespace
