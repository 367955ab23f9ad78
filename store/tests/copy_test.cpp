// Copying stored objects into another database with their references remapped, and
// listing the objects an object refers to.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "StoreTestSupport.h"
#include "zstore/CopyContext.h"
#include "zstore/Enumerators.h"
#include "zstore/StoreResults.h"

namespace StoreTest {
namespace {

// The result of storableOf is dereferenced unchecked, so pass only nodes that were created in or
// loaded from a database, as the callers here do.
uint32_t oidOf(ZUtils::Unknown* object)
{
    return storableOf(object)->getOid();
}

// Decides by the source's object id; remembers what it was asked.
class TestCopyListener final : public ZUtils::Implement<ZStore::CopyListener> {
public:
    // Null offers no name. The source's own name still counts, as the test that matches "shared"
    // against the target's object shows.
    const char* nameFor(ZStore::CopyContext*, uint32_t, ZStore::Database*, const char*) override { return nullptr; }
    int32_t decide(ZStore::CopyContext*, uint32_t sourceOid, ZStore::Database*, const char*, uint32_t,
                   uint32_t*) override
    {
        // Counted before the lookup, so sources without an entry in decisions are counted too.
        ++asked[sourceOid];
        // find() rather than operator[], which would insert a zero entry and turn the default into
        // whatever decision has the value 0.
        auto found = decisions.find(sourceOid);
        return found == decisions.end() ? Copy : found->second;
    }
    int32_t nameClash(ZStore::CopyContext*, uint32_t, uint32_t, const char*) override { return clash; }
    ZUtils::Result copied(ZStore::CopyContext*, uint32_t, ZStore::Database*, uint32_t) override
    {
        // Counts the copies reported by the context. The listener test only requires that there
        // was at least one.
        ++copiedCount;
        return ZUtils::kSuccess;
    }

    // Keyed by object id alone; the database argument of decide() is ignored, so all sources must
    // come from one database for the ids to be unique.
    std::map<uint32_t, int32_t> decisions;
    std::map<uint32_t, uint32_t> asked;
    int32_t clash = RenameOld;
    uint32_t copiedCount = 0;
};

// One copier serves a whole test, so what it has copied is remembered from one copy() call to the
// next. The tests about repeated and later copies rely on that.
class CopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The journal is one shared instance, so entries of an earlier test would otherwise be
        // counted in this one.
        Journal::instance().clear();
        source = TestDatabase::create();
        target = TestDatabase::create();
        ASSERT_TRUE(copier);
        // The target has to be set before the first copy; without one the copier only hands out
        // ids of its own and stores nothing.
        ASSERT_EQ(copier->setDatabase(target.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // Nodes hold each other by counted pointers, so two that refer to each other would never
        // be released. Only next is cleared, and only on nodes made by node(); a cycle through
        // other, or among loaded copies, has to be ended by the test itself.
        for (auto& node : nodes)
            nodeOf(node.get())->next.reset(); // ends cycles in memory
    }
    ZUtils::Ptr<ZIO::Persistent> node(uint32_t value, const char* name = nullptr)
    {
        // The fixture keeps a reference of its own, so sources stay in memory for the whole test
        // and can be compared by address with what a copy points to.
        nodes.push_back(source->createNode(value, name));
        return nodes.back();
    }
    uint32_t copy(ZIO::Persistent* object, uint32_t flags)
    {
        // Starts at 0, the value the callers treat as no object. A failed copy marks the test as
        // failed but does not stop it.
        uint32_t copyOid = 0;
        EXPECT_EQ(copier->copyObjectId(object, flags, &copyOid), ZUtils::kSuccess);
        return copyOid;
    }

    // Members are destroyed in reverse order: first the nodes, then the copier, then the two
    // databases they came from.
    ZUtils::Ptr<TestDatabase> source;
    ZUtils::Ptr<TestDatabase> target;
    ZStore::CCopyContext copier;
    std::vector<ZUtils::Ptr<ZIO::Persistent>> nodes;
};

// Gives one root every kind of reference at once: next and the weak one are covered by the flags,
// other is not, plain is a bare id, and the leaf is embedded.
TEST_F(CopyTest, ReferencesAreRemappedToCopiesOrKeptToSources)
{
    auto root = node(1, "root");
    auto next = node(2);
    auto other = node(3);
    auto plain = node(4);
    auto weak = node(5);
    TestNode* n = nodeOf(root.get());
    n->next.reset(next.get());
    n->other.reset(other.get());
    n->plain = oidOf(plain.get());
    // A weak reference is a pair of object id and database id. Both halves have to be set, and
    // both have to change in the copy.
    n->weakOid = oidOf(weak.get());
    source->getDatabaseId(&n->weakDatabase);
    // The leaf belongs to no database and is reached only through the root, so it has to travel
    // inside the root's stored form.
    auto leaf = make<TestLeaf>(nullptr);
    leaf->value = 9;
    n->embedded.reset(leaf.get());

    // OtherMask is left out so that other keeps leading to its source. PlainMask is left out too,
    // yet the plain id is followed.
    const uint32_t copied = copy(root.get(), NextMask | WeakMask);
    ASSERT_NE(copied, 0u);
    EXPECT_EQ(target->names()->lookup("root"), copied);
    // The copies were stored as they were serialised, never decoded in the target.
    EXPECT_FALSE(target->inMemory(copied));

    auto copiedRoot = target->node(copied);
    // A bare pointer, valid only while copiedRoot holds the loaded copy.
    TestNode* c = nodeOf(copiedRoot.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 1u);
    ASSERT_TRUE(c->next);
    // A different address with the same value shows that next is a separate object and not the
    // source itself.
    EXPECT_NE(c->next.get(), next.get());
    EXPECT_EQ(nodeOf(c->next.get())->value, 2u);
    // The reference whose mask the flags do not share still leads to the source.
    EXPECT_EQ(c->other.get(), other.get());
    // A plain object id is always followed; the weak reference followed its mask.
    uint32_t plainCopy = 0;
    ZUtils::UUID sourceId{};
    ZUtils::UUID targetId{};
    source->getDatabaseId(&sourceId);
    target->getDatabaseId(&targetId);
    // Looks up an earlier copy by source id and source database, since an object id alone is
    // unique only within one database. For other, which was not followed, the same call finds
    // nothing.
    ASSERT_EQ(copier->findCopiedId(oidOf(plain.get()), sourceId, &plainCopy), ZUtils::kSuccess);
    EXPECT_EQ(c->plain, plainCopy);
    // The database half has to be rewritten as well, or the new id would be looked up in the
    // source database.
    EXPECT_EQ(c->weakDatabase, targetId);
    EXPECT_EQ(nodeOf(target->node(c->weakOid).get())->value, 5u);
    ASSERT_TRUE(c->embedded);
    EXPECT_EQ(static_cast<TestLeaf*>(c->embedded.get())->value, 9u);
    uint32_t otherCopy = 0;
    EXPECT_EQ(copier->findCopiedId(oidOf(other.get()), sourceId, &otherCopy), ZStore::kNoSuchObject);

    // Copying again gives the first copy and copies nothing.
    const uint32_t nextFree = target->getNextId();
    EXPECT_EQ(copy(root.get(), NextMask | WeakMask), copied);
    // An unchanged next id shows that the second call gave out no ids, neither for the root nor
    // for what it refers to.
    EXPECT_EQ(target->getNextId(), nextFree);
}

TEST_F(CopyTest, ObjectsReferringToEachOtherAreCopiedOnce)
{
    auto first = node(1);
    auto second = node(2);
    // Copying first follows next to second, whose next leads back to first. That step has to find
    // the id already given to first, or the copying would not end.
    nodeOf(first.get())->next.reset(second.get());
    nodeOf(second.get())->next.reset(first.get());
    const uint32_t firstCopy = copy(first.get(), NextMask);
    uint32_t secondCopy = 0;
    ASSERT_EQ(copier->getCopiedId(second.get(), &secondCopy), ZUtils::kSuccess);

    auto a = target->node(firstCopy);
    ASSERT_TRUE(nodeOf(a.get())->next);
    EXPECT_EQ(oidOf(nodeOf(a.get())->next.get()), secondCopy);
    // Loaded without a queue, the cycle leaves the second copy's pointer null; read
    // it directly from its stored form instead.
    nodeOf(a.get())->next.reset();
    // With the pointer cleared and this reference dropped, neither copy is held any longer. The
    // next load therefore starts from second's stored form, and this time it is second whose next
    // is filled.
    a = nullptr;
    auto b = target->node(secondCopy);
    ASSERT_TRUE(nodeOf(b.get())->next);
    EXPECT_EQ(oidOf(nodeOf(b.get())->next.get()), firstCopy);
    nodeOf(b.get())->next.reset();
}

// A reference that was not followed leads to the source only while the source has no
// copy: once the referred object is copied as well, the copies made before it refer
// to its copy, whichever was copied first.
TEST_F(CopyTest, AReferenceToASourceCopiedLaterLeadsToItsCopy)
{
    auto first = node(1, "first");
    auto second = node(2, "second");
    nodeOf(first.get())->other.reset(second.get());
    const uint32_t firstCopy = copy(first.get(), NextMask);
    // The loaded copy lives only until the end of this statement, so the load after the second
    // copy decodes it again and can give other a new destination.
    EXPECT_EQ(nodeOf(target->node(firstCopy).get())->other.get(), second.get());
    const uint32_t secondCopy = copy(second.get(), NextMask);
    auto copied = target->node(firstCopy);
    ASSERT_TRUE(nodeOf(copied.get())->other);
    EXPECT_EQ(oidOf(nodeOf(copied.get())->other.get()), secondCopy);
    EXPECT_EQ(nodeOf(nodeOf(copied.get())->other.get())->value, 2u);
}

// Flags of 0 keep pointers on their sources, but plain is still copied and renumbered: a bare id
// names no database, so left as it was it would mean some unrelated object of the target.
TEST_F(CopyTest, WithoutFlagsReferencesLeadToTheSources)
{
    auto root = node(1);
    auto next = node(2);
    auto plain = node(4);
    nodeOf(root.get())->next.reset(next.get());
    nodeOf(root.get())->plain = oidOf(plain.get());
    const uint32_t copied = copy(root.get(), 0);
    auto c = target->node(copied);
    EXPECT_EQ(nodeOf(c.get())->next.get(), next.get());
    ZUtils::UUID sourceId{};
    source->getDatabaseId(&sourceId);
    uint32_t plainCopy = 0;
    EXPECT_EQ(copier->findCopiedId(oidOf(plain.get()), sourceId, &plainCopy), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(c.get())->plain, plainCopy);
}

TEST_F(CopyTest, NameClashesRenameTheExistingObjectByDefault)
{
    auto existing = target->createNode(7, "shared");
    const uint32_t existingOid = oidOf(existing.get());
    auto root = node(1, "shared");
    const uint32_t copied = copy(root.get(), 0);
    EXPECT_EQ(target->names()->lookup("shared"), copied);
    // The old object gets its own id appended: with id 5 it would be found as "shared-5", while
    // "shared" now leads to the copy.
    EXPECT_EQ(target->names()->lookup(("shared-" + std::to_string(existingOid)).c_str()), existingOid);
}

// Three sources get a decision of their own; root has none and falls back to Copy.
TEST_F(CopyTest, TheListenerSteersEachCopy)
{
    auto listener = make<TestCopyListener>();
    copier->setListener(listener.get());
    auto existing = target->createNode(7, "shared");
    auto named = node(1, "shared");
    auto root = node(2);
    auto dropped = node(3);
    auto kept = node(4);
    nodeOf(root.get())->next.reset(dropped.get());
    nodeOf(root.get())->other.reset(kept.get());
    listener->decisions[oidOf(named.get())] = ZStore::CopyListener::Existing;
    listener->decisions[oidOf(dropped.get())] = ZStore::CopyListener::Nullify;
    listener->decisions[oidOf(kept.get())] = ZStore::CopyListener::NoCopy;

    // The existing object of the same name stands for the copy.
    const uint32_t nextFree = target->getNextId();
    EXPECT_EQ(copy(named.get(), 0), oidOf(existing.get()));
    EXPECT_EQ(target->getNextId(), nextFree);

    // Both masks are set, so a missing or uncopied reference can only be due to the listener and
    // not to the flags.
    const uint32_t copied = copy(root.get(), NextMask | OtherMask);
    auto c = target->node(copied);
    EXPECT_FALSE(nodeOf(c.get())->next);                 // nullified
    EXPECT_EQ(nodeOf(c.get())->other.get(), kept.get()); // not copied: the source
    uint32_t out = 0;
    // Asked for directly, the nullified object is a failure, while the one that is not to be
    // copied gives the result 1.
    EXPECT_EQ(copier->copyObjectId(dropped.get(), NextMask, &out), ZUtils::kFailure);
    EXPECT_EQ(copier->copyObjectId(kept.get(), NextMask, &out), 1);
    // Once through root's other and once by the direct call: a NoCopy decision is not remembered,
    // the listener is asked again.
    EXPECT_EQ(listener->asked[oidOf(kept.get())], 2u);
    EXPECT_GE(listener->copiedCount, 1u);
}

// With no target the ids are counted from 10 in the order of copying: first gets 10, second,
// reached through next, 11, and third, in a separate call, 12.
TEST(CopyWithoutTarget, IdsAndNamesStayInTheContext)
{
    auto source = TestDatabase::create();
    auto first = source->createNode(1, "one");
    auto second = source->createNode(2, "two");
    auto third = source->createNode(3);
    nodeOf(first.get())->next.reset(second.get());
    ZStore::CCopyContext copier;
    ASSERT_EQ(copier->setNameFormat("copy of %o"), ZUtils::kSuccess);
    uint32_t out = 0;
    ASSERT_EQ(copier->copyObjectId(first.get(), NextMask, &out), ZUtils::kSuccess);
    EXPECT_EQ(out, 10u);
    ASSERT_EQ(copier->getCopiedId(second.get(), &out), ZUtils::kSuccess);
    EXPECT_EQ(out, 11u);
    ASSERT_EQ(copier->copyObjectId(third.get(), 0, &out), ZUtils::kSuccess);
    EXPECT_EQ(out, 12u);
    ZUtils::Ptr<ZIO::Persistent> copy;
    // An id can be had without a target, but there is no database from which the copied object
    // itself could be loaded.
    EXPECT_EQ(copier->getCopiedObject(first.get(), ZIO::Persistent::kIID, copy.putVoid()), ZUtils::kFailure);
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_EQ(copier->setDatabase(source.get()), ZUtils::kSuccess);
    // The target can be set once only; a second call is refused even for the same database.
    EXPECT_EQ(copier->setDatabase(source.get()), ZUtils::kInvalidData);
    // Made outside any database, the leaf has no source id under which a copy could be recorded.
    auto leaf = make<TestLeaf>(nullptr);
    EXPECT_EQ(copier->copyObjectId(leaf.get(), 0, &out), ZUtils::kInvalidData);
}

// Unlike copying, which always follows a plain id, listing obeys PlainMask. other is left out by
// the mask, and the embedded leaf does not appear because it is no object with an id.
TEST(References, ListedByMask)
{
    auto database = TestDatabase::create();
    auto root = database->createNode(1);
    auto next = database->createNode(2);
    auto other = database->createNode(3);
    auto plain = database->createNode(4);
    nodeOf(root.get())->next.reset(next.get());
    nodeOf(root.get())->other.reset(other.get());
    nodeOf(root.get())->plain = oidOf(plain.get());
    // The temporary pointer ends with this statement; embedded then holds the only reference to
    // the leaf.
    nodeOf(root.get())->embedded.reset(make<TestLeaf>(nullptr).get());

    ZUtils::Ptr<ZStore::EnumOID> ids;
    ASSERT_EQ(storableOf(root.get())->enumReferences(NextMask | PlainMask, ids.put()), ZUtils::kSuccess);
    std::vector<uint32_t> listed;
    uint32_t id = 0;
    // Takes one id at a time and ends at the first result other than kSuccess.
    while (ids->next(1, &id, nullptr) == ZUtils::kSuccess)
        listed.push_back(id);
    // The order counts as well: next comes before plain.
    EXPECT_EQ(listed, (std::vector<uint32_t>{oidOf(next.get()), oidOf(plain.get())}));
}

} // namespace
} // namespace StoreTest
