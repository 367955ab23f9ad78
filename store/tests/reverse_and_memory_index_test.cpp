// The reverse index (object ids to names, stored pages) and the memory index (the
// name index of databases in memory).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryIndex.h"
#include "ReverseIndexImpl.h"
#include "StoreTestSupport.h"
#include "zstore/Enumerators.h"
#include "zstore/ReverseIndex.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"

namespace StoreTest {
namespace {

using ZStore::OidTree;

// Fixture around a reverse index that is itself an object of a fresh test database. The tests use
// the public interface for adding and removing, and the helpers below to look at the tree pages
// behind it.
class ReverseIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database must exist first, since it creates the index. A fatal failure here keeps
        // the test body from running, so the tests can use both pointers without checking them.
        database = TestDatabase::create();
        ASSERT_EQ(database->createObject(0, nullptr, ZStore::CReverseIndex::kCLSID, ZStore::ReverseIndex::kIID,
                                         reverse.putVoid()),
                  ZUtils::kSuccess);
    }
    // The cast is unchecked. It holds because the object was created from the CReverseIndex class
    // id, whose implementation is ReverseIndexImpl.
    OidTree& tree() { return static_cast<ZStore::ReverseIndexImpl*>(reverse.get())->tree(); }
    OidTree::Level page(uint32_t oid)
    {
        OidTree::Level level;
        EXPECT_EQ(tree().fetchPage(oid, level), ZUtils::kSuccess);
        return level;
    }
    OidTree::Level root()
    {
        OidTree::Level level;
        EXPECT_EQ(tree().rootLevel(level), ZUtils::kSuccess);
        return level;
    }
    std::vector<uint32_t> ids()
    {
        // Ids are fetched one at a time, which lets the fetched count be null. The loop ends at
        // the first result other than success.
        ZUtils::Ptr<ZStore::EnumOID> list;
        EXPECT_EQ(reverse->enumerateOids(list.put()), ZUtils::kSuccess);
        std::vector<uint32_t> out;
        uint32_t id = 0;
        while (list->next(1, &id, nullptr) == ZUtils::kSuccess)
            out.push_back(id);
        return out;
    }

    // Members are destroyed in reverse order of declaration, so the index pointer is released
    // before the database pointer.
    ZUtils::Ptr<TestDatabase> database;
    ZUtils::Ptr<ZStore::ReverseIndex> reverse;
};

TEST_F(ReverseIndexTest, AddingTheSameNameChangesNothing)
{
    EXPECT_EQ(reverse->remove(5), ZUtils::kSuccess); // an empty index
    ASSERT_EQ(reverse->add(5, "five"), ZUtils::kSuccess);
    // The flush leaves the root page unmodified, so the flag checked after each later add shows
    // whether that add touched the page.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Storable> rootPage = storableOf(root().object.get());
    ASSERT_FALSE(rootPage->isModified());

    // Adding an equal pair must leave the page unmodified, while a new name for the same id
    // replaces the old one and marks the page.
    ASSERT_EQ(reverse->add(5, "five"), ZUtils::kSuccess);
    EXPECT_FALSE(rootPage->isModified());
    ASSERT_EQ(reverse->add(5, "cinq"), ZUtils::kSuccess);
    EXPECT_TRUE(rootPage->isModified());
    EXPECT_STREQ(reverse->getName(5), "cinq");
    EXPECT_EQ(reverse->getName(6), nullptr);
    // Removing an absent id is an error once the index holds something, unlike the removal from
    // the empty index at the start.
    EXPECT_EQ(reverse->remove(6), ZStore::kNoSuchObject);
}

TEST_F(ReverseIndexTest, PagesSplitBorrowAndMergeByObjectId)
{
    // Names run against the ids: 1 is named "99" and 66 is named "34". A tree ordered by name
    // would therefore give a different sequence from one ordered by id.
    for (uint32_t id = 1; id <= 66; ++id)
        ASSERT_EQ(reverse->add(id, std::to_string(100 - id).c_str()), ZUtils::kSuccess);
    ASSERT_FALSE(root().page->isLeaf());
    ASSERT_EQ(root().page->count, 1u);
    // Both page ids are kept now, because after the merge the root is a leaf and has no children
    // to ask.
    const uint32_t left = root().page->child[0];
    const uint32_t right = root().page->child[1];
    // The split accounts for all 66 keys: 32 on the left, 1 in the root and 33 on the right.
    EXPECT_EQ(page(left).page->count, 32u);
    EXPECT_EQ(page(right).page->count, 33u);

    // The left leaf goes short: it borrows from the right one (33 keys).
    ASSERT_EQ(reverse->remove(1), ZUtils::kSuccess);
    // Removal drops the left leaf to 31 keys. The separator moves down into it and the first key
    // of the right leaf moves up, giving 32 + 1 + 32 = 65.
    EXPECT_EQ(page(left).page->count, 32u);
    EXPECT_EQ(page(right).page->count, 32u);
    // Now both hold 32: the next short leaf merges and the root gives way.
    ASSERT_EQ(reverse->remove(2), ZUtils::kSuccess);
    EXPECT_TRUE(root().page->isLeaf());
    // The short leaf's 31 keys, the separator and the right leaf's 32 make 64 in one leaf.
    EXPECT_EQ(root().page->count, 64u);
    // The page merged away must be gone from the stored objects and from memory alike, or it would
    // stay behind as an orphan.
    EXPECT_FALSE(database->stored(right) || database->inMemory(right));

    // Ids come in ascending order whatever their names.
    std::vector<uint32_t> expected;
    for (uint32_t id = 3; id <= 66; ++id)
        expected.push_back(id);
    EXPECT_EQ(ids(), expected);
    EXPECT_STREQ(reverse->getName(66), "34");
}

class MemoryIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = TestDatabase::create();
        // The index is built directly on the database rather than created as one of its objects.
        index = make<ZStore::MemoryIndex>(database.get());
    }
    std::vector<std::string> enumerate(const char* start, bool recursive)
    {
        ZUtils::Ptr<ZStore::EnumText> texts;
        EXPECT_EQ(index->enumerateNames(texts.put(), start, recursive), ZUtils::kSuccess);
        std::vector<std::string> out;
        ZUtils::Ptr<ZStore::Text> text;
        // Each text is copied into a string, as the same pointer receives the next one.
        while (texts->next(1, text.put(), nullptr) == ZUtils::kSuccess)
            out.push_back(text->getText());
        return out;
    }

    ZUtils::Ptr<TestDatabase> database;
    ZUtils::Ptr<ZStore::MemoryIndex> index;
};

TEST_F(MemoryIndexTest, EveryAddTells)
{
    // The recorder has to be in place before the first add, since the test counts messages from
    // the beginning.
    ScopedRecorder told(ZStore::kNameChangedMessage);
    ASSERT_EQ(index->add("a", 7), ZUtils::kSuccess);
    // The repeated binding changes nothing yet still sends a message, unlike the reverse index,
    // which leaves its page untouched.
    ASSERT_EQ(index->add("a", 7), ZUtils::kSuccess);
    EXPECT_EQ(told.recorder->received.size(), 2u);
    ASSERT_EQ(index->remove("a"), ZUtils::kSuccess);
    EXPECT_EQ(told.recorder->received.size(), 3u);
}

TEST_F(MemoryIndexTest, PathsAndRemoval)
{
    ASSERT_EQ(index->add("a/b", 12), ZUtils::kSuccess);
    EXPECT_EQ(index->lookup("a/b"), 12u);
    // A leading slash makes no difference to lookup, and getName gives the path without it.
    EXPECT_EQ(index->lookup("/a/b"), 12u);
    EXPECT_STREQ(index->getName(12), "a/b");
    EXPECT_EQ(index->remove("absent"), ZUtils::kSuccess);
    {
        // Removing a missing name at the top level succeeds, but here the folder "q" is missing,
        // which is an error. The block limits the suppression to this one call.
        ZUtils::ErrorSuppression quiet(ZStore::kNoSuchObject);
        EXPECT_EQ(index->remove("q/b"), ZStore::kNoSuchObject);
    }
    // A bound object is delivered through the database.
    const uint32_t node = storableOf(database->createNode(5).get())->getOid();
    ASSERT_EQ(index->add("n", node), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> found;
    ASSERT_EQ(index->getObject("n", ZIO::Persistent::kIID, found.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(found.get())->value, 5u);
    EXPECT_EQ(index->getObject("none", ZIO::Persistent::kIID, found.putVoid()), ZStore::kNoSuchObject);
}

TEST_F(MemoryIndexTest, NamesAreNeverStale)
{
    ASSERT_EQ(index->add("x", 1), ZUtils::kSuccess);
    ASSERT_EQ(index->add("x", 2), ZUtils::kSuccess);
    // Rebinding "x" from 1 to 2 must also drop the name kept for 1, or getName would report a name
    // that leads to another object.
    EXPECT_EQ(index->getName(1), nullptr);
    EXPECT_STREQ(index->getName(2), "x");
    ASSERT_EQ(index->remove("x"), ZUtils::kSuccess);
    EXPECT_EQ(index->getName(2), nullptr);

    // The same rule is checked for a name inside a folder.
    ASSERT_EQ(index->add("d/e", 3), ZUtils::kSuccess);
    ASSERT_EQ(index->add("d/e", 4), ZUtils::kSuccess);
    EXPECT_EQ(index->getName(3), nullptr);
    ASSERT_EQ(index->remove("d/e"), ZUtils::kSuccess);
    EXPECT_EQ(index->getName(4), nullptr);

    // An id bound again under another name keeps that name.
    ASSERT_EQ(index->add("first", 5), ZUtils::kSuccess);
    // Id 5 now has two names and reports the later. Removing "first" must therefore leave the id's
    // name alone, because it no longer refers to "first".
    ASSERT_EQ(index->add("second", 5), ZUtils::kSuccess);
    ASSERT_EQ(index->remove("first"), ZUtils::kSuccess);
    EXPECT_STREQ(index->getName(5), "second");
}

TEST_F(MemoryIndexTest, EnumerationUpToTheStartNameThenNestedNames)
{
    for (const char* name : {"z", "a", "m"})
        ASSERT_EQ(index->add(name, 1), ZUtils::kSuccess);
    // The start name is the inclusive upper end: "a" and "m" come in sorted order and "z" is left
    // out.
    EXPECT_EQ(enumerate("m", false), (std::vector<std::string>{"a", "m"}));

    // Nested names come with their folders, so that each resolves in the index.
    auto other = make<ZStore::MemoryIndex>(database.get());
    for (const char* name : {"x", "n/y", "n/m/z", "b/w", "n/a"})
        ASSERT_EQ(other->add(name, 1), ZUtils::kSuccess);
    // The enumerate helper reads the fixture's index, so the second index takes its place.
    index = other;
    const std::vector<std::string> names = enumerate(nullptr, true);
    // In each folder the plain names come first, sorted, and then its subfolders, sorted. That
    // puts "x" before "b/w", and "n/y" before "n/m/z".
    EXPECT_EQ(names, (std::vector<std::string>{"x", "b/w", "n/a", "n/y", "n/m/z"}));
    for (const std::string& name : names)
        EXPECT_EQ(index->lookup(name.c_str()), 1u) << name;
    EXPECT_EQ(index->setReverseIndex(nullptr), ZUtils::kNotImplemented);
}

// A name of very many parts is bound, found, enumerated, removed and released without
// a stack frame per part, and keeps its whole text once.
TEST_F(MemoryIndexTest, NameOfManyParts)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "p/";
    deep += "leaf";
    ASSERT_EQ(index->add(deep.c_str(), 9), ZUtils::kSuccess);
    // The second leaf shares the whole chain of folders, so removing the first must not take the
    // chain away.
    ASSERT_EQ(index->add((deep + "2").c_str(), 10), ZUtils::kSuccess);
    EXPECT_EQ(index->lookup(deep.c_str()), 9u);
    EXPECT_EQ(index->lookup(("/" + deep).c_str()), 9u);
    // The folders on this short path exist but hold no such leaf, and lookup answers 0 for a name
    // that is not bound.
    EXPECT_EQ(index->lookup("p/p/leaf"), 0u);
    EXPECT_STREQ(index->getName(9), deep.c_str());
    EXPECT_EQ(enumerate(nullptr, true), (std::vector<std::string>{deep, deep + "2"}));
    ASSERT_EQ(index->remove(deep.c_str()), ZUtils::kSuccess);
    EXPECT_EQ(index->lookup(deep.c_str()), 0u);
    EXPECT_EQ(index->getName(9), nullptr);
    EXPECT_EQ(index->lookup((deep + "2").c_str()), 10u);
    // Releasing the index here, with "leaf2" still bound, makes the full depth of folders be torn
    // down inside the test.
    index = nullptr;
}

} // namespace
} // namespace StoreTest
