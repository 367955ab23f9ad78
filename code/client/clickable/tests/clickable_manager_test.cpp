// The clickable manager: registration in order, by class and as space bodies, random
// draws that reach every clickable of a class, removal by node, and the stored form
// with its classes in ascending order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ClickableTestSupport.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace {

using namespace ClickableTest;

// Each test starts from a newly filled manager and checks that its views of the same clickables
// agree: the list of all, the lists by class and the space bodies. SetUp registers the clickables
// in a mixed order, the helpers fetch one back, and the tests compare pointers, since the manager
// hands out the very objects it was given. Removal goes by node, and the stored form is read into
// a second manager.
class ClickableManagerTest : public ::testing::Test {
protected:
    // Three clickables of the class "crater" and one "city" on the space body.
    void SetUp() override
    {
        planet = clickableOn(placedAt(Vec3<float>(0.0f, 0.0f, 0.0f)).get(), symbol("planet"));
        // Crater 0 sits at the planet's own position, x = 0, but on a node of its own, so removal
        // has to tell clickables apart by node and not by place.
        for (int i = 0; i < 3; ++i)
            craters.push_back(clickableOn(placedAt(Vec3<float>(float(i), 0.0f, 0.0f)).get(), crater, planet.get()));
        city = clickableOn(placedAt(Vec3<float>(0.0f, 5.0f, 0.0f)).get(), symbol("city"), planet.get());
        // The city goes in before the last crater, so an index in the full list and one within a
        // class differ: craters[2] is 4 in the first and 2 in the second.
        for (HV::Clickable* each : {planet.get(), craters[0].get(), craters[1].get(), city.get(), craters[2].get()})
            manager->addClickable(each);
    }

    Ptr<HV::Clickable> at(uint32_t index)
    {
        Ptr<HV::Clickable> out;
        EXPECT_EQ(manager->getClickable(index, out.put()), ZUtils::kSuccess);
        return out;
    }

    Ptr<HV::Clickable> byClass(uint32_t clickableClass, uint32_t index)
    {
        Ptr<HV::Clickable> out;
        EXPECT_EQ(manager->getByClass(clickableClass, index, out.put()), ZUtils::kSuccess);
        return out;
    }

    // The returned Ptr keeps the node referenced until the end of the caller's full expression,
    // which makes nodeOf(...).get() usable as an argument.
    Ptr<ZScene::Node> nodeOf(HV::Clickable* clickable)
    {
        Ptr<ZScene::Node> node;
        clickable->getNode(node.put());
        return node;
    }

    const uint32_t crater = symbol("crater");
    Ptr<HV::ClickableManager> manager{HV::CClickableManager::kCLSID};
    Ptr<HV::Clickable> planet;
    std::vector<Ptr<HV::Clickable>> craters;
    Ptr<HV::Clickable> city;
};

TEST_F(ClickableManagerTest, ClickablesAreListedInOrderByClassAndAsSpaceBodies)
{
    EXPECT_EQ(manager->getClickableCount(), 5u);
    EXPECT_EQ(at(2).get(), craters[1].get());
    EXPECT_EQ(at(3).get(), city.get());
    ASSERT_EQ(manager->getClassCount(crater), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(byClass(crater, i).get(), craters[i].get()) << i;
    EXPECT_EQ(manager->getClassCount(symbol("city")), 1u);
    EXPECT_EQ(manager->getClassCount(symbol("never registered")), 0u);

    ASSERT_EQ(manager->getSpaceBodyCount(), 1u);
    Ptr<HV::Clickable> body;
    ASSERT_EQ(manager->getSpaceBodyAt(0, body.put()), ZUtils::kSuccess);
    EXPECT_EQ(body.get(), planet.get());

    // Indices past the end and unknown classes give nothing.
    Ptr<HV::Clickable> none;
    // The plain lists answer a bad index with kNoInterface, the lookups by class with kFailure, so
    // a caller cannot test both for the same code.
    EXPECT_EQ(manager->getClickable(5, none.put()), ZUtils::kNoInterface);
    EXPECT_EQ(manager->getSpaceBodyAt(1, none.put()), ZUtils::kNoInterface);
    EXPECT_EQ(manager->getByClass(crater, 3, none.put()), ZUtils::kFailure);
    EXPECT_EQ(manager->getByClass(symbol("never registered"), 0, none.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);
}

TEST_F(ClickableManagerTest, RandomDrawsReachEveryClickableOfTheClass)
{
    std::set<HV::Clickable*> drawn;
    // The loop ends once all three have come up; with even draws the chance that 200 of them miss
    // one is about 3 × (2/3)^200, below 1e-34.
    for (int i = 0; i < 200 && drawn.size() < 3; ++i) {
        Ptr<HV::Clickable> one;
        ASSERT_EQ(manager->getRandomByClass(crater, one.put()), ZUtils::kSuccess);
        drawn.insert(one.get());
    }
    EXPECT_EQ(drawn, (std::set<HV::Clickable*>{craters[0].get(), craters[1].get(), craters[2].get()}));

    Ptr<HV::Clickable> only;
    ASSERT_EQ(manager->getRandomByClass(symbol("city"), only.put()), ZUtils::kSuccess);
    EXPECT_EQ(only.get(), city.get());
    // The pointer still held the city here, so the null below shows that a failed draw leaves no
    // old result behind.
    EXPECT_EQ(manager->getRandomByClass(symbol("never registered"), only.put()), ZUtils::kFailure);
    EXPECT_FALSE(only);
}

TEST_F(ClickableManagerTest, RemovingByNodeLeavesTheOtherLists)
{
    // The city was its class's only clickable: the class stays, empty.
    EXPECT_EQ(manager->removeClickable(nodeOf(city.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(manager->getClickableCount(), 4u);
    EXPECT_EQ(manager->getClassCount(symbol("city")), 0u);
    Ptr<HV::Clickable> none;
    EXPECT_EQ(manager->getRandomByClass(symbol("city"), none.put()), ZUtils::kFailure);

    Ptr<ZScene::Transform> elsewhere = placedAt(Vec3<float>(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(manager->removeClickable(elsewhere.get()), ZUtils::kFailure);
    EXPECT_EQ(manager->getClickableCount(), 4u);

    // A space body whose class changed after it was added leaves only the list of all.
    planet->setClickableClass(crater);
    // The planet is not listed under its present class, crater, so the call reports failure
    // although the full list shrinks from 4 to 3.
    EXPECT_EQ(manager->removeClickable(nodeOf(planet.get()).get()), ZUtils::kFailure);
    EXPECT_EQ(manager->getClickableCount(), 3u);
    EXPECT_EQ(manager->getSpaceBodyCount(), 1u);

    EXPECT_EQ(manager->removeClickable(nodeOf(craters[1].get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(manager->getClassCount(crater), 2u);
    // Removal closes the gap and keeps the order: index 1, once craters[1], is now craters[2].
    EXPECT_EQ(byClass(crater, 1).get(), craters[2].get());
}

TEST_F(ClickableManagerTest, TheStoredFormKeepsEveryListAndEmptyClasses)
{
    manager->removeClickable(nodeOf(city.get()).get());
    std::string xml;
    Ptr<ZIO::Persistent> stored;
    stored.query(manager.get());
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &xml);
    ASSERT_TRUE(copy) << xml;
    Ptr<HV::ClickableManager> read;
    read.query(copy.get());

    EXPECT_EQ(read->getClickableCount(), 4u);
    EXPECT_EQ(read->getClassCount(crater), 3u);
    EXPECT_EQ(read->getClassCount(symbol("planet")), 1u);
    EXPECT_EQ(read->getClassCount(symbol("city")), 0u);
    EXPECT_EQ(read->getSpaceBodyCount(), 1u);
    // The lists share their clickables: each is read once.
    Ptr<HV::Clickable> first;
    Ptr<HV::Clickable> body;
    read->getClickable(0, first.put());
    read->getSpaceBodyAt(0, body.put());
    EXPECT_EQ(first.get(), body.get());

    const size_t byClass = xml.find("clickablesByClass");
    const size_t all = xml.find("allClickables");
    EXPECT_LT(byClass, all);
    EXPECT_LT(all, xml.find("spaceBodyClickables"));
    // Keys in ascending symbol order; the emptied class is still written.
    std::vector<std::pair<uint32_t, std::string>> keys;
    for (const char* name : {"planet", "crater", "city"})
        keys.emplace_back(symbol(name), name);
    // Pairs compare by id first, so the sort follows the symbol values and not the spelling of the
    // names.
    std::sort(keys.begin(), keys.end());
    size_t from = byClass;
    for (const auto& [id, name] : keys) {
        // Starting at the previous key's place makes the keys turn up in sorted order, and the
        // bound at allClickables keeps a match within the class lists.
        const size_t found = xml.find(name, from);
        EXPECT_NE(found, std::string::npos) << name;
        EXPECT_LT(found, all) << name;
        from = found;
    }
}

} // namespace
