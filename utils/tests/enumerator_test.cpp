// Collectors and their enumerators, the walks over them, and the enumeration of classes by
// interface.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/FactoryRegistration.h"

#include "ComponentTestSupport.h"
#include "EnumClasses.h"

using namespace ComponentTest;
using ZUtils::CAllocator;
using ZUtils::ClassFactoryExt;
using ZUtils::Implement;
using ZUtils::Ptr;
using ZUtils::Unknown;

namespace {

// The table fixes both the set of interfaces and their order: getInterface(i) must give ids[i],
// from Unknown to the collector's own interface. Giving a collector one more interface means a
// longer ids array, a new count and a new loop bound here.
TEST(Collectors, EachClassAnswersItsFamilyAtOneAddress)
{
    const struct {
        UUID clsid;
        const char* name;
        UUID ids[4];
    } classes[] = {
        {ZUtils::CUnknownCollector::kCLSID,
         "ZUtils::CUnknownCollector",
         {Unknown::kIID, ZUtils::EnumUnknown::kIID, ZUtils::BoundedEnumUnknown::kIID, ZUtils::UnknownCollector::kIID}},
        {ZUtils::CStringCollector::kCLSID,
         "ZUtils::CStringCollector",
         {Unknown::kIID, ZUtils::EnumString::kIID, ZUtils::BoundedEnumString::kIID, ZUtils::StringCollector::kIID}},
        {ZUtils::CUInt32Collector::kCLSID,
         "ZUtils::CUInt32Collector",
         {Unknown::kIID, ZUtils::EnumUInt32::kIID, ZUtils::BoundedEnumUInt32::kIID, ZUtils::UInt32Collector::kIID}},
        {ZUtils::CSymbolIDCollector::kCLSID,
         "ZUtils::CSymbolIDCollector",
         {Unknown::kIID, ZUtils::EnumSymbolID::kIID, ZUtils::BoundedEnumSymbolID::kIID,
          ZUtils::SymbolIDCollector::kIID}},
        {ZUtils::CSymbolPlusSlotCollector::kCLSID,
         "ZUtils::CSymbolPlusSlotCollector",
         {Unknown::kIID, ZUtils::EnumSymbolPlusSlot::kIID, ZUtils::BoundedEnumSymbolPlusSlot::kIID,
          ZUtils::SymbolPlusSlotCollector::kIID}},
        {ZUtils::CUUIDCollector::kCLSID,
         "ZUtils::CUUIDCollector",
         {Unknown::kIID, ZUtils::EnumUUID::kIID, ZUtils::BoundedEnumUUID::kIID, ZUtils::UUIDCollector::kIID}},
    };
    ZUtils::CFactoryManager manager;
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        Ptr<ClassFactoryExt> factory;
        ASSERT_EQ(manager->getFactoryExt(c.clsid, factory.put()), ZUtils::kSuccess);
        EXPECT_STREQ(factory->className(), c.name);
        // Adding strlen("ZUtils::C"), which is 9, steps over the namespace and the leading C, so
        // "ZUtils::CUUIDCollector" has to be described as "UUIDCollector".
        EXPECT_STREQ(factory->classDescription(), c.name + strlen("ZUtils::C"));
        ASSERT_EQ(factory->interfaceCount(), 4u);

        Ptr<Unknown> object(c.clsid);
        ASSERT_TRUE(object);
        for (uint32_t i = 0; i < 4; ++i) {
            UUID id;
            ASSERT_EQ(factory->getInterface(i, id), ZUtils::kSuccess);
            EXPECT_EQ(id, c.ids[i]);
            // putVoid() takes the result as a bare void*, so face reads the address that the query
            // wrote as an Unknown, without conversion. This relies on the four interfaces sharing
            // one address, which the comparison with object checks.
            Ptr<Unknown> face;
            ASSERT_EQ(object->queryInterface(id, face.putVoid()), ZUtils::kSuccess);
            EXPECT_EQ(face.get(), object.get());
        }

        RaisedCodes raised;
        // Starting from a real address gives the null check below its meaning: a refusal has to
        // clear the output as well as return the code.
        void* out = object.get();
        EXPECT_EQ(factory->createInstance(object.get(), Unknown::kIID, &out), ZUtils::kNoAggregation);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(raised.codes, std::vector<Result>{ZUtils::kNoAggregation});
    }
}

// Fetches up to n items from the cursor and returns those delivered. The expected result is 0 when
// all n arrived and 1 when fewer did; a short fetch still delivers what was left.
std::vector<uint32_t> nextValues(ZUtils::UInt32Collector* values, uint32_t n, Result expected)
{
    // The extra element gives next() a real buffer to point at even when n is 0.
    std::vector<uint32_t> out(n + 1, 0xDEAD);
    // Should next() leave fetched unwritten, the resize below would yield 0xDEAD = 57005 elements
    // and the caller's comparison would fail.
    uint32_t fetched = 0xDEAD;
    EXPECT_EQ(values->next(n, out.data(), &fetched), expected);
    out.resize(fetched);
    return out;
}

TEST(Collectors, CursorWalksTheItemsInTheOrderAdded)
{
    ZUtils::CUInt32Collector values;
    ASSERT_TRUE(values);
    // A request for nothing is met in full even by an empty collector, so it gives 0, while a
    // request for one item falls short and gives 1.
    EXPECT_EQ(nextValues(values.get(), 0, 0), std::vector<uint32_t>{});
    EXPECT_EQ(nextValues(values.get(), 1, 1), std::vector<uint32_t>{}); // empty

    const uint32_t items[] = {10, 20, 30, 40, 50};
    ASSERT_EQ(values->add(5, items), ZUtils::kSuccess);
    EXPECT_EQ(values->remaining(), 5u);
    EXPECT_EQ(nextValues(values.get(), 3, 0), (std::vector<uint32_t>{10, 20, 30}));
    // The cursor stands at 3 of 5, so two of the three items asked for arrive, together with the
    // result 1.
    EXPECT_EQ(nextValues(values.get(), 3, 1), (std::vector<uint32_t>{40, 50}));
    EXPECT_EQ(values->remaining(), 0u);

    // Items added later are still handed out.
    const uint32_t more[] = {60};
    values->add(1, more);
    // The exhausted cursor stood at index 5, which is exactly where 60 was stored, so no reset is
    // needed to reach it.
    EXPECT_EQ(nextValues(values.get(), 1, 0), std::vector<uint32_t>{60});

    EXPECT_EQ(values->reset(), ZUtils::kSuccess);
    EXPECT_EQ(values->skip(2), ZUtils::kSuccess);
    EXPECT_EQ(values->remaining(), 4u);
    // Four items are left, so skipping nine falls short and gives 1. The cursor still moves to the
    // end instead of staying where it was, as the next check shows.
    EXPECT_EQ(values->skip(9), 1);
    EXPECT_EQ(values->remaining(), 0u);
    EXPECT_EQ(nextValues(values.get(), 1, 1), std::vector<uint32_t>{});

    // A clone starts at the first item, whatever the cursor of the original.
    Ptr<ZUtils::EnumUInt32> clone;
    ASSERT_EQ(values->clone(clone.put()), ZUtils::kSuccess);
    // clone() hands out the plain enumerator interface, but nextValues() takes a collector, so the
    // clone is queried for it first.
    Ptr<ZUtils::UInt32Collector> cloned;
    ASSERT_EQ(cloned.query(clone.get()), ZUtils::kSuccess);
    EXPECT_NE(cloned.get(), values.get());
    // The original's cursor is at the end by now. The clone still delivers all six items, and
    // asking for seven shows that there is no seventh.
    EXPECT_EQ(nextValues(cloned.get(), 7, 1), (std::vector<uint32_t>{10, 20, 30, 40, 50, 60}));

    // Emptying puts the cursor back at the start.
    EXPECT_EQ(values->reserve(0), ZUtils::kSuccess);
    EXPECT_EQ(values->remaining(), 0u);
    values->add(1, more);
    // The cursor was at 6 before the emptying. Had it stayed there, the new item at index 0 would
    // lie behind it and this fetch would find nothing.
    EXPECT_EQ(nextValues(values.get(), 2, 1), std::vector<uint32_t>{60});
}

TEST(Collectors, TextsAreCopiedAndNeverNull)
{
    ZUtils::CStringCollector texts;
    ASSERT_TRUE(texts);
    char source[] = "alpha";
    const char* items[] = {source, "", nullptr};
    ASSERT_EQ(texts->add(3, items), ZUtils::kSuccess);
    // The change comes after add(), so a collector that kept the caller's pointer would later
    // deliver "Xlpha".
    source[0] = 'X';

    Ptr<ZUtils::EnumString> clone;
    ASSERT_EQ(texts->clone(clone.put()), ZUtils::kSuccess);
    texts.reset(); // the clone keeps its own copies

    // The fetched texts are read while the clone is alive, and the caller frees none of them.
    const char* out[3] = {};
    uint32_t fetched = 0;
    EXPECT_EQ(clone->next(3, out, &fetched), ZUtils::kSuccess);
    ASSERT_EQ(fetched, 3u);
    EXPECT_STREQ(out[0], "alpha");
    ASSERT_NE(out[1], nullptr);
    EXPECT_STREQ(out[1], "");
    // A null text was added, but it has to come back as an empty one, so readers of a string
    // enumerator can use an item without testing it for null.
    ASSERT_NE(out[2], nullptr);
    EXPECT_STREQ(out[2], "");
}

// Reports its own destruction by raising a counter that belongs to the test. The counter is not
// owned, so it must outlive the object.
class Tracked final : public Implement<Labelled> {
public:
    explicit Tracked(int* destroyed) : mDestroyed(destroyed) {}
    ~Tracked() override { ++*mDestroyed; }
    const char* label() override { return "tracked"; }

private:
    int* mDestroyed;
};

TEST(Collectors, ComponentsLiveAsLongAsTheCollectorHoldsThem)
{
    // Declared before the collector, and so destroyed after it: a component that the collector
    // still holds at the end of the test can safely raise the counter.
    int destroyed = 0;
    ZUtils::CUnknownCollector objects;
    ASSERT_TRUE(objects);
    {
        Ptr<Labelled> produced = ZUtils::make<Tracked>(&destroyed);
        // A raw pointer adds no reference. The count of 2 below is therefore produced's reference
        // plus the one that add() took.
        Unknown* item = produced.get();
        ASSERT_EQ(objects->add(1, &item), ZUtils::kSuccess);
        EXPECT_EQ(refCount(produced.get()), 2u);
    }
    EXPECT_EQ(destroyed, 0);

    // next() hands out a component with a reference for the caller, unlike the texts above. A null
    // fetched pointer is accepted for this request of one item.
    Unknown* out = nullptr;
    ASSERT_EQ(objects->next(1, &out, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(refCount(out), 2u); // the collector's and the caller's
    // Without this release the count would fall from 2 to 1 when the collector is emptied, and
    // destroyed would stay 0.
    out->release();

    EXPECT_EQ(objects->reserve(0), ZUtils::kSuccess);
    EXPECT_EQ(destroyed, 1);
}

TEST(EnumWalks, VisitFromTheCursorInOrderUntilTheEndOrTheVisitStops)
{
    ZUtils::CUInt32Collector numbers;
    ASSERT_TRUE(numbers);
    const uint32_t added[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(numbers->add(5, added), ZUtils::kSuccess);

    // Moves the cursor past the 1, so the walk has to begin at 2 rather than at the first item.
    ASSERT_EQ(numbers->skip(1), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::itemsOf(numbers.get()), (std::vector<uint32_t>{2, 3, 4, 5}));
    EXPECT_TRUE(ZUtils::itemsOf(numbers.get()).empty()) << "a walk does not reset the cursor";

    numbers->reset();
    std::vector<uint32_t> visited;
    ZUtils::forEachItem(numbers.get(), [&](uint32_t number) {
        visited.push_back(number);
        // A visit that returns a bool ends the walk with false; the visits further down that
        // return nothing run to the end. The 3 is visited and consumed before the walk stops, so
        // the following walk starts at 4.
        return number != 3;
    });
    EXPECT_EQ(visited, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(ZUtils::itemsOf(numbers.get()), (std::vector<uint32_t>{4, 5})) << "the walk stops after the visit";

    ZUtils::CStringCollector texts;
    ASSERT_TRUE(texts);
    const char* words[] = {"alpha", ""};
    ASSERT_EQ(texts->add(2, words), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::textsOf(texts.get()), (std::vector<std::string>{"alpha", ""}));

    // A null enumerator counts as one without items: the visit is not called and the lists come
    // back empty.
    ZUtils::UInt32Collector* none = nullptr;
    bool visitedNone = false;
    ZUtils::forEachItem(none, [&](uint32_t) { visitedNone = true; });
    EXPECT_FALSE(visitedNone);
    EXPECT_TRUE(ZUtils::itemsOf(none).empty());
    EXPECT_TRUE(ZUtils::textsOf(nullptr).empty());
    EXPECT_TRUE(ZUtils::objectsOf<Labelled>(nullptr).empty());
}

// Two columns of one table walked side by side: pairs in order until the shorter column
// ends, the longer one's cursor left one past its last pair; a visit that says false
// stops at once; a missing column gives no pairs.
TEST(EnumWalks, PairsComeSideBySideUntilEitherColumnEnds)
{
    ZUtils::CUInt32Collector numbers;
    ZUtils::CStringCollector names;
    ASSERT_TRUE(numbers && names);
    const uint32_t added[] = {1, 2, 3};
    const char* words[] = {"one", "two"};
    ASSERT_EQ(numbers->add(3, added), ZUtils::kSuccess);
    ASSERT_EQ(names->add(2, words), ZUtils::kSuccess);

    std::vector<std::string> pairs;
    ZUtils::forEachPair(numbers.get(), names.get(),
                        [&](uint32_t number, const char* name) { pairs.push_back(std::to_string(number) + name); });
    EXPECT_EQ(pairs, (std::vector<std::string>{"1one", "2two"}));
    EXPECT_TRUE(ZUtils::itemsOf(numbers.get()).empty()) << "the third number was taken before the names ended";

    // The first walk left both cursors at the end, so both columns are rewound; with just one
    // reset there would be no pair to visit.
    numbers->reset();
    names->reset();
    pairs.clear();
    ZUtils::forEachPair(numbers.get(), names.get(), [&](uint32_t number, const char* name) {
        pairs.push_back(std::to_string(number) + name);
        return false;
    });
    EXPECT_EQ(pairs, (std::vector<std::string>{"1one"}));
    // The stopped walk took a single name, so "two" is still waiting at the cursor.
    EXPECT_EQ(ZUtils::textsOf(names.get()), (std::vector<std::string>{"two"}));

    ZUtils::StringCollector* none = nullptr;
    bool visited = false;
    // Rewinding leaves three numbers available, so the lack of pairs can be put down to the
    // missing column and not to an exhausted one.
    numbers->reset();
    ZUtils::forEachPair(numbers.get(), none, [&](uint32_t, const char*) { visited = true; });
    EXPECT_FALSE(visited);
}

// Offers Shape but not Labelled, the reverse of Tracked. One collector holding both gives a typed
// walk something to take and something to pass over.
class Square final : public Implement<Shape> {
public:
    uint32_t corners() override { return 4; }
};

TEST(EnumWalks, ComponentsAreLentToTheVisitAndTypedWalksTakeTheOffering)
{
    int destroyed = 0;
    ZUtils::CUnknownCollector objects;
    ASSERT_TRUE(objects);
    {
        Ptr<Labelled> tracked = ZUtils::make<Tracked>(&destroyed);
        Ptr<Shape> square = ZUtils::make<Square>();
        Unknown* items[] = {tracked.get(), square.get()};
        ASSERT_EQ(objects->add(2, items), ZUtils::kSuccess);
    }

    std::vector<uint32_t> countsInVisit;
    // The pointer is lent for the length of the visit. The visit must not release it, and has to
    // take a reference of its own to keep the component longer.
    ZUtils::forEachItem(objects.get(), [&](Unknown* item) { countsInVisit.push_back(refCount(item)); });
    EXPECT_EQ(countsInVisit, (std::vector<uint32_t>{2u, 2u})) << "the collector's and the walk's";

    objects->reset();
    std::vector<std::string> labels;
    // The square does not offer Labelled and is passed over without ending the walk or reaching
    // the visit.
    ZUtils::forEachOffering<Labelled>(objects.get(), [&](Labelled* labelled) { labels.push_back(labelled->label()); });
    EXPECT_EQ(labels, (std::vector<std::string>{"tracked"}));

    objects->reset();
    // The list owns its components through Ptr, so the square outlives the emptying of the
    // collector below. The tracked object has no such holder and must be destroyed there.
    const std::vector<Ptr<Shape>> shapes = ZUtils::objectsOf<Shape>(objects.get());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->corners(), 4u);
    EXPECT_EQ(refCount(shapes[0].get()), 2u) << "the collector's and the list's";

    EXPECT_EQ(objects->reserve(0), ZUtils::kSuccess);
    EXPECT_EQ(destroyed, 1) << "the walks gave back every reference they were handed";
}

// A factory with a given priority, not installed anywhere.
class Thing final : public Implement<Labelled> {
public:
    const char* label() override { return "thing"; }
};

class RankedFactory final : public ZUtils::NonAggregatableFactoryImpl<Thing> {
public:
    // The enumeration is tested through priority and name, so the factories share the null class
    // id; four of them can be added to one enumeration all the same.
    RankedFactory(uint32_t priority, const char* name) { describe(UUID::Null, name, "", nullptr, priority); }
};

Ptr<ClassFactoryExt> rankedFactory(uint32_t priority, const char* name)
{
    return ZUtils::make<RankedFactory>(priority, name);
}

// The class names of the next n factories, and the enumerator's result.
std::pair<std::vector<std::string>, Result> nextNames(ZUtils::EnumUnknown* classes, uint32_t n)
{
    std::vector<Unknown*> out(n, nullptr);
    uint32_t fetched = 0;
    Result result = classes->next(n, out.data(), &fetched);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < fetched; ++i) {
        Ptr<ClassFactoryExt> factory;
        // The query gives factory a reference of its own, so the one that next() handed over is
        // still to be released at the end of the round.
        EXPECT_EQ(factory.query(out[i]), ZUtils::kSuccess);
        names.push_back(factory->className());
        out[i]->release();
    }
    return {names, result};
}

using Names = std::vector<std::string>;

TEST(ClassEnumeration, OrdersByPriorityAndKeepsTheOrderOfEqualOnes)
{
    Ptr<ZUtils::EnumClasses> classes;
    classes.attach(ZUtils::EnumClasses::create());
    // The lower number comes first, so the order becomes "one-a", "one-b", "two", "three". The two
    // factories of priority 1 keep the order in which they were added.
    const std::pair<uint32_t, const char*> added[] = {{3, "three"}, {1, "one-a"}, {1, "one-b"}, {2, "two"}};
    for (const auto& [priority, name] : added)
        ASSERT_TRUE(classes->add(rankedFactory(priority, name).get()));

    EXPECT_EQ(nextNames(classes.get(), 2), std::make_pair(Names{"one-a", "one-b"}, Result(0)));
    Ptr<ZUtils::EnumUnknown> clone;
    // Cloned while the cursor stands at 2, yet the clone later delivers all four names from the
    // first. It gives 0 because exactly four were asked for.
    ASSERT_EQ(classes->clone(clone.put()), ZUtils::kSuccess);
    EXPECT_EQ(nextNames(classes.get(), 1), std::make_pair(Names{"two"}, Result(0)));
    EXPECT_EQ(nextNames(classes.get(), 2), std::make_pair(Names{"three"}, Result(1)));
    EXPECT_EQ(nextNames(clone.get(), 4), std::make_pair(Names{"one-a", "one-b", "two", "three"}, Result(0)));

    EXPECT_EQ(classes->reset(), ZUtils::kSuccess);
    EXPECT_EQ(classes->skip(5), 1);
    EXPECT_EQ(nextNames(classes.get(), 1), std::make_pair(Names{}, Result(1)));
}

TEST(ClassEnumeration, ManagerListsTheClassesOfAnInterfaceByPriority)
{
    constexpr UUID kFirst = UUID::literal("{08001EC8-EC1D-4E20-9CED-6B1A5BE44A16}");
    constexpr UUID kSecond = UUID::literal("{F06EAE3B-65C8-4FF6-97BD-84000011DA1D}");
    constexpr UUID kThird = UUID::literal("{B0F15D85-EBB4-42DF-A251-0182C1689EEB}");
    ZUtils::CFactoryManager manager;
    Ptr<ZUtils::EnumUnknown> classes;
    {
        using Registration = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Thing>>;
        Registration five(kFirst, "Test::CFive", "", nullptr, 5);
        Registration zero(kSecond, "Test::CZero", "", nullptr, 0);
        Registration three(kThird, "Test::CThree", "", nullptr, 3);
        // The classes were installed with priorities 5, 0 and 3 and have to be listed as 0, 3, 5.
        // The later request for four names must fall short, so the test also relies on no other
        // class offering Labelled being installed at this point.
        ASSERT_EQ(manager->enumClasses(Labelled::kIID, classes.put()), ZUtils::kSuccess);
    }
    // The enumerator holds its own references: the classes are gone, their factories live on.
    EXPECT_EQ(nextNames(classes.get(), 4),
              std::make_pair(Names{"Test::CZero", "Test::CThree", "Test::CFive"}, Result(1)));

    Ptr<ZUtils::EnumUnknown> none;
    // An interface that no class offers is not an error here: the call succeeds and gives an
    // enumerator without items.
    ASSERT_EQ(manager->enumClasses(kUnusedId, none.put()), ZUtils::kSuccess);
    EXPECT_EQ(nextNames(none.get(), 1), std::make_pair(Names{}, Result(1)));
}

} // namespace
