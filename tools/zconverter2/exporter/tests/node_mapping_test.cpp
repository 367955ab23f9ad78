// Node mappings: symmetric links, the place between two linked mappings, checked
// indexes, instance numbers and names, animation segments in their text attribute,
// merged ranges, parent containers, the basic mapping of the plug-in, and a linked graph
// freed by clearing its top mapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportFixtures.h"
#include "zscene/Zone.h"
#include "zstore/Text.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"

namespace {

using ZExport::NodeMapping;
using ZExportTest::AttributeMapping;
using ZExportTest::mapping;

// The mappings that `count` and `get` list, as plain pointers (m holds them).
std::vector<NodeMapping*> linksOf(NodeMapping* m, uint32_t (NodeMapping::*count)(),
                                  ZUtils::Result (NodeMapping::*get)(uint32_t, NodeMapping**))
{
    // The two member pointers let one loop list either side of a mapping. They must belong
    // together, since the count is what bounds the index passed to get.
    std::vector<NodeMapping*> list;
    for (uint32_t i = 0; i < (m->*count)(); ++i) {
        // A new pointer for each turn, so the reference taken by get is released before the next
        // one; the list itself holds no references.
        ZUtils::Ptr<NodeMapping> entry;
        (m->*get)(i, entry.put());
        list.push_back(entry.get());
    }
    return list;
}

std::vector<NodeMapping*> inputsOf(NodeMapping* m)
{
    return linksOf(m, &NodeMapping::getInputCount, &NodeMapping::getInput);
}

std::vector<NodeMapping*> outputsOf(NodeMapping* m)
{
    return linksOf(m, &NodeMapping::getOutputCount, &NodeMapping::getOutput);
}

// A failed call is reported but does not stop the test, so a missing text is turned into an empty
// string and not dereferenced.
std::string nameText(NodeMapping* m)
{
    ZUtils::Ptr<ZStore::Text> text;
    EXPECT_EQ(m->getName(text.put()), ZUtils::kSuccess);
    return text ? text->getText() : "";
}

TEST(NodeMappingLinks, AnInputMakesTheOtherSideAnOutputOnce)
{
    auto x = mapping("x"), y = mapping("y");
    EXPECT_EQ(y->addInput(x.get()), ZUtils::kSuccess);
    // Adding the same input again succeeds without a second entry on either side, as the two lists
    // of one element show.
    EXPECT_EQ(y->addInput(x.get()), ZUtils::kSuccess);
    EXPECT_EQ(inputsOf(y.get()), std::vector<NodeMapping*>{x.get()});
    EXPECT_EQ(outputsOf(x.get()), std::vector<NodeMapping*>{y.get()});

    // The link is removed from the output side although it was made from the input side; either
    // end takes away both entries.
    EXPECT_EQ(x->removeOutput(y.get()), ZUtils::kSuccess);
    EXPECT_EQ(y->getInputCount(), 0u);
    EXPECT_EQ(x->getOutputCount(), 0u);
    // Removing a link that is already gone counts as success, so callers need not check first.
    EXPECT_EQ(x->removeOutput(y.get()), ZUtils::kSuccess);
}

TEST(NodeMappingLinks, RemovingKeepsTheOrderOfTheOthers)
{
    auto m = mapping("m"), a = mapping("a"), b = mapping("b"), c = mapping("c");
    for (auto* input : {a.get(), b.get(), c.get()})
        m->addInput(input);
    // The middle one of three is removed: filling the gap with the last entry would also give a, c
    // here, but the order is compared, so the remaining inputs must stay as added.
    m->removeInput(b.get());
    EXPECT_EQ(inputsOf(m.get()), (std::vector<NodeMapping*>{a.get(), c.get()}));

    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    ASSERT_EQ(m->getInputs(collector.put()), ZUtils::kSuccess);
    EXPECT_EQ(collector->remaining(), 2u);
    // Linked mappings refer to each other, so the links are taken apart before the local pointers
    // go.
    m->clear();
}

TEST(NodeMappingLinks, InsertBetweenReplacesTheDirectLink)
{
    auto a = mapping("a"), b = mapping("b"), m = mapping("m");
    // Start with the direct link a to b. Afterwards the only path is a to m to b; had the old link
    // stayed, a would list two outputs and b two inputs.
    a->addOutput(b.get());
    EXPECT_EQ(m->insertBetween(a.get(), b.get()), ZUtils::kSuccess);
    EXPECT_EQ(outputsOf(a.get()), std::vector<NodeMapping*>{m.get()});
    EXPECT_EQ(inputsOf(m.get()), std::vector<NodeMapping*>{a.get()});
    EXPECT_EQ(outputsOf(m.get()), std::vector<NodeMapping*>{b.get()});
    EXPECT_EQ(inputsOf(b.get()), std::vector<NodeMapping*>{m.get()});
    a->clear();
}

TEST(NodeMappingLinks, AnIndexPastTheEndIsRefused)
{
    auto m = mapping("m"), a = mapping("a");
    m->addInput(a.get());
    ZUtils::Ptr<NodeMapping> entry;
    // With one input the only valid index is 0. An index equal to the count is refused and the
    // caller's pointer stays null.
    EXPECT_EQ(m->getInput(1, entry.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(entry);
    EXPECT_EQ(m->getOutput(0, entry.put()), ZUtils::kInvalidData);
    // The mapping a has an output although only addInput was called on m, because the link is
    // entered on both sides.
    EXPECT_EQ(a->getOutput(0, entry.put()), ZUtils::kSuccess);
    EXPECT_EQ(entry.get(), m.get());
    a->clear();
}

TEST(NodeMappingLinks, ClearingTheTopFreesALinkedGraph)
{
    // The tests compare with the number alive beforehand and not with zero, so mappings held
    // elsewhere do not disturb the result.
    const int before = AttributeMapping::sAlive;
    {
        auto top = mapping("top");
        auto left = mapping("left"), right = mapping("right"), below = mapping("below");
        // The graph is a diamond: below is reached through left and through right, so clearing
        // meets it twice and must cope with links that are already gone.
        top->addOutput(left.get());
        top->addOutput(right.get());
        below->addInput(left.get());
        below->addInput(right.get());
        auto copy = mapping("copy");
        // An instance also refers to its source, a connection besides the inputs and outputs that
        // must not keep either mapping alive.
        copy->setInstanceSource(below.get());
        right->addOutput(copy.get());
        // Cleared while the local pointers still hold the mappings. After the closing brace only
        // references left over from the links could keep one alive, and the count would show it.
        top->clear();
    }
    EXPECT_EQ(AttributeMapping::sAlive, before);
}

TEST(NodeMappingLinks, ClearingAGraphThatLinksBackEnds)
{
    const int before = AttributeMapping::sAlive;
    {
        auto a = mapping("a"), b = mapping("b");
        a->addOutput(b.get());
        // Closes a loop, a to b and back to a. Clearing has to end although following the outputs
        // never reaches a last mapping, and both mappings must be freed.
        b->addOutput(a.get());
        a->clear();
    }
    EXPECT_EQ(AttributeMapping::sAlive, before);
}

TEST(NodeMappingInstances, NumbersAndNamesFollowTheSourcesCount)
{
    auto source = mapping("Lamp"), first = mapping("Lamp"), second = mapping("Lamp");
    EXPECT_FALSE(first->isInstance());
    ZUtils::Ptr<NodeMapping> none;
    // A mapping without a source reports a failure here, so callers must check the result before
    // they use the pointer.
    EXPECT_EQ(first->getInstanceSource(none.put()), ZUtils::kFailure);

    // The number is the source's instance count at the moment of linking: 0 for the first, then 1
    // for the second. It shows in the name as the prefix "inst:0/".
    first->setInstanceSource(source.get());
    second->setInstanceSource(source.get());
    EXPECT_EQ(source->getInstanceCount(), 2u);
    EXPECT_TRUE(second->isInstance());
    EXPECT_EQ(nameText(first.get()), "inst:0/Lamp");
    EXPECT_EQ(nameText(second.get()), "inst:1/Lamp");
    EXPECT_EQ(nameText(source.get()), "Lamp");

    // Numbers are never given again: a later instance may share one.
    first->setInstanceSource(nullptr);
    EXPECT_EQ(source->getInstanceCount(), 1u);
    EXPECT_EQ(nameText(first.get()), "Lamp");
    auto third = mapping("Lamp");
    // The count has dropped from 2 to 1, so the third instance gets number 1, which the second
    // still holds. Names of instances are therefore not unique and cannot serve as keys.
    third->setInstanceSource(source.get());
    EXPECT_EQ(nameText(third.get()), "inst:1/Lamp");
    EXPECT_EQ(nameText(second.get()), "inst:1/Lamp");
    source->clear();
}

// One call on a mapping whose attribute text is before. The number of writes is checked apart from
// the text, because a call may write the same text again.
struct SegmentCase {
    const char* name;
    const char* before; // nullptr: no attribute
    bool add;
    int32_t id;
    const char* after;
    int writes;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const SegmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class AnimationSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(AnimationSegments, TheAttributeTextChangesAsTold)
{
    const SegmentCase& c = GetParam();
    auto m = mapping("m");
    if (c.before)
        m->texts["zAnimationSegments"] = c.before;
    // The ids are signed in the cases, as removing takes them; adding takes an unsigned number,
    // hence the cast.
    const ZUtils::Result result =
        c.add ? m->addAnimationSegment(static_cast<uint32_t>(c.id)) : m->removeAnimationSegment(c.id);
    EXPECT_EQ(result, ZUtils::kSuccess);
    EXPECT_EQ(m->textWrites, c.writes);
    EXPECT_EQ(m->texts["zAnimationSegments"], c.after);
}

// An id counts as present only with its quotes. Removing 1 from "'1' '11' " therefore leaves 11
// alone, and the bare 3 in "'x' 3 '' " does not stop '3' from being appended. Adding an id that is
// present writes nothing, while removing one that is absent still writes. An id removed from the
// start leaves its space behind.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationSegments,
                         ::testing::Values(SegmentCase{"AddAppends", "'1' ", true, 3, "'1' '3' ", 1},
                                           SegmentCase{"AddPresentWritesNothing", "'1' '3' ", true, 1, "'1' '3' ", 0},
                                           SegmentCase{"AddWithoutAttribute", nullptr, true, 4, "'4' ", 1},
                                           SegmentCase{"AddSkipsStaleTokens", "'x' 3 '' ", true, 3, "'x' 3 '' '3' ", 1},
                                           SegmentCase{"RemoveKeepsLongerIds", "'1' '11' ", false, 1, " '11' ", 1},
                                           SegmentCase{"RemoveInTheMiddle", "'1' '2' '3' ", false, 2, "'1' '3' ", 1},
                                           SegmentCase{"RemoveAbsentStillWrites", "'5' ", false, 6, "'5' ", 1},
                                           SegmentCase{"RemoveWithoutAttributeWritesEmpty", nullptr, false, 6, "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NodeMappingSegments, ListedInAscendingOrderWithDuplicates)
{
    auto m = mapping("m");
    ZUtils::Ptr<ZUtils::UInt32Collector> ids;
    EXPECT_EQ(m->getAnimationSegments(ids.put()), ZUtils::kFailure);
    // The token that is no number is skipped, the rest is sorted by value, and the repeated 7 is
    // listed twice: 2, 7, 7.
    m->texts["zAnimationSegments"] = "'7' '2' 'bad' '7' ";
    ASSERT_EQ(m->getAnimationSegments(ids.put()), ZUtils::kSuccess);
    std::vector<uint32_t> listed;
    uint32_t id = 0;
    // Fetches one id per call; the first result other than success marks the end of the list.
    while (ids->next(1, &id, nullptr) == ZUtils::kSuccess)
        listed.push_back(id);
    EXPECT_EQ(listed, (std::vector<uint32_t>{2, 7, 7}));
}

// The ranges are added in the order given, and the order matters: the same two touching ranges can
// end as one or as two. Both ends of a range belong to it.
struct RangeCase {
    const char* name;
    std::vector<std::pair<int64_t, int64_t>> added;
    size_t count;
    std::vector<int64_t> inside;
    std::vector<int64_t> outside;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, MergeAsTheyOverlap)
{
    const RangeCase& c = GetParam();
    auto m = mapping("m");
    for (const auto& range : c.added)
        EXPECT_EQ(m->addRange(&range.first, &range.second), ZUtils::kSuccess);
    // The count is checked as well as the values, because touching ranges contain the same values
    // whether or not they were merged.
    EXPECT_EQ(m->rangeCount(), c.count);
    for (int64_t value : c.inside)
        EXPECT_TRUE(m->isInRanges(&value)) << value;
    for (int64_t value : c.outside)
        EXPECT_FALSE(m->isInRanges(&value)) << value;
}

// A new range merges when its start equals a stored end, but not when its end equals a stored
// start: {0, 5} then {5, 10} gives one range, the reverse order two. So {1, 8} joins {0, 2} and
// leaves {8, 9} apart, while {1, 9} swallows both. The last case runs to the limits of int64_t,
// where adding or subtracting 1 would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ranges,
    ::testing::Values(RangeCase{"Overlapping", {{0, 5}, {3, 10}}, 1, {0, 10}, {-1, 11}},
                      RangeCase{"TouchingAtTheStoredEnd", {{0, 5}, {5, 10}}, 1, {0, 5, 10}, {11}},
                      RangeCase{"TouchingAtTheStoredStart", {{5, 10}, {0, 5}}, 2, {0, 5, 10}, {11}},
                      RangeCase{"Covered", {{0, 10}, {2, 3}}, 1, {0, 10}, {11}},
                      RangeCase{"Covering", {{2, 3}, {6, 7}, {0, 10}}, 1, {0, 5, 10}, {-1}},
                      RangeCase{"Apart", {{0, 1}, {5, 6}}, 2, {0, 1, 5, 6}, {3}},
                      RangeCase{"MergedThenCovering", {{0, 2}, {8, 9}, {1, 9}}, 1, {0, 5, 9}, {10}},
                      RangeCase{"EndTouchingAStart", {{0, 2}, {8, 9}, {1, 8}}, 2, {0, 5, 9}, {10}},
                      RangeCase{"Large", {{INT64_MIN, -1}, {-1, INT64_MAX}}, 1, {INT64_MIN, 0, INT64_MAX}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeMappingSlots, UserObjectsAndValues)
{
    auto m = mapping("m");
    ZUtils::Ptr<ZUtils::Unknown> out;
    EXPECT_EQ(m->getUserObjectA(out.put()), ZUtils::kFailure);
    // The two values start differently, A with all bits set and B with zero, so a caller cannot
    // test both for "unset" in the same way.
    EXPECT_EQ(m->getUserValueA(), 0xFFFFFFFFu);
    EXPECT_EQ(m->getUserValueB(), 0u);
    auto other = mapping("other");
    m->setUserObjectB(other.get());
    EXPECT_EQ(m->getUserObjectB(out.put()), ZUtils::kSuccess);
    // The slot returns the base interface, so the mapping is converted to it before the pointers
    // are compared.
    EXPECT_EQ(out.get(), static_cast<ZUtils::Unknown*>(other.get()));
    m->setUserValues(3, 4);
    EXPECT_EQ(m->getUserValueA(), 3u);
    EXPECT_EQ(m->getUserValueB(), 4u);
    ZUtils::Ptr<ZUtils::Unknown> module;
    EXPECT_EQ(m->getExportModule(module.put()), ZUtils::kFailure);
}

TEST(NodeMappingContainers, TheSameContainerDoesNotReachTheOutputs)
{
    ZScene::CZone first, second;
    ASSERT_TRUE(first && second);
    auto m = mapping("m"), below = mapping("below");
    m->addOutput(below.get());
    // With true as second argument the container is handed on to the outputs, which is how below
    // gets one without being told directly.
    m->setParentContainer(first.get(), true);
    ZUtils::Ptr<ZScene::Container> found;
    below->getParentContainer(found.put());
    EXPECT_EQ(found.get(), static_cast<ZScene::Container*>(first.get()));

    below->setParentContainer(second.get(), false);
    // The mapping m already has this container, so the call passes nothing on, and below keeps the
    // second one it was given itself.
    m->setParentContainer(first.get(), true);
    below->getParentContainer(found.put());
    EXPECT_EQ(found.get(), static_cast<ZScene::Container*>(second.get()));

    // An exported container is what the outputs get.
    ZScene::CZone own;
    m->setExportedObject(own.get());
    // A container other than the current one is needed here: with the first one again, the call
    // would stop early and below would not change.
    m->setParentContainer(second.get(), true);
    below->getParentContainer(found.put());
    EXPECT_EQ(found.get(), static_cast<ZScene::Container*>(own.get()));
    m->clear();
}

TEST(NodeMappingContainers, CanBeContainerUnlessTheAttributeSaysNo)
{
    auto m = mapping("m");
    EXPECT_TRUE(m->canBeContainer());
    EXPECT_EQ(m->setCanBeContainer(false), ZUtils::kSuccess);
    EXPECT_FALSE(m->canBeContainer());
    // Being unable to act as a container does not keep a mapping from being exported; switching
    // the export off does.
    EXPECT_TRUE(m->needsExport());
    m->setExportEnabled(false);
    EXPECT_FALSE(m->needsExport());
}

TEST(BasicNodeMapping, ComesFromThePluginWithoutAttributes)
{
    ZExport::CNodeMapping basic;
    ASSERT_TRUE(basic);
    EXPECT_TRUE(basic->canBeContainer());
    // The basic mapping has no attributes to store the answer in, so the setter says it is not
    // implemented and the getter keeps its default of true.
    EXPECT_EQ(basic->setCanBeContainer(false), ZUtils::kNotImplemented);
    EXPECT_TRUE(basic->canBeContainer());
    EXPECT_EQ(basic->addAnimationSegment(1), ZUtils::kNotImplemented);
    EXPECT_EQ(basic->removeAnimationSegment(1), ZUtils::kNotImplemented);
    ZUtils::Ptr<ZUtils::UInt32Collector> ids;
    EXPECT_EQ(basic->getAnimationSegments(ids.put()), ZUtils::kNotImplemented);
    ZUtils::UUID requested{};
    // No implementation class has been set for this mapping, so asking for one fails.
    EXPECT_EQ(basic->getImplementationClass(&requested), ZUtils::kFailure);

    ZUtils::CFactoryManager manager;
    // The same class is looked up by its id through the factory manager, which shows that the
    // plug-in has registered it under these names.
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    ASSERT_EQ(manager->getFactoryExt(ZExport::CNodeMapping::kCLSID, factory.put()), ZUtils::kSuccess);
    EXPECT_STREQ(factory->className(), "ZExport::CNodeMapping");
    EXPECT_STREQ(factory->classDescription(), "A basic NodeMapping");
    EXPECT_STREQ(factory->libraryName(), "zexporter");
    ZUtils::Ptr<NodeMapping> aggregated;
    {
        // The refusal is expected here, so its error is suppressed for this block alone.
        ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
        // A non-null outer object asks for aggregation, which this class refuses.
        EXPECT_EQ(factory->createInstance(basic.get(), NodeMapping::kIID, aggregated.putVoid()),
                  ZUtils::kNoAggregation);
    }
}

} // namespace
