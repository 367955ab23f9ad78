/*
 * Pins down how the node objects behave without any YAML text: default values, the interfaces they
 * answer, iteration, sharing and release. Objects are made by class id or through the helpers and
 * then checked through their interfaces, by describing the tree, or by reading reference counts.
 * The count checks depend on which local pointers are alive at that point, so an extra local
 * reference changes the expected numbers.
 */
#include <gtest/gtest.h>

#include "YAMLTestSupport.h"
#include "ztest/TestSupport.h"

using namespace YAMLTest;

TEST(YAMLNodes, NewNodesHaveEmptyTextsNotNull)
{
    const ZUtils::UUID classes[] = {HV::CYAMLScalar::kCLSID, HV::CYAMLSequence::kCLSID, HV::CYAMLMapping::kCLSID,
                                    HV::CYAMLAlias::kCLSID};
    for (const auto& id : classes) {
        auto node = ZTest::create<HV::YAMLNode>(id);
        ASSERT_TRUE(node);
        for (const char* text : {node->getText1(), node->getText2(), node->getText3(), node->getTag()}) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, "");
        }
        // A value set on one text must not show up in another, and a null tag must read back as an
        // empty string, never as null.
        node->setText2("two");
        node->setTag(nullptr);
        EXPECT_STREQ(node->getText2(), "two");
        EXPECT_STREQ(node->getTag(), "");
    }
    HV::CYAMLScalar scalar;
    EXPECT_STREQ(scalar->getValue(), "");
    HV::CYAMLAlias alias;
    EXPECT_STREQ(alias->getName(), "");
    alias->setName("a1");
    EXPECT_STREQ(alias->getName(), "a1");
}

TEST(YAMLNodes, EachObjectAnswersItsOwnInterfacesOnly)
{
    HV::CYAMLScalar scalar;
    ZUtils::Ptr<HV::YAMLMapping> mapping;
    EXPECT_EQ(mapping.query(scalar.get()), ZUtils::kNoInterface);
    EXPECT_FALSE(mapping);
    ZUtils::Ptr<HV::YAMLNode> node;
    EXPECT_EQ(node.query(scalar.get()), ZUtils::kSuccess);
    // A pair belongs to a mapping but is not itself a node, so it can't be put where a node is
    // expected.
    HV::CYAMLPair pair;
    EXPECT_EQ(node.query(pair.get()), ZUtils::kNoInterface);
    ZUtils::Ptr<HV::YAMLSequence> sequence;
    HV::CYAMLAlias alias;
    EXPECT_EQ(sequence.query(alias.get()), ZUtils::kNoInterface);
    EXPECT_EQ(node.query(alias.get()), ZUtils::kSuccess);
}

TEST(YAMLNodes, NoClassCanBeAggregated)
{
    // Serves as the outer object for every attempt. Creation must be refused with the aggregation
    // error and leave the pointer null.
    HV::CYAMLScalar outer;
    const ZUtils::UUID classes[] = {
        HV::CYAMLScalar::kCLSID,       HV::CYAMLSequence::kCLSID,   HV::CYAMLMapping::kCLSID,
        HV::CYAMLAlias::kCLSID,        HV::CYAMLPair::kCLSID,       HV::CYAMLNodeIterator::kCLSID,
        HV::CYAMLPairIterator::kCLSID, HV::CYAMLReadStream::kCLSID, HV::CYAMLWriteStream::kCLSID};
    for (const auto& id : classes) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        EXPECT_EQ(object.create(id, outer.get()), ZUtils::kNoAggregation);
        EXPECT_FALSE(object);
    }
}

TEST(YAMLNodes, SequenceIteratorWalksItemsAndSeesLaterOnes)
{
    HV::CYAMLSequence empty;
    ZUtils::Ptr<HV::YAMLNodeIterator> items;
    ASSERT_EQ(empty->createIterator(items.put()), ZUtils::kSuccess);
    ZUtils::Ptr<HV::YAMLNode> item;
    EXPECT_EQ(items->current(item.put()), ZUtils::kFailure);

    auto a = scalar("0"), b = scalar("1"), c = scalar("2");
    HV::CYAMLSequence three;
    three->addNode(a.get());
    three->addNode(b.get());
    // The iterator is made while the list holds two items and the third is added afterwards.
    // Reaching c shows that it walks the live list, not a copy taken at creation.
    ASSERT_EQ(three->createIterator(items.put()), ZUtils::kSuccess);
    three->addNode(c.get());
    ASSERT_EQ(items->current(item.put()), ZUtils::kSuccess);
    EXPECT_EQ(item.get(), a.get());
    ASSERT_EQ(items->next(item.put()), ZUtils::kSuccess);
    EXPECT_EQ(item.get(), b.get());
    ASSERT_EQ(items->next(item.put()), ZUtils::kSuccess);
    EXPECT_EQ(item.get(), c.get());
    HV::YAMLNode* untouched = item.get();
    // Going past the end fails on repeated calls too and leaves the caller's pointer as it was. A
    // raw pointer is used here so that nothing clears it before the call.
    for (int i = 0; i < 2; ++i) {
        HV::YAMLNode* out = untouched;
        EXPECT_EQ(items->next(&out), ZUtils::kFailure);
        EXPECT_EQ(out, untouched);
    }
}

TEST(YAMLNodes, MappingKeepsDuplicateKeysInOrder)
{
    // The two keys are separate objects with equal text, so the description shows them unmarked,
    // and neither pair replaces the other.
    auto first = scalar("first"), second = scalar("second"), key1 = scalar("name"), key2 = scalar("name");
    auto map = mapping({{key1.get(), first.get()}, {key2.get(), second.get()}});
    EXPECT_EQ(describe(map.get()), "{'name': 'first', 'name': 'second'}");
}

TEST(YAMLNodes, SharedNodeIsOneObject)
{
    auto shared = scalar("old");
    auto one = sequence({shared.get()});
    auto two = sequence({shared.get()});
    ZUtils::Ptr<HV::YAMLScalar> text;
    text.query(shared.get());
    text->setValue("new");
    EXPECT_EQ(describe(one.get()), "['new']");
    EXPECT_EQ(describe(two.get()), "['new']");
}

TEST(YAMLNodes, PairsAndIteratorsHoldWhatTheyWalk)
{
    HV::CYAMLPair pair;
    ZUtils::Ptr<HV::YAMLNode> key;
    // Asking a new pair for its key succeeds and gives null; a missing key is not an error.
    EXPECT_EQ(pair->getKey(key.put()), ZUtils::kSuccess);
    EXPECT_FALSE(key);
    auto first = scalar("a"), second = scalar("b");
    pair->setKey(first.get());
    // Setting the second key must drop the pair's reference to the first. That leaves 1 for the
    // first (the local) and 2 for the second (the local and the pair).
    pair->setKey(second.get());
    EXPECT_EQ(ZTest::refCount(first.get()), 1u);
    EXPECT_EQ(ZTest::refCount(second.get()), 2u);

    ZUtils::Ptr<HV::YAMLNodeIterator> items;
    {
        // Both pointers to the list end with this block, so afterwards the iterator alone keeps
        // the list alive.
        auto list = sequence({first.get()});
        ZUtils::Ptr<HV::YAMLSequence> asSequence;
        asSequence.query(list.get());
        asSequence->createIterator(items.put());
    }
    ZUtils::Ptr<HV::YAMLNode> item;
    ASSERT_EQ(items->current(item.put()), ZUtils::kSuccess);
    EXPECT_EQ(item.get(), first.get());
}

TEST(YAMLNodes, DeepTreeIsReleasedWithoutRecursion)
{
    // Far deeper than the stack could hold one frame per level, lists and mappings mixed.
    ZUtils::Ptr<HV::YAMLNode> node = scalar("leaf");
    // Even steps wrap the node in a mapping, odd ones in a sequence. After each step the new
    // parent is the sole owner of the old node, so dropping the top releases all 300000 levels in
    // one go.
    for (int i = 0; i < 300000; ++i) {
        auto key = scalar("k");
        node = i % 2 ? sequence({node.get()}) : mapping({{key.get(), node.get()}});
    }
    node = nullptr;
    // The next tree is released whole as well.
    auto shared = scalar("s");
    // The scalar has three references here: the local, the outer list and the inner list. Only the
    // local one may remain after the release.
    auto top = sequence({shared.get(), sequence({shared.get()}).get()});
    top = nullptr;
    EXPECT_EQ(ZTest::refCount(shared.get()), 1u);
}
