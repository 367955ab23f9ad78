// The planet's stored form: every stored version read back with the fields it holds
// (and the defaults of those it does not), the tessellation of forms before version
// 14, the edge-extrusion flag that is read and not used, the spelling of the stored
// field names, a form newer than this build, planets kept in an XML database, a
// planet read back making its chunks from the chunk store it was stored with, and a
// planet whose clip store links it back freed with its database.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlanetImpl.h"
#include "PlanetPartDoubles.h"
#include "planet/ChunkAssets.h"
#include "planet/ChunkRuntime.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetParts.h"
#include "planettest/StoredObject.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

using ZUtils::Ptr;

// Stored objects are made again from their class when a form is read, so each double that a planet
// can store needs a factory. Without one, the renderers, clip stores and shadow-cast sets of these
// tests could not be made by class.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetTest::RendererDouble>> sRenderer(
    PlanetTest::kRendererDoubleClass, "RendererDouble", "Renderer stand-in", "planet_tests");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetTest::ClipStoreDouble>> sClipStore(
    PlanetTest::kClipStoreDoubleClass, "ClipStoreDouble", "Clip store stand-in", "planet_tests");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetTest::StoredShadowCastSetDouble>> sShadowSet(
    PlanetTest::kShadowCastSetDoubleClass, "StoredShadowCastSetDouble", "Shadow-cast set stand-in", "planet_tests");

// The planet's fields in a group of their own (an XML document has one root).
ZUtils::Result persistAs(HV::PlanetImpl* planet, ZIO::Codec* codec, uint32_t version)
{
    // The codec decides whether this writes or reads, so one function serves both ways and the
    // group always matches. The first failure ends the sequence and is what the caller gets.
    ZUtils::Result result = codec->beginGroup("planet");
    if (ZUtils::succeeded(result))
        result = planet->persist(codec, version);
    if (ZUtils::succeeded(result))
        result = codec->endGroup("planet");
    return result;
}

// The tag of a global renderer handed out as an Unknown.
uint32_t rendererTag(ZUtils::Unknown* object)
{
    // Goes back down the path by which the renderer became an Unknown, first to the interface and
    // then to the double. Neither step checks the type, so this is for lists that hold nothing but
    // RendererDouble.
    return static_cast<PlanetTest::RendererDouble*>(static_cast<HV::Renderer*>(object))->tag;
}

// Every stored value away from its default.
void fill(HV::Planet* planet)
{
    // A field left at its default here would let a reader that skips it pass unnoticed. Whatever
    // describe lists therefore needs a different value in this function.
    planet->setBaseRadius(0.25f);
    planet->setDisplacementRange(100.0f, 300.0f);
    planet->setTessellation(80);
    // Two renderers with different tags, so that both a lost entry and a changed order show:
    // describe gives "7;8;".
    for (uint32_t tag : {7u, 8u}) {
        auto renderer = ZUtils::make<PlanetTest::RendererDouble>();
        renderer->tag = tag;
        planet->addGlobalRenderer(renderer.get());
    }
    planet->setSatellite(true);
    planet->setClipRadius(5.0f);
    planet->setColor(0.1f, 0.2f, 0.3f);
    planet->setRoadRender(true);
    planet->setNoiseHeightRange(4.0f);
    planet->setHasHeight(true);
    planet->setApplyHeightDetailNoise(true);
    planet->setHeightDetailNoiseFrequency(30.0f);
    planet->setHeightDetailNoiseAmplitude(0.75f);
    // Set as a multiple of the radius, and so after the calls that shape the planet. describe
    // divides by the radius again and gets 20.
    planet->setActiveCameraDistance(planet->getRadius() * 20.0f);
    // The clip store is not part of what describe lists. Tests follow it by its tag, 3, through
    // the calls the double records.
    auto store = ZUtils::make<PlanetTest::ClipStoreDouble>();
    store->tag = 3;
    planet->addClipStore(store.get());
    planet->setFractalHeight(true);
    planet->setFractalSeed(11);
    planet->setFractalIterations(12);
    planet->setFractalBaseNoiseAmplitude(13.0f);
    planet->setFractalBaseNoiseFrequency(14.0f);
    planet->setFractalBaseNoiseHeightRange(15.0f);
    planet->setDynamicSceneCentreProvider(true);
    planet->setTextureSpaceLevel(5);
}

// The stored values of a planet as text, one "name=value" per field, in stored order.
std::vector<std::string> describe(HV::Planet* planet)
{
    std::vector<std::string> fields;
    auto add = [&](const char* name, const std::string& value) { fields.push_back(std::string(name) + "=" + value); };
    // Text with six decimals, so values are compared to that precision and not bit by bit.
    auto number = [](double value) { return std::to_string(value); };
    float minimum = 0, maximum = 0, red = 0, green = 0, blue = 0;
    planet->getDisplacementRange(&minimum, &maximum);
    planet->getColor(&red, &green, &blue);
    add("baseRadius", number(planet->getBaseRadius()));
    add("displacementRange", number(minimum) + "," + number(maximum));
    add("tessellation", std::to_string(planet->getTessellation()));
    std::string renderers;
    Ptr<ZUtils::UnknownCollector> collector;
    planet->getGlobalRenderers(collector.put());
    // Takes one renderer at a time until none remains; the tags are joined in list order, so the
    // order counts in the comparison.
    for (Ptr<ZUtils::Unknown> item; collector->remaining() > 0;) {
        uint32_t fetched = 0;
        collector->next(1, item.put(), &fetched);
        renderers += std::to_string(rendererTag(item.get())) + ";";
    }
    add("globalRenderers", renderers);
    add("satellite", std::to_string(planet->isSatellite()));
    add("clipRadius", number(planet->getClipRadius()));
    add("color", number(red) + "," + number(green) + "," + number(blue));
    add("roadRender", std::to_string(planet->isRoadRender()));
    add("noiseHeightRange", number(planet->getNoiseHeightRange()));
    add("hasHeight", std::to_string(planet->hasHeight()));
    // Values that came into the stored form together share one entry.
    // EachStoredVersionKeepsTheFieldsItHolds has one version number per entry, so adding or
    // splitting an entry here needs the same change in its table.
    add("heightDetailNoise", std::to_string(planet->isApplyHeightDetailNoise()) + "," +
                                 number(planet->getHeightDetailNoiseFrequency()) + "," +
                                 number(planet->getHeightDetailNoiseAmplitude()));
    add("activeCameraDistance", number(planet->getActiveCameraDistance() / planet->getRadius()));
    add("fractal", std::to_string(planet->isFractalHeight()) + "," + std::to_string(planet->getFractalSeed()) + "," +
                       std::to_string(planet->getFractalIterations()) + "," +
                       number(planet->getFractalBaseNoiseAmplitude()) + "," +
                       number(planet->getFractalBaseNoiseFrequency()) + "," +
                       number(planet->getFractalBaseNoiseHeightRange()));
    add("dynamicSceneCentreProvider", std::to_string(planet->isDynamicSceneCentreProvider()));
    add("textureSpaceLevel", std::to_string(planet->getTextureSpaceLevel()));
    return fields;
}

class PlanetStoreTest : public ::testing::Test {
protected:
    // Writes `source` as a form of `version` and reads it into a new planet.
    Ptr<HV::PlanetImpl> rewritten(HV::PlanetImpl* source, const ZUtils::UUID& codec, uint32_t version,
                                  std::string* bytes = nullptr)
    {
        // A new planet for each reading: a field the form does not hold then shows the default and
        // not something left from an earlier reading.
        auto copy = ZUtils::make<HV::PlanetImpl>(nullptr);
        EXPECT_EQ(ZIOTest::rewrite(
                      codec, [&](ZIO::Codec* c) { return persistAs(source, c, version); },
                      [&](ZIO::Codec* c) { return persistAs(copy.get(), c, version); }, bytes),
                  ZUtils::kSuccess)
            << version;
        // Reading the fields alone does not finish a planet. This later step is where, for one,
        // the clip stores it has read are given the planet.
        copy->onLoaded();
        return copy;
    }

    ZTest::TempFolder home;
    ZTest::ScopedEnvironment privateHome{"HOME", home.path()};
};

TEST_F(PlanetStoreTest, EachStoredVersionKeepsTheFieldsItHolds)
{
    auto source = ZUtils::make<HV::PlanetImpl>(nullptr);
    fill(source.get());
    const std::vector<std::string> filled = describe(source.get());
    // The temporary planet lives until the end of this statement, long enough for describe to copy
    // its values into strings.
    const std::vector<std::string> defaults = describe(ZUtils::make<HV::PlanetImpl>(nullptr).get());
    // The first version that stores each described field, in the order of describe;
    // the tessellation is kept from version 14 on.
    const uint32_t firstVersion[] = {0, 0, 14, 0, 3, 4, 6, 8, 9, 10, 11, 12, 15, 16, 17};
    // The loop below indexes the table by the entries of describe, so a difference in length has
    // to stop the test here.
    ASSERT_EQ(std::size(firstVersion), filled.size());
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        // Runs three versions past the current one: a form newer than this build must still give
        // back all the fields this build knows.
        for (uint32_t version = 1; version <= HV::PlanetImpl::kVersion + 3; ++version) {
            auto copy = rewritten(source.get(), codec, version);
            const std::vector<std::string> read = describe(copy.get());
            for (size_t i = 0; i < filled.size(); ++i)
                EXPECT_EQ(read[i], version >= firstVersion[i] ? filled[i] : defaults[i]) << "version " << version;
        }
    }
}

TEST_F(PlanetStoreTest, ClipStoresReadBackAreGivenThePlanetOnceLoaded)
{
    auto source = ZUtils::make<HV::PlanetImpl>(nullptr);
    fill(source.get());
    // The record is shared by all clip store doubles and outlasts a test. It is cleared after
    // fill, so that what the source planet did there is not counted.
    PlanetTest::ClipStoreDouble::given().clear();
    auto copy = rewritten(source.get(), ZIO::CXMLCodec::kCLSID, HV::PlanetImpl::kVersion);
    using Given = std::pair<uint32_t, HV::Planet*>;
    // One entry, and it names the copy: the store made by reading got the planet that read it, not
    // the one that wrote it.
    EXPECT_EQ(PlanetTest::ClipStoreDouble::given(), (std::vector<Given>{{3u, copy.get()}}));

    // Read anew, the planet leaves the store it listed and gives itself to the one read.
    PlanetTest::ClipStoreDouble::given().clear();
    PlanetTest::ClipStoreDouble::forgotten().clear();
    // Uses the codec helper directly, because rewritten() would read into a new planet and also
    // finish loading it. Here the same copy is read again and looked at between the two steps.
    ASSERT_EQ(ZIOTest::rewrite(
                  ZIO::CXMLCodec::kCLSID,
                  [&](ZIO::Codec* c) { return persistAs(source.get(), c, HV::PlanetImpl::kVersion); },
                  [&](ZIO::Codec* c) { return persistAs(copy.get(), c, HV::PlanetImpl::kVersion); }),
              ZUtils::kSuccess);
    // The old store hears of the parting during reading, before onLoaded. The new store, which has
    // the same tag 3, is given the planet only after that call.
    EXPECT_EQ(PlanetTest::ClipStoreDouble::forgotten(), (std::vector<Given>{{3u, copy.get()}}));
    copy->onLoaded();
    EXPECT_EQ(PlanetTest::ClipStoreDouble::given(), (std::vector<Given>{{3u, copy.get()}}));
}

// A planet lists a clip store that links the planet back, as the scenes' planets do:
// kept in a database and read back, the planet is freed with the database all the
// same (the store double beside it hears the planet leave as it is freed).
TEST_F(PlanetStoreTest, APlanetWhoseClipStoreLinksItBackIsFreedWithItsDatabase)
{
    // The two file endings stand for two kinds of database that hand over linked objects at
    // different times, so the links are tried with both.
    for (const char* file : {"planets.zml2", "planets.z2"}) {
        SCOPED_TRACE(file);
        ZTest::TempFolder folder;
        const std::string uri = "file://" + folder.file(file);
        {
            // Its own block, so that this database is closed before the file is opened again. The
            // pointers declared after it are released first.
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            Ptr<HV::Planet> planet;
            Ptr<HV::ClipStore> store;
            ASSERT_EQ(database->createObject(0, "Earth", HV::kPlanetClass, HV::Planet::kIID, planet.putVoid()),
                      ZUtils::kSuccess);
            ASSERT_EQ(
                database->createObject(0, "EarthClips", HV::kClipStoreClass, HV::ClipStore::kIID, store.putVoid()),
                ZUtils::kSuccess);
            store->setNameFormat("%d_l%02d_x%04d_y%04d.png");
            // The planet now lists the store and the store links to the planet. If both links kept
            // their target alive, neither object could ever be freed.
            planet->addClipStore(store.get());
            // The real clip store leaves no trace of being told to forget a planet, so a double
            // with tag 6 is listed beside it as the witness.
            auto witness = ZUtils::make<PlanetTest::ClipStoreDouble>();
            witness->tag = 6;
            planet->addClipStore(witness.get());
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        // The first planet may have told the witness of its own end by now. Both records start
        // empty, so what follows concerns the planet read back.
        PlanetTest::ClipStoreDouble::given().clear();
        PlanetTest::ClipStoreDouble::forgotten().clear();
        {
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            Ptr<ZStore::Index> names;
            database->getNameIndex(names.put());
            Ptr<HV::Planet> planet;
            names->getObject("Earth", HV::Planet::kIID, planet.putVoid());
            ASSERT_TRUE(planet);
            using Given = std::pair<uint32_t, HV::Planet*>;
            // The planet was given to the witness once while the database loaded; the test itself
            // makes no call to finish loading.
            EXPECT_EQ(PlanetTest::ClipStoreDouble::given(), (std::vector<Given>{{6u, planet.get()}}));
        }
        // Looked at after the block, when the test's pointer and the database are both gone.
        // Exactly one entry means that the planet was freed, and freed once.
        ASSERT_EQ(PlanetTest::ClipStoreDouble::forgotten().size(), 1u) << "the planet is freed";
        // Only the tag is compared. The planet in the entry no longer exists, so its address has
        // nothing left to be compared with.
        EXPECT_EQ(PlanetTest::ClipStoreDouble::forgotten()[0].first, 6u);
    }
}

TEST_F(PlanetStoreTest, AReadBackPlanetMakesItsChunksFromItsStoredChunkStore)
{
    auto source = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<HV::Store> store(HV::kChunkStoreClass);
    Ptr<HV::ClipChunkAsset> asset(HV::kClipChunkAssetClass);
    Ptr<HV::ClipStore> clips(HV::kClipStoreClass);
    ASSERT_TRUE(store && asset && clips);
    // Builds the chain the chunk depends on: the planet's chunk store holds an asset, and the
    // asset draws on a clip store. All of it has to come back from the stored form.
    asset->setClipStore(clips.get());
    store->addChunkAsset(asset.get());
    source->setChunkStore(store.get());
    const HV::ChunkKey key{3, 0, 0, 0};
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        auto copy = rewritten(source.get(), codec, HV::PlanetImpl::kVersion);
        Ptr<HV::ChunkRuntime> runtime;
        // The copy was never given a chunk store by the test, so a runtime for this key can come
        // only from the store it read.
        ASSERT_EQ(copy->getChunkRuntime(key, runtime.put()), ZUtils::kSuccess);
        EXPECT_EQ(runtime->getKey(), key);
    }
}

TEST_F(PlanetStoreTest, FormsBeforeVersionFourteenAreReadWithTessellationForty)
{
    auto source = ZUtils::make<HV::PlanetImpl>(nullptr);
    source->setTessellation(80);
    struct Case {
        uint32_t version;
        int32_t tessellation;
    };
    // 13 and 14 are the two sides of the change. The source holds 80 throughout, yet the forms of
    // versions 1 and 13 give 40, while 14 and 16 give the 80 that was written.
    for (const Case& c : {Case{1, 40}, Case{13, 40}, Case{14, 80}, Case{16, 80}})
        EXPECT_EQ(rewritten(source.get(), ZIO::CXMLCodec::kCLSID, c.version)->getTessellation(), c.tessellation)
            << c.version;
}

TEST_F(PlanetStoreTest, AStoredTessellationIsKeptWithinTheIndexRange)
{
    struct Case {
        uint32_t stored;
        int32_t read;
    };
    // 0xFFFFFFFF has to end at the maximum: the limit is applied to the unsigned value. Turned
    // into a signed number first, it would be -1 and end at the minimum.
    for (const Case& c : {Case{0, HV::kMinTessellation}, Case{358, HV::kMaxTessellation},
                          Case{0xFFFFFFFF, HV::kMaxTessellation}, Case{120, 120}}) {
        auto source = ZUtils::make<HV::PlanetImpl>(nullptr);
        // Written through the codec the planet stores with, the value replaced.
        const std::string written = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
            return persistAs(source.get(), codec, HV::PlanetImpl::kVersion);
        });
        const std::string field = "name=\"tessellation\"";
        const size_t at = written.find(field);
        ASSERT_NE(at, std::string::npos);
        // From the field's name on, the next '>' ends the opening tag and the '<' after it begins
        // the closing one. What lies between is the number, so a field holding 40 becomes one
        // holding 358 and the rest stays untouched.
        const size_t open = written.find('>', at) + 1;
        const size_t close = written.find('<', open);
        const std::string bytes = written.substr(0, open) + std::to_string(c.stored) + written.substr(close);
        auto copy = ZUtils::make<HV::PlanetImpl>(nullptr);
        ASSERT_EQ(ZIOTest::readFields(
                      ZIO::CXMLCodec::kCLSID, bytes,
                      [&](ZIO::Codec* codec) { return persistAs(copy.get(), codec, HV::PlanetImpl::kVersion); }),
                  ZUtils::kSuccess)
            << c.stored;
        // onLoaded is not called in this test, so the limit has to be applied while the field is
        // read.
        EXPECT_EQ(copy->getTessellation(), c.read) << c.stored;
    }
}

TEST_F(PlanetStoreTest, TheEdgeExtrusionFlagIsStoredFromVersionFiveAndNotUsed)
{
    Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
    auto source = ZUtils::make<HV::PlanetImpl>(nullptr);
    // 4 is the last version without the flag, 5 the first with it, and 16 a later one that still
    // carries it.
    for (uint32_t version : {4u, 5u, 16u}) {
        // The setting belongs to the process's manager, not to the planet. It is set before each
        // writing, so the outcome does not depend on what an earlier test left there.
        manager->setExtrudeChunkEdges(false);
        std::string bytes;
        auto copy = rewritten(source.get(), ZIO::CXMLCodec::kCLSID, version, &bytes);
        EXPECT_EQ(bytes.find("name=\"extrudeEdges\"") != std::string::npos, version >= 5) << version;
        // True during the whole second round trip, so a reader that switched the setting off would
        // be noticed.
        manager->setExtrudeChunkEdges(true);
        copy = rewritten(source.get(), ZIO::CXMLCodec::kCLSID, version);
        EXPECT_TRUE(manager->getExtrudeChunkEdges()) << "reading changes no setting";
    }
}

TEST_F(PlanetStoreTest, StoredFieldNamesKeepTheirSpelling)
{
    auto source = ZUtils::make<HV::PlanetImpl>(nullptr);
    // A planet with nothing set is enough: fields and groups are written even when they hold
    // defaults or are empty.
    const std::string xml = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
        return persistAs(source.get(), codec, HV::PlanetImpl::kVersion);
    });
    // These names are keys in data already stored. Changing a letter, even to a more usual
    // spelling, would stop the field from being found in older forms, so the odd ones have to
    // stay.
    for (const char* name :
         {"applyHeightDetailNosie", "fractalBaseNoiseFrequeucy", "fractalheight", "chunkStore", "textureSpaceLevel"})
        EXPECT_NE(xml.find(std::string("name=\"") + name + "\""), std::string::npos) << name;
    // Groups appear in the XML as elements of their own name, while single fields carry theirs in
    // a name attribute, hence the two ways of searching.
    for (const char* group : {"<parent>", "<globalRenderers>", "<clipStores>"})
        EXPECT_NE(xml.find(group), std::string::npos) << group;
}

// An XML database reads every object at once; a ".z2" file database hands linked
// objects over once it has loaded them, after the planet has read its links.
TEST_F(PlanetStoreTest, PlanetsKeptInADatabaseReadBackWithTheirLinksAndLevelRule)
{
    for (const char* file : {"planets.zml2", "planets.z2"}) {
        SCOPED_TRACE(file);
        ZTest::TempFolder folder;
        const std::string uri = "file://" + folder.file(file);
        std::vector<std::string> written;
        {
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            // Two planets with different tasks: Earth keeps nearly all its defaults and shows what
            // loading sets by itself, while Mars is filled and shows that stored values survive.
            for (const char* name : {"Earth", "Mars"}) {
                Ptr<HV::Planet> planet;
                ASSERT_EQ(database->createObject(0, name, HV::kPlanetClass, HV::Planet::kIID, planet.putVoid()),
                          ZUtils::kSuccess);
                planet->setBaseRadius(0.5f);
            }
            Ptr<ZStore::Index> names;
            database->getNameIndex(names.put());
            Ptr<HV::Planet> mars;
            names->getObject("Mars", HV::Planet::kIID, mars.putVoid());
            ASSERT_TRUE(mars);
            fill(mars.get());
            // A renderer stored as an object of its own: the planet holds a reference to it.
            Ptr<HV::Renderer> shared;
            // Unlike the two renderers from fill, this one has its own entry in the database. Mars
            // then lists three, and the last must be found again through a reference.
            ASSERT_EQ(database->createObject(0, "SharedRenderer", PlanetTest::kRendererDoubleClass, HV::Renderer::kIID,
                                             shared.putVoid()),
                      ZUtils::kSuccess);
            mars->addGlobalRenderer(shared.get());
            // Taken before the flush, from the planet as it was set up, so the comparison at the
            // end is with what was meant to be stored.
            written = describe(mars.get());
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZStore::Index> names;
        database->getNameIndex(names.put());
        Ptr<HV::Planet> earth, mars;
        names->getObject("Earth", HV::Planet::kIID, earth.putVoid());
        names->getObject("Mars", HV::Planet::kIID, mars.putVoid());
        ASSERT_TRUE(earth && mars);
        // Nobody set a level for Earth, and it loads with 9. The 5 that fill gave to Mars is part
        // of the comparison below, so a level that was set must not be replaced.
        EXPECT_EQ(earth->getTextureSpaceLevel(), 9u);
        EXPECT_EQ(earth->getInitialBaseRadius(), 0.5f) << "set again after loading";
        EXPECT_EQ(describe(mars.get()), written);
    }
}

TEST_F(PlanetStoreTest, ALoadedPlanetFindsTheShadowCastSetNamedAfterItUnlessASatellite)
{
    const Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    Ptr<HV::ShadowCastSet> set;
    // The name is the link: a planet called Venus looks for "ShadowCastSet/Venus". There is no
    // such entry for Mars, so that case has to end with null.
    ASSERT_EQ(database->createObject(0, "ShadowCastSet/Venus", PlanetTest::kShadowCastSetDoubleClass,
                                     HV::ShadowCastSet::kIID, set.putVoid()),
              ZUtils::kSuccess);
    struct Case {
        const char* name;
        bool satellite;
        HV::ShadowCastSet* found;
    };
    for (const Case& c :
         {Case{"Venus", false, set.get()}, Case{"Venus", true, nullptr}, Case{"Mars", false, nullptr}}) {
        Ptr<HV::Planet> planet;
        // Made without a name, because the name comes from the case and is entered in the index by
        // hand below.
        ASSERT_EQ(database->createObject(0, nullptr, HV::kPlanetClass, HV::Planet::kIID, planet.putVoid()),
                  ZUtils::kSuccess);
        Ptr<ZStore::Index> names;
        database->getNameIndex(names.put());
        // Two cases use Venus, so the planet of the first still has the name when the second
        // begins. It is removed to make the name stand for the new planet.
        names->remove(c.name);
        names->addObject(c.name, planet.get());
        planet->setSatellite(c.satellite);
        Ptr<ZIO::Persistent> persistent;
        persistent.query(planet.get());
        // The planet was created and not read, so the end of loading is called by hand. It has to
        // come after the name and the satellite flag are set, since the search depends on both.
        persistent->onLoaded();
        auto* impl = static_cast<HV::PlanetImpl*>(planet.get());
        // Compared by address, so the planet must hold the very set made above. For the satellite
        // the set exists under the matching name and still must not be taken.
        EXPECT_EQ(impl->shadowCastSet(), c.found) << c.name << (c.satellite ? " satellite" : "");
    }
}

} // namespace
