// Reflections: creating namespaces and interfaces with their full names, lookups by
// full name, interface id and qualified member name, the stored indexes, and the
// manager that asks the connected reflections in order.
#include <gtest/gtest.h>

#include "ReflectionTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zreflection/Reflection.h"
#include "zreflection/ReflectionManager.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace ReflectionTest {
namespace {

using ZReflection::Reflection;

const ZUtils::UUID kNodeIID = ZUtils::UUID::literal("{ABCDEF01-0000-4000-8000-000000000001}");

// A reflection (not stored: its descriptions are plain objects) holding A, A::B,
// interface A::B::Node with method "find" and constants, and constant A::K.
class Reflections : public ::testing::Test {
protected:
    // A fatal failure in here makes the test framework skip the test body, so the tests can use
    // these pointers without checking them again. The namespaces are made from the outside in,
    // because each creation needs its parent.
    void SetUp() override
    {
        ASSERT_TRUE(reflection);
        ASSERT_EQ(reflection->getRoot(root.put()), ZUtils::kSuccess);
        ASSERT_TRUE(root);
        ASSERT_EQ(reflection->createNamespace(root.get(), "A", "first", a.put()), ZUtils::kSuccess);
        ASSERT_EQ(reflection->createNamespace(a.get(), "B", nullptr, b.put()), ZUtils::kSuccess);
        ASSERT_EQ(reflection->createInterface(b.get(), "Node", "a node", &kNodeIID, 3, node.put()), ZUtils::kSuccess);
        node->addMethod("find", nullptr, 0, nullptr);
        node->addConstant("LIMIT", nullptr, nullptr, 9, nullptr);
        a->addConstant("K", nullptr, nullptr, 1, nullptr);
    }

    // Every test gets its own fixture and so a new reflection. It is declared before the pointers
    // to its descriptions and is therefore destroyed after them.
    ZReflection::CReflection reflection;
    ZUtils::Ptr<Namespace> root, a, b;
    ZUtils::Ptr<Interface> node;
};

TEST_F(Reflections, CreatedDescriptionsAreNamedAndEntered)
{
    ZUtils::Ptr<Namespace> again;
    ASSERT_EQ(reflection->getRoot(again.put()), ZUtils::kSuccess);
    // The pointers are compared, not the names: asking for the root again must give the same
    // object, not an equal copy.
    EXPECT_EQ(again.get(), root.get());
    // The full name is the parent's full name, "::" and the new name. The nameless root adds
    // nothing, which gives "A" and then "A::B".
    EXPECT_STREQ(b->getFullName(), "A::B");
    EXPECT_STREQ(node->getFullName(), "A::B::Node");
    EXPECT_STREQ(node->getDescription(), "a node");
    ZUtils::UUID iid{};
    ASSERT_EQ(node->getIID(iid), ZUtils::kSuccess);
    EXPECT_EQ(iid, kNodeIID);
    // SetUp never calls addInterface or addNamespace; creating a description through the
    // reflection also enters it in the parent.
    ZUtils::Ptr<Interface> entered;
    ASSERT_EQ(b->getInterface("Node", entered.put()), ZUtils::kSuccess);
    EXPECT_EQ(entered.get(), node.get());
    ZUtils::Ptr<Namespace> child;
    ASSERT_EQ(root->getNamespace("A", child.put()), ZUtils::kSuccess);
    EXPECT_EQ(child.get(), a.get());

    // A second interface of the same full name replaces the index entry only.
    ZUtils::Ptr<Interface> second;
    ASSERT_EQ(reflection->createInterface(b.get(), "Node", nullptr, nullptr, 3, second.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Interface> found;
    ASSERT_EQ(reflection->findInterface("A::B::Node", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), second.get());
    // From here the two lookups disagree on purpose: the reflection's index answers the second
    // interface for "A::B::Node", while the namespace still holds the first under "Node".
    ASSERT_EQ(b->getInterface("Node", entered.put()), ZUtils::kSuccess);
    EXPECT_EQ(entered.get(), node.get());
}

TEST_F(Reflections, LookupsByNameIdAndQualifiedName)
{
    ZUtils::Ptr<Interface> found;
    // A leading "::" is accepted and names the same interface as the form without it.
    ASSERT_EQ(reflection->findInterface("::A::B::Node", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), node.get());
    ASSERT_EQ(reflection->findInterface(kNodeIID, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), node.get());
    EXPECT_EQ(reflection->findInterface("A::B::Other", found.put()), ZUtils::kFailure);
    EXPECT_EQ(reflection->findInterface(ZUtils::UUID{}, found.put()), ZUtils::kFailure);
    ZUtils::Ptr<Namespace> space;
    ASSERT_EQ(reflection->findNamespace("A::B", space.put()), ZUtils::kSuccess);
    EXPECT_EQ(space.get(), b.get());

    ZUtils::Ptr<Method> method;
    ASSERT_EQ(reflection->findMethod("A::B::Node::find", method.put()), ZUtils::kSuccess);
    EXPECT_STREQ(method->getName(), "find");
    // Each name fails for a different reason. "find" has no qualifier, ":find" has half a
    // separator and "::find" has nothing in front of it; "A::B::Node::none" has a real interface
    // but no such method, and "A::B::find" is qualified by a namespace, which has no methods.
    for (const char* bad : {"find", ":find", "::find", "A::B::Node::none", "A::B::find"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(reflection->findMethod(bad, method.put()), ZUtils::kFailure);
    }

    ZUtils::Ptr<Constant> constant;
    // The qualifier of a constant may be a namespace, as here, or an interface, as in the LIMIT
    // lookup below.
    ASSERT_EQ(reflection->findConstant("A::K", constant.put()), ZUtils::kSuccess);
    EXPECT_STREQ(constant->getFullName(), "A::K");
    ASSERT_EQ(reflection->findConstant("A::B::Node::LIMIT", constant.put()), ZUtils::kSuccess);
    EXPECT_EQ(constant->getValue(), 9);
    // Here the namespace exists and the constant does not; in the next line the qualifier itself
    // is unknown. Both give the same failure.
    EXPECT_EQ(reflection->findConstant("A::NONE", constant.put()), ZUtils::kFailure);
    EXPECT_EQ(reflection->findConstant("Z::K", constant.put()), ZUtils::kFailure);
}

// Stored indexes whose counts claim a million entries with fewer behind them: each
// ends at the first entry that fails to read, with one failure, not a million.
TEST_F(Reflections, ADamagedIndexCountEndsTheIndexAtTheFirstFailure)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(reflection.get()), ZUtils::kSuccess);
    std::string written;
    // The XML codec is used because its stored form is text, which lets the loop find and change a
    // count by searching.
    ASSERT_TRUE(ZIOTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written));
    for (const char* group : {"iids", "namespaces", "interfaces", "constants", "methods", "parameters"}) {
        SCOPED_TRACE(group);
        // The search text covers the group's opening tag and a count of exactly one. The closing
        // "<" belongs to it, since without it a count such as 12 would match as well.
        const std::string one = std::string("<") + group + "><size_t name=\"size\">1<";
        std::string damaged = written;
        const size_t at = damaged.find(one);
        // The test depends on the fixture storing some group of each name with a single entry. If
        // a change to SetUp ends that, this check stops the test and prints the stored text.
        ASSERT_NE(at, std::string::npos) << written;
        // The first match alone is replaced, and in a fresh copy for each group, so one damaged
        // count is tested at a time.
        damaged.replace(at, one.size(), std::string("<") + group + "><size_t name=\"size\">1000000<");
        // The recorder lives for one pass of the loop, so messages from one group do not count
        // towards the next.
        ZTest::LogRecorder log;
        // The result is not looked at; what matters is that reading ends and how many failures it
        // logs. Up to two messages are allowed for each group.
        ZIOTest::readBack(damaged, ZIO::CXMLCodec::kCLSID);
        EXPECT_LE(log.count("Format error"), 2u);
    }
}

TEST_F(Reflections, IndexesAreStoredAndReadBack)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(reflection.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> read = roundTrip(persistent.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(read);
    ZUtils::Ptr<Reflection> reloaded;
    // The helper answers a general persistent object, so the reflection has to be queried from it.
    // The lookups below go to this reloaded object and not to the fixture's, so they show that the
    // indexes came through the stream.
    ASSERT_EQ(reloaded.query(read.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Method> method;
    ASSERT_EQ(reloaded->findMethod("A::B::Node::find", method.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Interface> byId;
    ASSERT_EQ(reloaded->findInterface(kNodeIID, byId.put()), ZUtils::kSuccess);
    EXPECT_STREQ(byId->getFullName(), "A::B::Node");
    ZUtils::Ptr<Namespace> readRoot, readA;
    ASSERT_EQ(reloaded->getRoot(readRoot.put()), ZUtils::kSuccess);
    ASSERT_EQ(readRoot->getNamespace("A", readA.put()), ZUtils::kSuccess);
    EXPECT_STREQ(readA->getDescription(), "first");
    // There is no codec to work with here, so the failure has to be returned before any field is
    // coded.
    EXPECT_EQ(read->persist(nullptr, 2), ZUtils::kFailure);
}

TEST(ReflectionManager, AsksConnectedReflectionsInOrder)
{
    ZReflection::CReflectionManager manager;
    ZReflection::CReflectionManager same;
    ASSERT_TRUE(manager && same);
    // Both holders reach one shared manager, so a reflection connected through either is seen
    // through the other.
    EXPECT_EQ(manager.get(), same.get());

    ZReflection::CReflection first, second;
    ZUtils::Ptr<Namespace> firstRoot, secondRoot;
    first->getRoot(firstRoot.put());
    second->getRoot(secondRoot.put());
    ZUtils::Ptr<Interface> inFirst, inSecond, found;
    // Both reflections get an interface with the same full name, so the pointer found tells which
    // of them answered.
    first->createInterface(firstRoot.get(), "Shared", nullptr, nullptr, 3, inFirst.put());
    second->createInterface(secondRoot.get(), "Shared", nullptr, nullptr, 3, inSecond.put());
    // The created interface is not asked for, so no pointer is passed. Its reflection keeps it, as
    // the later lookup of "Only" shows.
    second->createInterface(secondRoot.get(), "Only", nullptr, nullptr, 3, nullptr);

    EXPECT_EQ(manager->findInterface("Shared", found.put()), ZUtils::kFailure);
    ASSERT_EQ(manager->connect(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(manager->connect(second.get()), ZUtils::kSuccess);
    // A reflection may be connected more than once and gets an entry each time. The list is now
    // first, second, first.
    ASSERT_EQ(manager->connect(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(manager->findInterface("Shared", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), inFirst.get());
    // The first reflection does not know this name, so the manager goes on to the second one.
    ASSERT_EQ(manager->findInterface("Only", found.put()), ZUtils::kSuccess);

    // One disconnect removes the first entry: the second reflection answers first.
    ASSERT_EQ(manager->disconnect(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(manager->findInterface("Shared", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), inSecond.get());
    ZUtils::Ptr<ZUtils::UnknownCollector> connected;
    ASSERT_EQ(manager->getReflections(connected.put()), ZUtils::kSuccess);
    // The list is now second, first: the later entry of the first reflection is still there after
    // one disconnect.
    EXPECT_EQ(connected->remaining(), 2u);
    // The manager is shared, so both remaining entries are taken out again. The last lookup then
    // finds nothing, although the second reflection itself still holds "Only".
    manager->disconnect(second.get());
    manager->disconnect(first.get());
    EXPECT_EQ(manager->findInterface("Only", found.put()), ZUtils::kFailure);
}

// The memory database of the object store, made by class id.
constexpr ZUtils::UUID kMemoryDatabaseClass = ZUtils::UUID::literal("{E3FFF936-F92B-11D9-8F03-000FEAE922AD}");

TEST(StoredReflection, DescriptionsAreNamedObjectsOfItsDatabase)
{
    ZUtils::Ptr<ZStore::Database> database;
    ASSERT_EQ(database.create(kMemoryDatabaseClass), ZUtils::kSuccess);
    // The mode is set before the database is opened.
    ASSERT_EQ(database->setMode(ZStore::ReadWrite), ZUtils::kSuccess);
    ASSERT_EQ(database->open(), ZUtils::kSuccess);
    ZUtils::Ptr<Reflection> reflection;
    ASSERT_EQ(database->createObject(0, "reflection", ZReflection::CReflection::kCLSID, Reflection::kIID,
                                     reflection.putVoid()),
              ZUtils::kSuccess);

    ZUtils::Ptr<Namespace> root, a, n;
    ZUtils::Ptr<Interface> atRoot, nested;
    ASSERT_EQ(reflection->getRoot(root.put()), ZUtils::kSuccess);
    ASSERT_EQ(reflection->createNamespace(root.get(), "A", nullptr, a.put()), ZUtils::kSuccess);
    ASSERT_EQ(reflection->createNamespace(a.get(), "N", nullptr, n.put()), ZUtils::kSuccess);
    // Two interfaces are both called "I", one in the root and one in A::N, so their object names
    // have to differ by the path.
    ASSERT_EQ(reflection->createInterface(root.get(), "I", nullptr, nullptr, 3, atRoot.put()), ZUtils::kSuccess);
    ASSERT_EQ(reflection->createInterface(n.get(), "I", nullptr, &kNodeIID, 3, nested.put()), ZUtils::kSuccess);

    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    for (const char* name : {"reflection/root", "reflection/A/namespace", "reflection/A/N/namespace", "reflection//I",
                             "reflection/A/N/I"}) {
        SCOPED_TRACE(name);
        // An object id of 0 means that the name is not in the index.
        EXPECT_NE(names->lookup(name), 0u);
    }
    ZUtils::Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(nested.get()), ZUtils::kSuccess);
    EXPECT_EQ(stored->getOid(), names->lookup("reflection/A/N/I"));
    EXPECT_TRUE(stored->isModified());

    ZUtils::Ptr<Interface> found;
    ASSERT_EQ(reflection->findInterface(kNodeIID, found.put()), ZUtils::kSuccess);
    EXPECT_STREQ(found->getFullName(), "A::N::I");

    // A namespace that gains an interface is written again.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    ASSERT_EQ(stored.query(n.get()), ZUtils::kSuccess);
    // This has to hold first, or the final check would prove nothing. The flush has cleared the
    // mark, so a mark seen afterwards comes from creating J.
    ASSERT_FALSE(stored->isModified());
    ASSERT_EQ(reflection->createInterface(n.get(), "J", nullptr, nullptr, 3, nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(stored->isModified());
}

// Stored descriptions that name each other in their types (a method of A answers a
// B, a method of B takes an A) do not keep each other: once the program lets go of
// them they leave memory, and a type still finds its interface afterwards.
TEST(StoredReflection, DescriptionsNamingEachOtherAreFreedWhenReleased)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("mutual.z2");
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<Reflection> reflection;
        ASSERT_EQ(database->createObject(0, "reflection", ZReflection::CReflection::kCLSID, Reflection::kIID,
                                         reflection.putVoid()),
                  ZUtils::kSuccess);
        ZUtils::Ptr<Namespace> root;
        ZUtils::Ptr<Interface> a, b;
        ASSERT_EQ(reflection->getRoot(root.put()), ZUtils::kSuccess);
        ASSERT_EQ(reflection->createInterface(root.get(), "A", nullptr, nullptr, 3, a.put()), ZUtils::kSuccess);
        ASSERT_EQ(reflection->createInterface(root.get(), "B", nullptr, nullptr, 3, b.put()), ZUtils::kSuccess);
        ZUtils::Ptr<Method> method;
        ZUtils::Ptr<ZReflection::Type> type;
        ASSERT_EQ(a->addMethod("peer", nullptr, 0, method.put()), ZUtils::kSuccess);
        ASSERT_EQ(method->getReturnType(type.put()), ZUtils::kSuccess);
        type->setKind(ZReflection::kKindNamed);
        type->setPointerCount(1);
        ASSERT_EQ(type->setInterface(b.get()), ZUtils::kSuccess);
        ASSERT_EQ(b->addMethod("meet", nullptr, 0, method.put()), ZUtils::kSuccess);
        // The same variable now holds the type of the argument "other", so the calls below set
        // that type and no longer the result type of "peer".
        ASSERT_EQ(method->addArgument("other", type.put()), ZUtils::kSuccess);
        type->setKind(ZReflection::kKindNamed);
        type->setPointerCount(1);
        ASSERT_EQ(type->setInterface(a.get()), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }

    // This part reads the file back and changes nothing, so read-only mode is enough.
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    const uint32_t oidA = names->lookup("reflection//A");
    const uint32_t oidB = names->lookup("reflection//B");
    ASSERT_NE(oidA, 0u);
    ASSERT_NE(oidB, 0u);
    {
        ZUtils::Ptr<Reflection> reflection;
        ASSERT_EQ(names->getObject("reflection", Reflection::kIID, reflection.putVoid()), ZUtils::kSuccess);
        ZUtils::Ptr<Interface> a, b, back;
        // A is the one interface looked up by name. B is reached through the result type of
        // "peer", so its reference must be resolved from the stored form.
        ASSERT_EQ(reflection->findInterface("A", a.put()), ZUtils::kSuccess);
        ASSERT_TRUE(a);
        ZUtils::Ptr<Method> method;
        ZUtils::Ptr<ZReflection::Type> type;
        ASSERT_EQ(a->getMethod("peer", method.put()), ZUtils::kSuccess);
        ASSERT_EQ(method->getReturnType(type.put()), ZUtils::kSuccess);
        ASSERT_EQ(type->getInterface(b.put()), ZUtils::kSuccess);
        ASSERT_TRUE(b);
        EXPECT_STREQ(b->getFullName(), "B");
        const char* name = nullptr;
        ASSERT_EQ(b->getMethod("meet", method.put()), ZUtils::kSuccess);
        ASSERT_EQ(method->getArgument(0, &name, type.put()), ZUtils::kSuccess);
        ASSERT_EQ(type->getInterface(back.put()), ZUtils::kSuccess);
        // The way back from B must lead to the very object already in use, not to a second copy of
        // A.
        EXPECT_EQ(back.get(), a.get());
        // Both ids count as loaded while the block holds its pointers. Without this, the checks
        // after the block would also pass if the ids had never been loaded.
        EXPECT_TRUE(database->isLoaded(oidA));
        EXPECT_TRUE(database->isLoaded(oidB));
    }
    // The database and the name index are still open here, so the two objects leave because the
    // pointers in the block are gone. If the types held counted references to each other's
    // interfaces, A and B would keep each other loaded.
    EXPECT_FALSE(database->isLoaded(oidA));
    EXPECT_FALSE(database->isLoaded(oidB));
}

} // namespace
} // namespace ReflectionTest
