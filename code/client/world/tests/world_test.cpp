// The world made from the Earth's image: its colours at known places, the levels the
// image supports, its land and sea heights and their clips, the world's scene, the
// herd on land and the menu's pictures in the built database, and a small cut of its clips (two levels) drawn
// from orbit with the demo's planet, its frame read back where land and sea lie on the
// image.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "WorldDatabaseTest.h"
#include "clouds/CloudRenderer.h"
#include "demoplanet/Demo.h"
#include "demoplanet/DemoApplication.h"
#include "demoplanet/DemoPlanetClips.h"
#include "demoplanet/DescentNavigator.h"
#include "demoplanet/FrameCapture.h"
#include "demoplanet/PlanetSurface.h"
#include "dinosaurs/Dinosaurs.h"
#include "kedg/KEDG.h"
#include "navigator/Clickables.h"
#include "orbit/Orbiter.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "stars/StarField.h"
#include "world/BrightStars.h"
#include "world/WorldApplication.h"
#include "world/WorldClips.h"
#include "world/WorldClouds.h"
#include "world/WorldHeights.h"
#include "world/WorldHerd.h"
#include "world/WorldScene.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Shader.h"
#include "zrender/Texture.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zshell/Attribute.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"

namespace {

using WorldTest::WorldDatabase;

[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), true);

struct Place {
    const char* name;
    double latitude, longitude;
    bool water;
};

// Places well inside their continent or ocean, so that the image's resolution and the
// frame's do not matter.
constexpr Place kPlaces[] = {
    {"the Gulf of Guinea", 0.0, 0.0, true}, {"the Sahara", 22.0, 10.0, false},
    {"the Congo basin", -2.0, 22.0, false}, {"the South Atlantic", -30.0, -15.0, true},
    {"Arabia", 23.0, 45.0, false},          {"the Indian Ocean", -20.0, 75.0, true},
    {"Australia", -25.0, 134.0, false},     {"the Pacific", 0.0, -150.0, true},
    {"Brazil", -10.0, -55.0, false},        {"the North Atlantic", 35.0, -40.0, true},
};

const World::EarthImage& earth()
{
    static const World::EarthImage image = [] {
        World::EarthImage loaded;
        std::string problem;
        EXPECT_TRUE(loaded.load(Z_EARTH_IMAGE, &problem)) << problem;
        return loaded;
    }();
    return image;
}

TEST(EarthImage, TellsLandFromSeaWhereTheyAre)
{
    ASSERT_EQ(earth().width(), 2 * earth().height());
    for (const Place& place : kPlaces)
        EXPECT_EQ(World::isWater(earth().colourAt(World::directionOf(place.latitude, place.longitude))), place.water)
            << place.name;
}

TEST(EarthImage, IsOneColourAcrossTheDateLine)
{
    for (double latitude : {-60.0, 0.0, 45.0}) {
        const ZImageTools::Texel east = earth().colourAt(World::directionOf(latitude, 179.999));
        const ZImageTools::Texel west = earth().colourAt(World::directionOf(latitude, -179.999));
        EXPECT_NEAR(east.r, west.r, 0.01f) << latitude;
        EXPECT_NEAR(east.g, west.g, 0.01f) << latitude;
        EXPECT_NEAR(east.b, west.b, 0.01f) << latitude;
    }
}

// An image of single black and white columns: at the equator a sample at a pixel's
// centre keeps its column's colour; near the pole, where a row's height spans many
// columns, samples average them to grey instead of picking single columns (which
// draws lines radiating from the pole).
TEST(EarthImage, AveragesTheColumnsARowsHeightSpansTowardThePoles)
{
    constexpr uint32_t kWidth = 64, kHeight = 32;
    std::vector<DemoPlanet::Rgba> pixels(size_t(kWidth) * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint8_t level = x % 2 ? 255 : 0;
            pixels[size_t(y) * kWidth + x] = {level, level, level, 255};
        }
    ZTest::TempFolder folder;
    const std::string path = (std::filesystem::path(folder.path()) / "stripes.png").string();
    ASSERT_TRUE(DemoPlanet::writePng(path, pixels, kWidth, kHeight));
    World::EarthImage stripes;
    std::string problem;
    ASSERT_TRUE(stripes.load(path, &problem)) << problem;
    // Column 33's centre lies at longitude (33.5 / 64) * 360 - 180.
    const double column = 33.5 / kWidth * 360.0 - 180.0;
    EXPECT_NEAR(stripes.colourAt(World::directionOf(2.8125, column)).r, 1.0f, 0.01f) << "a white column";
    EXPECT_NEAR(stripes.colourAt(World::directionOf(2.8125, column - 5.625)).r, 0.0f, 0.01f) << "a black column";
    for (double longitude : {column, column - 5.625, column + 2.0})
        EXPECT_NEAR(stripes.colourAt(World::directionOf(84.375, longitude)).r, 0.5f, 0.1f) << longitude;
}

// The image's 2048 pixels around the equator need clips three levels down.
TEST(WorldClips, GoAsDeepAsTheImageIsFine)
{
    EXPECT_EQ(World::deepestLevel(earth()), 3u);
}

const World::LandAndSea& relief()
{
    static const World::LandAndSea heights(earth());
    return heights;
}

// Land stands above the sea and the sea floor below it wherever the image has them,
// the open ocean at the bottom of the range and the land's relief uneven.
TEST(LandAndSea, PutsLandAboveTheSeaAndTheSeaFloorBelowIt)
{
    float lowestLand = 1.0f, highestLand = 0.0f;
    for (const Place& place : kPlaces) {
        const ZMath::Vec4f direction = World::directionOf(place.latitude, place.longitude);
        const float height = relief().heightAt(direction), shore = relief().shoreDistance(direction);
        EXPECT_GE(height, 0.0f) << place.name;
        EXPECT_LE(height, 1.0f) << place.name;
        if (place.water) {
            EXPECT_LT(height, World::kSeaLevel) << place.name;
            EXPECT_LT(shore, 0.0f) << place.name;
        } else {
            EXPECT_GT(height, World::kSeaLevel) << place.name;
            EXPECT_GT(shore, 0.0f) << place.name;
            lowestLand = std::min(lowestLand, height);
            highestLand = std::max(highestLand, height);
        }
    }
    EXPECT_EQ(relief().heightAt(World::directionOf(0.0, -150.0)), 0.0f) << "the Pacific's floor";
    EXPECT_GT(highestLand - lowestLand, 0.05f) << "relief on land";
}

// From the Sahara west into the Atlantic: the ground meets the sea at the coast without
// a step and the floor only falls from there out to sea.
TEST(LandAndSea, FallFromTheCoastToTheSeaFloor)
{
    float previous = 1.0f;
    bool crossed = false;
    for (double longitude = 10.0; longitude >= -40.0; longitude -= 0.05) {
        const ZMath::Vec4f direction = World::directionOf(22.0, longitude);
        const float height = relief().heightAt(direction);
        if (relief().shoreDistance(direction) > 0.0f) {
            ASSERT_FALSE(crossed) << "land again at " << longitude;
            EXPECT_GT(height, World::kSeaLevel) << longitude;
        } else {
            if (!crossed) {
                EXPECT_NEAR(height, World::kSeaLevel, 0.05f) << "the coast at " << longitude;
            }
            crossed = true;
            EXPECT_LE(height, previous) << longitude;
        }
        previous = height;
    }
    EXPECT_TRUE(crossed);
    EXPECT_EQ(previous, 0.0f) << "the deep Atlantic";
}

// A chunk far out has samples a texel of 1.4 degrees apart, one on either side of a
// coast; drawn between them the height, blended straight, must cross the sea's level
// near the land's sample, where the blended colour is still mostly the land's, so that
// the sea is drawn over the blend and not ground in the image's sea colour.
TEST(LandAndSea, CrossTheSeaLevelNearTheLandsSampleOfACoarseCoast)
{
    constexpr double kStep = 0.05, kTexel = 90.0 / double(DemoPlanet::kClipSize);
    double coast = 10.0;
    while (relief().shoreDistance(World::directionOf(22.0, coast)) > 0.0f)
        coast -= kStep;
    double crossings = 0.0;
    int pairs = 0;
    for (double land = coast + kStep; land < coast + kTexel; land += kStep, ++pairs) {
        const float high = relief().heightAt(World::directionOf(22.0, land));
        const float low = relief().heightAt(World::directionOf(22.0, land - kTexel));
        ASSERT_GT(high, World::kSeaLevel) << land;
        ASSERT_LT(low, World::kSeaLevel) << land;
        crossings += (high - World::kSeaLevel) / (high - low);
    }
    EXPECT_LT(crossings / pairs, 1.0 / 3.0) << "the mean share of the way from the land's sample";
}

// The height clips: one for every chunk down to the deepest level asked for, of the
// colour clips' texels, one 16-bit channel of the heights at the points its texels map
// to, standing for the planet's height range about its radius, the sea's: the planet
// builds its ground on the sphere of that radius, so that the open ocean's floor lies
// the sea's share of the range below the sea.
TEST(WorldHeights, AreWrittenForEveryChunkDownToTheDeepestLevel)
{
    ZTest::TempFolder folder;
    const std::vector<std::string> names = World::writeHeightClips(relief(), folder.path(), 1);
    const std::vector<HV::ChunkKey> chunks = World::chunksDownTo(1);
    ASSERT_EQ(chunks.size(), size_t(DemoPlanet::kGroupCount) * 5);
    ASSERT_EQ(names.size(), chunks.size());
    ZUtils::Ptr<HV::Planet> planet = DemoPlanet::makeSphereMapping();
    ASSERT_TRUE(planet);
    ZIO::CURIManager uris;
    constexpr uint32_t size = DemoPlanet::kClipSize;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const HV::ChunkKey& chunk = chunks[i];
        ASSERT_EQ(names[i], World::heightClipName(chunk.group, chunk.level, chunk.x, chunk.y));
        const std::string path = (std::filesystem::path(folder.path()) / names[i]).string();
        ZUtils::Ptr<ZIO::MediaObject> clip;
        ASSERT_EQ(uris->resolve(("file://" + path).c_str(), clip.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZImageTools::Source> source;
        ASSERT_EQ(uris->createMediaHandler(clip.get(), ZImageTools::Source::kIID, source.putVoid()), ZUtils::kSuccess);
        ASSERT_EQ(source->getWidth(), size);
        ZUtils::Ptr<HV::KEDGInfo> range;
        ASSERT_EQ(range.query(source.get()), ZUtils::kSuccess);
        int64_t low = -1, high = -1;
        range->getMinValue(&low);
        range->getMaxValue(&high);
        EXPECT_EQ(low, -3000);
        EXPECT_EQ(high, 7000);
        EXPECT_EQ(high - low, int64_t(DemoPlanet::kHeightRange * 1000.0f));
        ZUtils::Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
        ZUtils::Ptr<ZImageTools::Image> image;
        ASSERT_EQ(r16->createImage(size, size, image.put()), ZUtils::kSuccess);
        ASSERT_EQ(source->read(image.get(), 0, 0), ZUtils::kSuccess);
        const float step = 1.0f / float(size - 1);
        for (const auto& [x, y] : {std::pair{0u, 0u}, {10u, 50u}, {32u, 32u}, {63u, 5u}}) {
            ZMath::Vec4f direction;
            ASSERT_EQ(planet->getSpherePoint({float(x) * step, float(y) * step}, chunk, &direction), ZUtils::kSuccess);
            EXPECT_NEAR(r16->readPixel(image.get(), x, y).r, relief().heightAt(direction), 1.0f / 4096.0f)
                << names[i] << " texel " << x << "," << y;
        }
    }
}

// The world's scene: the demo's with the world's clip names, its planet's heights
// taken from the height clips and its detail noise on.
TEST(WorldScene, TakesThePlanetsHeightsFromTheHeightClips)
{
    ZTest::TempFolder folder;
    const std::string scene = (std::filesystem::path(folder.path()) / "world-scene.zml2").string();
    std::string problem;
    ASSERT_TRUE(World::writeWorldScene(Z_DEMO_PLANET_SCENE, scene, &problem)) << problem;
    std::ifstream in(scene);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<int8 name=\"fractalheight\">0</int8>"), std::string::npos);
    for (const char* format : {World::kColourClipFormat, World::kHeightClipFormat})
        EXPECT_NE(text.str().find(std::string("<string name=\"value\">") + format + "</string>"), std::string::npos)
            << format;
    EXPECT_EQ(text.str().find(std::string(">") + DemoPlanet::kColourClipFormat), std::string::npos);
    // Its detail noise on, the height maker linked to the noise tables it draws from.
    EXPECT_NE(text.str().find("<int8 name=\"applyHeightDetailNosie\">1</int8>"), std::string::npos);
    for (const char* link : {"permTex", "gradTex"})
        EXPECT_NE(text.str().find(std::string("<oid name=\"") + link + "\">"), std::string::npos) << link;
    // Its colours made below the clips' deepest level from the ancestors' clips, into
    // render textures of the colour clips' format.
    EXPECT_EQ(text.str().find("HV::CClipUnpackMakerAsset"), std::string::npos);
    const size_t colours = text.str().find("className=\"HV::CGPUClipUnpackExtrapolatorMakerAsset\"");
    ASSERT_NE(colours, std::string::npos);
    // The maker's fields, after its store and before the next object's class.
    const size_t store = text.str().find("className=\"HV::CClipStore\"", colours);
    const std::string maker = text.str().substr(colours, text.str().find("className=", store + 1) - colours);
    for (const char* field :
         {"<object name=\"clipStore\"", "<symbol name=\"name\">HV::ColourMap</symbol>",
          "<uint32 name=\"dataType\">0</uint32>", "<uuid name=\"clsid\">bb415840-3f35-11db-9069-00ff90b54e33</uuid>",
          "<uuid name=\"destinationFormatType\">0e051bef-c694-11d8-808f-000102ac7283</uuid>"})
        EXPECT_NE(maker.find(field), std::string::npos) << field;

    // The planet lists every clip store (the ground's colours and heights, the clouds'),
    // so that each is given the planet as it loads and checks its cached clips.
    const std::string all = text.str();
    std::vector<std::string> stores;
    for (size_t at = all.find("className=\"HV::CClipStore\""); at != std::string::npos;
         at = all.find("className=\"HV::CClipStore\"", at + 1)) {
        const size_t id = all.rfind("streamId=\"", at) + 10;
        stores.push_back(all.substr(id, all.find('"', id) - id));
    }
    EXPECT_EQ(stores.size(), 3u);
    const size_t listAt = all.find("<clipStores>");
    ASSERT_NE(listAt, std::string::npos);
    const std::string list = all.substr(listAt, all.find("</clipStores>", listAt) - listAt);
    EXPECT_NE(list.find("<size_t name=\"size\">" + std::to_string(stores.size()) + "</size_t>"), std::string::npos)
        << list;
    for (const std::string& stream : stores)
        EXPECT_NE(list.find("isRef=\"true\" streamId=\"" + stream + "\""), std::string::npos) << stream << list;

    EXPECT_FALSE(World::writeWorldScene("/nonexistent/scene.zml2", scene, &problem));
    const std::string plain = (std::filesystem::path(folder.path()) / "plain.zml2").string();
    std::ofstream(plain) << "<?xml version=\"1.0\"?><database/>";
    problem.clear();
    EXPECT_FALSE(World::writeWorldScene(plain, scene, &problem));
    EXPECT_FALSE(problem.empty());
}

// The herd stands well inland: its dinosaurs are nodes of the main zone, which holds
// the planet they stand on, placed by the herd's place at the sea's level under a spot
// the image shows as land, and each wears the body stored beside them. The herd's
// place is one of the world's places, a clickable with a marker over it, and each
// dinosaur's home around it.
TEST_F(WorldDatabase, HoldsTheHerdOnLand)
{
    ZUtils::Ptr<HV::Planet> planet;
    ZUtils::Ptr<ZScene::Zone> zone;
    ZUtils::Ptr<ZScene::Transform> place;
    ZUtils::Ptr<ZScene::Node> placeNode, body;
    ASSERT_EQ(names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject(DemoPlanet::kMainZone, ZScene::Zone::kIID, zone.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject(World::kHerdPlaceName, ZScene::Transform::kIID, place.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(placeNode.query(place.get()), ZUtils::kSuccess);
    EXPECT_EQ(names->getObject("gastonia_1", ZScene::Node::kIID, body.putVoid()), ZUtils::kSuccess);
    ZMath::Vec3<float> position;
    ASSERT_EQ(place->getPosition(position), ZUtils::kSuccess);
    EXPECT_NEAR(position.length(), planet->getRadius(), 1e-3f);
    const ZMath::Vec4f direction(position.x, position.y, position.z, 0.0f);
    EXPECT_GT(relief().heightAt(direction), World::kSeaLevel);
    EXPECT_GT(relief().shoreDistance(direction), 10.0f) << "pixels from the coast";

    auto containerOf = [](ZScene::Node* node) {
        ZUtils::Ptr<ZScene::Container> container;
        ZUtils::Ptr<ZScene::Zone> zone;
        if (ZUtils::succeeded(node->getContainer(container.put())) && container)
            zone.query(container.get());
        return zone;
    };
    EXPECT_EQ(containerOf(planet.get()).get(), zone.get());
    for (uint32_t index = 1; index <= World::kHerdSize; ++index) {
        const std::string name = "Gastonia" + std::to_string(index);
        SCOPED_TRACE(name);
        ZUtils::Ptr<HV::Dinosaur> dinosaur;
        ZUtils::Ptr<ZScene::Node> node, parent;
        uint32_t attribute = 0, slot = 0;
        ASSERT_EQ(names->getObject(name.c_str(), HV::Dinosaur::kIID, dinosaur.putVoid()), ZUtils::kSuccess);
        ASSERT_EQ(node.query(dinosaur.get()), ZUtils::kSuccess);
        EXPECT_EQ(containerOf(node.get()).get(), zone.get());
        ASSERT_EQ(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &attribute, &slot), ZUtils::kSuccess);
        EXPECT_EQ(parent.get(), placeNode.get());
        // It keeps to its home around the herd's place, the radius stored with it.
        ZUtils::Ptr<ZShell::AttributeProvider> attributes;
        ZUtils::Ptr<ZShell::Attribute> home;
        ASSERT_EQ(attributes.query(dinosaur.get()), ZUtils::kSuccess);
        ASSERT_EQ(attributes->getAttribute(HV::kAttrHomeRadius, 0, home.put()), ZUtils::kSuccess);
        ASSERT_EQ(home->update(), ZUtils::kSuccess);
        EXPECT_EQ(home->getFloat(), World::kHerdHomeRadius);
    }
    // Among the world's places: a clickable named for the herd, with its marker, over
    // the herd's place.
    ZUtils::Ptr<HV::Clickable> clickable;
    ZUtils::Ptr<HV::Marker> marker;
    ASSERT_EQ(names->getObject("CityGastonias", HV::Clickable::kIID, clickable.putVoid()), ZUtils::kSuccess);
    EXPECT_STREQ(clickable->getName(), World::kHerdTitle);
    EXPECT_EQ(clickable->getMarker(marker.put()), ZUtils::kSuccess);
    EXPECT_TRUE(marker);
    ZUtils::Ptr<ZScene::Node> clickableNode;
    ZUtils::Ptr<ZScene::Transform> clickablePlace;
    ZMath::Vec3<float> over;
    ASSERT_EQ(clickable->getNode(clickableNode.put()), ZUtils::kSuccess);
    ASSERT_EQ(clickablePlace.query(clickableNode.get()), ZUtils::kSuccess);
    ASSERT_EQ(clickablePlace->getPosition(over), ZUtils::kSuccess);
    EXPECT_GT(ZMath::dot(over / over.length(), position / position.length()), cosf(0.001f));
    databases->disconnect(database.get());
}

// Every star of the catalogue xplanet ships, Sirius first, its right ascension turned
// from hours into degrees; the stars of a city's sky at the nominal distance, the
// fainter ones at infinity.
TEST(BrightStars, AreReadFromTheCatalogue)
{
    HV::CStarFieldData catalogue;
    std::string problem;
    ASSERT_EQ(World::readBrightStars(Z_BRIGHT_STARS, catalogue.get(), &problem), 9096u) << problem;
    ASSERT_EQ(catalogue->getStarCount(0), 9096u);
    const char* name = nullptr;
    float ra = 0, dec = 0, mag = 0, bv = 0, plx = 0;
    ASSERT_EQ(catalogue->getStar(0, 0, &name, &ra, &dec, &mag, &bv, &plx), ZUtils::kSuccess);
    EXPECT_STREQ(name, "9Alp CMa");
    EXPECT_NEAR(ra, 6.7525f * 15.0f, 1e-3f);
    EXPECT_NEAR(dec, -16.7161f, 1e-4f);
    EXPECT_NEAR(mag, -1.46f, 1e-4f);
    EXPECT_EQ(plx, World::kNominalParallax) << "near";
    uint32_t nearStars = 0;
    for (uint32_t i = 0; i < 9096u; ++i) {
        ASSERT_EQ(catalogue->getStar(0, i, &name, &ra, &dec, &mag, &bv, &plx), ZUtils::kSuccess);
        nearStars += plx > 0.0f ? 1 : 0;
    }
    EXPECT_EQ(nearStars, 904u) << "magnitude 4.5 and brighter";
}

TEST(BrightStars, RejectAFileWithALineThatIsNoStar)
{
    const struct {
        const char* name;
        const char* text;
        uint32_t stars;
    } kCases[] = {
        {"comments and blank lines", "# Dec RA Mag\n\n  10.0 1.0 2.0 \"a\" 1\n-20.5 23.5 4.5\n", 2},
        {"words for numbers", "10.0 1.0 2.0\nnorth 1.0 2.0\n", 0},
        {"a declination beyond the pole", "91.0 1.0 2.0\n", 0},
        {"a right ascension of a whole day", "0.0 24.0 2.0\n", 0},
    };
    for (const auto& c : kCases) {
        ZTest::TempFolder folder;
        const std::string path = (std::filesystem::path(folder.path()) / "BSC").string();
        FILE* file = fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs(c.text, file);
        fclose(file);
        HV::CStarFieldData catalogue;
        std::string problem;
        EXPECT_EQ(World::readBrightStars(path, catalogue.get(), &problem), c.stars) << c.name;
        EXPECT_EQ(problem.empty(), c.stars != 0) << c.name << ": " << problem;
    }
    HV::CStarFieldData catalogue;
    std::string problem;
    EXPECT_EQ(World::readBrightStars("/nonexistent/BSC", catalogue.get(), &problem), 0u);
    EXPECT_FALSE(problem.empty());
}

// The menu's pictures the database carries besides the help and splash pages: a checked
// button's tick in the logo's orange, a window's close button and the credits' engine
// mark, each drawn on a transparent square (not a filled one).
TEST_F(WorldDatabase, HoldsTheMenusTickCloseButtonAndEngineMark)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ASSERT_TRUE(uris && rgba);
    const struct {
        const char* name;
        uint32_t side;
        bool orange;
    } cases[] = {{"ui-tick", 32, true}, {"ui-close-btn", 32, false}, {"ui-powered-by-z", 256, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZUtils::Ptr<ZStore::Clip> clip;
        ASSERT_EQ(names->getObject(c.name, ZStore::Clip::kIID, clip.putVoid()), ZUtils::kSuccess);
        ZUtils::Ptr<ZImageTools::Source> source;
        ASSERT_EQ(uris->createMediaHandler(clip.get(), ZImageTools::Source::kIID, source.putVoid()), ZUtils::kSuccess);
        ASSERT_EQ(source->getWidth(), c.side);
        ASSERT_EQ(source->getHeight(), c.side);
        ZUtils::Ptr<ZImageTools::Image> image;
        ASSERT_EQ(rgba->createImage(c.side, c.side, image.put()), ZUtils::kSuccess);
        ASSERT_EQ(source->read(image.get(), 0, c.side), ZUtils::kSuccess);
        uint32_t opaque = 0, orange = 0;
        for (uint32_t y = 0; y < c.side; ++y)
            for (uint32_t x = 0; x < c.side; ++x) {
                const uint8_t* texel = image->getData() + size_t(y) * image->getPitch() + size_t(x) * 4;
                if (texel[3] > 200) {
                    ++opaque;
                    orange += texel[0] > 200 && texel[1] > 100 && texel[1] < 180 && texel[2] < 60;
                }
            }
        EXPECT_EQ(image->getData()[3], 0) << "a transparent corner";
        const uint32_t area = c.side * c.side;
        EXPECT_GT(opaque, area / 20) << "a mark";
        EXPECT_LT(opaque, area / 2) << "not a filled square";
        if (c.orange) {
            EXPECT_EQ(orange, opaque);
        }
    }
}

// The database the build wrote: the planet's heights from the height clips with the
// sea at the coasts' level, the sky's catalogue with every star, the sun's place
// moved by the date, and the planet's clouds.
TEST_F(WorldDatabase, HoldsTheSeaTheHeightsAndTheStars)
{
    ZUtils::Ptr<HV::Planet> planet;
    ZUtils::Ptr<HV::StarFieldData> catalogue;
    ZUtils::Ptr<HV::StarField> field;
    ASSERT_EQ(names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(planet->getBaseRadius(), World::kSeaLevel);
    EXPECT_FALSE(planet->isFractalHeight());
    ASSERT_EQ(names->getObject("StarFieldCatalogue", HV::StarFieldData::kIID, catalogue.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(catalogue->getStarCount(0), 9096u);
    EXPECT_EQ(names->getObject("StarField", HV::StarField::kIID, field.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<HV::SubSolarOrbit> sun;
    ZUtils::Ptr<ZScene::Transform> place, sunPlace;
    ASSERT_EQ(names->getObject(World::kSunOrbitName, HV::SubSolarOrbit::kIID, sun.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject(DemoPlanet::kSunPlaceName, ZScene::Transform::kIID, sunPlace.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(sun->getTransform(place.put()), ZUtils::kSuccess);
    EXPECT_EQ(place.get(), sunPlace.get()) << "the orbit moves the sun's place";
    EXPECT_FLOAT_EQ(sun->getDistance(), 1e6f) << "where the scene put the sun";
    // The planet's sun stands at that place, from where it lights the planet.
    ZUtils::Ptr<HV::Star> star;
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t attribute = 0, slot = 0;
    ASSERT_EQ(planet->getSun(star.put()), ZUtils::kSuccess);
    ASSERT_EQ(star->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &attribute, &slot), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> sunPlaceNode;
    ASSERT_EQ(sunPlaceNode.query(sunPlace.get()), ZUtils::kSuccess);
    EXPECT_EQ(parent.get(), sunPlaceNode.get());
    // The planet's cloud layer, with what it is drawn with.
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<HV::CloudRenderer> clouds;
    ASSERT_EQ(planet->findGlobalRenderer(HV::CloudRenderer::kIID, found.put()), ZUtils::kSuccess);
    ASSERT_EQ(clouds.query(found.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::Shader> shader;
    ZUtils::Ptr<ZRender::Texture> permutation, gradients;
    EXPECT_EQ(clouds->getSource(shader.put()), ZUtils::kSuccess);
    EXPECT_TRUE(shader);
    EXPECT_EQ(clouds->getNoiseTextures(permutation.put(), gradients.put()), ZUtils::kSuccess);
    EXPECT_EQ(clouds->getNoiseSpeed(), World::kCloudSpeed) << "the clouds drift";
    EXPECT_EQ(clouds->getDepth(), World::kCloudDepth) << "the layer's thickness, in the planet's units";
    // The noise tables are the scene's, which the ground's detail noise draws from
    // too, each a PNG clip of the tables World::writeCloudNoiseTables writes.
    ZUtils::Ptr<ZRender::Texture> scenePermutation, sceneGradients;
    EXPECT_EQ(names->getObject(World::kNoisePermutationTexture, ZRender::Texture::kIID, scenePermutation.putVoid()),
              ZUtils::kSuccess);
    EXPECT_EQ(names->getObject(World::kNoiseGradientTexture, ZRender::Texture::kIID, sceneGradients.putVoid()),
              ZUtils::kSuccess);
    EXPECT_TRUE(permutation && permutation.get() == scenePermutation.get());
    EXPECT_TRUE(gradients && gradients.get() == sceneGradients.get());
    ZTest::TempFolder folder;
    const std::string tables[2] = {folder.path() + "/permutation.png", folder.path() + "/gradients.png"};
    ASSERT_TRUE(World::writeCloudNoiseTables(tables[0], tables[1]));
    const char* clipNames[2] = {World::kNoisePermutationClip, World::kNoiseGradientClip};
    for (int i = 0; i < 2; ++i) {
        std::ifstream file(tables[i], std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ZUtils::Ptr<ZStore::Clip> clip;
        ZUtils::Ptr<ZIO::ReadStream> in;
        ASSERT_EQ(names->getObject(clipNames[i], ZStore::Clip::kIID, clip.putVoid()), ZUtils::kSuccess) << clipNames[i];
        ASSERT_EQ(clip->openRead(0, 0, in.put()), ZUtils::kSuccess);
        std::string held(written.size() + 1, '\0');
        uint32_t count = 0;
        in->read(held.data(), uint32_t(held.size()), &count, true);
        held.resize(count);
        EXPECT_EQ(held, written) << clipNames[i];
    }
    // The ground's detail noise is on: an octave at every level of the height maps.
    EXPECT_TRUE(planet->isApplyHeightDetailNoise());
    EXPECT_GT(planet->getHeightDetailNoiseFrequency(), 0.0f);
    EXPECT_GT(planet->getHeightDetailNoiseAmplitude() * planet->getNoiseHeightRange(), 0.0f);
    databases->disconnect(database.get());
}

// The cloud cover leaves the sky partly clear: between a fifth and three fifths of a
// grid of places over the sphere lie under thick cloud.
TEST(WorldClouds, CoverPartOfTheSky)
{
    uint32_t clouded = 0, places = 0;
    for (double latitude = -80.0; latitude <= 80.0; latitude += 10.0)
        for (double longitude = -180.0; longitude < 180.0; longitude += 10.0, ++places)
            clouded += World::cloudCoverAt(World::directionOf(latitude, longitude)) > 0.5f ? 1 : 0;
    EXPECT_GT(clouded, places / 5);
    EXPECT_LT(clouded, places * 3 / 5);
}

// Over the herd the clouds are scattered, as a camera low over it sees them: of the
// square some two degrees across around it (tenths of a degree apart) a tenth to a half
// lies under thick cloud, so that the ground shows between them.
TEST(WorldClouds, AreScatteredOverTheHerd)
{
    uint32_t clouded = 0, places = 0;
    for (int i = -10; i <= 10; ++i)
        for (int j = -10; j <= 10; ++j, ++places)
            clouded += World::cloudCoverAt(
                           World::directionOf(World::kHerdLatitude + 0.1 * i, World::kHerdLongitude + 0.1 * j)) > 0.5f
                           ? 1
                           : 0;
    EXPECT_GT(clouded, places / 10);
    EXPECT_LT(clouded, places / 2);
}

// The noise tables give every corner of the noise's cells a gradient of its own: over
// a block of cells, the gradients of neighbours along either axis, read as the noise
// reads them (the gradient of entry perm(perm(x) + y)), point apart as often as
// together. (Gradients laid out in the permutation's own order turned by a step from
// one cell to the next along y, and the ground's detail noise came out as stripes.)
TEST(WorldClouds, TheNoiseTablesGiveNeighbouringCellsUnrelatedGradients)
{
    ZTest::TempFolder folder;
    const std::string paths[2] = {folder.path() + "/permutation.png", folder.path() + "/gradients.png"};
    ASSERT_TRUE(World::writeCloudNoiseTables(paths[0], paths[1]));
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    std::vector<uint8_t> tables[2];
    for (int t = 0; t < 2; ++t) {
        ZUtils::Ptr<ZIO::MediaObject> file;
        ZUtils::Ptr<ZImageTools::Source> source;
        ZUtils::Ptr<ZImageTools::Image> image;
        ASSERT_EQ(uris->resolve(("file://" + paths[t]).c_str(), file.put()), ZUtils::kSuccess);
        ASSERT_EQ(uris->createMediaHandler(file.get(), ZImageTools::Source::kIID, source.putVoid()), ZUtils::kSuccess);
        ASSERT_EQ(source->getWidth(), 256u);
        ASSERT_EQ(source->getHeight(), 1u);
        ASSERT_EQ(rgba->createImage(256, 1, image.put()), ZUtils::kSuccess);
        ASSERT_EQ(source->read(image.get(), 0, 1), ZUtils::kSuccess);
        tables[t].assign(image->getData(), image->getData() + 256 * 4);
    }
    std::vector<bool> seen(256);
    for (uint32_t i = 0; i < 256; ++i)
        seen[tables[0][i * 4]] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256) << "a permutation";
    auto permutation = [&](int32_t i) { return int32_t(tables[0][size_t(i & 255) * 4]); };
    auto gradient = [&](int32_t x, int32_t y) {
        const uint8_t* texel = &tables[1][size_t(permutation(permutation(x) + y)) * 4];
        return std::make_pair(texel[0] / 127.5 - 1.0, texel[1] / 127.5 - 1.0);
    };
    auto dot = [](std::pair<double, double> a, std::pair<double, double> b) {
        return a.first * b.first + a.second * b.second;
    };
    double alongX = 0.0, alongY = 0.0;
    constexpr int32_t kCells = 64;
    for (int32_t y = 0; y < kCells; ++y)
        for (int32_t x = 0; x < kCells; ++x) {
            alongX += dot(gradient(x, y), gradient(x + 1, y));
            alongY += dot(gradient(x, y), gradient(x, y + 1));
        }
    EXPECT_LT(std::abs(alongX) / double(kCells * kCells), 0.1);
    EXPECT_LT(std::abs(alongY) / double(kCells * kCells), 0.1);
}

// The demo's planet over a small cut of the world's clips, offscreen, with its clip
// cache and access log in a folder of its own; without its atmosphere and sea the
// clips' colours are drawn straight onto the window.
class WorldFromOrbit : public testing::Test {
protected:
    WorldFromOrbit()
    {
        const char* previous = uris->getRoot();
        oldRoot = previous ? previous : "";
        EXPECT_EQ(uris->setRoot(root.path().c_str()), ZUtils::kSuccess);
    }
    ~WorldFromOrbit() override
    {
        if (!oldRoot.empty())
            uris->setRoot(oldRoot.c_str());
    }

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZTest::TempFolder root;
    ZIO::CURIManager uris;
    std::string oldRoot;
};

TEST_F(WorldFromOrbit, ShowsTheContinentsWhereTheImageHasThem)
{
    constexpr uint32_t kWidth = 640, kHeight = 360, kLevels = 1;
    const std::string clips = (std::filesystem::path(root.path()) / "clips").string();
    const std::vector<std::string> names = World::writeClips(earth(), clips, kLevels);
    ASSERT_EQ(names.size(), size_t(DemoPlanet::kGroupCount) * (1 + 4));
    // The demo's planet asks for its clips under the demo's names.
    for (const std::string& name : names) {
        uint32_t group = 0, level = 0, x = 0, y = 0;
        ASSERT_EQ(sscanf(name.c_str(), World::kColourClipFormat, &group, &level, &x, &y), 4) << name;
        std::filesystem::rename(std::filesystem::path(clips) / name,
                                std::filesystem::path(clips) / DemoPlanet::colourClipName(group, level, x, y));
    }
    DemoPlanet::Demo demo({clips, (std::filesystem::path(root.path()) / "access.log").string(),
                           Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", kWidth, kHeight});
    std::string problem;
    ASSERT_TRUE(demo.open(&problem)) << problem;
    ASSERT_TRUE(demo.waitUntilReady(5000));
    demo.view().drawAtmosphereAndSea(false);
    std::vector<DemoPlanet::Rgba> pixels;
    for (int i = 0; i < 20; ++i)
        demo.frame(0.0f, [&] { pixels = DemoPlanet::captureFrame(kWidth, kHeight); });
    ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight);
    auto at = [&](uint32_t x, uint32_t y) { return pixels[size_t(y) * kWidth + x]; };
    if (const char* shots = getenv("Z_WORLD_SHOTS"))
        DemoPlanet::writePng((std::filesystem::path(shots) / "world-orbit.png").string(), pixels, kWidth, kHeight);

    // The disc's edge along the middle row gives the camera's focal length: the limb
    // is seen at the angle whose sine is the radius over the camera's distance.
    uint32_t edge = kWidth / 2;
    auto lit = [](const DemoPlanet::Rgba& pixel) { return int(pixel[0]) + int(pixel[1]) + int(pixel[2]) > 10; };
    while (edge < kWidth && lit(at(edge, kHeight / 2)))
        ++edge;
    ASSERT_LT(edge, kWidth) << "the planet fits in the frame";
    const double distance = DemoPlanet::DescentNavigator::kOrbit, limb = asin(1.0 / distance);
    const double focal = double(edge - kWidth / 2) / tan(limb);
    for (const Place& place : kPlaces) {
        const ZMath::Vec4f d = World::directionOf(place.latitude, place.longitude);
        if (d.z > -0.5f)
            continue; // on the far side or too near the limb
        const double depth = double(d.z) + distance;
        const double x = double(kWidth) / 2.0 + focal * double(d.x) / depth;
        const double y = double(kHeight) / 2.0 - focal * double(d.y) / depth;
        const DemoPlanet::Rgba pixel = at(uint32_t(x), uint32_t(y));
        const ZImageTools::Texel colour{float(pixel[0]) / 255.0f, float(pixel[1]) / 255.0f, float(pixel[2]) / 255.0f};
        EXPECT_EQ(World::isWater(colour), place.water) << place.name << " at " << x << "," << y << ": " << int(pixel[0])
                                                       << " " << int(pixel[1]) << " " << int(pixel[2]);
    }
}

} // namespace
