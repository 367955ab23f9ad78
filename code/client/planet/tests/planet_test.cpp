// The planet object: what its setters keep and refuse and when they mark the planet
// modified, the radius rules, its linked renderers and clip stores, the texture-space
// level by name and as a stored property, its inputs and attribute, the base-shape
// answers, and the tessellation the planet manager gives it.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "PlanetImpl.h"
#include "PlanetPartDoubles.h"
#include "misc/AppServices.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "planettest/StoredObject.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// Gives each case its own HOME. Members are built in declaration order and destroyed in reverse,
// so home has to stay above privateHome: the folder must exist before its path is put in the
// environment and must outlive the variable that names it.
class PlanetObjectTest : public ::testing::Test {
protected:
    // The name may be null, which the texture-space case uses to store a planet without a name.
    // The result can be empty, so callers that go on to use it assert it first.
    Ptr<HV::Planet> storedPlanet(ZStore::Database* database, const char* name)
    {
        return ZStoreTest::createStored<HV::Planet>(database, name, HV::kPlanetClass);
    }
    // The modified flag belongs to the Storable interface and not to HV::Planet, so cases that
    // look at marking have to query for it.
    static Ptr<ZStore::Storable> storable(HV::Planet* planet)
    {
        Ptr<ZStore::Storable> stored;
        stored.query(planet);
        return stored;
    }

    ZTest::TempFolder home;
    ZTest::ScopedEnvironment privateHome{"HOME", home.path()};
};

TEST_F(PlanetObjectTest, IsMadeByClassIdWithTheDefaultsOfANewPlanet)
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    ASSERT_TRUE(planet);
    Ptr<ZScene::Node> node;
    EXPECT_EQ(node.query(planet.get()), ZUtils::kSuccess);
    float minimum = 0, maximum = 0;
    planet->getDisplacementRange(&minimum, &maximum);
    // With these ends, a radius equal to the minimum means that a new planet's base radius is 0:
    // 6000000 + 0 x 500000.
    EXPECT_EQ(minimum, 6000000.0f);
    EXPECT_EQ(maximum, 6500000.0f);
    EXPECT_EQ(planet->getRadius(), 6000000.0f);
    EXPECT_EQ(planet->getTessellation(), 40);
    // The distance is kept in radii, so a new planet has 640 of them, which at this radius is
    // 3.84e9. A float holds that product exactly, so the plain equality is sound.
    EXPECT_EQ(planet->getActiveCameraDistance(), 640.0f * 6000000.0f);
    EXPECT_EQ(planet->getHeightDetailNoiseFrequency(), 250.0f);
    EXPECT_EQ(planet->getHeightDetailNoiseAmplitude(), 0.5f);
    EXPECT_EQ(planet->getFractalIterations(), 1000u);
    float red = 0, green = 0, blue = 0;
    planet->getColor(&red, &green, &blue);
    EXPECT_EQ(red, 0.5f);
    EXPECT_TRUE(planet->isActive());
    EXPECT_FALSE(planet->isReady());
    EXPECT_FALSE(planet->hasDetailSettings());
    EXPECT_EQ(planet->getTextureSpaceLevel(), 1000u) << "stored nowhere, so not Earth";
}

TEST_F(PlanetObjectTest, AggregatesOnlyWhenAskedForTheUnknown)
{
    auto outer = ZUtils::make<PlanetTest::RendererDouble>();
    // The cast goes by way of HV::Renderer to name one particular Unknown base of the double.
    ZUtils::Unknown* outerUnknown = static_cast<HV::Renderer*>(outer.get());
    // An aggregated object hands its creator a non-delegating unknown. Its references are counted
    // by the inner object itself, whereas the ordinary interfaces pass their counting to the outer
    // one, so the reference has to be dropped with ndRelease.
    ZUtils::NDUnknown* inner = nullptr;
    EXPECT_EQ(ZUtils::PtrBase::createInstance(HV::kPlanetClass, outerUnknown, ZUtils::Unknown::kIID,
                                              reinterpret_cast<void**>(&inner)),
              ZUtils::kSuccess);
    ASSERT_TRUE(inner);
    inner->ndRelease();
    // With an outer object, asking for anything other than the unknown must fail and leave the
    // pointer empty. The caller would otherwise hold a delegating interface and have no means of
    // freeing the inner object.
    Ptr<HV::Planet> refused;
    EXPECT_EQ(ZUtils::PtrBase::createInstance(HV::kPlanetClass, outerUnknown, HV::Planet::kIID, refused.putVoid()),
              ZUtils::kNoAggregation);
    EXPECT_FALSE(refused);
}

TEST_F(PlanetObjectTest, StoredSettersMarkThePlanetModifiedOnlyWhenTheValueChanges)
{
    auto database = ZStoreTest::openMemoryDatabase();
    auto planet = storedPlanet(database.get(), "Mars");
    ASSERT_TRUE(planet);
    // The closures capture this raw pointer without owning the planet, so the Ptr above has to
    // live until the loop below has finished.
    HV::Planet* p = planet.get();
    // A row with marks set is run twice: its first change must mark the planet and the repeat must
    // not. The value in such a row therefore has to differ from what the planet holds when the row
    // is reached, as with amplitude 0 against the default 0.5, or level 4 against the 1000 that
    // the name Mars gives.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool marks;
    };
    // The rows share one planet and their order counts. The first two leave the radius at 1 + 0.25
    // x 1 = 1.25, so the active distance of 50 is later kept as 40 radii, and setting 50 again
    // compares equal.
    const Case cases[] = {
        {"base radius", [p] { p->setBaseRadius(0.25f); }, true},
        {"displacement range", [p] { p->setDisplacementRange(1.0f, 2.0f); }, true},
        {"satellite", [p] { p->setSatellite(true); }, true},
        {"clip radius", [p] { p->setClipRadius(7.0f); }, true},
        {"colour", [p] { p->setColor(0.5f, 0.5f, 0.75f); }, true},
        {"road render", [p] { p->setRoadRender(true); }, true},
        {"scene centre provider", [p] { p->setDynamicSceneCentreProvider(true); }, true},
        {"detail noise", [p] { p->setApplyHeightDetailNoise(true); }, true},
        {"detail frequency", [p] { p->setHeightDetailNoiseFrequency(12.0f); }, true},
        {"detail amplitude", [p] { p->setHeightDetailNoiseAmplitude(0.0f); }, true},
        {"noise height range", [p] { p->setNoiseHeightRange(3.0f); }, true},
        {"has height", [p] { p->setHasHeight(true); }, true},
        {"fractal height", [p] { p->setFractalHeight(true); }, true},
        {"fractal seed", [p] { p->setFractalSeed(9); }, true},
        {"fractal iterations", [p] { p->setFractalIterations(8); }, true},
        {"fractal frequency", [p] { p->setFractalBaseNoiseFrequency(2.0f); }, true},
        {"fractal amplitude", [p] { p->setFractalBaseNoiseAmplitude(2.0f); }, true},
        {"fractal height range", [p] { p->setFractalBaseNoiseHeightRange(2.0f); }, true},
        {"active distance", [p] { p->setActiveCameraDistance(50.0f); }, true},
        {"texture-space level", [p] { p->setTextureSpaceLevel(4); }, true},
        {"tessellation", [p] { p->setTessellation(41); }, true},
        {"height scale", [p] { p->setHeightScale(2.0f); }, false},
        {"topography mode", [p] { p->setTopographyMode(1); }, false},
        {"global renderer", [p] { p->addGlobalRenderer(ZUtils::make<PlanetTest::RendererDouble>().get()); }, false},
    };
    auto stored = storable(p);
    ASSERT_TRUE(stored);
    for (const Case& c : cases) {
        // Clears what creation or the previous row left behind, so that a mark seen below can come
        // from this change alone.
        stored->setModified(false);
        c.change();
        EXPECT_EQ(stored->isModified(), c.marks) << c.name;
        // The rows that leave the planet unmarked have nothing more to show on a repeat, and the
        // last of them would add another renderer.
        if (!c.marks)
            continue;
        stored->setModified(false);
        c.change();
        EXPECT_FALSE(stored->isModified()) << c.name << " set again to the same value";
    }
}

TEST_F(PlanetObjectTest, RefusesOutOfRangeValuesRaisingOnlyWhereTheRuleSays)
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    struct Case {
        const char* name;
        std::function<ZUtils::Result()> set;
        // Whether the refusal is also left as the last error. The returned result is kInvalidData
        // either way, so a caller that looks at the last error alone would miss the first two
        // rows.
        bool raises;
    };
    HV::Planet* p = planet.get();
    const Case cases[] = {
        {"height scale 0.5", [p] { return p->setHeightScale(0.5f); }, false},
        {"noise height range -1", [p] { return p->setNoiseHeightRange(-1.0f); }, false},
        {"detail frequency -1", [p] { return p->setHeightDetailNoiseFrequency(-1.0f); }, true},
        {"detail amplitude -1", [p] { return p->setHeightDetailNoiseAmplitude(-1.0f); }, true},
    };
    for (const Case& c : cases) {
        // The last error outlives the call that set it, so without this a row that raises would
        // make a later quiet row look as if it had raised.
        ZUtils::clearError();
        EXPECT_EQ(c.set(), ZUtils::kInvalidData) << c.name;
        EXPECT_EQ(ZUtils::lastError(), c.raises ? ZUtils::kInvalidData : ZUtils::kSuccess) << c.name;
    }
    // A refused value must leave the old one in place; these are the values of a new planet.
    EXPECT_EQ(planet->getHeightScale(), 1.0f);
    EXPECT_EQ(planet->getNoiseHeightRange(), 0.0f);
    EXPECT_EQ(planet->getHeightDetailNoiseFrequency(), 250.0f);
    EXPECT_EQ(planet->getHeightDetailNoiseAmplitude(), 0.5f);
}

TEST_F(PlanetObjectTest, RadiiFollowTheBaseRadiusAndTheHeightScaleStretchesAroundTheInitialRadius)
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    // The radius is the minimum plus the base radius times the width of the range: 0 + 0.5 x 2000
    // = 1000. Setting the base radius moves this radius and leaves the initial one where it was.
    planet->setDisplacementRange(0.0f, 2000.0f);
    planet->setBaseRadius(0.5f);
    EXPECT_EQ(planet->getRadius(), 1000.0f);
    EXPECT_EQ(planet->getInitialRadius(), 0.0f) << "the initial radius is the loaded one";

    // The active distance is kept in radii: doubling the radius doubles it.
    planet->setActiveCameraDistance(3000.0f);
    // 3000 at radius 1000 is 3 radii. A base radius of 1 brings the radius to 2000, and 3 x 2000
    // is 6000.
    planet->setBaseRadius(1.0f);
    EXPECT_EQ(planet->getActiveCameraDistance(), 6000.0f);

    // Scaled around the initial radius 0: 0 - 1.5 x (0 - 0), 0 + 1.5 x (2000 - 0).
    EXPECT_EQ(planet->setHeightScale(1.5f), ZUtils::kSuccess);
    float minimum = 0, maximum = 0;
    planet->getScaledDisplacementRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 0.0f);
    EXPECT_EQ(maximum, 3000.0f);
    // Moving the range moves the initial radius along with its minimum, to -100. The height scale
    // of 1.5 is still in force, so the lower end stays at -100 - 1.5 x 0 and the upper end becomes
    // -100 + 1.5 x 2100 = 3050.
    planet->setDisplacementRange(-100.0f, 2000.0f);
    EXPECT_EQ(planet->getScaledDisplacementMin(), -100.0f) << "the initial radius is the minimum";
    EXPECT_EQ(planet->getLowerRadius(), -100.0f) << "the lower end of the scaled range";
    EXPECT_EQ(planet->getScaledDisplacementMax(), -100.0f + 1.5f * 2100.0f);
}

TEST_F(PlanetObjectTest, GlobalRenderersKeepTheirOrderAndAreFoundByInterface)
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    auto first = ZUtils::make<PlanetTest::RendererDouble>();
    auto second = ZUtils::make<PlanetTest::RendererDouble>();
    // Removing a renderer that is not in the list is no error: it answers kFalse, which differs
    // from both kSuccess and kFailure.
    EXPECT_EQ(planet->removeGlobalRenderer(first.get()), ZUtils::kFalse) << "never added";
    planet->addGlobalRenderer(first.get());
    planet->addGlobalRenderer(second.get());
    // The same renderer may be linked more than once, unlike a clip store, so the list now holds
    // first, second, first and the count below is 3.
    planet->addGlobalRenderer(first.get());

    Ptr<ZUtils::UnknownCollector> renderers;
    ASSERT_EQ(planet->getGlobalRenderers(renderers.put()), ZUtils::kSuccess);
    EXPECT_EQ(renderers->remaining(), 3u);

    Ptr<ZUtils::Unknown> found;
    // The interface id serves as a filter on the list. What comes back is the matching renderer's
    // own unknown, so a caller still has to query it for the interface it searched by.
    EXPECT_EQ(planet->findGlobalRenderer(ZIO::Persistent::kIID, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZUtils::Unknown*>(static_cast<HV::Renderer*>(first.get())))
        << "the renderer object itself, not the interface asked for";
    Ptr<ZUtils::Unknown> none;
    EXPECT_EQ(planet->findGlobalRenderer(HV::Planet::kIID, none.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);

    // One call takes out one entry. The list goes from first, second, first to second, first,
    // which is why the head read below is the second renderer.
    EXPECT_EQ(planet->removeGlobalRenderer(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(planet->getGlobalRenderers(renderers.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> head;
    uint32_t fetched = 0;
    renderers->next(1, head.put(), &fetched);
    EXPECT_EQ(head.get(), static_cast<ZUtils::Unknown*>(static_cast<HV::Renderer*>(second.get())))
        << "the first equal entry went";
}

TEST_F(PlanetObjectTest, AClipStoreIsHeldOnceAndGivenThePlanet)
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    auto store = ZUtils::make<PlanetTest::ClipStoreDouble>();
    store->tag = 4;
    // The record is static and shared by the doubles, so entries from earlier cases have to go
    // first. The tag tells which store made an entry.
    PlanetTest::ClipStoreDouble::given().clear();
    EXPECT_EQ(planet->addClipStore(store.get()), ZUtils::kSuccess);
    ZUtils::clearError();
    // The second add is refused and also raises. The single entry expected below shows that the
    // store was not handed the planet a second time.
    EXPECT_EQ(planet->addClipStore(store.get()), ZUtils::kFailure);
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kFailure);
    using Given = std::pair<uint32_t, HV::Planet*>;
    EXPECT_EQ(PlanetTest::ClipStoreDouble::given(), (std::vector<Given>{{4u, planet.get()}}));
}

TEST_F(PlanetObjectTest, AFreedPlanetLeavesItsClipStores)
{
    auto store = ZUtils::make<PlanetTest::ClipStoreDouble>();
    store->tag = 5;
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    ASSERT_TRUE(planet);
    // Taken before the planet is freed and used afterwards just as a value to compare with; it
    // must not be dereferenced after the reset.
    HV::Planet* const listing = planet.get();
    PlanetTest::ClipStoreDouble::forgotten().clear();
    ASSERT_EQ(planet->addClipStore(store.get()), ZUtils::kSuccess);
    EXPECT_TRUE(PlanetTest::ClipStoreDouble::forgotten().empty());
    // Drops the last reference, which works because being in a clip store does not keep the planet
    // alive. The store has to be told, or it would go on holding a pointer to a freed planet.
    planet.reset();
    using Given = std::pair<uint32_t, HV::Planet*>;
    EXPECT_EQ(PlanetTest::ClipStoreDouble::forgotten(), (std::vector<Given>{{5u, listing}}));
}

TEST_F(PlanetObjectTest, TheTextureSpaceLevelFollowsTheNameUntilItIsSet)
{
    auto database = ZStoreTest::openMemoryDatabase();
    struct Case {
        const char* name;
        uint32_t level;
    };
    // The name is matched exactly, case included: Earth gives 9, while earth, another name or no
    // name at all gives 1000.
    for (const Case& c : {Case{"Earth", 9}, Case{"Mars", 1000}, Case{"earth", 1000}, Case{nullptr, 1000}}) {
        auto planet = storedPlanet(database.get(), c.name);
        ASSERT_TRUE(planet);
        EXPECT_EQ(planet->getTextureSpaceLevel(), c.level) << (c.name ? c.name : "no name");
        // A level that has been set wins over the name, so Earth answers 12 from here on and no
        // longer 9. The level by name has to be read before this call.
        planet->setTextureSpaceLevel(12);
        EXPECT_EQ(planet->getTextureSpaceLevel(), 12u);
    }
}

TEST_F(PlanetObjectTest, TheNameSymbolIsTheStoredNameInterned)
{
    auto database = ZStoreTest::openMemoryDatabase();
    auto planet = storedPlanet(database.get(), "Venus");
    // A symbol manager made here can resolve the planet's symbol because both reach the same
    // table. Asking the planet again must give the same number, and a planet without a name gives
    // 0.
    ZUtils::CSymbolManager symbols;
    const uint32_t symbol = planet->getNameSymbol();
    EXPECT_NE(symbol, 0u);
    EXPECT_STREQ(symbols->name(symbol), "Venus");
    EXPECT_EQ(planet->getNameSymbol(), symbol);
    Ptr<HV::Planet> unnamed(HV::kPlanetClass);
    EXPECT_EQ(unnamed->getNameSymbol(), 0u);
}

TEST_F(PlanetObjectTest, OffersTheParentAndCameraInputsAndTheViewTrackingAttribute)
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    ASSERT_EQ(planet->getInputs(inputs.put()), ZUtils::kSuccess);
    EXPECT_EQ(inputs->remaining(), 2u);
    // An input is known by its id and slot together, so a valid id with slot 1 is refused just as
    // an unknown id is.
    EXPECT_EQ(planet->setInput(ZScene::kAttrWorldMatrix, 1, nullptr, 0, 0), ZUtils::kFailure) << "slot 1";
    EXPECT_EQ(planet->setInput(0x30003, 0, nullptr, 0, 0), ZUtils::kFailure) << "no such input";
    // A null provider is accepted and leaves the input unconnected. With no parent matrix the
    // planet sits at the origin.
    EXPECT_EQ(planet->setInput(HV::kPlanetCameraInput, 0, nullptr, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(planet->setInput(ZScene::kAttrWorldMatrix, 0, nullptr, 0, 0), ZUtils::kSuccess);
    // Starts away from the origin, so the zeros expected below must have been written by
    // getPosition.
    ZMath::Vec3<float> position(1.0f, 1.0f, 1.0f);
    planet->getPosition(&position);
    EXPECT_EQ(position, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f)) << "unplaced: the identity";

    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(planet.get()), ZUtils::kSuccess);
    Ptr<ZShell::Attribute> tracking;
    ASSERT_EQ(attributes->getAttribute(HV::kViewTrackingAttribute, 0, tracking.put()), ZUtils::kSuccess);
    EXPECT_TRUE(tracking->getBool());
}

TEST_F(PlanetObjectTest, PassesTheBaseShapesAnswersOn)
{
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    // The shape has its ten groups from the start, whereas the planet's own group count depends on
    // its root faces and is still 0.
    EXPECT_EQ(planet->getShapeGroupCount(), 10u);
    EXPECT_EQ(planet->getGroupCount(), 0u) << "no root faces yet";
    // The outputs start at 0, so a neighbour of 2 and a set swap flag can come from nothing but
    // the call.
    uint32_t neighbour = 0;
    ZMath::Matrix4f flip;
    uint8_t swapped = 0;
    EXPECT_EQ(planet->getNeighbour(0, {1, 0}, &neighbour, &flip, &swapped), ZUtils::kSuccess);
    EXPECT_EQ(neighbour, 2u);
    EXPECT_TRUE(swapped);
    ZMath::Matrix4f frame;
    // Groups are numbered from 0 to 9, so 10 is the first index past the end.
    EXPECT_EQ(planet->getGroupMatrix(10, &frame), ZUtils::kInvalidData);
    planet->setDisplacementRange(1000.0f, 2000.0f);
    // The base radius is 0, so the radius is the minimum, 1000. The factor times that radius,
    // divided by 8 = 2 x 2 x 2, gives about 138.39.
    EXPECT_NEAR(planet->getChunkEdgeLength(3, 3), 1.1071487f * 1000.0f / 8.0f, 1e-3f);
}

TEST_F(PlanetObjectTest, TakesTheManagersTessellationKeptWithinTheIndexRange)
{
    // The process's manager, made by an earlier case or now (the stored setting it reads
    // as it is made is the manager's own test).
    Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
    ASSERT_TRUE(manager);
    // The manager is shared by the whole process and its value reaches planets made later as well
    // as those already made, as the second setting shows. Ending on 40 also matters to other
    // cases, since the one on a new planet's defaults expects 40.
    manager->setTessellation(80);
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    EXPECT_EQ(planet->getTessellation(), 80);
    manager->setTessellation(40);
    EXPECT_EQ(planet->getTessellation(), 40);
    struct Case {
        int32_t asked, kept;
    };
    // The setter clamps instead of refusing: 0 is raised to the minimum, 358 is lowered to the
    // maximum and 100 is kept as it is.
    for (const Case& c : {Case{0, HV::kMinTessellation}, Case{358, HV::kMaxTessellation}, Case{100, 100}}) {
        planet->setTessellation(c.asked);
        EXPECT_EQ(planet->getTessellation(), c.kept) << c.asked;
    }
}

TEST_F(PlanetObjectTest, FractalPlanesComeFromTheSeedAndADrawnSeedIsKeptUnmarked)
{
    // Made as the implementation class, because the planes are read through PlanetImpl here. The
    // null argument means that there is no outer object.
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setFractalSeed(1);
    planet->setFractalIterations(3);
    // A copy and not a reference, so the planes generated again below can be compared with the
    // first ones.
    const std::vector<ZMath::Vec4f> planes = planet->getFractalPlanes();
    ASSERT_EQ(planes.size(), 3u);
    // The expected numbers carry four decimals, so the tolerance is half a unit in the last of
    // them. The first three form a unit normal: 0.2221 + 0.3878 + 0.3901 = 1.0000.
    const float first[4] = {-0.4713f, -0.6227f, -0.6246f, 0.4002f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(planes[0][i], first[i], 5e-5f) << i;
    for (const ZMath::Vec4f& plane : planes)
        EXPECT_NEAR(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z, 1.0f, 1e-5f);
    planet->generateFractalPlanes(3, 1);
    EXPECT_EQ(planet->getFractalPlanes()[2].w, planes[2].w) << "the same seed gives the same planes";

    auto database = ZStoreTest::openMemoryDatabase();
    auto stored = storedPlanet(database.get(), "Titan");
    auto* impl = static_cast<HV::PlanetImpl*>(stored.get());
    impl->setFractalIterations(2);
    // Setting the iterations has just marked the planet, so the flag is cleared before the planes
    // are asked for.
    storable(stored.get())->setModified(false);
    // No seed was set on this planet, so asking for the planes is what draws one. The call has to
    // come before the seed is read, and it must not mark the planet: otherwise merely drawing a
    // planet would leave it needing to be saved.
    ASSERT_EQ(impl->getFractalPlanes().size(), 2u);
    EXPECT_NE(impl->getFractalSeed(), 0u) << "a seed was drawn";
    EXPECT_FALSE(storable(stored.get())->isModified());
}

} // namespace
