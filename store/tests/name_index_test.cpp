// The stored name index: a B-tree of pages stored in its database, with nested
// indexes for "/" paths and a reverse index kept in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "IndexImpl.h"
#include "StoreTestSupport.h"
#include "zstore/Enumerators.h"
#include "zstore/ReverseIndex.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"

namespace StoreTest {
namespace {

using ZStore::NameTree;

std::string nameOf(uint32_t i)
{
    char text[16];
    snprintf(text, sizeof text, "n%04u", i);
    return text;
}

// Checks the tree's invariants and gives its keys in order: keys ascend strictly,
// every page but the root holds 32 to 65 keys, and every leaf lies at one depth.
class TreeChecker {
public:
    explicit TreeChecker(ZStore::IndexImpl* index) : mTree(index->tree()) {}

    // The keys of every page, the pages in the order of a walk from the root.
    std::vector<std::vector<std::string>> pages()
    {
        keys();
        return mPages;
    }

    std::vector<std::string> keys()
    {
        mKeys.clear();
        mPages.clear();
        mLeafDepth = -1;
        if (mTree.empty())
            return mKeys;
        NameTree::Level root;
        EXPECT_EQ(mTree.rootLevel(root), ZUtils::kSuccess);
        walk(root, 0);
        for (size_t i = 1; i < mKeys.size(); ++i)
            EXPECT_LT(mKeys[i - 1], mKeys[i]);
        return mKeys;
    }

private:
    void walk(const NameTree::Level& level, int depth)
    {
        const ZStore::IndexNode& page = *level.page;
        mPages.emplace_back();
        for (uint32_t i = 0; i < page.count; ++i)
            mPages.back().push_back(page.key[i].utf8());
        if (depth > 0) {
            EXPECT_GE(page.count, 32u);
        }
        EXPECT_LE(page.count, 65u);
        if (page.isLeaf()) {
            if (mLeafDepth < 0)
                mLeafDepth = depth;
            EXPECT_EQ(depth, mLeafDepth);
            for (uint32_t i = 0; i < page.count; ++i)
                mKeys.push_back(page.key[i].utf8());
            return;
        }
        for (uint32_t i = 0; i <= page.count; ++i) {
            NameTree::Level child;
            ASSERT_EQ(mTree.fetchPage(page.child[i], child), ZUtils::kSuccess);
            walk(child, depth + 1);
            if (i < page.count)
                mKeys.push_back(page.key[i].utf8());
        }
    }

    NameTree& mTree;
    std::vector<std::string> mKeys;
    std::vector<std::vector<std::string>> mPages;
    int mLeafDepth = -1;
};

class NameIndexTest : public ::testing::Test {
protected:
    void SetUp() override { database = TestDatabase::create(); }

    ZStore::Index* names() { return database->names(); }
    ZStore::IndexImpl* impl() { return static_cast<ZStore::IndexImpl*>(database->names()); }
    const ZStore::IndexNode& root()
    {
        NameTree::Level level;
        EXPECT_EQ(impl()->tree().rootLevel(level), ZUtils::kSuccess);
        return *level.page;
    }
    uint32_t rootCount(uint32_t child)
    {
        NameTree::Level level;
        EXPECT_EQ(impl()->tree().fetchPage(root().child[child], level), ZUtils::kSuccess);
        return level.page->count;
    }
    void addNames(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(names()->add(nameOf(i).c_str(), 1000 + i), ZUtils::kSuccess);
    }
    std::vector<std::string> enumerate(const char* start, bool recursive = false)
    {
        ZUtils::Ptr<ZStore::EnumText> texts;
        EXPECT_EQ(names()->enumerateNames(texts.put(), start, recursive), ZUtils::kSuccess);
        std::vector<std::string> out;
        ZUtils::Ptr<ZStore::Text> text;
        while (texts && texts->next(1, text.put(), nullptr) == ZUtils::kSuccess)
            out.push_back(text->getText());
        return out;
    }

    ZUtils::Ptr<TestDatabase> database;
};

TEST_F(NameIndexTest, SixtySixthNameSplitsTheRoot)
{
    addNames(65);
    EXPECT_TRUE(root().isLeaf());
    EXPECT_EQ(root().count, 65u);
    addNames(66);
    ASSERT_FALSE(root().isLeaf());
    EXPECT_EQ(root().count, 1u);
    EXPECT_EQ(rootCount(0), 32u);
    EXPECT_EQ(rootCount(1), 33u);
    EXPECT_STREQ(root().key[0].utf8(), nameOf(32).c_str());
}

TEST_F(NameIndexTest, InsertFindRemoveAndWalkAcrossPageSplits)
{
    const uint32_t count = 3000;
    std::vector<uint32_t> order(count);
    for (uint32_t i = 0; i < count; ++i)
        order[i] = i;
    std::mt19937 random(7);
    std::shuffle(order.begin(), order.end(), random);
    for (uint32_t i : order)
        ASSERT_EQ(names()->add(nameOf(i).c_str(), 1000 + i), ZUtils::kSuccess);

    std::vector<std::string> expected;
    for (uint32_t i = 0; i < count; ++i)
        expected.push_back(nameOf(i));
    EXPECT_EQ(TreeChecker(impl()).keys(), expected);
    EXPECT_EQ(enumerate(nullptr), expected);

    // The pages are stored objects: read the whole tree back from its stored form.
    database->reloadFromStore();
    ASSERT_NE(names(), nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        ASSERT_EQ(names()->lookup(nameOf(i).c_str()), 1000 + i);
        ASSERT_STREQ(names()->getName(1000 + i), nameOf(i).c_str());
    }

    // Object ids come in name order, and skipping walks across pages.
    ZUtils::Ptr<ZStore::EnumOID> ids;
    ASSERT_EQ(names()->enumerateOids(ids.put()), ZUtils::kSuccess);
    ASSERT_EQ(ids->skip(1500), ZUtils::kSuccess);
    uint32_t id = 0;
    ASSERT_EQ(ids->next(1, &id, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(id, 2500u);

    std::shuffle(order.begin(), order.end(), random);
    for (uint32_t n = 0; n < count / 2; ++n)
        ASSERT_EQ(names()->remove(nameOf(order[n]).c_str()), ZUtils::kSuccess);
    std::vector<std::string> left;
    std::vector<uint32_t> kept(order.begin() + count / 2, order.end());
    std::sort(kept.begin(), kept.end());
    for (uint32_t i : kept)
        left.push_back(nameOf(i));
    EXPECT_EQ(TreeChecker(impl()).keys(), left);
    EXPECT_EQ(names()->lookup(nameOf(order[0]).c_str()), 0u);
    EXPECT_EQ(names()->getName(1000 + order[0]), nullptr);
    EXPECT_EQ(names()->remove(nameOf(order[0]).c_str()), 1);

    for (uint32_t i : kept)
        ASSERT_EQ(names()->remove(nameOf(i).c_str()), ZUtils::kSuccess);
    // Removing every name leaves an empty leaf root, and the emptied pages were
    // deleted from the database.
    EXPECT_TRUE(root().isLeaf());
    EXPECT_EQ(root().count, 0u);
    EXPECT_FALSE(database->deleted().empty());
    EXPECT_TRUE(enumerate(nullptr).empty());
}

TEST_F(NameIndexTest, AddingMakesTheSamePagesAsInsertingFromTheRoot)
{
    // A name is added where its search ended when no page on the way is full: the
    // tree, three levels deep here, must come out page for page as inserting from the
    // root makes it.
    ZUtils::Ptr<TestDatabase> other = TestDatabase::create();
    auto* plain = static_cast<ZStore::IndexImpl*>(other->names());
    std::vector<uint32_t> order(6000);
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::mt19937 random(11);
    std::shuffle(order.begin(), order.end(), random);
    for (uint32_t i : order) {
        const std::string name = nameOf(i);
        ASSERT_EQ(names()->add(name.c_str(), 1000 + i), ZUtils::kSuccess);
        ASSERT_EQ(plain->tree().insert(ZStore::NameProbe::of(name.c_str()), 1000 + i), ZUtils::kSuccess);
    }
    EXPECT_EQ(TreeChecker(impl()).pages(), TreeChecker(plain).pages());
}

TEST_F(NameIndexTest, ShortPagesBorrowOrMerge)
{
    addNames(67); // leaves of 32 and 34 keys
    ASSERT_EQ(rootCount(0), 32u);
    ASSERT_EQ(rootCount(1), 34u);
    // The left leaf goes short and borrows from its richer right sibling.
    ASSERT_EQ(names()->remove(nameOf(0).c_str()), ZUtils::kSuccess);
    EXPECT_EQ(rootCount(0), 32u);
    EXPECT_EQ(rootCount(1), 33u);
    EXPECT_STREQ(root().key[0].utf8(), nameOf(33).c_str());

    const uint32_t oldRoot = storableOf(impl()->tree().root().get())->getOid();
    const uint32_t rightPage = root().child[1];
    ASSERT_EQ(names()->remove(nameOf(66).c_str()), ZUtils::kSuccess); // right: 32
    ASSERT_EQ(names()->remove(nameOf(65).c_str()), ZUtils::kSuccess); // right: 31, merge
    // The merged page of 64 keys is the root now; the emptied page and the old
    // root were deleted from the database.
    EXPECT_TRUE(root().isLeaf());
    EXPECT_EQ(root().count, 64u);
    const std::vector<uint32_t>& deleted = database->deleted();
    EXPECT_NE(std::find(deleted.begin(), deleted.end(), oldRoot), deleted.end());
    EXPECT_NE(std::find(deleted.begin(), deleted.end(), rightPage), deleted.end());
    EXPECT_FALSE(database->stored(rightPage) || database->inMemory(rightPage));
    EXPECT_EQ(TreeChecker(impl()).keys().size(), 64u);
}

TEST_F(NameIndexTest, RebindingTellsAndKeepsTheReverseIndexInStep)
{
    ScopedRecorder told(ZStore::kNameChangedMessage);
    ASSERT_EQ(names()->add("title", 40), ZUtils::kSuccess);
    EXPECT_TRUE(told.recorder->received.empty());
    ASSERT_EQ(names()->add("title", 40), ZUtils::kSuccess);
    ASSERT_EQ(told.recorder->received.size(), 1u);
    EXPECT_EQ(told.recorder->received[0].oid, 40u);
    EXPECT_TRUE(told.recorder->received[0].hasDatabase);

    ASSERT_EQ(names()->add("title", 41), ZUtils::kSuccess);
    EXPECT_EQ(told.recorder->received.size(), 2u);
    EXPECT_EQ(names()->lookup("title"), 41u);
    EXPECT_STREQ(names()->getName(41), "title");
    EXPECT_EQ(names()->getName(40), nullptr);

    ASSERT_EQ(names()->remove("title"), ZUtils::kSuccess);
    EXPECT_EQ(told.recorder->received.size(), 3u);
    EXPECT_EQ(names()->getName(41), nullptr);
}

TEST_F(NameIndexTest, PathsNameNestedIndexes)
{
    const uint32_t leaf = storableOf(database->createNode(1).get())->getOid();
    ASSERT_EQ(names()->add("a/b", leaf), ZUtils::kSuccess);
    EXPECT_EQ(names()->lookup("a/b"), leaf);
    EXPECT_EQ(names()->lookup("/a/b"), leaf);
    EXPECT_STREQ(names()->getName(leaf), "a/b");
    // The nested index is bound under "a/" and is an index of its own.
    const uint32_t nested = names()->lookup("a/");
    ASSERT_NE(nested, 0u);
    EXPECT_STREQ(names()->getName(nested), "a/");
    ZIO::PersistentInfo info{};
    ASSERT_EQ(database->getPersistentInfo(nested, &info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, ZStore::CIndex::kCLSID);

    ASSERT_EQ(names()->remove("a/b"), ZUtils::kSuccess);
    EXPECT_EQ(names()->lookup("a/b"), 0u);
    EXPECT_EQ(names()->getName(leaf), nullptr);
}

TEST_F(NameIndexTest, PathThroughAnObjectThatIsNoIndex)
{
    const uint32_t plainNode = storableOf(database->createNode(1).get())->getOid();
    const uint32_t y = storableOf(database->createNode(2).get())->getOid();
    const uint32_t q = storableOf(database->createNode(3).get())->getOid();

    // "x/" bound to a node: the error is raised and "x/y" becomes a flat key.
    ASSERT_EQ(names()->add("x/", plainNode), ZUtils::kSuccess);
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        ASSERT_EQ(names()->add("x/y", y), ZUtils::kSuccess);
    }
    EXPECT_EQ(names()->lookup("x/y"), y);
    EXPECT_EQ(names()->lookup("x/"), plainNode);

    // Only "p" bound to a node: a nested index is made under "p/" beside it.
    ASSERT_EQ(names()->add("p", plainNode), ZUtils::kSuccess);
    ASSERT_EQ(names()->add("p/q", q), ZUtils::kSuccess);
    EXPECT_EQ(names()->lookup("p/q"), q);
    EXPECT_EQ(names()->lookup("p"), plainNode);
    EXPECT_NE(names()->lookup("p/"), plainNode);
}

TEST_F(NameIndexTest, EnumerationStartsAtTheFirstNameNotLess)
{
    EXPECT_TRUE(enumerate(nullptr).empty());
    EXPECT_TRUE(enumerate("m").empty());
    addNames(66); // leaves n0000-n0031 and n0033-n0065 under n0032
    // Between the last key of the left leaf and the root's key.
    std::vector<std::string> fromMiddle = enumerate("n0031x");
    ASSERT_FALSE(fromMiddle.empty());
    EXPECT_EQ(fromMiddle.front(), nameOf(32));
    EXPECT_EQ(fromMiddle.size(), 34u);
    EXPECT_EQ(enumerate("n0032x").front(), nameOf(33));
    EXPECT_EQ(enumerate(nameOf(40).c_str()).front(), nameOf(40));
    EXPECT_TRUE(enumerate("z").empty());
}

TEST_F(NameIndexTest, RecursiveEnumerationEntersNestedIndexes)
{
    const uint32_t node = storableOf(database->createNode(1).get())->getOid();
    ASSERT_EQ(names()->add("a/b", node), ZUtils::kSuccess);
    EXPECT_EQ(enumerate(nullptr, true), (std::vector<std::string>{"a/", "a/.b"}));
    EXPECT_EQ(enumerate(nullptr, false), (std::vector<std::string>{"a/"}));
}

TEST_F(NameIndexTest, ReverseIndexOnlyBeforeTheFirstName)
{
    ASSERT_EQ(names()->add("first", 9), ZUtils::kSuccess);
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_EQ(names()->setReverseIndex(nullptr), ZUtils::kInvalidData);
    ZUtils::Ptr<ZStore::ReverseIndex> reverse;
    ASSERT_EQ(names()->getReverseIndex(reverse.put()), ZUtils::kSuccess);
    EXPECT_TRUE(reverse);
}

TEST_F(NameIndexTest, NamesFoundWithoutAReverseIndex)
{
    ZUtils::Ptr<ZStore::Index> plain;
    ASSERT_EQ(database->createObject(0, nullptr, ZStore::CIndex::kCLSID, ZStore::Index::kIID, plain.putVoid()),
              ZUtils::kSuccess);
    for (uint32_t i = 0; i < 200; ++i)
        ASSERT_EQ(plain->add(nameOf(i).c_str(), 1000 + i), ZUtils::kSuccess);
    EXPECT_STREQ(plain->getName(1000), nameOf(0).c_str());
    EXPECT_STREQ(plain->getName(1199), nameOf(199).c_str());
    EXPECT_EQ(plain->getName(5), nullptr);
}

} // namespace
} // namespace StoreTest
