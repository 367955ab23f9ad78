// The demo planet's scene, kept as an XML database beside the demo's edit script, is in
// the very form its classes write: each of its objects read and written back gives the
// entry it was read from, so no field is missing, misplaced, misspelt or in an older
// form, and none is passed over unread. The demo's database that the console built from
// it holds the planet with its sun, its atmosphere and its sea, and the radius and height
// range that the clips and the tests go by.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "demoplanet/PlanetSurface.h"
#include "planet/Atmosphere.h"
#include "planet/OceanRenderer.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "zio/Persistent.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"

namespace {

namespace fs = std::filesystem;

// The document's entries as elements alone: no comments, no blanks between elements and
// no stream numbers, which only pair an object's later mentions with its first. The
// header before them records where and how often the database was saved.
std::string entriesOf(const std::string& document)
{
    std::string text = std::regex_replace(document, std::regex("<!--[^]*?-->"), "");
    text = std::regex_replace(text, std::regex(">\\s+<"), "><");
    text = std::regex_replace(text, std::regex(" streamId=\"[0-9]+\""), "");
    const size_t first = text.find("<entry>");
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<uint32_t> storedIds(ZStore::Database* database)
{
    ZUtils::Ptr<ZStore::EnumOID> ids;
    database->enumStoredObjects(ids.put());
    return ZUtils::itemsOf(ids.get());
}

TEST(DemoPlanetScene, EveryObjectWritesBackTheEntryItWasReadFrom)
{
    ZTest::TempFolder folder;
    const fs::path copy = fs::path(folder.path()) / "scene.zml2";
    fs::copy_file(Z_DEMO_PLANET_SCENE, copy);
    ZStore::CDatabaseManager databases;
    ZStore::CDatabase database(("file://" + copy.string()).c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    const std::vector<uint32_t> ids = storedIds(database.get());
    ASSERT_EQ(ids.size(), 7u);
    for (uint32_t oid : ids) {
        ZUtils::Ptr<ZIO::Persistent> object;
        ZUtils::Ptr<ZStore::Storable> stored;
        ASSERT_EQ(database->getObject(oid, ZIO::Persistent::kIID, object.putVoid()), ZUtils::kSuccess) << oid;
        ASSERT_EQ(stored.query(object.get()), ZUtils::kSuccess) << oid;
        stored->setModified(true);
    }
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    databases->disconnect(database.get());

    const std::string kept = entriesOf(ZTest::readText(Z_DEMO_PLANET_SCENE));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(entriesOf(ZTest::readText(copy)), kept);
}

TEST(DemoPlanetScene, TheDemosDatabaseHoldsThePlanetWithItsSunAtmosphereAndSea)
{
    ZStore::CDatabase database("file://" Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    ZUtils::Ptr<HV::Planet> planet;
    ASSERT_EQ(names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<HV::Star> sun;
    ZUtils::Ptr<HV::Atmosphere> atmosphere;
    ZUtils::Ptr<ZScene::Node> sunPlace;
    EXPECT_EQ(planet->getSun(sun.put()), ZUtils::kSuccess);
    EXPECT_TRUE(sun);
    EXPECT_EQ(planet->getAtmosphere(atmosphere.put()), ZUtils::kSuccess);
    EXPECT_TRUE(atmosphere);
    ZUtils::Ptr<ZUtils::Unknown> sea;
    EXPECT_EQ(planet->findGlobalRenderer(HV::OceanRenderer::kIID, sea.put()), ZUtils::kSuccess);
    EXPECT_TRUE(sea);
    EXPECT_EQ(names->getObject(DemoPlanet::kSunPlaceName, ZScene::Node::kIID, sunPlace.putVoid()), ZUtils::kSuccess);
    float radius = 0.0f, highest = 0.0f;
    ASSERT_EQ(planet->getDisplacementRange(&radius, &highest), ZUtils::kSuccess);
    EXPECT_EQ(radius, DemoPlanet::kRadius);
    EXPECT_EQ(highest - radius, DemoPlanet::kHeightRange);
    // The clips' shores go by the same heights and sea.
    EXPECT_EQ(planet->getBaseRadius(), DemoPlanet::kSeaLevel);
    EXPECT_TRUE(planet->isFractalHeight());
    EXPECT_EQ(planet->getFractalSeed(), DemoPlanet::kFractalSeed);
    EXPECT_EQ(planet->getFractalIterations(), DemoPlanet::kFractalPlanes);
    EXPECT_EQ(planet->getFractalBaseNoiseAmplitude(), DemoPlanet::kBaseNoiseAmplitude);
    EXPECT_EQ(planet->getFractalBaseNoiseFrequency(), DemoPlanet::kBaseNoiseFrequency);
    EXPECT_EQ(planet->getFractalBaseNoiseHeightRange(), DemoPlanet::kBaseNoiseHeightRange);
    ZStore::CDatabaseManager databases;
    databases->disconnect(database.get());
}

} // namespace
