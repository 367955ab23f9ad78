// The clone context: copies made through the factories or in a target database under
// a derived name, and the maps that lead from sources to copies and back.
#include <gtest/gtest.h>

#include "DBCloneContextImpl.h"
#include "SceneTestSupport.h"
#include "zscene/Root.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryRegistration.h"

namespace {

// A cloneable class that cannot be aggregated, so no database can hold it.
struct Loose final : ZUtils::Implement<ZScene::Cloneable> {
    // The out pointer is nulled before the refusal, so a caller holds no stale address.
    // createClone still succeeds for this class below, so the copy it hands out there does not
    // depend on this method.
    ZUtils::Result clone(ZScene::CloneContext*, ZUtils::Unknown** copy) override
    {
        *copy = nullptr;
        return ZUtils::kNotImplemented;
    }
};
// Ties the registration below to the createClone call that asks for the class; both must use the
// same id.
constexpr ZUtils::UUID kLooseClass = ZUtils::UUID::literal("{0C5D1A52-6E0B-4C43-9F0E-3C3B7A0F2D41}");
// A namespace-scope object, so the factory is registered before the tests run.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Loose>> sLoose(kLooseClass, "CloneTest::Loose",
                                                                                    "Loose");

// The context and the database start out unconnected. A test that wants copies in the database
// calls setDatabase itself, and one that does not works on the plain maps. gtest builds a new
// fixture for each test, so mappings, names and settings do not carry over.
struct CloneContextTest : ::testing::Test {
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so the bodies use both
        // pointers without checking them.
        context = ZTest::create<ZScene::DBCloneContext>(ZScene::CDBCloneContext::kCLSID);
        ASSERT_TRUE(context);
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
    }
    // A stored root named `name` (unnamed for null).
    ZUtils::Ptr<ZUtils::Unknown> storedRoot(const char* name)
    {
        ZUtils::Ptr<ZScene::Node> root;
        // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns
        // a value. A failure is recorded and the pointer is returned as it is.
        EXPECT_EQ(database->createObject(0, name, ZScene::kRootClass, ZScene::Node::kIID, root.putVoid()),
                  ZUtils::kSuccess);
        return ZUtils::Ptr<ZUtils::Unknown>(root.get());
    }
    // The name of a stored object in its database, or "".
    static std::string nameOf(ZUtils::Unknown* object)
    {
        ZUtils::Ptr<ZStore::Storable> stored;
        ZUtils::Ptr<ZStore::Database> in;
        ZUtils::Ptr<ZStore::Index> names;
        // The order matters, as each step uses the pointer fetched by the one before. A successful
        // getDatabase is not taken as proof that there is a database, hence the separate check of
        // `in`.
        if (ZUtils::failed(stored.query(object)) || ZUtils::failed(stored->getDatabase(in.put())) || !in ||
            ZUtils::failed(in->getNameIndex(names.put())))
            return "";
        // A stored object may have no name. A std::string must not be built from null, so that
        // case becomes "" too, and "" alone does not tell an unnamed object from one outside a
        // database.
        const char* name = names->getName(stored->getOid());
        return name ? name : "";
    }

    ZUtils::Ptr<ZScene::DBCloneContext> context;
    ZUtils::Ptr<ZStore::Database> database;
};

TEST_F(CloneContextTest, LinksFollowCopiesAndKeepObjectsThatWereNotCopied)
{
    auto a = ZUtils::make<Loose>(), copy = ZUtils::make<Loose>(), second = ZUtils::make<Loose>();
    ZUtils::Ptr<ZUtils::Unknown> out;
    // With nothing mapped the call fails but still fills out with the source. A link to an object
    // that was not copied can therefore keep its old target.
    EXPECT_EQ(context->getClone(a.get(), out.put()), ZUtils::kFailure);
    EXPECT_EQ(out.get(), static_cast<ZUtils::Unknown*>(a.get())) << "the source itself";
    EXPECT_EQ(context->getSource(copy.get(), out.put()), ZUtils::kFailure);
    EXPECT_EQ(context->getClone(nullptr, out.put()), ZUtils::kFailure);
    EXPECT_EQ(context->addMapping(a.get(), nullptr), ZUtils::kFailure);

    // Two copies of one source: getClone(a) gives second, while getSource gives a for both copies.
    // The way from source to copy holds one entry per source, the way back one entry per copy.
    ASSERT_EQ(context->addMapping(a.get(), copy.get()), ZUtils::kSuccess);
    ASSERT_EQ(context->addMapping(a.get(), second.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->getClone(a.get(), out.put()), ZUtils::kSuccess);
    EXPECT_EQ(out.get(), static_cast<ZUtils::Unknown*>(second.get())) << "the later mapping wins";
    for (Loose* either : {copy.get(), second.get()}) {
        EXPECT_EQ(context->getSource(either, out.put()), ZUtils::kSuccess);
        EXPECT_EQ(out.get(), static_cast<ZUtils::Unknown*>(a.get()));
    }
    // One reference is the local variable, the other the sources map's. The clone map let go of
    // this copy when the second mapping replaced it, and out was last filled with a.
    EXPECT_EQ(ZTest::refCount(copy.get()), 2u) << "the sources map still holds the first copy";
    // The flag is on in a new context; only the change to false is made here.
    EXPECT_TRUE(context->getFlag());
    context->setFlag(false);
    EXPECT_FALSE(context->getFlag());
}

TEST_F(CloneContextTest, CopiesInTheTargetDatabaseTakeTheDerivedName)
{
    // Everything that shapes the name is set before createClone: "a_" + "rock" + "_1" gives
    // "a_rock_1".
    context->setDatabase(database.get());
    context->setNaming(true);
    context->setNamePrefix("a_");
    context->setNameSuffix("_1");
    ZUtils::Ptr<ZUtils::Unknown> rock = storedRoot("rock"), nameless = storedRoot(nullptr);

    ZUtils::Ptr<ZScene::Node> copy;
    ASSERT_EQ(context->createClone(ZScene::kRootClass, ZScene::Node::kIID, rock.get(), copy.putVoid()),
              ZUtils::kSuccess);
    ASSERT_TRUE(copy);
    EXPECT_EQ(nameOf(copy.get()), "a_rock_1");
    // addMapping is not called in this test, so a hit here shows that createClone records the
    // mapping itself.
    ZUtils::Ptr<ZUtils::Unknown> mapped;
    EXPECT_EQ(context->getClone(rock.get(), mapped.put()), ZUtils::kSuccess);
    // Pointers to different interfaces of one object may differ in address. Both sides are queried
    // for Unknown, and those two pointers can be compared.
    ZUtils::Ptr<ZUtils::Unknown> copyIdentity;
    copyIdentity.query(copy.get());
    ZUtils::Ptr<ZUtils::Unknown> mappedIdentity;
    mappedIdentity.query(mapped.get());
    EXPECT_EQ(mappedIdentity.get(), copyIdentity.get());

    ZUtils::Ptr<ZScene::Node> unnamed;
    // A source without a name gives a copy without one; prefix and suffix are not joined into
    // "a__1".
    ASSERT_EQ(context->createClone(ZScene::kRootClass, ZScene::Node::kIID, nameless.get(), unnamed.putVoid()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Storable> stored;
    // nameOf returns "" for an object outside a database as well, so this query is needed to give
    // the next check its meaning.
    ASSERT_EQ(stored.query(unnamed.get()), ZUtils::kSuccess) << "made in the database";
    EXPECT_EQ(nameOf(unnamed.get()), "");
}

TEST_F(CloneContextTest, AClassTheDatabaseRefusesIsCopiedOutsideIt)
{
    context->setDatabase(database.get());
    auto source = ZUtils::make<Loose>();
    ZUtils::Ptr<ZScene::Cloneable> copy;
    // The target database is set, yet it cannot hold a Loose. Success here means that the context
    // fell back to the class's own factory.
    ASSERT_EQ(context->createClone(kLooseClass, ZScene::Cloneable::kIID, source.get(), copy.putVoid()),
              ZUtils::kSuccess);
    ASSERT_TRUE(copy);
    ZUtils::Ptr<ZStore::Storable> stored;
    EXPECT_NE(stored.query(copy.get()), ZUtils::kSuccess);

    ZUtils::Ptr<ZScene::Cloneable> none;
    // No factory is registered here under this id, so the fallback fails as well.
    const ZUtils::UUID unknownClass = ZUtils::UUID::literal("{5A0C7E34-0B2E-4F9B-8C61-2D9E1E7B3F10}");
    EXPECT_EQ(context->createClone(unknownClass, ZScene::Cloneable::kIID, source.get(), none.putVoid()),
              ZUtils::kFailure);
    ZUtils::Ptr<ZUtils::Unknown> out;
    // The mapping from the successful copy above must survive the failed attempt for the same
    // source.
    EXPECT_EQ(context->getClone(source.get(), out.put()), ZUtils::kSuccess) << "the failed copy mapped nothing";
    EXPECT_EQ(out.get(), static_cast<ZUtils::Unknown*>(copy.get()));
}

} // namespace

namespace {

// A stored group of placed nodes: one placed by the group's root, one by the first,
// one by a node outside the group. The copy's links follow the copies inside and keep
// the outside node.
TEST(ContainerClone, LinksInsideTheCopiedSubgraphFollowTheCopies)
{
    auto group = ZTest::create<ZScene::Container>(SceneTest::kStoredGroupClass);
    ASSERT_TRUE(group);
    ZUtils::Ptr<ZScene::Node> root;
    // The root is fetched before the links are made, because the first node is bound to it.
    ASSERT_EQ(group->getRoot(root.put()), ZUtils::kSuccess);
    auto first = SceneTest::makePlaced(1), second = SceneTest::makePlaced(2), third = SceneTest::makePlaced(3);
    auto outside = SceneTest::makePlaced(9);
    const uint32_t world = ZScene::kAttrWorldMatrix;
    ASSERT_EQ(first->setInput(world, 0, root.get(), world, 0), ZUtils::kSuccess);
    ASSERT_EQ(second->setInput(world, 0, first.get(), world, 0), ZUtils::kSuccess);
    ASSERT_EQ(third->setInput(world, 0, outside.get(), world, 0), ZUtils::kSuccess);
    // `outside` is deliberately not added. Expected in the copy: 1 hangs on the copy's root, 2 on
    // the copy of 1, and 3 still on the original node 9.
    for (auto* node : {first.get(), second.get(), third.get()})
        ASSERT_EQ(group->addNode(node), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Overlappable> groupOverlaps;
    ASSERT_EQ(groupOverlaps.query(group.get()), ZUtils::kSuccess);
    groupOverlaps->setOverlaps(true);

    auto copy = SceneTest::cloneOf<ZScene::Container>(group.get());
    ASSERT_TRUE(copy);
    ASSERT_NE(copy.get(), group.get());

    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    ASSERT_EQ(copy->getNodes(nodes.put()), ZUtils::kSuccess);
    std::vector<SceneTest::Placed*> copies;
    // placedOf gives null for an item that is no Placed, and such items are left out of the count.
    for (ZUtils::Unknown* item : SceneTest::collected(nodes.get()))
        if (SceneTest::Placed* placed = SceneTest::placedOf(item))
            copies.push_back(placed);
    // Fatal on purpose: the checks below index the vector up to 2.
    ASSERT_EQ(copies.size(), 3u);
    ZUtils::Ptr<ZScene::Node> copyRoot;
    copy->getRoot(copyRoot.put());
    std::vector<uint32_t> labels;
    for (SceneTest::Placed* placed : copies)
        labels.push_back(placed->label);
    // The labels show that the copies carry their data and come in the order in which the sources
    // were added.
    EXPECT_EQ(labels, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_NE(copies[0], SceneTest::placedOf(first.get())) << "children are copied";
    EXPECT_EQ(copies[0]->input().sourceNode(), copyRoot.get()) << "placed by the copy's root";
    EXPECT_EQ(SceneTest::placedOf(copies[1]->input().sourceNode()), copies[0]) << "placed by the first copy";
    EXPECT_EQ(copies[2]->input().sourceNode(), outside.get()) << "the outside node stays";
    ZUtils::Ptr<ZScene::Overlappable> overlaps;
    ASSERT_EQ(overlaps.query(copy.get()), ZUtils::kSuccess);
    EXPECT_TRUE(overlaps->getOverlaps());
    ZUtils::Ptr<ZScene::Container> owner;
    ZUtils::Ptr<ZScene::Node> firstCopy;
    // Placed is passed as one chosen base; the query then finds its Node interface.
    firstCopy.query(static_cast<ZIO::Persistent*>(copies[0]));
    firstCopy->getContainer(owner.put());
    // The copied child must name the copied container as its owner, not the group its source
    // belongs to.
    EXPECT_EQ(owner.get(), copy.get());
}

} // namespace
