// The attract shot selector: which shot and clickable it picks in random and stepped
// order, the showcase shots every fourth time, the shots it keeps out (benchmark,
// showcase, classes without clickables), the lead-in it offers, and the class filter
// and proportions it accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AttractShotSelectorImpl.h"
#include "AttractTestSupport.h"
#include "misc/AppServices.h"

namespace {

using namespace AttractTest;

// A fresh selector (not the process's singleton) over a scene, with the titles of what
// it picks.
class Selector : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a scene without a manager or
    // attract data.
    void SetUp() override { ASSERT_TRUE(scene.ready()); }
    // The proportions are kept in the settings: leave the first ones there.
    void TearDown() override
    {
        // A test that did not ask for the selector has changed no proportions, so none is made
        // just to reset them.
        if (mSelector)
            mSelector->setProportions(0.5f, 0.5f);
    }

    // Makes the selector once the scene is filled (it finds the clickables then).
    HV::AttractShotSelector& selector()
    {
        // Later calls return the same object, so the place in the walk, the showcase count and the
        // settings carry over within a test. Shots, unlike clickables, may be listed after this
        // point, as ASingleShotOrNoneEndsTheWalk does.
        if (!mSelector)
            mSelector = ZUtils::make<HV::AttractShotSelectorImpl>();
        return *mSelector;
    }

    // The titles of the first outputs of `count` selections ("-" for a refusal).
    std::vector<std::string> picks(int count)
    {
        // The selections follow one another on one selector, so each starts where the previous one
        // left the walk.
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(pick());
        return out;
    }

    std::string pick()
    {
        Ptr<HV::AttractShot> shot;
        Ptr<HV::Clickable> target;
        Ptr<HV::AttractShot> leadIn;
        Ptr<HV::Clickable> leadInTarget;
        if (ZUtils::failed(selector().nextShot(shot.put(), target.put(), leadIn.put(), leadInTarget.put())))
            return "-";
        // A test that expects a lead-in cannot use pick(), since this check would fail it.
        EXPECT_FALSE(leadIn || leadInTarget) << "no pair here passes again beside a lead-in";
        return shot->getName();
    }

    // Declared before mSelector on purpose of lifetime: members are destroyed in reverse order, so
    // the fixture lets go of the selector while the scene, its clickables and its listed shots
    // still stand.
    Scene scene;

private:
    Ptr<HV::AttractShotSelector> mSelector;
};

TEST_F(Selector, RandomOrderWeighsEarthShotsByTheProportions)
{
    // setRandomOrder() is not called here: random order is what a new selector starts with.
    const uint32_t mars = symbol("Mars");
    scene.addClickable(HV::kEarthShotClass);
    scene.addClickable(mars);
    for (const char* title : {"earth 1", "earth 2", "earth 3"})
        scene.list(shotOf(title, HV::kEarthShotClass));
    for (const char* title : {"mars 1", "mars 2", "mars 3"})
        scene.list(shotOf(title, mars));

    struct Case {
        float earth, solarSystem;
        bool earthShots;
    };
    // (0, 0, 1): the Earth share is 0 / 0, not a number, and never reaches the draw.
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, false}, Case{0, 0, false}}) {
        // Proportions of 1 and 0 leave the draw no choice, so 12 picks can be checked without
        // fixing the random numbers. With both at 0 the picks are shots of the other class.
        ASSERT_EQ(selector().setProportions(c.earth, c.solarSystem), ZUtils::kSuccess);
        // rfind() with position 0 can match at the start alone, so this asks whether the title
        // begins with "earth".
        for (const std::string& title : picks(12))
            EXPECT_EQ(title.rfind("earth", 0) == 0, c.earthShots)
                << title << " with proportions " << c.earth << ", " << c.solarSystem;
    }
}

TEST_F(Selector, SteppedOrderWalksFromTheStartAndSkipsShotsWithoutClickables)
{
    const uint32_t moon = symbol("Moon");
    scene.addClickable(moon);
    scene.list(shotOf("a", moon));
    // Placed between the two usable shots, so that the walk has to step over it in either
    // direction.
    scene.list(shotOf("no clickables", symbol("Nowhere")));
    scene.list(shotOf("c", moon));
    selector().setRandomOrder(false);
    // The walk takes index 0, passes over 1, takes 2 and wraps around to 0.
    EXPECT_EQ(picks(4), (std::vector<std::string>{"a", "c", "a", "c"}));

    // Direction 0 walks backward. The last pick was "c" at index 2, so the walk passes 1, takes
    // "a" and wraps to "c". Forward would give the same titles; what this shows is that turning
    // round keeps the place, since a fresh backward walk would begin with "c".
    selector().setDirection(0);
    EXPECT_EQ(picks(3), (std::vector<std::string>{"a", "c", "a"}));
}

TEST_F(Selector, SteppingBackwardStartsAtTheLastShot)
{
    const uint32_t moon = symbol("Moon");
    scene.addClickable(moon);
    for (const char* title : {"a", "b", "c"})
        scene.list(shotOf(title, moon));
    selector().setRandomOrder(false);
    // Set before the first pick: with no place in the walk yet, going backward begins at index 2,
    // runs down to 0 and wraps.
    selector().setDirection(0);
    EXPECT_EQ(picks(4), (std::vector<std::string>{"c", "b", "a", "c"}));
}

TEST_F(Selector, ASingleShotOrNoneEndsTheWalk)
{
    const uint32_t moon = symbol("Moon");
    scene.addClickable(moon);
    // Random order then asks for shots of a class other than Earth's.
    selector().setProportions(0.0f, 1.0f);
    // In all four combinations of order and direction the search has to give up by itself; one
    // that kept looking for a match would hang here.
    for (const bool random : {true, false}) {
        for (const int32_t direction : {1, 0}) {
            selector().setRandomOrder(random);
            selector().setDirection(direction);
            EXPECT_EQ(pick(), "-") << "an empty attract data, random " << random << ", direction " << direction;
        }
    }
    // Listed after the selector was made and picked all the same, so the selector does not depend
    // on the shots present at its creation.
    scene.list(shotOf("only", moon));
    for (const bool random : {true, false}) {
        for (const int32_t direction : {1, 0}) {
            selector().setRandomOrder(random);
            selector().setDirection(direction);
            // With a single shot a step wraps onto the same index, so the same shot may come twice
            // in a row.
            EXPECT_EQ(picks(2), (std::vector<std::string>{"only", "only"}))
                << "random " << random << ", direction " << direction;
        }
    }
}

TEST_F(Selector, EveryFourthSelectionIsTheNextShowcaseShot)
{
    const uint32_t moon = symbol("Moon");
    scene.addClickable(moon);
    scene.list(shotOf("ordinary", moon));
    const Ptr<HV::AttractShot> first = shotOf("showcase 1", moon);
    // This one is not put in the attract data, so a showcase shot can be one that the walk would
    // not reach by itself.
    const Ptr<HV::AttractShot> second = shotOf("showcase 2", moon);
    scene.list(first);
    selector().setRandomOrder(false);
    ASSERT_EQ(selector().addShowcaseShot(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(selector().addShowcaseShot(second.get()), ZUtils::kSuccess);
    // A duplicate and a null are refused, the same rule as in ShotList::add().
    EXPECT_EQ(selector().addShowcaseShot(first.get()), ZUtils::kFailure);
    EXPECT_EQ(selector().addShowcaseShot(nullptr), ZUtils::kFailure);

    EXPECT_EQ(picks(4), (std::vector<std::string>{"ordinary", "ordinary", "ordinary", "ordinary"}))
        << "the showcase shots are kept out of the walk while the mode is off";
    selector().setShowcaseMode(true);
    EXPECT_TRUE(selector().getShowcaseMode());
    // Three picks from the walk are followed by one from the showcase list, which takes turns:
    // picks 4, 8 and 12 are "showcase 1", "showcase 2" and "showcase 1" again.
    const std::vector<std::string> showcase = {"ordinary", "ordinary", "ordinary", "showcase 1",
                                               "ordinary", "ordinary", "ordinary", "showcase 2",
                                               "ordinary", "ordinary", "ordinary", "showcase 1"};
    EXPECT_EQ(picks(12), showcase);
    // Two picks leave the count in the middle of a round. If setting the mode again did not
    // restart it, the second pick below would be the showcase shot. The place in the showcase list
    // survives the restart, since "showcase 2" is still the next one.
    picks(2);
    selector().setShowcaseMode(true);
    EXPECT_EQ(picks(4), (std::vector<std::string>{"ordinary", "ordinary", "ordinary", "showcase 2"}))
        << "setting the mode again starts the count again";

    EXPECT_EQ(selector().removeShowcaseShot(first.get()), ZUtils::kSuccess);
    EXPECT_EQ(selector().removeShowcaseShot(first.get()), ZUtils::kFailure);
    // The walk last stood on "ordinary" at index 0, and the showcase pick after it did not move
    // that place. The next step therefore reaches "showcase 1" at index 1 and then wraps.
    selector().setShowcaseMode(false);
    EXPECT_EQ(picks(2), (std::vector<std::string>{"showcase 1", "ordinary"})) << "a removed showcase shot is walked";
}

TEST_F(Selector, TheBenchmarkShotIsKeptOutOfTheWalkWhileItIsSet)
{
    const uint32_t moon = symbol("Moon");
    HV::Clickable* clickable = scene.addClickable(moon);
    // Listed first, so a walk that did not keep it out would begin with it.
    HV::AttractShot* benchmark = scene.list(shotOf("benchmark", moon));
    scene.list(shotOf("other", moon));
    selector().setRandomOrder(false);
    ASSERT_EQ(selector().setBenchmarkShot(benchmark, clickable), ZUtils::kSuccess);
    EXPECT_EQ(picks(3), (std::vector<std::string>{"other", "other", "other"}));

    Ptr<HV::AttractShot> shot;
    Ptr<HV::Clickable> target;
    // Being kept out of the walk does not hide the pair from its getter.
    selector().getBenchmarkShot(shot.put(), target.put());
    EXPECT_EQ(shot.get(), benchmark);
    EXPECT_EQ(target.get(), clickable);

    // Two nulls clear the pair. The walk stood on "other" at index 1, so it wraps to "benchmark"
    // at index 0, which is free again.
    selector().setBenchmarkShot(nullptr, nullptr);
    EXPECT_EQ(picks(2), (std::vector<std::string>{"benchmark", "other"}));
    // Both pointers still hold the earlier pair, so this also shows that they come back empty when
    // no benchmark is set.
    selector().getBenchmarkShot(shot.put(), target.put());
    EXPECT_FALSE(shot || target);
}

TEST_F(Selector, TheStartingPairIsKeptAndNotExcluded)
{
    const uint32_t moon = symbol("Moon");
    HV::Clickable* clickable = scene.addClickable(moon);
    HV::AttractShot* starting = scene.list(shotOf("starting", moon));
    selector().setRandomOrder(false);
    // The starting shot is the single one listed, so if it were kept out of the walk like a
    // benchmark shot, pick() would return "-".
    selector().setStartingShot(starting, clickable);
    Ptr<HV::AttractShot> shot;
    Ptr<HV::Clickable> target;
    selector().getStartingShot(shot.put(), target.put());
    EXPECT_EQ(shot.get(), starting);
    EXPECT_EQ(target.get(), clickable);
    EXPECT_EQ(pick(), "starting");
}

TEST_F(Selector, APairFailingTheClassFilterGetsNoLeadIn)
{
    const uint32_t mars = symbol("Mars");
    scene.addClickable(mars);
    scene.addClickable(HV::kEarthShotClass);
    // Short plans: each would pass as a lead-in on its own.
    scene.list(shotOf("mars", mars, planOf(10).get()));
    scene.list(shotOf("earth", HV::kEarthShotClass, planOf(10).get()));
    selector().setRandomOrder(false);
    // Each pick() below also checks that no lead-in came along. The second pick passes over "mars"
    // once more and lands on the same "earth".
    ASSERT_EQ(selector().setShotClass(HV::kEarthShotClass), ZUtils::kSuccess);
    // The walk starts at "mars", which fails the filter; judged again beside the
    // "earth" lead-in it still fails, so the walk goes on to "earth" itself.
    EXPECT_EQ(picks(2), (std::vector<std::string>{"earth", "earth"}));
}

TEST_F(Selector, TheClassFilterTakesOnlyClassesOfListedShots)
{
    const uint32_t moon = symbol("Moon");
    scene.addClickable(moon);
    scene.addClickable(HV::kEarthShotClass);
    scene.list(shotOf("moon", moon));
    scene.list(shotOf("earth", HV::kEarthShotClass));
    // No listed shot has this class, so the filter is refused; accepting it would leave the
    // selector with nothing to pick.
    EXPECT_EQ(selector().setShotClass(symbol("Nowhere")), ZUtils::kFailure);
    // Random order is still on, so three equal titles mean that the filter holds in the random
    // draw as well as in the walk.
    ASSERT_EQ(selector().setShotClass(moon), ZUtils::kSuccess);
    EXPECT_EQ(picks(3), (std::vector<std::string>{"moon", "moon", "moon"}));
    ASSERT_EQ(selector().setShotClass(HV::kShotClassAny), ZUtils::kSuccess);
    // With the filter lifted, 1 and 0 make the draw ask for Earth shots for certain. A filter
    // still set to the moon class could not give these picks.
    selector().setProportions(1.0f, 0.0f);
    EXPECT_EQ(picks(2), (std::vector<std::string>{"earth", "earth"}));
}

TEST_F(Selector, ProportionsOutsideTheUnitRangeAreRefusedAndTheOthersKeptInTheSettings)
{
    struct Case {
        float earth, solarSystem;
        ZUtils::Result result;
    };
    // 0.5 + 0.6 is above 1, and -0.1 is below 0. 1.5 and -0.5 add up to 1, so a check of the sum
    // alone would accept them. NAN compares false with every number, so it passes a check that
    // looks for values below 0 or above 1. A sum under 1, such as 0.25 + 0.25, is accepted.
    for (const Case& c : {Case{0.5f, 0.6f, ZUtils::kInvalidData}, Case{-0.1f, 0.5f, ZUtils::kInvalidData},
                          Case{1.5f, -0.5f, ZUtils::kInvalidData}, Case{NAN, 0.5f, ZUtils::kInvalidData},
                          Case{0.25f, 0.25f, ZUtils::kSuccess}, Case{1.0f, 0.0f, ZUtils::kSuccess}}) {
        // Read before the call, because a refused pair has to leave whatever the previous case put
        // in force.
        float earth = 0.0f;
        float solarSystem = 0.0f;
        selector().getProportions(earth, solarSystem);
        EXPECT_EQ(selector().setProportions(c.earth, c.solarSystem), c.result) << c.earth << ", " << c.solarSystem;
        float earthAfter = 0.0f;
        float solarSystemAfter = 0.0f;
        selector().getProportions(earthAfter, solarSystemAfter);
        if (c.result == ZUtils::kSuccess) {
            EXPECT_EQ(earthAfter, c.earth);
            EXPECT_EQ(solarSystemAfter, c.solarSystem);
        } else {
            EXPECT_EQ(earthAfter, earth);
            EXPECT_EQ(solarSystemAfter, solarSystem);
        }
    }
    selector().setProportions(0.25f, 0.25f);
    Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    char text[32] = {};
    // The setter has already written its values as text with six decimals, one key for each
    // proportion.
    ASSERT_TRUE(settings->getString("EarthProportion", text, sizeof(text), "Halvoran2"));
    EXPECT_STREQ(text, "0.250000");
    ASSERT_TRUE(settings->getString("SSProportion", text, sizeof(text), "Halvoran2"));
    EXPECT_STREQ(text, "0.250000");

    // Made while the first selector still lives, and before TearDown() puts other proportions in
    // the settings.
    Ptr<HV::AttractShotSelector> another = ZUtils::make<HV::AttractShotSelectorImpl>();
    float earth = 0.0f;
    float solarSystem = 0.0f;
    another->getProportions(earth, solarSystem);
    // 0.25 has an exact binary form, so it survives the trip through "0.250000" and can be
    // compared exactly. A value with more than six decimals would come back rounded.
    EXPECT_EQ(earth, 0.25f) << "a new selector reads the settings";
    EXPECT_EQ(solarSystem, 0.25f);
}

} // namespace
