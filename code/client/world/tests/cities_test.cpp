// The cities: read from marker files (xplanet's and small fixtures with the lines a
// marker file may hold), and found again in the database the build wrote, each where
// its latitude and longitude put it, with its marker and its info-node description.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WorldDatabaseTest.h"
#include "clickable/ClickableClasses.h"
#include "demoplanet/DemoApplication.h"
#include "demoplanet/PlanetSurface.h"
#include "markup/Markups.h"
#include "planet/Planet.h"
#include "world/Cities.h"
#include "world/EarthImage.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"

namespace {

using WorldTest::WorldDatabase;

// The comma expression makes the three calls while the file's globals are initialised, before a
// test runs; the final true only gives the variable a value, which nothing reads.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), true);

// Goes through the stream overload of readCities, so a test can spell out its lines; the overload
// taking a string treats it as a path.
World::CityList read(const std::string& text)
{
    std::istringstream in(text);
    return World::readCities(in);
}

TEST(Cities, AreReadFromXplanetsMarkerFile)
{
    const World::CityList list = World::readCities(std::string(Z_CITY_MARKERS));
    ASSERT_TRUE(list.read);
    // The counts in HoldsTheCitiesWhereTheyAre build on this one: 91 cities and the herd's place
    // make 92, and the planet's clickable 93.
    EXPECT_EQ(list.cities.size(), 91u);
    EXPECT_EQ(list.skipped, 0u);
    const auto london = std::find_if(list.cities.begin(), list.cities.end(),
                                     [](const World::City& city) { return city.name == "London"; });
    // Fatal, because the lines below dereference the iterator.
    ASSERT_NE(london, list.cities.end());
    EXPECT_DOUBLE_EQ(london->latitude, 51.50);
    EXPECT_DOUBLE_EQ(london->longitude, -0.17);
}

TEST(Cities, TakeTheQuotedNameWithoutItsTimeFormats)
{
    // Seven lines, four cities: the comment and the two blank lines are neither cities nor counted
    // as skipped. Auckland's name ends before the space ahead of the first %, and what follows the
    // closing quote does not matter. A # inside the quotes belongs to the name, a line may end in
    // \r\n, and -90 and 180 are still in range.
    const World::CityList list = read("# a comment\n"
                                      "\n"
                                      "   \t\n"
                                      "-36.92  174.78 \"Auckland %H:%M %Z (%a)\" timezone=Pacific/Auckland # NZ\n"
                                      " 4.63 -74.08 \"Bogot\xc3\xa1\"\n"
                                      "41.03 28.95 \"Istanbul # not a comment\" color=red\r\n"
                                      "-90 180 \"South Pole\"\n");
    EXPECT_EQ(list.skipped, 0u);
    ASSERT_EQ(list.cities.size(), 4u);
    EXPECT_EQ(list.cities[0].name, "Auckland");
    EXPECT_DOUBLE_EQ(list.cities[0].latitude, -36.92);
    EXPECT_DOUBLE_EQ(list.cities[0].longitude, 174.78);
    EXPECT_EQ(list.cities[1].name, "Bogot\xc3\xa1");
    EXPECT_EQ(list.cities[2].name, "Istanbul # not a comment");
    EXPECT_EQ(list.cities[3].name, "South Pole");
}

TEST(Cities, SkipAndCountLinesThatAreNoCity)
{
    // One defect to a line. "%H:%M" is refused because cutting the time formats leaves no name,
    // 180.5 because the range ends at 180, which the test above accepts, and 1e999 because it
    // overflows a double.
    const char* const kBad[] = {
        "51.5 \"No longitude\"",
        "51.5 -0.17",
        "51.5 -0.17 London",
        "51.5 -0.17 \"Unclosed",
        "51.5 -0.17 \"\"",
        "51.5 -0.17 \"%H:%M\"",
        "91 0 \"Beyond the pole\"",
        "0 180.5 \"Beyond the date line\"",
        "nan 0 \"Not a number\"",
        "1e999 0 \"Too large\"",
        "51.5x -0.17 \"Trailing letters\"",
        "\"Name first\" 51.5 -0.17",
    };
    for (const char* line : kBad) {
        // The good line after the bad one shows that reading resumes at the next line and that the
        // defect costs exactly one line.
        const World::CityList list = read(std::string(line) + "\n10 20 \"Good\"\n");
        EXPECT_EQ(list.skipped, 1u) << line;
        ASSERT_EQ(list.cities.size(), 1u) << line;
        EXPECT_EQ(list.cities[0].name, "Good") << line;
    }
    // A line longer than any buffer is read whole.
    const World::CityList list = read("1 2 \"" + std::string(100000, 'a') + "\"\n");
    ASSERT_EQ(list.cities.size(), 1u);
    EXPECT_EQ(list.cities[0].name.size(), 100000u);
}

TEST(Cities, NoFileIsNoList)
{
    const World::CityList list = World::readCities(std::string("/nonexistent/markers"));
    // A file without a city would give an empty list too, so read is what tells a missing file
    // from an empty one.
    EXPECT_FALSE(list.read);
    EXPECT_TRUE(list.cities.empty());
}

TEST(Cities, GetUniqueClickableNamesAndTheirPlaceAsDescription)
{
    // Carries the names given so far from call to call, so the order of the calls matters: both
    // accented letters are dropped, leaving "Bogot" twice, and the second gets the 2.
    std::vector<std::string> taken;
    EXPECT_EQ(World::clickableNameOf({"Buenos Aires", 0, 0}, taken), "CityBuenosAires");
    EXPECT_EQ(World::clickableNameOf({"Bogot\xc3\xa1", 0, 0}, taken), "CityBogot");
    EXPECT_EQ(World::clickableNameOf({"Bogot\xc3\xa9", 0, 0}, taken), "CityBogot2");
    // With no usable character left, only the prefix remains. The names also become file names, as
    // CityLondon.yaml below, so dots and slashes must not get through.
    EXPECT_EQ(World::clickableNameOf({"../..", 0, 0}, taken), "City");
    // The sign chooses the hemisphere's letter and the number is printed without it, to two
    // decimals: -0.17 becomes 0.17 W.
    EXPECT_EQ(World::describePlace({"London", 51.5, -0.17}), "51.50\u00b0 N, 0.17\u00b0 W");
    EXPECT_EQ(World::describePlace({"Lima", -12.05, 77.05}), "12.05\u00b0 S, 77.05\u00b0 E");
}

// The database the build wrote holds every city of xplanet's file as a clickable of the
// city class on the planet, with its marker in the planet's bubble and the markup
// manager, at its latitude and longitude over the planet's highest ground; the content
// folder holds its info node, listed by the infospace's root.
TEST_F(WorldDatabase, HoldsTheCitiesWhereTheyAre)
{
    ZUtils::Ptr<HV::ClickableManager> clickables;
    ZUtils::Ptr<HV::Planet> planet;
    ZUtils::Ptr<HV::Clickable> planetClickable;
    ZUtils::Ptr<HV::Bubble> bubble;
    ASSERT_EQ(names->getObject(DemoPlanet::kClickableManagerName, HV::ClickableManager::kIID, clickables.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject(DemoPlanet::kDemoClickable, HV::Clickable::kIID, planetClickable.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(names->getObject(DemoPlanet::kBubbleName, HV::Bubble::kIID, bubble.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(clickables->getClassCount(World::kCityClass), 92u) << "the cities and the herd's place";
    EXPECT_EQ(clickables->getClickableCount(), 93u) << "the cities, the herd's place and the planet";
    // The bubble holds one markup more than the markup manager below: the far side's marker is in
    // the bubble but is not among those that fade.
    EXPECT_EQ(bubble->getMarkupCount(), 93u) << "the places' markers and the far side's";
    ZUtils::Ptr<HV::MarkupManager> markups;
    ASSERT_EQ(names->getObject("MarkupManager", HV::MarkupManager::kIID, markups.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(markups->getMarkupCount(), 92u) << "the places' markers fade in and out";

    ZUtils::Ptr<HV::Clickable> london;
    ASSERT_EQ(names->getObject("CityLondon", HV::Clickable::kIID, london.putVoid()), ZUtils::kSuccess);
    EXPECT_STREQ(london->getName(), "London");
    EXPECT_STREQ(london->getSecondName(), "51.50\u00b0 N, 0.17\u00b0 W");
    EXPECT_EQ(london->getClickableClass(), World::kCityClass);
    ZUtils::Ptr<HV::Clickable> body;
    ASSERT_EQ(london->getSpaceBody(body.put()), ZUtils::kSuccess);
    // Compares identity, not content: the city must refer to the very planet clickable stored
    // under kDemoClickable.
    EXPECT_EQ(body.get(), planetClickable.get());
    ZUtils::Ptr<HV::Marker> marker;
    ASSERT_EQ(london->getMarker(marker.put()), ZUtils::kSuccess);
    // Success alone does not prove that a marker was handed out, and the next line dereferences
    // it.
    ASSERT_TRUE(marker);
    EXPECT_STREQ(marker->getLabel(), "London");

    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZScene::Transform> place;
    ZMath::Vec3<float> position;
    ASSERT_EQ(london->getNode(node.put()), ZUtils::kSuccess);
    ASSERT_EQ(place.query(node.get()), ZUtils::kSuccess);
    ASSERT_EQ(place->getPosition(position), ZUtils::kSuccess);
    float lowest = 0.0f, highest = 0.0f;
    ASSERT_EQ(planet->getDisplacementRange(&lowest, &highest), ZUtils::kSuccess);
    // The tolerance is relative, a hundred-thousandth of the radius, to leave room for float
    // rounding.
    EXPECT_NEAR(position.length(), highest, highest * 1e-5f);
    // Turns the position back into angles: y points north, longitude 0 lies along -z and 90 east
    // along +x. For London y over the length is about 0.783, whose arc sine is 51.5 degrees, and
    // the small negative x gives the -0.17.
    const double latitude = asin(position.y / position.length()) * 180.0 / M_PI;
    const double longitude = atan2(position.x, -position.z) * 180.0 / M_PI;
    EXPECT_NEAR(latitude, 51.50, 1e-3);
    EXPECT_NEAR(longitude, -0.17, 1e-3);
    // The fixture has no TearDown that disconnects, so the test does it itself; what follows reads
    // only the content folder's files.
    databases->disconnect(database.get());

    std::ifstream description(std::filesystem::path(Z_WORLD_CONTENT) / "CityLondon.yaml");
    std::stringstream text;
    text << description.rdbuf();
    // A file that cannot be opened leaves the text empty, so this fails then too. The newline in
    // the pattern keeps a longer name, such as CityLondon2, from matching.
    EXPECT_NE(text.str().find("name: CityLondon\n"), std::string::npos) << text.str();
    std::ifstream rootFile(std::filesystem::path(Z_WORLD_CONTENT) / "UniverseClickable.yaml");
    std::stringstream root;
    root << rootFile.rdbuf();
    // Pins only the head of the list; the comma shows that at least one more child follows.
    EXPECT_NE(root.str().find("get_children:\n        children: [CityAdamstown, "), std::string::npos) << root.str();
}

} // namespace
