// Bindings and object sets whose providers and members are objects of their own in the
// same XML database: saved, opened again and read back as written, whether the holder
// is stored before its members (their objects are loaded after it) or after them.
#include <gtest/gtest.h>

#include <string>

#include "StoreShellTestSupport.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoreshell/AttributeBinding.h"
#include "zstoreshell/ObjectSet.h"
#include "zstoretest/CreateStored.h"
#include "ztest/TestSupport.h"

namespace StoreShellTest {
namespace {

using ZShell::AttributeProvider;
using ZStoreTest::createStored;
using ZUtils::Ptr;

// "early" binding and set, stored before the engine "engine" (label 7), and "late"
// ones after it; each binding forwards "pace" to the engine's "speed", each set holds
// the engine under "engine".
void writeDatabase(const std::string& path)
{
    // Declared before the database, so that it is destroyed after it and can still disconnect it
    // at the end.
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(manager && database);
    auto earlyBinding =
        createStored<ZShell::AttributeBinding>(database.get(), "early binding", ZShell::CAttributeBinding::kCLSID);
    auto earlySet = createStored<ZShell::ObjectSet>(database.get(), "early set", ZShell::CObjectSet::kCLSID);
    auto engine = createStored<AttributeProvider>(database.get(), "engine", kEngineClass);
    auto lateBinding =
        createStored<ZShell::AttributeBinding>(database.get(), "late binding", ZShell::CAttributeBinding::kCLSID);
    auto lateSet = createStored<ZShell::ObjectSet>(database.get(), "late set", ZShell::CObjectSet::kCLSID);
    ASSERT_TRUE(earlyBinding && earlySet && engine && lateBinding && lateSet);
    // Set before the flush, so that the stored engine carries 7 and not the default 0.
    engineOf(engine.get())->label = 7;
    for (ZShell::AttributeBinding* binding : {earlyBinding.get(), lateBinding.get()})
        ASSERT_EQ(binding->bind(engine.get(), symbol("speed"), 0, symbol("pace"), 0), ZUtils::kSuccess);
    for (ZShell::ObjectSet* set : {earlySet.get(), lateSet.get()})
        ASSERT_EQ(set->addObject(symbol("engine"), engine.get()), ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    // The function gives up its holds on the objects before it disconnects their database;
    // TearDown keeps the same order.
    earlyBinding = lateBinding = nullptr;
    earlySet = lateSet = nullptr;
    engine = nullptr;
    manager->disconnect(database.get());
}

// The parameter, "early" or "late", is the first word of the holder's name. Googletest makes a new
// fixture for each test, so each one writes and opens a database of its own.
class StoredMembers : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        path = folder / "members.zml2";
        // An ASSERT inside writeDatabase returns from that function alone; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(writeDatabase(path));
        ZStore::CDatabase opened(("file://" + path).c_str(), ZStore::ReadOnly);
        // The member keeps the database open after the local handle ends with SetUp.
        database = opened;
        ASSERT_TRUE(manager && database && ZUtils::succeeded(database->getNameIndex(names.put())));
        // The engine is fetched by name up front, so that the tests can compare what a holder
        // gives with this very object.
        ASSERT_EQ(names->getObject("engine", AttributeProvider::kIID, engine.putVoid()), ZUtils::kSuccess);
        ASSERT_TRUE(engine);
    }
    void TearDown() override
    {
        engine = nullptr;
        names = nullptr;
        // Googletest runs TearDown even after a fatal failure in SetUp, when the database may
        // still be null.
        if (database)
            manager->disconnect(database.get());
    }
    // Looks the object up by its full name, such as "early binding". A miss fails the test but
    // still returns null, so callers assert on the pointer before using it.
    template <class I>
    Ptr<I> named(const std::string& name)
    {
        Ptr<I> object;
        EXPECT_EQ(names->getObject(name.c_str(), I::kIID, object.putVoid()), ZUtils::kSuccess) << name;
        return object;
    }

    // Members are destroyed in reverse order, so the folder goes after the path, the manager and
    // the pointers into the database.
    ZTest::TempFolder folder;
    std::string path;
    ZStore::CDatabaseManager manager;
    Ptr<ZStore::Database> database;
    Ptr<ZStore::Index> names;
    Ptr<AttributeProvider> engine;
};

TEST_P(StoredMembers, ABindingKeepsItsStoredProvider)
{
    auto binding = named<ZShell::AttributeBinding>(std::string(GetParam()) + " binding");
    ASSERT_TRUE(binding);
    ASSERT_EQ(binding->bindingCount(), 1u);
    Ptr<AttributeProvider> provider;
    uint32_t sourceName = 0, sourceSlot = 1, name = 0, slot = 1;
    ASSERT_EQ(binding->getBinding(0, provider.put(), &sourceName, &sourceSlot, &name, &slot), ZUtils::kSuccess);
    // The same pointer, not just an equal label: the binding refers to the database's engine and
    // has no copy of it.
    EXPECT_EQ(provider.get(), engine.get());
    EXPECT_EQ(engineOf(provider.get())->label, 7u);
    EXPECT_EQ(sourceName, symbol("speed"));
    EXPECT_EQ(name, symbol("pace"));
    // The bound key forwards to the engine's attribute.
    Ptr<ZShell::Attribute> pace;
    ASSERT_EQ(binding->getAttribute(symbol("pace"), 0, pace.put()), ZUtils::kSuccess);
    // The database is open read-only, but the engine in memory can still be changed; nothing is
    // flushed here.
    ASSERT_EQ(pace->setFloat(4.5f), ZUtils::kSuccess);
    EXPECT_EQ(engineOf(engine.get())->speed, 4.5f);
}

TEST_P(StoredMembers, ASetKeepsItsStoredMember)
{
    auto set = named<ZShell::ObjectSet>(std::string(GetParam()) + " set");
    ASSERT_TRUE(set);
    Ptr<AttributeProvider> member;
    ASSERT_EQ(set->getObject(symbol("engine"), AttributeProvider::kIID, member.putVoid()), ZUtils::kSuccess);
    // Identity again, which shows that the set's member and the object found by name are one.
    EXPECT_EQ(member.get(), engine.get());
}

// Both tests run with both values, which gives four cases, each with a fresh file.
INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheMember, StoredMembers, testing::Values("early", "late"));

} // namespace
} // namespace StoreShellTest
