// The world's attract shots over cities and the herd and the camera they move: the
// orientation that looks straight down at a place with north up, and in the built
// database the shots the infospace lists, each a plan of the Earth shots' class, and the navigator's
// camera transform under the name the markers measure their distance to the camera by,
// and its clickable manager, which a click picks the cities from; the documentary
// between three cities with their names as captions, loaded by the infospace's root.
#include <gtest/gtest.h>

#include <math.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demoplanet/DemoApplication.h"
#include "documentary/DocumentaryClasses.h"
#include "navigator/AttractShots.h"
#include "navigator/Clickables.h"
#include "planet/Navigator.h"
#include "showplan/PlanElements.h"
#include "world/EarthImage.h"
#include "world/WorldApplication.h"
#include "world/WorldDocumentary.h"
#include "world/WorldShots.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"

namespace {

TEST(WorldShots, LookStraightDownWithNorthUp)
{
    struct Case {
        const char* name;
        double latitude, longitude;
    };
    // Both hemispheres, the equator at the date line and the two poles, where lookingDownAt has to
    // use its other up vector.
    for (const Case& place :
         {Case{"London", 51.5, -0.17}, Case{"Tokyo", 35.75, 139.5}, Case{"Sydney", -33.92, 151.17},
          Case{"the date line", 0.0, 180.0}, Case{"the North Pole", 90.0, 0.0}, Case{"the South Pole", -90.0, 0.0}}) {
        // Points from the planet's centre out to the place, so a camera above it looks along the
        // opposite vector.
        const ZMath::Vec3<float> down = World::directionOf(place.latitude, place.longitude).xyz();
        const ZMath::Quat4f turn = World::lookingDownAt(down);
        const ZMath::Vec3<float> looking = turn.direction(), up = turn.up();
        // Two unit vectors have a dot product of -1 only when they are opposite; the zero below
        // says that up lies level with the ground.
        EXPECT_NEAR(ZMath::dot(looking, down), -1.0f, 1e-4f) << place.name << ": toward the planet's centre";
        EXPECT_NEAR(ZMath::dot(up, down), 0.0f, 1e-4f) << place.name;
        // At a pole every level direction has a y of zero, so north being up can be asked only of
        // the other places.
        if (fabs(place.latitude) < 89.0) {
            EXPECT_GT(up.y, 0.0f) << place.name << ": north is up";
        }
    }
}

// The built world database, opened read-only, and its name index.
struct BuiltWorld : testing::Test {
    void SetUp() override
    {
        // A fatal failure here keeps the test's body from running, so the tests can use names
        // without checking it.
        ASSERT_TRUE(databases && database);
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // The index belongs to the database and is released before the disconnect. The pointers
        // the tests hold are locals of their bodies and are gone by now.
        names = nullptr;
        databases->disconnect(database.get());
    }

    // Declared before the database, so it is constructed first and destroyed last.
    ZStore::CDatabaseManager databases;
    ZStore::CDatabase database{"file://" Z_WORLD_DATABASE, ZStore::ReadOnly};
    ZUtils::Ptr<ZStore::Index> names;
};

TEST_F(BuiltWorld, HoldsShotsOverCitiesListedAsAttractShots)
{
    std::ifstream rootFile(std::filesystem::path(Z_WORLD_CONTENT) / "UniverseClickable.yaml");
    std::stringstream root;
    root << rootFile.rdbuf();
    // The order is pinned as well as the names, and the closing bracket with its newline leaves no
    // room for a further shot.
    EXPECT_NE(root.str().find("shot_names: [DemoPlanetApproach, ShotCityLondon, ShotCityCairo, ShotCityTokyo, "
                              "ShotCitySydney, ShotCityGastonias]\n"),
              std::string::npos)
        << root.str();
    // The spaces are part of the match: they place the two arguments under set_benchmark_shot in
    // the YAML.
    EXPECT_NE(root.str().find("    - set_benchmark_shot:\n        shot_name: DemoPlanetApproach\n"
                              "        clickable_name: DemoPlanetClickable\n"),
              std::string::npos)
        << "the menu's benchmark flies the approach: " << root.str();
    // The approach turns the camera back to the planet after a city's shot.
    for (const char* name : {"DemoPlanetApproach", "ShotCityLondon", "ShotCityCairo", "ShotCityTokyo", "ShotCitySydney",
                             "ShotCityGastonias"}) {
        ZUtils::Ptr<HV::AttractShot> shot;
        ZUtils::Ptr<ZUtils::Unknown> stored;
        ZUtils::Ptr<ZShowPlan::ShowPlan> plan;
        ASSERT_EQ(names->getObject(name, HV::AttractShot::kIID, shot.putVoid()), ZUtils::kSuccess) << name;
        EXPECT_EQ(shot->getClickableClass(), HV::kEarthShotClass) << name;
        // The shot hands its plan out as a plain Unknown, so the show plan's interface has to be
        // queried from it before the children can be counted.
        ASSERT_EQ(shot->getPlan(stored.put()), ZUtils::kSuccess) << name;
        ASSERT_EQ(plan.query(stored.get()), ZUtils::kSuccess) << name;
        // For the city shots these are what addShot puts in: the turn, the placing at time zero,
        // the way in and the way out. The approach must have as many.
        EXPECT_EQ(plan->getChildCount(), 4u) << name << ": turned, placed, in and out";
    }

    ZUtils::Ptr<HV::Navigator> navigator;
    ZUtils::Ptr<HV::ControllableTransform> camera, named;
    ASSERT_EQ(names->getObject("Navigator", HV::Navigator::kIID, navigator.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(navigator->getCameraTransform(camera.put()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject("CameraTransform", HV::ControllableTransform::kIID, named.putVoid()), ZUtils::kSuccess);
    // Both pointers are of the same interface, so equal addresses mean one object: moving the
    // navigator's camera moves what the markers measure from.
    EXPECT_EQ(named.get(), camera.get()) << "the markers find the camera by this name";
    ZUtils::Ptr<HV::ClickableManager> picked, listed;
    ASSERT_EQ(navigator->getClickableManager(picked.put()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject(DemoPlanet::kClickableManagerName, HV::ClickableManager::kIID, listed.putVoid()),
              ZUtils::kSuccess);
    // Equal counts would not do here: a second manager with the same cities would pass them and
    // still not be the one that is stored.
    EXPECT_EQ(picked.get(), listed.get()) << "a click picks the cities from the list that holds them";

    ZUtils::Ptr<HV::Clickable> earth;
    ASSERT_EQ(names->getObject(DemoPlanet::kDemoClickable, HV::Clickable::kIID, earth.putVoid()), ZUtils::kSuccess);
    // The object keeps the demo's name as its key in the index, while the name it shows is the
    // world's own; the same holds for the approach below.
    EXPECT_STREQ(earth->getName(), World::kEarthName);
    ZUtils::Ptr<HV::AttractShot> approach;
    ASSERT_EQ(names->getObject(DemoPlanet::kDemoShot, HV::AttractShot::kIID, approach.putVoid()), ZUtils::kSuccess);
    EXPECT_STREQ(approach->getName(), World::kApproachTitle);
}

TEST_F(BuiltWorld, HoldsADocumentaryBetweenThreeCitiesWithTheirNamesAsCaptions)
{
    ZUtils::Ptr<HV::Documentary> documentary;
    ZUtils::Ptr<ZUtils::Unknown> stored;
    ZUtils::Ptr<ZShowPlan::ShowPlan> plan;
    ASSERT_EQ(names->getObject(World::kDocumentaryName, HV::Documentary::kIID, documentary.putVoid()),
              ZUtils::kSuccess);
    EXPECT_STREQ(documentary->getTitle(), World::kDocumentaryTitle);
    EXPECT_EQ(documentary->getClickableClass(), HV::kEarthShotClass) << "offered on the Earth's page";
    ASSERT_EQ(documentary->getPlan(stored.put()), ZUtils::kSuccess);
    ASSERT_EQ(plan.query(stored.get()), ZUtils::kSuccess);
    std::vector<std::string> captions;
    // Walks the plan's children in order and picks out the captions, so the list shows both which
    // cities are named and in which sequence.
    for (uint32_t i = 0; i < plan->getChildCount(); ++i) {
        ZUtils::Ptr<ZShowPlan::Element> element;
        ZUtils::Ptr<HV::TextElement> text;
        ASSERT_EQ(plan->getChild(i, element.put()), ZUtils::kSuccess);
        // Turns and flights have no text interface, so a failed query only means that this child
        // is not a caption.
        if (ZUtils::failed(text.query(element.get())))
            continue;
        captions.push_back(text->getText());
        ZMath::Vec2<float> place;
        text->getPosition(place);
        // Exact comparison is intended: the position is expected to be the constant itself, not
        // the result of a calculation.
        EXPECT_EQ(place.x, World::kCaptionX) << text->getText();
        EXPECT_EQ(place.y, World::kCaptionY) << "above the city in the middle of the screen";
    }
    // Three elements for each of three cities.
    EXPECT_EQ(plan->getChildCount(), 9u) << "a turn, a flight and a caption for each city";
    // Also guards the checks inside the loop, which would pass unnoticed if no child were a
    // caption.
    EXPECT_EQ(captions, (std::vector<std::string>{"London", "Cairo", "Tokyo"}));

    std::ifstream rootFile(std::filesystem::path(Z_WORLD_CONTENT) / "UniverseClickable.yaml");
    std::stringstream root;
    root << rootFile.rdbuf();
    // Matches the whole entry with its indentation and final newline, so a longer documentary name
    // would not pass.
    EXPECT_NE(root.str().find("    - get_documentary:\n        documentary_name: WorldThreeCities\n"),
              std::string::npos)
        << root.str();
}

} // namespace
